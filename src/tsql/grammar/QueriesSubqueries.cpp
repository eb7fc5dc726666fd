// Queries inside other constructs: scalar subqueries and the query form of
// derived tables and common table expressions, whose ORDER BY, OFFSET and FOR
// stay on each query specification.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

ScalarSubquery* TSqlGrammar::scalarSubquery(ExpressionFlags flags) {
    RuleScope scope(*this);
    auto* node = Create<ScalarSubquery>();
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(node, open);
    antlr::RefToken first = LT(1);
    QueryExpression* query = subqueryExpression(SubDmlFlags::InNonInsertSelect);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        if (SubqueriesNotAllowed(flags))
            ThrowParseErrorException("SQL46098", first.get(), TSqlParserResource::SQL46098Message);
        node->SetQueryExpression(query);
    }
    UpdateTokenInfo(node, close);
    return node;
}

QueryExpression* TSqlGrammar::subqueryExpression(SubDmlFlags flags) {
    RuleScope scope(*this);
    return setOperatorChain(subqueryExpressionUnit(flags), [&] { return subqueryExpressionUnit(flags); });
}

QueryExpression* TSqlGrammar::subqueryExpressionUnit(SubDmlFlags flags) {
    RuleScope scope(*this);
    if (LAIs(1, T::Select)) return subquerySpecification(flags);
    if (!LAIs(1, T::LeftParenthesis)) ThrowNoViableAlt();
    // The trial for each of nested parenthesised table sources that are no
    // join reads them as a derived table, and so reads every group inside
    // again: inside trials each group is read once.
    return ReadOnceInTrials(
        KeyAtLT1(static_cast<std::uint32_t>(flags)),
        [&] {
            auto* node = Create<QueryParenthesisExpression>();
            const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
            UpdateTokenInfo(node, open);
            QueryExpression* inner = subqueryExpression(flags);
            if (!IsGuessing()) node->SetQueryExpression(inner);
            const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
            UpdateTokenInfo(node, close);
            return node;
        },
        [&] { return Create<QueryParenthesisExpression>(); });
}

QueryExpression* TSqlGrammar::subquerySpecification(SubDmlFlags flags) {
    RuleScope scope(*this);
    QuerySpecification* spec = selectHead();
    AddAndUpdateTokenInfo(spec, spec->SelectElements(), selectColumnOrStarExpression());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(spec, spec->SelectElements(), selectColumnOrStarExpression());
    }
    if (LAIs(1, T::Into)) ThrowNoViableAlt();
    // Inside a subquery any word where the WINDOW clause may stand begins it.
    if (!querySpecificationTail(spec, flags, nullptr) && Has(GrammarFeature::WindowClause) &&
        LAIs(1, T::Identifier)) {
        WindowClause* window = windowClause();
        if (!IsGuessing()) spec->SetWindowClause(window);
    }
    orderByAndOffsetOpt(spec);
    // FOR BROWSE, XML or JSON; READ ONLY and UPDATE belong to statement-level queries.
    // Where BROWSE is the only word, FOR followed by any other token ends the query.
    if (LAIs(1, T::For) && (Has(GrammarFeature::SubqueryForXml) || LAIs(2, T::Browse))) {
        const MatchedToken word = MatchTokenPlain(T::For);
        ForClause* clause = nullptr;
        if (LAIs(1, T::Browse))
            clause = browseForClause();
        else if (Has(GrammarFeature::SubqueryForXml) && LAIs(1, T::Identifier) &&
                 (!Has(GrammarFeature::ForJson) || (NextTokenMatches("XML") && LAIs(2, T::Identifier))))
            clause = xmlForClause();
        else if (Has(GrammarFeature::ForJson) && LAIs(1, T::Identifier) && NextTokenMatches("JSON") &&
                 LAIs(2, T::Identifier))
            clause = jsonForClause();
        else
            ThrowNoViableAlt();
        UpdateTokenInfo(clause, word);
        if (!IsGuessing()) spec->SetForClause(clause);
    }
    if (!IsGuessing()) CheckSubquerySpecification(spec);
    return spec;
}

void TSqlGrammar::CheckSubquerySpecification(const QuerySpecification* spec) {
    const TopRowFilter* top = spec->TopRowFilter();
    if (spec->OrderByClause() != nullptr && top == nullptr && spec->ForClause() == nullptr &&
        spec->OffsetClause() == nullptr)
        ThrowParseErrorException("SQL46047", GetFirstToken(spec), TSqlParserResource::SQL46047Message);
    if (top != nullptr && top->WithTies() && spec->OrderByClause() == nullptr)
        ThrowParseErrorException("SQL46048", GetFirstToken(spec), TSqlParserResource::SQL46048Message);
}

}  // namespace kelvra::tsql
