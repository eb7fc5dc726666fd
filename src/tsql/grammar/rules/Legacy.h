// Grammar area: overlays of the oldest grammars: grammar 80 batch front, GRANT80 family, COMPUTE, *= joins, DUMP / LOAD, old RAISERROR.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- query clauses (LegacyQueries.cpp) -----------------------------------------------------
// COMPUTE function [, function]... [ BY expression [, expression]... ], as often as given.
void computeClausesOpt(SelectStatement* statement);
ComputeClause* computeClause();
// AVG ( expression ), COUNT ( ... ), ... of a COMPUTE clause.
ComputeFunction* computeFunction();
// left { *= | =* } right: the old outer-join comparison.
BooleanExpression* joinPredicate(ScalarExpression* left, ExpressionFlags flags);
// Whether LA(i) is *= or =* where the old outer-join comparison exists.
bool OldOuterJoinOperatorAt(unsigned i);

// ---- the batch front of grammar 80 (LegacyStatements.cpp) ------------------------------------
// [ ; ] after a statement: one semicolon at most, and the statement must end
// where something may follow it (else no viable alternative).
void optSingleSemicolon(TSqlFragment* fragment);

// ---- statements (LegacyStatements.cpp) -----------------------------------------------------
// RAISERROR number-or-variable text-or-variable, without parentheses.
TSqlStatement* raiseErrorLegacyStatement();
// DISK INIT and DISK RESIZE with their device options.
TSqlStatement* diskStatement();
DiskStatementOption* diskStatementOption();
// DUMP and LOAD are read by backupStatements and restoreStatements (Backup.cpp).
// FOR { LOAD | ATTACH [ word ] } at the end of CREATE DATABASE.
void dbAddendumsForLoad(CreateDatabaseStatement* statement);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Raiserror, nullptr, Integer, nullptr, LegacyRaiserror, raiseErrorLegacyStatement)
KELVRA_STATEMENT_START(Raiserror, nullptr, Minus, nullptr, LegacyRaiserror, raiseErrorLegacyStatement)
KELVRA_STATEMENT_START(Raiserror, nullptr, Variable, nullptr, LegacyRaiserror, raiseErrorLegacyStatement)
KELVRA_STATEMENT_START(Disk, nullptr, None, nullptr, DiskStatements, diskStatement)
KELVRA_STATEMENT_START(Dump, nullptr, None, nullptr, DumpLoad, backupStatements)
KELVRA_STATEMENT_START(Load, nullptr, None, nullptr, DumpLoad, restoreStatements)
#endif
