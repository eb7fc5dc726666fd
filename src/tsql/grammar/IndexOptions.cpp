// Index options, filtered-index predicates and sorted column lists.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

void TSqlGrammar::indexOptionList(IndexAffectingStatement, NodeList<IndexOption>&, TSqlFragment*) { ThrowNoViableAlt(); }
BooleanExpression* TSqlGrammar::filterClause(bool) { ThrowNoViableAlt(); }
ColumnWithSortOrder* TSqlGrammar::columnWithSortOrder() { ThrowNoViableAlt(); }

}  // namespace kelvra::tsql
