// Grammar area: EXECUTE of procedures and strings, EXECUTE AS, REVERT, USE, KILL, SHUTDOWN, CHECKPOINT, RECONFIGURE.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// EXECUTE of a procedure or a string, with its options: the part shared by the
// EXECUTE statement and INSERT ... EXECUTE.
ExecuteSpecification* executeSpecification();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
