// Grammar area: column master keys, column encryption keys and security policies.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- column master keys and column encryption keys (EncryptionKeys.cpp) ----------------
// CREATE COLUMN { MASTER KEY | ENCRYPTION KEY } ...; widened over CREATE.
TSqlStatement* createColumnStatements();
// MASTER KEY name WITH ( parameter , parameter { , parameter } ), after CREATE COLUMN.
CreateColumnMasterKeyStatement* createColumnMasterKeyStatement();
ColumnMasterKeyParameter* columnMasterkeyParameter();
ColumnMasterKeyStoreProviderNameParameter* columnMasterKeyStoreProviderNameParameter();
ColumnMasterKeyPathParameter* columnMasterKeyPathParameter();
ColumnMasterKeyEnclaveComputationsParameter* columnMasterKeyEnclaveComputationsParameter();
// ENCRYPTION KEY name WITH VALUES value [ , value ], after CREATE COLUMN.
CreateColumnEncryptionKeyStatement* createColumnEncryptionKeyStatement();
// ( parameter , parameter , parameter ), each kind once.
ColumnEncryptionKeyValue* createColumnEncryptionKeyValue();
ColumnEncryptionKeyValueParameter* columnEncryptionKeyValueParameter();
ColumnMasterKeyNameParameter* columnMasterKeyNameParameter();
ColumnEncryptionAlgorithmNameParameter* columnEncryptionAlgorithmNameParameter();
EncryptedValueParameter* encryptedValueParameter();
// ALTER COLUMN ENCRYPTION KEY name { ADD | DROP } VALUE ...; widened over ALTER.
TSqlStatement* alterColumnEncryptionKeyStatement();
void alterColumnEncryptionKeyAddStatement(AlterColumnEncryptionKeyStatement* statement);
void alterColumnEncryptionKeyDropStatement(AlterColumnEncryptionKeyStatement* statement);

// ---- security policies (SecurityPolicies.cpp) ------------------------------------------
// CREATE / ALTER SECURITY POLICY ...; widened over CREATE / ALTER.
TSqlStatement* createSecurityPolicyStatement();
TSqlStatement* alterSecurityPolicyStatement();
// ADD predicate, appended to the statement's actions.
void createSecurityPredicateListElement(SecurityPolicyStatement* statement);
// { ADD | ALTER } predicate or DROP predicate-without-function.
void alterSecurityPredicateListElement(SecurityPolicyStatement* statement);
SecurityPredicateAction* createOrAltersecurityPredicateListElement();
SecurityPredicateAction* dropSecurityPredicateListElement();
void securityPredicateOperation(SecurityPredicateAction* action);
// option { , option } (the caller matches WITH ( ... )); each kind once.
void securityPolicyOptionsList(SecurityPolicyStatement* statement);
SecurityPolicyOption* securityPolicyOptionListElement(SecurityPolicyStatement* statement);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Create, nullptr, Column, nullptr, AlwaysEncrypted, createColumnStatements)
KELVRA_STATEMENT_START(Alter, nullptr, Column, nullptr, AlwaysEncrypted, alterColumnEncryptionKeyStatement)
KELVRA_OBJECT_STATEMENT_START(Create, "SECURITY", SecurityPolicies, createSecurityPolicyStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Alter, "SECURITY", SecurityPolicies, alterSecurityPolicyStatement, Word)
#endif
