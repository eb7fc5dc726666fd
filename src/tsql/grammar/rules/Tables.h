// Grammar area: CREATE / ALTER TABLE, column definitions, constraints, table options, table types.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// The column, constraint, index and period elements between the parentheses of
// CREATE TABLE, DECLARE @t TABLE, CREATE TYPE AS TABLE and ALTER TABLE ADD; `owner`
// is the ALTER TABLE statement or null.
TableDefinition* tableDefinition(IndexAffectingStatement kind, TSqlFragment* owner);
// @name [ AS ] TABLE ( definition ).
DeclareTableVariableBody* declareTableBody(IndexAffectingStatement kind);
// ( definition ) of a table variable or a multi-statement function's return table.
DeclareTableVariableBody* declareTableBodyMain(IndexAffectingStatement kind);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
