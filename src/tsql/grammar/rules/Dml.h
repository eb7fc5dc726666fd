// Grammar area: INSERT, UPDATE, DELETE, MERGE, OUTPUT clauses, READTEXT / WRITETEXT / UPDATETEXT.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// [ WITH ... ] SELECT | INSERT | UPDATE | DELETE | MERGE.
TSqlStatement* withCommonTableExpressionsAndXmlNamespacesStatements();

// A parenthesised INSERT / UPDATE / DELETE / MERGE with OUTPUT used as a table source.
DataModificationTableReference* subDmlTableReference(SubDmlFlags flags);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Select, nullptr, None, nullptr, Always, withCommonTableExpressionsAndXmlNamespacesStatements)
KELVRA_STATEMENT_START(LeftParenthesis, nullptr, None, nullptr, Always, withCommonTableExpressionsAndXmlNamespacesStatements)
KELVRA_STATEMENT_START(With, nullptr, None, nullptr, Always, withCommonTableExpressionsAndXmlNamespacesStatements)

#endif
