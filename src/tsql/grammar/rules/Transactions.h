// Grammar area: BEGIN / COMMIT / ROLLBACK / SAVE TRANSACTION, distributed transactions.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// BEGIN [ DISTRIBUTED ] { TRAN | TRANSACTION } [ name ] [ WITH MARK [ description ] ]
TSqlStatement* beginTransactionStatement();
TSqlStatement* commitTransactionStatement();
TSqlStatement* rollbackTransactionStatement();
TSqlStatement* saveTransactionStatement();
// The transaction name into the statement's Name.
void transactionName(TransactionStatement* statement);
// [ - ] integer : part . part, kept as written.
Identifier* weirdTransactionName();
// { WORK | TRAN [ name ] | TRANSACTION [ name ] | nothing } of COMMIT and ROLLBACK.
void transactionWordAndName(TransactionStatement* statement);
// READ COMMITTED | READ UNCOMMITTED | REPEATABLE READ | SERIALIZABLE | SNAPSHOT,
// the fragment widened over the words.
IsolationLevel isolationLevel(TSqlFragment* fragment);
// The rest of SET { TRAN | TRANSACTION } ISOLATION LEVEL level, after SET.
SetTransactionIsolationLevelStatement* setTransactionIsolationLevelStatement();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Commit, nullptr, None, nullptr, Always, commitTransactionStatement)
KELVRA_STATEMENT_START(Rollback, nullptr, None, nullptr, Always, rollbackTransactionStatement)
KELVRA_STATEMENT_START(Save, nullptr, None, nullptr, Always, saveTransactionStatement)
#endif
