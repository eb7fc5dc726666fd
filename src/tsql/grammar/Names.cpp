// Dotted names, object names and the small name rules that statements share.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/grammar/AreaSupport.h"
#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

using area::IsName;

// A name node of class N holding the parts identifierList reads.
template <class N>
N* DottedName(TSqlGrammar& p, std::int32_t maximum) {
    auto* name = p.Create<N>();
    NodeList<Identifier> parts;
    p.identifierList(parts, maximum);
    p.AddAndUpdateTokenInfo(name, name->Identifiers(), parts);
    return name;
}

// The words a permission name may be made of: the reserved keywords up to
// STOPLIST except the ones that end a permission list or cannot be one.
constexpr TokenSet kPermissionWords =
    (TokenSet::Range(T::Add, T::StopList) - TokenSet{T::From, T::Grant, T::On, T::To, T::Where, T::Dump, T::Load}) |
    TokenSet{T::Identifier} | sets::PermissionOnlyTypes;

// What may follow the first and second part of a predicate source name.
constexpr TokenSet kPredicateSourceFollow = {T::Dot, T::Comma, T::Not, T::Bang, T::LeftParenthesis,
                                             T::LessThan, T::EqualsSign, T::GreaterThan};

// An Identifier made from a token of `type`: brackets and double quotes
// decoded, the quote type kept.
Identifier* DecodedIdentifier(TSqlGrammar& p, TSqlTokenType type) {
    auto* result = p.Create<Identifier>();
    const TSqlParserRuntime::MatchedToken token = p.MatchTokenPlain(type);
    if (!p.IsGuessing()) {
        QuoteType quote = QuoteType::NotQuoted;
        result->SetValue(Identifier::DecodeIdentifier(p.Arena(), TextOf(token), quote));
        result->SetQuoteType(quote);
        p.UpdateTokenInfo(result, token);
    }
    return result;
}

template <class Node>
Node* InterfaceOf(TSqlFragment* target, const char* what) {
    return TSqlGrammar::Require(As<Node>(TSqlGrammar::Require(target)), what);
}

}  // namespace

// ---- dotted names -----------------------------------------------------------------

void TSqlGrammar::identifierList(NodeList<Identifier>& parts, std::int32_t maximum) {
    if (LAIs(1, T::Dot)) {
        identifierListElement(parts, maximum, true);
    } else if (IsName(*this, 1)) {
        Identifier* first = identifier();
        if (!IsGuessing()) AddIdentifierToListWithCheck(parts, first, maximum);
    } else {
        ThrowNoViableAlt();
    }
    // A dot followed by neither a name nor a dot (t.*, t.$IDENTITY) is the caller's.
    while (LAIs(1, T::Dot) && (LAIs(2, T::Dot) || IsName(*this, 2))) identifierListElement(parts, maximum, false);
}

SchemaObjectName* TSqlGrammar::schemaObjectFourPartName() { return DottedName<SchemaObjectName>(*this, 4); }

ChildObjectName* TSqlGrammar::childObjectNameWithThreePrefixes() { return DottedName<ChildObjectName>(*this, 4); }

SchemaObjectName* TSqlGrammar::schemaObjectNonEmptyTwoPartName() {
    auto* name = Create<SchemaObjectName>();
    AddAndUpdateTokenInfo(name, name->Identifiers(), identifier());
    if (LAIs(1, T::Dot)) {
        ConsumeToken(T::Dot);
        AddAndUpdateTokenInfo(name, name->Identifiers(), identifier());
    }
    return name;
}

// identifier . identifier [ . identifier ]
MultiPartIdentifier* TSqlGrammar::nonEmptyThreePartObjectName() {
    auto* name = Create<MultiPartIdentifier>();
    AddAndUpdateTokenInfo(name, name->Identifiers(), identifier());
    ConsumeToken(T::Dot);
    AddAndUpdateTokenInfo(name, name->Identifiers(), identifier());
    if (LAIs(1, T::Dot)) {
        ConsumeToken(T::Dot);
        AddAndUpdateTokenInfo(name, name->Identifiers(), identifier());
    } else if (!sets::Set89.member(LA(1))) {
        ThrowNoViableAlt();
    }
    return name;
}

// identifier [ . identifier [ . identifier ] ]
MultiPartIdentifier* TSqlGrammar::oneOrTwoOrThreePartObjectName() {
    auto* name = Create<MultiPartIdentifier>();
    AddAndUpdateTokenInfo(name, name->Identifiers(), identifier());
    for (int part = 2; part <= 3; ++part) {
        if (!kPredicateSourceFollow.member(LA(1))) ThrowNoViableAlt();
        if (!LAIs(1, T::Dot)) break;
        ConsumeToken(T::Dot);
        AddAndUpdateTokenInfo(name, name->Identifiers(), identifier());
    }
    return name;
}

// ---- single names -------------------------------------------------------------------

void TSqlGrammar::columnNameList(TSqlFragment* parent, NodeList<Identifier>& list) {
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(parent, list, identifier());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(parent, list, identifier());
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(parent, close);
}

Identifier* TSqlGrammar::securityStatementPermission() {
    auto* word = Create<Identifier>();
    if (!kPermissionWords.member(LA(1))) ThrowNoViableAlt();
    const MatchedToken token = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        word->SetValue(TextOf(token));
        word->SetQuoteType(QuoteType::NotQuoted);
        UpdateTokenInfo(word, token);
    }
    return word;
}

Identifier* TSqlGrammar::identifierVariable() { return DecodedIdentifier(*this, T::Variable); }

void TSqlGrammar::collation(TSqlFragment* target) {
    ConsumeToken(T::Collate);
    Identifier* name = nonQuotedIdentifier();
    if (!IsGuessing()) InterfaceOf<ICollationSetter>(target, "COLLATE on a node without a collation")->SetCollation(name);
}

void TSqlGrammar::authorization(TSqlFragment* target) {
    ConsumeToken(T::Authorization);
    Identifier* owner = identifier();
    if (!IsGuessing()) InterfaceOf<IAuthorization>(target, "AUTHORIZATION on a node without an owner")->SetOwner(owner);
}

void TSqlGrammar::authorizationOpt(TSqlFragment* target) {
    if (LAIs(1, T::Authorization)) authorization(target);
}

IdentifierOrValueExpression* TSqlGrammar::identifierOrVariable() {
    auto* result = Create<IdentifierOrValueExpression>();
    if (IsName(*this, 1)) {
        Identifier* name = identifier();
        if (!IsGuessing()) result->SetIdentifier(name);
    } else if (LAIs(1, T::Variable)) {
        VariableReference* value = variable();
        if (!IsGuessing()) result->SetValueExpression(value);
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

namespace {

IdentifierOrValueExpression* StringOrName(TSqlGrammar& p, bool nonEmpty) {
    auto* result = p.Create<IdentifierOrValueExpression>();
    if (IsName(p, 1)) {
        Identifier* name = p.identifier();
        if (!p.IsGuessing()) result->SetIdentifier(name);
    } else if (p.LAIs(1, T::AsciiStringLiteral) || p.LAIs(1, T::UnicodeStringLiteral)) {
        StringLiteral* value = nonEmpty ? p.nonEmptyString() : p.stringLiteral();
        if (!p.IsGuessing()) result->SetValueExpression(value);
    } else {
        p.ThrowNoViableAlt();
    }
    return result;
}

}  // namespace

IdentifierOrValueExpression* TSqlGrammar::stringOrIdentifier() { return StringOrName(*this, false); }

IdentifierOrValueExpression* TSqlGrammar::nonEmptyStringOrIdentifier() { return StringOrName(*this, true); }

// special_column | name [ . special_column ]
ColumnReferenceExpression* TSqlGrammar::column() {
    auto* result = Create<ColumnReferenceExpression>();
    result->SetColumnType(ColumnType::Regular);
    switch (LAType(1)) {
        case T::IdentityColumn:
        case T::RowGuidColumn:
        case T::PseudoColumn: specialColumn(result); break;
        case T::Dot:
        case T::Identifier:
        case T::QuotedIdentifier: {
            MultiPartIdentifier* name = multiPartIdentifier(-1);
            if (!IsGuessing()) result->SetMultiPartIdentifier(name);
            if (LAIs(1, T::Dot)) {
                ConsumeToken(T::Dot);
                specialColumn(result);
            }
            break;
        }
        default: ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        CheckSpecialColumn(result);
        CheckTableNameExistsForColumn(result, false);
    }
    return result;
}

FileGroupOrPartitionScheme* TSqlGrammar::filegroupOrPartitionScheme() {
    auto* result = Create<FileGroupOrPartitionScheme>();
    IdentifierOrValueExpression* name = stringOrIdentifier();
    if (!IsGuessing()) result->SetName(name);
    if (LAIs(1, T::LeftParenthesis) && IsName(*this, 2)) columnNameList(result, result->PartitionSchemeColumns());
    return result;
}

void TSqlGrammar::fileStreamOn(TSqlFragment* target) {
    antlr::RefToken word = MatchToken(T::Identifier);
    IdentifierOrValueExpression* name = stringOrIdentifier();
    if (!IsGuessing()) {
        Match(word.get(), "FILESTREAM_ON");
        UpdateTokenInfo(target, word.get());
        InterfaceOf<IFileStreamSpecifier>(target, "FILESTREAM_ON on a node without one")->SetFileStreamOn(name);
    }
}

ExecuteAsClause* TSqlGrammar::executeAsClause(bool callerNotAllowed, bool ownerNotAllowed) {
    auto* clause = Create<ExecuteAsClause>();
    if ((!LAIs(1, T::Exec) && !LAIs(1, T::Execute)) || !Has(GrammarFeature::ExecuteAsClause)) ThrowNoViableAlt();
    const MatchedToken exec = MatchTokenPlain(LAType(1));
    UpdateTokenInfo(clause, exec);
    ConsumeToken(T::As);
    if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
        StringLiteral* name = stringLiteral();
        if (!IsGuessing()) {
            clause->SetExecuteAsOption(ExecuteAsOption::String);
            clause->SetLiteral(name);
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            const ExecuteAsOption option =
                ExecuteAsOptionHelper::Instance().MatchOption(*word, Profile().VersionFlags());
            if ((option == ExecuteAsOption::Caller && callerNotAllowed) ||
                (option == ExecuteAsOption::Owner && ownerNotAllowed))
                throw GetUnexpectedTokenErrorException(word.get());
            clause->SetExecuteAsOption(option);
        }
    } else {
        ThrowNoViableAlt();
    }
    return clause;
}

// ---- the rules declared with the expression rules, which first needed them ----------

Identifier* TSqlGrammar::identifier() {
    if (!IsName(*this, 1)) ThrowNoViableAlt();
    Identifier* result = DecodedIdentifier(*this, LAType(1));
    if (!IsGuessing()) CheckIdentifierLength(result);
    return result;
}

Identifier* TSqlGrammar::nonQuotedIdentifier() {
    auto* result = Create<Identifier>();
    const MatchedToken token = MatchTokenPlain(T::Identifier);
    if (!IsGuessing()) {
        result->SetValue(TextOf(token));
        result->SetQuoteType(QuoteType::NotQuoted);
        UpdateTokenInfo(result, token);
    }
    return result;
}

// The part of a dotted name that starts at a dot: an empty part for a name
// omitted before it (when first), one for each further dot, then the name.
void TSqlGrammar::identifierListElement(NodeList<Identifier>& list, std::int32_t maximum, bool first) {
    if (first) {
        antlr::RefToken dot = MatchToken(T::Dot);
        if (!IsGuessing()) AddIdentifierToListWithCheck(list, GetEmptyIdentifier(dot.get()), maximum);
    } else {
        ConsumeToken(T::Dot);
    }
    while (LAIs(1, T::Dot)) {
        antlr::RefToken next = MatchToken(T::Dot);
        if (!IsGuessing()) AddIdentifierToListWithCheck(list, GetEmptyIdentifier(next.get()), maximum);
    }
    Identifier* part = identifier();
    if (!IsGuessing()) AddIdentifierToListWithCheck(list, part, maximum);
}

MultiPartIdentifier* TSqlGrammar::multiPartIdentifier(std::int32_t maximum) {
    return DottedName<MultiPartIdentifier>(*this, maximum);
}

SchemaObjectName* TSqlGrammar::schemaObjectNameOfParts(std::int32_t maximum) {
    return DottedName<SchemaObjectName>(*this, maximum);
}

SchemaObjectName* TSqlGrammar::schemaObjectThreePartName() { return DottedName<SchemaObjectName>(*this, 3); }

// . name | name [ . name ].  A leading dot gives the one-part name after it.
SchemaObjectName* TSqlGrammar::schemaObjectTwoPartName() {
    if (IsName(*this, 1)) return schemaObjectNonEmptyTwoPartName();
    if (!LAIs(1, T::Dot)) ThrowNoViableAlt();
    ConsumeToken(T::Dot);
    Identifier* part = identifier();
    auto* name = Create<SchemaObjectName>();
    AddAndUpdateTokenInfo(name, name->Identifiers(), part);
    return name;
}

void TSqlGrammar::collationOpt(TSqlFragment* target) {
    if (LAIs(1, T::Collate)) collation(target);
}

}  // namespace kelvra::tsql
