// OPTION ( ... ) query hints and WITH ( ... ) table hints.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

void TSqlGrammar::optimizerHints(TSqlFragment*, NodeList<OptimizerHint>&) { ThrowNoViableAlt(); }
void TSqlGrammar::tableHints(TSqlFragment*, NodeList<TableHint>&, bool) { ThrowNoViableAlt(); }
SelectStatement* TSqlGrammar::subqueryExpressionWithOptionalCTE() { ThrowNoViableAlt(); }

}  // namespace kelvra::tsql
