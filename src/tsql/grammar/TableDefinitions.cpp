// The body of CREATE TABLE, table variables, table types and ALTER TABLE ADD.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

TableDefinition* TSqlGrammar::tableDefinition(IndexAffectingStatement, TSqlFragment*) { ThrowNoViableAlt(); }
DeclareTableVariableBody* TSqlGrammar::declareTableBody(IndexAffectingStatement) { ThrowNoViableAlt(); }
DeclareTableVariableBody* TSqlGrammar::declareTableBodyMain(IndexAffectingStatement) { ThrowNoViableAlt(); }

}  // namespace kelvra::tsql
