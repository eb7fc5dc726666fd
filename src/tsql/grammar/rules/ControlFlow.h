// Grammar area: BEGIN...END, IF, WHILE, TRY...CATCH, GOTO, labels, RETURN, BREAK, CONTINUE, WAITFOR, THROW, RAISERROR, PRINT.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// A new statement of class S opened by its keyword, which widens it.
template <class S>
S* StatementOpenedBy(TSqlTokenType keyword) {
    auto* statement = Create<S>();
    antlr::RefToken token = MatchToken(keyword);
    UpdateTokenInfo(statement, token.get());
    return statement;
}

// BEGIN dispatch: transactions, TRY...CATCH, blocks.
TSqlStatement* beginStatements();
// BEGIN statement { statement } END; null when a statement inside failed.
TSqlStatement* beginEndBlockStatement();
// ATOMIC WITH ( options ) after BEGIN: the head of a natively compiled block.
BeginEndAtomicBlockStatement* beginEndAtomicBlock();
void atomicBlockOptions(BeginEndAtomicBlockStatement* block);
AtomicBlockOption* atomicBlockOption();
LiteralAtomicBlockOption* dateFirstOption();
LiteralAtomicBlockOption* dateFormatOption();
LiteralAtomicBlockOption* languageOption();
OnOffAtomicBlockOption* delayedDurabilityOption();
IdentifierAtomicBlockOption* isolationLevelIdentifierAtomicBlockOption();
// BEGIN TRY ... END TRY BEGIN CATCH ... END CATCH; null when a statement inside failed.
TSqlStatement* tryCatchStatement();
// The statements of a block up to (not including) its END: at least one
// when `required`; `failed` is set when one of them failed outside guessing.
// The list is widened over each statement when `covers` (TRY and CATCH).
StatementList* blockStatementList(bool required, bool covers, bool& failed);
TSqlStatement* ifStatement();
TSqlStatement* whileStatement();
TSqlStatement* breakStatement();
TSqlStatement* continueStatement();
TSqlStatement* gotoStatement();
TSqlStatement* labelStatement();
TSqlStatement* returnStatement();
// RAISERROR ( message , severity , state { , argument } ) [ WITH option , ... ]
TSqlStatement* raiseErrorStatement();
// THROW [ number , message , state ]
TSqlStatement* throwStatement();
// WAITFOR { DELAY | TIME } value | WAITFOR ( RECEIVE ... ) [ , TIMEOUT n ]
TSqlStatement* waitForStatement();
// A message, number or variable of RAISERROR.
ScalarExpression* signedIntegerOrStringOrVariable();
// Semicolons directly after BEGIN or TRY, dropped.
void skipStatementSemicolons();
// The semicolons after a statement, each widening it (when given), while the
// token after the semicolon can follow a statement.
void optSemicolons(TSqlFragment* fragment);
// Statements while LA(1) can start one (at least one attempted); `failed` is
// set when one of them failed and was skipped.
StatementList* statementList(bool& failed);
// A statement may end here: LA(1) can follow a statement and, when
// `secondToo`, LA(2) can stand second in one; otherwise no viable alternative.
void requireStatementEnd(bool secondToo);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Begin, nullptr, None, nullptr, Always, beginStatements)
KELVRA_STATEMENT_START(If, nullptr, None, nullptr, Always, ifStatement)
KELVRA_STATEMENT_START(While, nullptr, None, nullptr, Always, whileStatement)
KELVRA_STATEMENT_START(Break, nullptr, None, nullptr, Always, breakStatement)
KELVRA_STATEMENT_START(Continue, nullptr, None, nullptr, Always, continueStatement)
KELVRA_STATEMENT_START(GoTo, nullptr, None, nullptr, Always, gotoStatement)
KELVRA_STATEMENT_START(Label, nullptr, None, nullptr, Always, labelStatement)
KELVRA_STATEMENT_START(Return, nullptr, None, nullptr, Always, returnStatement)
KELVRA_STATEMENT_START(Raiserror, nullptr, None, nullptr, Always, raiseErrorStatement)
KELVRA_STATEMENT_START(WaitFor, nullptr, None, nullptr, Always, waitForStatement)
KELVRA_STATEMENT_START(Identifier, "THROW", None, nullptr, ThrowStatement, throwStatement)
#endif
