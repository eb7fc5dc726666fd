// Rules of the query area that the expression rules call, written here until
// that area is: ORDER BY, GRAPH PATH and the subquery (queries are not parsed
// yet).  Each moves to the query area when it is written.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

// ---- ORDER BY ---------------------------------------------------------------------------

OrderByClause* TSqlGrammar::orderByClause() {
    auto* clause = Create<OrderByClause>();
    antlr::RefToken order = MatchToken(T::Order);
    UpdateTokenInfo(clause, order.get());
    MatchToken(T::By);
    AddAndUpdateTokenInfo(clause, clause->OrderByElements(), expressionWithSortOrder());
    while (LAIs(1, T::Comma)) {
        MatchToken(T::Comma);
        AddAndUpdateTokenInfo(clause, clause->OrderByElements(), expressionWithSortOrder());
    }
    return clause;
}

ExpressionWithSortOrder* TSqlGrammar::expressionWithSortOrder() {
    auto* item = Create<ExpressionWithSortOrder>();
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) item->SetExpression(value);
    if (LAIs(1, T::Asc) || LAIs(1, T::Desc)) {
        const SortOrder order = LAIs(1, T::Asc) ? SortOrder::Ascending : SortOrder::Descending;
        antlr::RefToken word = MatchToken(LAType(1));
        if (!IsGuessing()) {
            item->SetSortOrder(order);
            UpdateTokenInfo(item, word.get());
        }
    }
    return item;
}

// ---- GRAPH PATH and the subquery ------------------------------------------------------

void TSqlGrammar::graphPathClause(WithinGroupClause* clause) {
    antlr::RefToken graph = MatchToken(T::Identifier);
    antlr::RefToken path = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(graph.get(), "GRAPH");
        Match(path.get(), "PATH");
        Require(clause)->SetHasGraphPath(true);
    }
}

// A parenthesised query used as a value; the query area checks where
// subqueries are not allowed.
ScalarSubquery* TSqlGrammar::subquery(ExpressionFlags flags) { return scalarSubquery(flags); }

}  // namespace kelvra::tsql
