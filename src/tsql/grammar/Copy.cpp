// COPY INTO: loading files into a table, with the value checks of its options.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/options/OptionTableClasses.h"

namespace kelvra::tsql {

using namespace expr;

TSqlStatement* TSqlGrammar::copyStatement() {
    auto* statement = Create<CopyStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "COPY");
    UpdateTokenInfo(statement, word.get());
    ConsumeToken(T::Into);
    SchemaObjectName* target = schemaObjectThreePartName();
    if (!IsGuessing()) statement->SetInto(target);
    if (LAIs(1, T::LeftParenthesis))
        copyColumnList(statement);
    else if (!LAIs(1, T::From))
        ThrowNoViableAlt();
    ConsumeToken(T::From);
    auto source = [&] {
        StringLiteral* location = nonEmptyString();
        if (!IsGuessing()) {
            ExternalFileOption::CheckXMLValidity(location, "FROM");
            AddAndUpdateTokenInfo(statement, statement->From(), location);
        }
    };
    source();
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        source();
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) copyWithClause(statement);
    if (LAIs(1, T::Option)) optimizerHints(statement, statement->OptimizerHints());
    return statement;
}

void TSqlGrammar::copyColumnList(CopyStatement* statement) {
    auto* option = Create<CopyOption>();
    auto* list = Create<ListTypeCopyOption>();
    antlr::RefToken open = MatchToken(T::LeftParenthesis);
    if (!IsGuessing()) option->SetCopyOptionKind(CopyOptionKind::ColumnOptions);
    std::int32_t count = 0;
    AddAndUpdateTokenInfo(list, list->Options(), copyColumnOption(count, open));
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(list, list->Options(), copyColumnOption(count, open));
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        UpdateTokenInfo(statement, close);
        option->SetValue(list);
        AddAndUpdateTokenInfo(statement, statement->Options(), option);
    }
}

// name [ DEFAULT value ] [ field number ]
CopyColumnOption* TSqlGrammar::copyColumnOption(std::int32_t& columnCount, const antlr::RefToken& open) {
    auto* column = Create<CopyColumnOption>();
    Identifier* name = identifier();
    if (!IsGuessing()) CheckAndIncrementColumnCount(columnCount, open.get());
    ScalarExpression* defaultValue = nullptr;
    bool hasDefault = false;
    if (LAIs(1, T::Default)) {
        ConsumeToken(T::Default);
        hasDefault = true;
        defaultValue = defaultValueLiteral();
    } else if (!LAIs(1, T::Comma) && !LAIs(1, T::Integer) && !LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    IntegerLiteral* field = nullptr;
    if (LAIs(1, T::Integer))
        field = integer();
    else if (!LAIs(1, T::Comma) && !LAIs(1, T::RightParenthesis))
        ThrowNoViableAlt();
    if (!IsGuessing())
        CopyListOptionsHelper::Instance().AssignCopyColumnOptions(column, name, defaultValue, hasDefault, field,
                                                                  columnCount);
    return column;
}

ScalarExpression* TSqlGrammar::defaultValueLiteral() {
    static constexpr TokenSet kLiteralStart{T::Null,  T::LeftCurly, T::Integer, T::Numeric, T::Real,
                                            T::HexLiteral, T::Money, T::AsciiStringLiteral,
                                            T::UnicodeStringLiteral, T::Variable};
    static constexpr TokenSet kAfterLiteral{T::RightParenthesis, T::Comma, T::Integer, T::Identifier};
    static constexpr TokenSet kAfterNumber{T::RightParenthesis, T::Comma, T::Integer, T::Numeric, T::Real};
    if (kLiteralStart.member(LA(1)) && kAfterLiteral.member(LA(2))) return literal();
    if ((LAIs(1, T::Minus) || LAIs(1, T::Integer) || LAIs(1, T::Numeric) || LAIs(1, T::Real)) &&
        kAfterNumber.member(LA(2)))
        return signedIntegerOrReal();
    ThrowNoViableAlt();
}

void TSqlGrammar::copyWithClause(CopyStatement* statement) {
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    std::int32_t seen = 0;
    AddAndUpdateTokenInfo(statement, statement->Options(), copyOption(seen));
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(statement, statement->Options(), copyOption(seen));
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(statement, close);
}

CopyOption* TSqlGrammar::copyOption(std::int32_t& seen) {
    auto* option = Create<CopyOption>();
    antlr::RefToken word = LT(1);
    CopyOptionKind kind{};
    if (LAIs(1, T::IdentityInsert)) {
        ConsumeToken(T::IdentityInsert);
        kind = CopyOptionKind::Identity_Insert;
    } else if (LAIs(1, T::Identifier)) {
        ConsumeToken(T::Identifier);
        if (!IsGuessing() &&
            !CopyIdentifierOrValueOptionsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind))
            ThrowIncorrectSyntaxErrorException(word.get());
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        CheckCopyOptionDuplication(seen, kind, word.get());
        option->SetCopyOptionKind(kind);
        UpdateTokenInfo(option, word.get());
    }
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::LeftParenthesis)) {
        CopyCredentialOption* credential = copyCredentialOption();
        if (!IsGuessing()) {
            if (!CopyIdentifierOrValueOptionsHelper::Instance().ValidateCopyCredential(credential))
                ThrowIncorrectSyntaxErrorException(GetFirstToken(credential));
            option->SetValue(credential);
        }
    } else if (LAIs(1, T::Integer) || LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral) ||
               LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
        SingleValueTypeCopyOption* value = singleValueTypeCopyOption();
        if (!IsGuessing()) CopyIdentifierOrValueOptionsHelper::Instance().AssignValueToCopyOption(option, value);
    } else {
        ThrowNoViableAlt();
    }
    return option;
}

SingleValueTypeCopyOption* TSqlGrammar::singleValueTypeCopyOption() {
    auto* node = Create<SingleValueTypeCopyOption>();
    auto* value = Create<IdentifierOrValueExpression>();
    if (LAIs(1, T::Integer)) {
        IntegerLiteral* number = integer();
        if (!IsGuessing()) value->SetValueExpression(number);
    } else if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
        StringLiteral* text = stringLiteral();
        if (!IsGuessing()) value->SetValueExpression(text);
    } else {
        Identifier* name = identifier();
        if (!IsGuessing()) value->SetIdentifier(name);
    }
    if (!IsGuessing()) node->SetSingleValue(value);
    return node;
}

// ( IDENTITY = 'kind' [ , SECRET = 'secret' ] )
CopyCredentialOption* TSqlGrammar::copyCredentialOption() {
    auto* credential = Create<CopyCredentialOption>();
    ConsumeToken(T::LeftParenthesis);
    ConsumeToken(T::Identity);
    ConsumeToken(T::EqualsSign);
    StringLiteral* identity = stringLiteral();
    if (!IsGuessing()) credential->SetIdentity(identity);
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* secret = stringLiteral();
        if (!IsGuessing()) {
            Match(word.get(), "SECRET");
            CopyIdentifierOrValueOptionsHelper::Instance().ValidateSecret(secret);
            credential->SetSecret(secret);
        }
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::RightParenthesis);
    return credential;
}

}  // namespace kelvra::tsql
