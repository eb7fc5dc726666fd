// Grammar area: DECLARE, SET @variable, cursors (DECLARE CURSOR, OPEN, FETCH, CLOSE, DEALLOCATE).
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// DECLARE dispatch: table variables, variables (cursors are not built yet).
TSqlStatement* declareStatements();
// The rest of DECLARE @a type [ = value ] { , ... }, after DECLARE.
DeclareVariableStatement* declareVariableStatement();
DeclareVariableElement* declareVariableElement();
// The rest of SET @v { = | += | ... } expression, after SET.
SetVariableStatement* setVariableStatement();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Declare, nullptr, None, nullptr, Always, declareStatements)
#endif
