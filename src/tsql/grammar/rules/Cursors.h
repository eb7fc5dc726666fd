// Grammar area: DECLARE CURSOR, OPEN / FETCH / CLOSE / DEALLOCATE cursor statements.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// The rest of DECLARE name [ INSENSITIVE ] [ SCROLL ] CURSOR ... FOR select, after DECLARE.
DeclareCursorStatement* declareCursorStatement();
// Cursor option words up to CURSOR or FOR, appended to `options`; before
// CURSOR only INSENSITIVE and SCROLL are allowed, after it all but INSENSITIVE.
void cursorOpts(bool beforeCursor, std::vector<CursorOption*>& options);
CursorOption* cursorOption();
// CURSOR [ options ] FOR select; `options` holds those read before CURSOR.
CursorDefinition* cursorDefinitionOptions(std::vector<CursorOption*>& options);
// CURSOR as the type of a variable or parameter.
SqlDataTypeReference* cursorDataType();
// [ GLOBAL ] name | @variable
CursorId* cursorId();
TSqlStatement* openStatements();
TSqlStatement* closeStatements();
OpenCursorStatement* openCursorStatement();
CloseCursorStatement* closeCursorStatement();
// MASTER KEY DECRYPTION BY PASSWORD = 'password' (after OPEN)
OpenMasterKeyStatement* openMasterKeyStatement();
// SYMMETRIC KEY name DECRYPTION BY mechanism (after OPEN)
OpenSymmetricKeyStatement* openSymmetricKeyStatement();
// PASSWORD = 'p' | CERTIFICATE c [ WITH PASSWORD = 'p' ] | { ASYMMETRIC | SYMMETRIC } KEY k [ WITH PASSWORD = 'p' ]
CryptoMechanism* decryptionMechanism();
void decryptionMechanismPassword(CryptoMechanism* mechanism);
// MASTER KEY (after CLOSE)
CloseMasterKeyStatement* closeMasterKeyStatement();
// SYMMETRIC KEY name | ALL SYMMETRIC KEYS (after CLOSE)
CloseSymmetricKeyStatement* closeSymmetricKeyStatement();
TSqlStatement* fetchCursorStatement();
FetchCursorStatement* rowSelector();
FetchType* fetchType();
TSqlStatement* deallocateCursorStatement();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Open, nullptr, None, nullptr, Always, openStatements)
KELVRA_STATEMENT_START(Close, nullptr, None, nullptr, Always, closeStatements)
KELVRA_STATEMENT_START(Fetch, nullptr, None, nullptr, Always, fetchCursorStatement)
KELVRA_STATEMENT_START(Deallocate, nullptr, None, nullptr, Always, deallocateCursorStatement)
#endif
