// Grammar area: SET statements of session options.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// SET dispatch: variables and the ON/OFF session options.
TSqlStatement* setStatements();
// The rest of SET option { , option } { ON | OFF }, after SET.
PredicateSetStatement* predicateSetStatement();
// The rest of SET ROWCOUNT { integer | @variable }, after SET.
SetRowCountStatement* setRowcountStatement();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Set, nullptr, None, nullptr, Always, setStatements)
#endif
