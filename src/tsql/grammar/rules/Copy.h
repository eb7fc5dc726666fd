// Grammar area: COPY INTO.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// COPY INTO t [ ( columns ) ] FROM 'location' , ... [ WITH ( option = value , ... ) ] [ OPTION ( hints ) ]
TSqlStatement* copyStatement();
void copyColumnList(CopyStatement* statement);
CopyColumnOption* copyColumnOption(std::int32_t& columnCount, const antlr::RefToken& open);
ScalarExpression* defaultValueLiteral();
void copyWithClause(CopyStatement* statement);
CopyOption* copyOption(std::int32_t& seen);
SingleValueTypeCopyOption* singleValueTypeCopyOption();
CopyCredentialOption* copyCredentialOption();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Identifier, nullptr, Into, nullptr, CopyInto, copyStatement)

#endif
