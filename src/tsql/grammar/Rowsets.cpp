// Row-set functions used as table sources.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

TableReferenceWithAlias* TSqlGrammar::openRowset() { ThrowNoViableAlt(); }
TableReference* TSqlGrammar::fulltextTableReference() { ThrowNoViableAlt(); }
TableReference* TSqlGrammar::semanticTableReference() { ThrowNoViableAlt(); }
TableReference* TSqlGrammar::openXmlTableReference() { ThrowNoViableAlt(); }
TableReference* TSqlGrammar::openJsonTableReference() { ThrowNoViableAlt(); }

}  // namespace kelvra::tsql
