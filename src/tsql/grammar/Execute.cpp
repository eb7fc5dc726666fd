// EXECUTE of procedures and strings, EXECUTE AS and REVERT.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

ExecuteSpecification* TSqlGrammar::executeSpecification() { ThrowNoViableAlt(); }

}  // namespace kelvra::tsql
