// The statements that may open with a WITH clause: SELECT, INSERT, UPDATE,
// DELETE and MERGE; the bodies of the four data-modification statements; and
// data-modification statements used as table sources.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/options/OptionTableClasses.h"

namespace kelvra::tsql {

using namespace expr;
using area::IsName;

namespace {

// What may stand between the verb (and its TOP) and the target.
constexpr TokenSet kTargetStart{T::OpenDataSource, T::OpenQuery, T::OpenRowSet, T::Dot,
                                T::Identifier,     T::QuotedIdentifier, T::Variable};

// Second tokens after which "(" opens the column list of INSERT.
constexpr TokenSet kColumnListSecond{T::Dot, T::PseudoColumn, T::Identifier, T::QuotedIdentifier};

// Tokens that can begin a table source after the target of MERGE.
constexpr TokenSet kMergeSourceStart{T::ContainsTable,        T::FreeTextTable,
                                     T::OpenDataSource,       T::OpenQuery,
                                     T::OpenRowSet,           T::OpenXml,
                                     T::SemanticKeyPhraseTable, T::SemanticSimilarityTable,
                                     T::SemanticSimilarityDetailsTable, T::LeftParenthesis,
                                     T::LeftCurly,            T::Dot,
                                     T::DoubleColon,          T::Identifier,
                                     T::QuotedIdentifier,     T::Variable,
                                     T::OdbcInitiator};

// What may follow the first token of a statement that a query or a
// data-modification verb begins; any other token refuses the statement at its
// first token.  VALUES stays in: the older grammars read INSERT VALUES as an
// INSERT that fails at VALUES.
constexpr TokenSet kQueryStatementSecond =
    sets::ExpressionStart | TokenSet{T::All,       T::Distinct,  T::From,        T::Identity,
                                     T::Into,      T::OpenDataSource, T::OpenQuery, T::OpenRowSet,
                                     T::Over,      T::Select,    T::Top,         T::Star,
                                     T::Values};

}  // namespace

// ---- statements ---------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::withCommonTableExpressionsAndXmlNamespacesStatements() {
    if (!kQueryStatementSecond.member(LA(2))) ThrowNoViableAlt();
    WithCtesAndXmlNamespaces* with = nullptr;
    if (LAIs(1, T::With)) with = withCommonTableExpressionsAndXmlNamespaces();
    StatementWithCtesAndXmlNamespaces* statement = nullptr;
    switch (LAType(1)) {
        case T::Delete: statement = deleteStatement(SubDmlFlags::None); break;
        case T::Insert: statement = insertStatement(SubDmlFlags::None); break;
        case T::Update: statement = updateStatement(SubDmlFlags::None); break;
        case T::Merge:
            if (!Has(GrammarFeature::Merge)) ThrowNoViableAlt();
            statement = mergeStatement(SubDmlFlags::None);
            break;
        case T::Select:
        case T::LeftParenthesis: {
            SelectStatement* select_ = select(SubDmlFlags::InNonInsertSelect);
            if (!IsGuessing() && with != nullptr) {
                if (const ValueExpression* context = with->ChangeTrackingContext())
                    ThrowParseErrorException("SQL46072", GetFirstToken(context),
                                             TSqlParserResource::SQL46072Message);
            }
            statement = select_;
            break;
        }
        default: ThrowNoViableAlt();
    }
    if (!IsGuessing() && with != nullptr) Require(statement)->SetWithCtesAndXmlNamespaces(with);
    return statement;
}

void TSqlGrammar::dmlStatementTail(DataModificationStatement* statement) {
    if (LAIs(1, T::Option)) {
        optimizerHints(statement, statement->OptimizerHints());
        return;
    }
    // A QuotedIdentifier cannot follow a data-modification statement directly.
    if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) ThrowNoViableAlt();
}

InsertStatement* TSqlGrammar::insertStatement(SubDmlFlags flags) {
    auto* statement = Create<InsertStatement>();
    InsertSpecification* spec = insertSpecification(flags);
    if (!IsGuessing()) statement->SetInsertSpecification(spec);
    dmlStatementTail(statement);
    return statement;
}

UpdateStatement* TSqlGrammar::updateStatement(SubDmlFlags flags) {
    auto* statement = Create<UpdateStatement>();
    UpdateSpecification* spec = updateSpecification(flags);
    if (!IsGuessing()) statement->SetUpdateSpecification(spec);
    dmlStatementTail(statement);
    return statement;
}

DeleteStatement* TSqlGrammar::deleteStatement(SubDmlFlags flags) {
    auto* statement = Create<DeleteStatement>();
    DeleteSpecification* spec = deleteSpecification(flags);
    if (!IsGuessing()) statement->SetDeleteSpecification(spec);
    dmlStatementTail(statement);
    return statement;
}

MergeStatement* TSqlGrammar::mergeStatement(SubDmlFlags flags) {
    MergeStatement* statement = mergeStatementWithoutSemicolon(flags);
    requiredSemicolon(statement, "MERGE");
    return statement;
}

MergeStatement* TSqlGrammar::mergeStatementWithoutSemicolon(SubDmlFlags flags) {
    auto* statement = Create<MergeStatement>();
    MergeSpecification* spec = mergeSpecification(flags);
    if (!IsGuessing()) statement->SetMergeSpecification(spec);
    if (LAIs(1, T::Option))
        optimizerHints(statement, statement->OptimizerHints());
    else if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1)))
        ThrowNoViableAlt();
    return statement;
}

// ---- nested statements as table sources ------------------------------------------------------

DataModificationTableReference* TSqlGrammar::subDmlTableReference(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* node = Create<DataModificationTableReference>();
    antlr::RefToken open = MatchToken(T::LeftParenthesis);
    UpdateTokenInfo(node, open.get());
    if (!IsGuessing() && HasFlag(flags, SubDmlFlags::InNestedDml))
        ThrowParseErrorException("SQL46075", open.get(), TSqlParserResource::SQL46075Message);
    DataModificationSpecification* inner = innerDmlStatement();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    if (!IsGuessing()) {
        const TSqlParserToken* first = GetFirstToken(Require(inner));
        if (HasFlag(flags, SubDmlFlags::InNonInsertSelect))
            ThrowParseErrorException("SQL46076", first, TSqlParserResource::SQL46076Message);
        if (HasFlag(flags, SubDmlFlags::InUpdateDeleteFrom))
            ThrowParseErrorException("SQL46077", first, TSqlParserResource::SQL46077Message);
        if (HasFlag(flags, SubDmlFlags::InMergeUsing))
            ThrowParseErrorException("SQL46078", first, TSqlParserResource::SQL46078Message);
        node->SetDataModificationSpecification(inner);
    }
    simpleTableReferenceAlias(node);
    if (LAIs(1, T::LeftParenthesis) && IsName(*this, 2)) columnNameList(node, node->Columns());
    return node;
}

DataModificationSpecification* TSqlGrammar::innerDmlStatement() {
    switch (LAType(1)) {
        case T::Delete: return deleteSpecification(SubDmlFlags::InNestedDml);
        case T::Insert: return insertSpecification(SubDmlFlags::InNestedDml);
        case T::Update: return updateSpecification(SubDmlFlags::InNestedDml);
        case T::Merge:
            if (!Has(GrammarFeature::Merge)) ThrowNoViableAlt();
            return mergeSpecification(SubDmlFlags::InNestedDml);
        default: ThrowNoViableAlt();
    }
}

// ---- specifications --------------------------------------------------------------------------

void TSqlGrammar::dmlTopRowFilterOpt(DataModificationSpecification* spec) {
    // TOP in INSERT, UPDATE and DELETE came with TOP ( expression ).
    if (LAIs(1, T::Top) && Has(GrammarFeature::TopExpression)) {
        TopRowFilter* top = dmlTopRowFilter();
        if (!IsGuessing()) spec->SetTopRowFilter(top);
        return;
    }
    if (!kTargetStart.member(LA(1)) && !LAIs(1, T::From) && !LAIs(1, T::Into) && !LAIs(1, T::Over))
        ThrowNoViableAlt();
}

TopRowFilter* TSqlGrammar::dmlTopRowFilter() {
    auto* top = Create<TopRowFilter>();
    const MatchedToken word = MatchTokenPlain(T::Top);
    UpdateTokenInfo(top, word);
    // The value of TOP in a data-modification statement is always parenthesised.
    if (!LAIs(1, T::LeftParenthesis)) ThrowNoViableAlt();
    ScalarExpression* value = parenthesisDisambiguatorForExpressions(NoFlags);
    if (!IsGuessing()) top->SetExpression(value);
    if (LAIs(1, T::Percent)) {
        const MatchedToken percent = MatchTokenPlain(T::Percent);
        UpdateTokenInfo(top, percent);
        if (!IsGuessing()) top->SetIsPercent(true);
    }
    return top;
}

InsertSpecification* TSqlGrammar::insertSpecification(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* spec = Create<InsertSpecification>();
    const MatchedToken verb = MatchTokenPlain(T::Insert);
    UpdateTokenInfo(spec, verb);
    dmlTopRowFilterOpt(spec);
    if (LAIs(1, T::Into)) {
        ConsumeToken(T::Into);
        if (!IsGuessing()) spec->SetInsertOption(InsertOption::Into);
    } else if (LAIs(1, T::Over)) {
        ConsumeToken(T::Over);
        if (!IsGuessing()) spec->SetInsertOption(InsertOption::Over);
    } else if (!kTargetStart.member(LA(1))) {
        ThrowNoViableAlt();
    }
    TableReference* target = dmlTarget(false);
    if (!IsGuessing()) spec->SetTarget(target);
    // "(" followed by a name opens the column list; "( SELECT" is the source.
    if (LAIs(1, T::LeftParenthesis) && kColumnListSecond.member(LA(2))) {
        const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
        UpdateTokenInfo(spec, open);
        AddAndUpdateTokenInfo(spec, spec->Columns(), insertColumn());
        while (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(spec, spec->Columns(), insertColumn());
        }
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(spec, close);
    }
    outputClauseOpt(flags, spec);
    InsertSource* source = nullptr;
    switch (LAType(1)) {
        case T::Default:
        case T::Values: source = valuesInsertSource(); break;
        case T::Exec:
        case T::Execute: source = executeInsertSource(); break;
        case T::Select:
        case T::LeftParenthesis: source = selectInsertSource(flags); break;
        default: ThrowNoViableAlt();
    }
    if (!IsGuessing()) spec->SetInsertSource(source);
    return spec;
}

UpdateSpecification* TSqlGrammar::updateSpecification(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* spec = Create<UpdateSpecification>();
    const MatchedToken verb = MatchTokenPlain(T::Update);
    UpdateTokenInfo(spec, verb);
    dmlTopRowFilterOpt(spec);
    if (!kTargetStart.member(LA(1))) ThrowNoViableAlt();
    TableReference* target = dmlTarget(false);
    if (!IsGuessing()) spec->SetTarget(target);
    setClausesList(spec, spec->SetClauses());
    outputClauseOpt(flags, spec);
    updateDeleteTail(spec, flags);
    return spec;
}

DeleteSpecification* TSqlGrammar::deleteSpecification(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* spec = Create<DeleteSpecification>();
    const MatchedToken verb = MatchTokenPlain(T::Delete);
    UpdateTokenInfo(spec, verb);
    dmlTopRowFilterOpt(spec);
    if (LAIs(1, T::From))
        ConsumeToken(T::From);
    else if (!kTargetStart.member(LA(1)))
        ThrowNoViableAlt();
    TableReference* target = dmlTarget(false);
    if (!IsGuessing()) spec->SetTarget(target);
    outputClauseOpt(flags, spec);
    updateDeleteTail(spec, flags);
    return spec;
}

void TSqlGrammar::updateDeleteTail(UpdateDeleteSpecificationBase* spec, SubDmlFlags flags) {
    if (LAIs(1, T::From)) {
        FromClause* from = fromClause(WithFlag(flags, SubDmlFlags::InUpdateDeleteFrom));
        if (!IsGuessing()) spec->SetFromClause(from);
    }
    if (LAIs(1, T::Where)) {
        WhereClause* where = dmlWhereClause(flags);
        if (!IsGuessing()) spec->SetWhereClause(where);
        return;
    }
    const TokenSet end = Profile().Set(GrammarSet::StatementFollow1) | TokenSet{T::Option, T::RightParenthesis};
    if (!end.member(LA(1))) ThrowNoViableAlt();
}

MergeSpecification* TSqlGrammar::mergeSpecification(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* spec = Create<MergeSpecification>();
    const MatchedToken verb = MatchTokenPlain(T::Merge);
    dmlTopRowFilterOpt(spec);
    if (LAIs(1, T::Into))
        ConsumeToken(T::Into);
    else if (!kTargetStart.member(LA(1)))
        ThrowNoViableAlt();
    UpdateTokenInfo(spec, verb);
    TableReference* target = dmlTarget(true);
    if (!IsGuessing()) spec->SetTarget(target);
    if (LAIs(1, T::As)) {
        ConsumeToken(T::As);
        Identifier* alias = identifier();
        if (!IsGuessing()) spec->SetTableAlias(alias);
    } else if (IsName(*this, 1) && LAIs(2, T::Identifier) && !NextTokenMatches("USING")) {
        Identifier* alias = identifier();
        if (!IsGuessing()) spec->SetTableAlias(alias);
    } else if (!(LAIs(1, T::Identifier) && kMergeSourceStart.member(LA(2)))) {
        ThrowNoViableAlt();
    }
    antlr::RefToken usingWord = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(usingWord.get(), "USING");
    TableReference* source = selectTableReferenceWithOdbc(WithFlag(flags, SubDmlFlags::InMergeUsing));
    if (!IsGuessing()) spec->SetTableReference(source);
    ConsumeToken(T::On);
    BooleanExpression* condition = booleanExpressionOr(ExpressionFlags::GraphMatchAllowed);
    if (!IsGuessing()) spec->SetSearchCondition(condition);
    if (!LAIs(1, T::When)) ThrowNoViableAlt();
    while (LAIs(1, T::When)) AddAndUpdateTokenInfo(spec, spec->ActionClauses(), mergeActionClause());
    outputClauseOpt(flags, spec);
    return spec;
}

// ---- MERGE clauses -------------------------------------------------------------------------

MergeActionClause* TSqlGrammar::mergeActionClause() {
    RuleScope scope(*this);
    auto* clause = Create<MergeActionClause>();
    ConsumeToken(T::When);
    const MergeCondition condition = mergeCondition();
    if (!IsGuessing()) clause->SetMergeCondition(condition);
    if (LAIs(1, T::And)) {
        ConsumeToken(T::And);
        BooleanExpression* extra = booleanExpressionOr(NoFlags);
        if (!IsGuessing()) clause->SetSearchCondition(extra);
    } else if (!LAIs(1, T::Then)) {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::Then);
    MergeAction* action = mergeAction(condition);
    if (!IsGuessing()) clause->SetMergeAction(action);
    return clause;
}

MergeCondition TSqlGrammar::mergeCondition() {
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken matched = MatchToken(T::Identifier);
        if (IsGuessing()) return MergeCondition::NotSpecified;
        Match(matched.get(), "MATCHED");
        return MergeCondition::Matched;
    }
    if (!LAIs(1, T::Not)) ThrowNoViableAlt();
    ConsumeToken(T::Not);
    antlr::RefToken matched = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(matched.get(), "MATCHED");
    if (LAIs(1, T::And) || LAIs(1, T::Then)) return IsGuessing() ? MergeCondition::NotSpecified : MergeCondition::NotMatched;
    if (!LAIs(1, T::By)) ThrowNoViableAlt();
    ConsumeToken(T::By);
    antlr::RefToken side = MatchToken(T::Identifier);
    if (IsGuessing()) return MergeCondition::NotSpecified;
    if (text::EqualsIgnoreCaseAscii(TextOf(side), "TARGET")) return MergeCondition::NotMatchedByTarget;
    Match(side.get(), "SOURCE");
    return MergeCondition::NotMatchedBySource;
}

MergeAction* TSqlGrammar::mergeAction(MergeCondition condition) {
    const bool notMatched =
        condition == MergeCondition::NotMatched || condition == MergeCondition::NotMatchedByTarget;
    switch (LAType(1)) {
        case T::Update: {
            auto* action = Create<UpdateMergeAction>();
            antlr::RefToken word = MatchToken(T::Update);
            setClausesList(action, action->SetClauses());
            if (!IsGuessing()) {
                if (notMatched)
                    ThrowParseErrorException("SQL46041", word.get(), TSqlParserResource::SQL46041Message,
                                             {text::FromAscii("Update")});
                UpdateTokenInfo(action, word.get());
            }
            return action;
        }
        case T::Delete: {
            auto* action = Create<DeleteMergeAction>();
            antlr::RefToken word = MatchToken(T::Delete);
            if (!IsGuessing()) {
                if (notMatched)
                    ThrowParseErrorException("SQL46041", word.get(), TSqlParserResource::SQL46041Message,
                                             {text::FromAscii("Delete")});
                UpdateTokenInfo(action, word.get());
            }
            return action;
        }
        case T::Insert: return insertMergeAction(condition);
        default: ThrowNoViableAlt();
    }
}

InsertMergeAction* TSqlGrammar::insertMergeAction(MergeCondition condition) {
    auto* action = Create<InsertMergeAction>();
    antlr::RefToken word = MatchToken(T::Insert);
    if (LAIs(1, T::LeftParenthesis)) {
        const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
        UpdateTokenInfo(action, open);
        AddAndUpdateTokenInfo(action, action->Columns(), mergeInsertDmlColumn());
        while (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(action, action->Columns(), mergeInsertDmlColumn());
        }
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(action, close);
    } else if (!LAIs(1, T::Default) && !LAIs(1, T::Values)) {
        ThrowNoViableAlt();
    }
    ValuesInsertSource* source = mergeInsertSource();
    if (!IsGuessing()) {
        if (condition == MergeCondition::Matched || condition == MergeCondition::NotMatchedBySource)
            ThrowParseErrorException("SQL46040", word.get(), TSqlParserResource::SQL46040Message);
        UpdateTokenInfo(action, word.get());
        action->SetSource(source);
    }
    return action;
}

ValuesInsertSource* TSqlGrammar::mergeInsertSource() { return valuesOrDefaultValues(false); }

}  // namespace kelvra::tsql
