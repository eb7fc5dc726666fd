// Scalar expressions: argument lists, special and star columns, user-defined
// function calls, and the choice between a subquery and a parenthesis.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/options/OptionTableClasses.h"

namespace kelvra::tsql {

using namespace expr;

// ---- special columns ------------------------------------------------------------

void TSqlGrammar::specialColumn(ColumnReferenceExpression* column) {
    switch (LAType(1)) {
        case T::IdentityColumn:
        case T::RowGuidColumn: {
            const ColumnType type =
                LAIs(1, T::IdentityColumn) ? ColumnType::IdentityCol : ColumnType::RowGuidCol;
            const MatchedToken word = MatchTokenPlain(LAType(1));
            if (!IsGuessing()) {
                Require(column)->SetColumnType(type);
                UpdateTokenInfo(column, word);
            }
            break;
        }
        case T::PseudoColumn: systemColumn(column); break;
        default: ThrowNoViableAlt();
    }
}

void TSqlGrammar::systemColumn(ColumnReferenceExpression* column) {
    antlr::RefToken token = MatchToken(T::PseudoColumn);
    if (IsGuessing()) return;
    UpdateTokenInfo(Require(column), token.get());
    // $ACTION and $CUID came with MERGE, the graph columns with graph tables.
    ColumnType type = ColumnType::Regular;
    if (!PseudoColumnHelper::Instance().TryMatchOption(*token, Profile().VersionFlags(), type))
        throw GetUnexpectedTokenErrorException(token.get());
    column->SetColumnType(type);
}

ColumnReferenceExpression* TSqlGrammar::starColumnReferenceExpression() {
    auto* column = Create<ColumnReferenceExpression>();
    const MatchedToken star = MatchTokenPlain(T::Star);
    if (!IsGuessing()) {
        column->SetColumnType(ColumnType::Wildcard);
        UpdateTokenInfo(column, star);
    }
    return column;
}

// ---- argument lists --------------------------------------------------------------

void TSqlGrammar::expressionList(TSqlFragment* owner, NodeList<ScalarExpression>& list) {
    AddAndUpdateTokenInfo(owner, list, expressionBinaryPri2(NoFlags));
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(owner, list, expressionBinaryPri2(NoFlags));
    }
}

ScalarExpression* TSqlGrammar::expressionWithDefault() {
    if (LAIs(1, T::Default)) return TokenLiteralOf<DefaultLiteral>(T::Default);
    if (sets::Set50.member(LA(1))) return expressionBinaryPri2(NoFlags);
    ThrowNoViableAlt();
}

void TSqlGrammar::expressionWithDefaultList(TSqlFragment* owner, NodeList<ScalarExpression>& list) {
    AddAndUpdateTokenInfo(owner, list, expressionWithDefault());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(owner, list, expressionWithDefault());
    }
}

void TSqlGrammar::parenthesizedOptExpressionWithDefaultList(TSqlFragment* owner, NodeList<ScalarExpression>& list) {
    ConsumeToken(T::LeftParenthesis);
    if (sets::Set50.member(LA(1)) || LAIs(1, T::Default))
        expressionWithDefaultList(owner, list);
    else if (!LAIs(1, T::RightParenthesis))
        ThrowNoViableAlt();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(owner, close);
}

UniqueRowFilter TSqlGrammar::uniqueRowFilter(antlr::RefToken& token) {
    UniqueRowFilter filter{};
    if (LAIs(1, T::All))
        filter = UniqueRowFilter::All;
    else if (LAIs(1, T::Distinct))
        filter = UniqueRowFilter::Distinct;
    else
        ThrowNoViableAlt();
    antlr::RefToken word = MatchToken(LAType(1));
    if (IsGuessing()) {
        token = antlr::RefToken();
        return UniqueRowFilter::NotSpecified;
    }
    token = word;
    return filter;
}

// ---- function calls with a name of any number of parts -------------------------------

FunctionCall* TSqlGrammar::userFunctionCall(MultiPartIdentifier* name) {
    RuleScope scope(*this);
    auto* call = Create<FunctionCall>();
    ConsumeToken(T::LeftParenthesis);
    if (!IsGuessing()) PutIdentifiersIntoFunctionCall(call, name);
    antlr::RefToken filterToken;
    if (LAIs(1, T::All) || LAIs(1, T::Distinct)) {
        const UniqueRowFilter filter = uniqueRowFilter(filterToken);
        if (!IsGuessing()) call->SetUniqueRowFilter(filter);
        if (Has(GrammarFeature::UserFunctionDistinctLists))
            expressionList(call, call->Parameters());
        else
            AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    } else if (sets::Set50.member(LA(1)) || LAIs(1, T::Default)) {
        expressionWithDefaultList(call, call->Parameters());
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
    if (LAIs(1, T::Over)) {
        OverClause* over = overClauseNoOrderBy();
        if (!IsGuessing()) {
            call->SetOverClause(over);
            if (Has(GrammarFeature::UserFunctionDistinctLists))
                CheckForDistinctInWindowedAggregate(call, filterToken.get());
        }
    } else if (!PrimaryFollow(*this).member(LA(1))) {
        ThrowNoViableAlt();
    }
    return call;
}

Identifier* TSqlGrammar::CreateIdentifierFromToken(const antlr::Token* token) {
    auto* identifier = Create<Identifier>();
    if (const TSqlParserToken* t = UnwrapToken(token)) identifier->SetValue(t->Text());
    return identifier;
}

// ---- a parenthesis: subquery or expression ----------------------------------------------

PrimaryExpression* TSqlGrammar::parenthesisDisambiguatorForExpressions(ExpressionFlags flags) {
    if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::Select) || LAIs(2, T::LeftParenthesis)) &&
        IsNextRuleSelectParenthesis())
        return subquery(flags);
    if (LAIs(1, T::LeftParenthesis) && sets::Set50.member(LA(2))) return expressionParenthesis(flags);
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
