// Grammar area: SET statements of session options.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// SET dispatch: variables, session options and the SET commands.
TSqlStatement* setStatements();
// The rest of SET option { , option } { ON | OFF }, after SET; SET
// QUOTED_IDENTIFIER switches how the following double-quoted tokens read.
PredicateSetStatement* predicateSetStatement();
// The rest of SET ROWCOUNT { integer | @variable }, after SET.
SetRowCountStatement* setRowcountStatement();
SetStatisticsStatement* setStatisticsStatement();
SetOffsetsStatement* setOffsetsStatement();
SetOffsets offsetItem();
SetIdentityInsertStatement* setIdentityInsertStatement();
SetTextSizeStatement* setTextSizeStatement();
SetErrorLevelStatement* setErrorLevelStatement();
SetCommandStatement* setCommandStatement();
SetCommand* setCommand();
SetFipsFlaggerCommand* fipsFlaggerLevel();
// ON or OFF into IsOn, widening the statement.
void setOnOff(SetOnOffStatement* statement);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Set, nullptr, None, nullptr, Always, setStatements)
#endif
