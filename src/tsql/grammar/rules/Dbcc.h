// Grammar area: DBCC statements.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// DBCC command [ ( argument , ... ) ] [ WITH options ]
TSqlStatement* dbccStatement();
// ( [ argument { , argument } ] ): the arguments, or ParenthesisRequired for ( ).
void dbccNamedLiteralList(DbccStatement* statement);
// [ name = ] constant-or-name
DbccNamedLiteral* dbccNamedLiteral();
// The options after WITH: a comma list or a JOIN chain.
void dbccOptionsList(DbccStatement* statement);
void dbccOptionsListItems(DbccStatement* statement);
void dbccOptionsJoin(DbccStatement* statement);
DbccOption* dbccOption();
DbccOption* dbccJoinOption();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Dbcc, nullptr, None, nullptr, Always, dbccStatement)

#endif
