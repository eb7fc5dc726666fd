// Grammar area: CREATE TYPE (scalar and table types).
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// CREATE TYPE name { FROM type | EXTERNAL NAME assembly | AS TABLE ( ... ) }
TSqlStatement* createTypeStatement();
// FROM type [ [ NOT ] NULL ]
CreateTypeStatement* createTypeUddtStatement();
// EXTERNAL NAME assembly [ . class ]
CreateTypeStatement* createTypeUdtStatement();
// AS TABLE ( definition ) [ WITH ( MEMORY_OPTIMIZED = { ON | OFF } ) ]
CreateTypeStatement* createTypeTableStatement();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_OBJECT_STATEMENT_START(Create, "TYPE", UserDefinedTypes, createTypeStatement, DottedName)
#endif
