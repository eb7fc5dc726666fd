// Grammar area: logins, users, roles, schemas, permissions (GRANT / DENY / REVOKE), keys, certificates, credentials, security policies, audits.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- shared tests of the area (Principals.cpp) ---------------------------------------
// True when LA(1) can follow a complete statement.
bool SecurityStatementEndsHere();
// No viable alternative unless LA(1) and LA(2) can follow a complete statement.
void securityStatementEnd();

// ---- logins (Principals.cpp) ------------------------------------------------------
// CREATE LOGIN name { WITH PASSWORD = ... | FROM source }
TSqlStatement* createLoginStatement();
PasswordCreateLoginSource* passwordLoginSource();
WindowsCreateLoginSource* windowsLoginSource();
ExternalCreateLoginSource* externalLoginSource();
CertificateCreateLoginSource* certificateLoginSource();
AsymmetricKeyCreateLoginSource* asymmetricKeyLoginSource();
// A binary or string password.
Literal* loginPassword();
// HASHED or MUST_CHANGE after the password, each at most once.
void createLoginPasswordOption(PasswordCreateLoginSource* source);
PrincipalOption* createLoginParam();
// CHECK_EXPIRATION / CHECK_POLICY = ON | OFF, after the word and "=".
OnOffPrincipalOption* onOffPrincipalOption(const antlr::RefToken& word);
IdentifierPrincipalOption* createLoginParamWin();
PrincipalOption* createLoginParamExt();
// [ WITH CREDENTIAL = name ]: the name, or null.
Identifier* createLoginParamCertOpt();
// ALTER LOGIN name { ENABLE | DISABLE | WITH options | ADD / DROP CREDENTIAL name }
TSqlStatement* alterLoginStatement();
AlterLoginEnableDisableStatement* alterLoginEnableDisable(Identifier* name);
AlterLoginOptionsStatement* alterLoginOptions(Identifier* name);
AlterLoginAddDropCredentialStatement* alterLoginAddDropCredential(Identifier* name);
PrincipalOption* alterLoginParam();
PasswordAlterPrincipalOption* passwordAlterLoginOption();

// ---- users (Principals.cpp) ---------------------------------------------------------
TSqlStatement* createUserStatement();
UserLoginOption* userLoginOption();
// `hasLogin`: the statement has a login clause (only SID, DEFAULT_SCHEMA, TYPE
// and OBJECT_ID allowed then).
PrincipalOption* createUserOption(bool hasLogin);
IdentifierPrincipalOption* identifierCreateUserOption(const antlr::RefToken& word);
LiteralPrincipalOption* literalCreateUserOption(const antlr::RefToken& word);
TSqlStatement* alterUserStatement();
PrincipalOption* alterUserOption();
LiteralPrincipalOption* literalAlterUserOption(const antlr::RefToken& word);
IdentifierPrincipalOption* identifierAlterUserOption(const antlr::RefToken& word);
PasswordAlterPrincipalOption* passwordAlterUserOption(const antlr::RefToken& word);

// ---- roles, application roles, ownership and schema transfer (Principals.cpp) -----
TSqlStatement* createRoleStatement();
TSqlStatement* alterRoleStatement();
// ADD MEMBER name | DROP MEMBER name | WITH NAME = name
AlterRoleAction* alterRoleAction();
TSqlStatement* createApplicationRoleStatement();
TSqlStatement* alterApplicationRoleStatement();
// APPLICATION ROLE name WITH option { , option }; `isCreate` allows only
// PASSWORD and DEFAULT_SCHEMA.
void applicationRoleStatement(ApplicationRoleStatement* statement, bool isCreate);
ApplicationRoleOption* applicationRoleOption(bool isCreate);
// ALTER AUTHORIZATION ON target TO { SCHEMA OWNER | name }
TSqlStatement* alterAuthorizationStatement();
// ALTER SCHEMA name TRANSFER [ class :: ] name
TSqlStatement* alterSchemaStatement();

// ---- certificates, asymmetric keys, credentials, contracts (Keys.cpp) ---------------
TSqlStatement* createCertificateStatement();
TSqlStatement* alterCertificateStatement();
void createCertificateParams(CreateCertificateStatement* statement);
// ACTIVE FOR BEGIN_DIALOG = { ON | OFF }
void createCertificateActivityFlag(CertificateStatementBase* statement);
void certificateSource(CreateCertificateStatement* statement);
// `seen`: the option kinds already given in the list.
CertificateOption* certificateOption(std::int32_t seen);
// PRIVATE KEY ( spec { , spec } )
void privateKeySpec(CertificateStatementBase* statement);
void certificatePrivateKeySpec(CertificateStatementBase* statement);
// { ENCRYPTION | DECRYPTION } BY PASSWORD = 'string', each once per node.
void passwordChangeOption(IPasswordChangeOption* target);
TSqlStatement* createAsymmetricKeyStatement();
TSqlStatement* alterAsymmetricKeyStatement();
void createAsymmetricKeyParams(CreateAsymmetricKeyStatement* statement);
// ENCRYPTION BY PASSWORD = 'string': the string.
Literal* encryptClause();
EncryptionSource* asymKeySource();
void asymKeySpec(CreateAsymmetricKeyStatement* statement);
FileEncryptionSource* fileEncryptionSource();
AssemblyEncryptionSource* assemblyEncryptionSource();
ProviderEncryptionSource* providerEncryptionSource();
TSqlStatement* createCredentialStatement();
TSqlStatement* alterCredentialStatement();
// CREDENTIAL name WITH IDENTITY = 'string' [ , SECRET = 'string' ]
void credentialStatementBody(CredentialStatement* statement);
// SCOPED CREDENTIAL ... after CREATE DATABASE (read by the caller).
CreateCredentialStatement* createDatabaseScopedCredentialStatement();
TSqlStatement* createContractStatement();
ContractMessage* contractMessage();
TSqlStatement* createCryptographicProviderStatement();
TSqlStatement* alterCryptographicProviderStatement();
// FROM FILE = 'string'
Literal* cryptographicProviderFile();

// ---- symmetric and master keys (KeysSymmetric.cpp) ------------------------------------
TSqlStatement* createSymmetricKeyStatement();
TSqlStatement* alterSymmetricKeyStatement();
void keySpecList(CreateSymmetricKeyStatement* statement);
KeyOption* keySpec(bool& keySourceSeen, bool& algorithmSeen, bool& identityValueSeen);
KeySourceKeyOption* keySourceKeySpec(bool& seen);
AlgorithmKeyOption* algorithmKeySpec(bool& seen);
IdentityValueKeyOption* identityValueKeySpec(bool& seen);
// WITH option { , option }, each appended to `options`, widening `node`.
void providerKeySourceOptions(NodeList<KeyOption>& options, TSqlFragment* node);
KeyOption* providerKeySourceOption(bool& algorithmSeen, bool& keyNameSeen, bool& dispositionSeen);
ProviderKeyNameKeyOption* providerKeyNameSourceOption(bool& seen);
CreationDispositionKeyOption* creationDispositionSourceOption(bool& seen);
void providerKeySourceOptionsOpt(NodeList<KeyOption>& options, TSqlFragment* node);
// ENCRYPTION BY mechanism { , mechanism }
void encryptorListWithNoPassword(SymmetricKeyStatement* statement);
CryptoMechanism* cryptoWithNoPasswordOrJustPassword();
CryptoMechanism* certificateCrypto();
CryptoMechanism* keyCrypto();
CryptoMechanism* passwordCrypto();
TSqlStatement* createMasterKeyStatement();
TSqlStatement* alterMasterKeyStatement();

// ---- assemblies, aggregates, external libraries and languages (Assemblies.cpp) ----
TSqlStatement* createAggregateStatement();
ProcedureParameter* aggregateParameter();
// NAME assembly [ . class ]
AssemblyName* assemblyName();
TSqlStatement* createAssemblyStatement();
TSqlStatement* alterAssemblyStatement();
// PERMISSION_SET = value, after the option word (`word`) and "=".
PermissionSetAssemblyOption* assemblyPermissionSetOption(const antlr::RefToken& word);
void alterAssemblyWith(AlterAssemblyStatement* statement);
AssemblyOption* alterAssemblyWithItem();
AssemblyOption* assemblyPermissionSetOrVisibilityOption();
OnOffAssemblyOption* assemblyVisibilityOption(const antlr::RefToken& word);
AssemblyOption* assemblyUncheckedDataOption();
void alterAssemblyDropFile(AlterAssemblyStatement* statement);
void alterAssemblyAddFile(AlterAssemblyStatement* statement);
AddFileSpec* alterAssemblyAddFileSpec();
// The LIBRARY and LANGUAGE statements start at LIBRARY / LANGUAGE (after
// CREATE / ALTER / DROP EXTERNAL, read by the callers).
CreateExternalLibraryStatement* createExternalLibraryStatement();
AlterExternalLibraryStatement* alterExternalLibraryStatement();
ExternalLibraryFileOption* createExternalLibraryFileOption();
ExternalLibraryFileOption* alterExternalLibraryFileOption();
CreateExternalLanguageStatement* createExternalLanguageStatement();
AlterExternalLanguageStatement* alterExternalLanguageStatement();
ExternalLanguageFileOption* externalLanguageFileOption();

// ---- server audits and audit specifications (Audits.cpp) -----------------------------
// CREATE SERVER { AUDIT ... | AUDIT SPECIFICATION ... | ROLE ... }
TSqlStatement* createServerStatements();
TSqlStatement* createServerAuditStatements();
CreateServerRoleStatement* createServerRoleStatement();
CreateServerAuditSpecificationStatement* createServerAuditSpecificationStatement();
CreateServerAuditStatement* createServerAuditStatement();
// TO target; `pathRequired` (CREATE) asks for FILEPATH / PATH.
AuditTarget* auditTargetClause(bool pathRequired);
AuditTargetOption* auditFileOption();
AuditTargetOption* auditUrlOption();
AuditTargetOption* maxSizeAuditFileOption();
AuditTargetOption* maxRolloverFilesAuditFileOption();
AuditTargetOption* reserveDiskSpaceAuditFileOption();
AuditTargetOption* maxFilesAuditFileOption();
AuditTargetOption* pathAuditFileOption();
AuditTargetOption* retentionDaysAuditUrlOption();
void auditCreateWithClause(ServerAuditStatement* statement);
void auditWithClause(ServerAuditStatement* statement);
AuditOption* auditCreateOption();
AuditOption* auditOption();
AuditOption* queueDelayAuditOption(const antlr::RefToken& word);
AuditOption* onFailureAuditOption(const antlr::RefToken& word);
AuditOption* auditGuidAuditOption(const antlr::RefToken& word);
AuditOption* operatorAuditOption(const antlr::RefToken& word);
AuditOption* stateAuditOption(const antlr::RefToken& word);
// FOR SERVER AUDIT name
void auditSpecificationForClause(AuditSpecificationStatement* statement);
AuditSpecificationPart* createAuditSpecificationDetail();
// [ WITH ( STATE = { ON | OFF } ) ]
void auditSpecificationStateOpt(AuditSpecificationStatement* statement);
// ---- ALTER SERVER AUDIT [ SPECIFICATION ] (Audits.cpp) ----
TSqlStatement* alterServerAuditStatements();
AlterServerAuditSpecificationStatement* alterServerAuditSpecificationStatement();
AlterServerAuditStatement* alterServerAuditStatement();
AuditSpecificationPart* auditSpecificationDetail();
// ---- audit actions (Audits.cpp) ----
AuditSpecificationPart* createAuditSpecificationDetailDb();
AuditActionSpecification* auditActionSpecification();
AuditActionGroupReference* databaseAuditActionGroup();
AuditActionGroupReference* serverAuditActionGroup();
DatabaseAuditAction* actionWithQual();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_OBJECT_STATEMENT_START(Create, "LOGIN", Principals, createLoginStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Alter, "LOGIN", Principals, alterLoginStatement, Named)
KELVRA_STATEMENT_START(Create, nullptr, User, nullptr, Principals, createUserStatement)
KELVRA_STATEMENT_START(Alter, nullptr, User, nullptr, Principals, alterUserStatement)
KELVRA_OBJECT_STATEMENT_START(Create, "ROLE", Principals, createRoleStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Alter, "ROLE", Principals, alterRoleStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Create, "APPLICATION", Principals, createApplicationRoleStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Alter, "APPLICATION", Principals, alterApplicationRoleStatement, Word)
KELVRA_STATEMENT_START(Alter, nullptr, Authorization, nullptr, Principals, alterAuthorizationStatement)
KELVRA_STATEMENT_START(Alter, nullptr, Schema, nullptr, Principals, alterSchemaStatement)
KELVRA_OBJECT_STATEMENT_START(Create, "CERTIFICATE", Encryption, createCertificateStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Alter, "CERTIFICATE", Encryption, alterCertificateStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Create, "ASYMMETRIC", Encryption, createAsymmetricKeyStatement, Key)
KELVRA_OBJECT_STATEMENT_START(Alter, "ASYMMETRIC", Encryption, alterAsymmetricKeyStatement, Key)
KELVRA_OBJECT_STATEMENT_START(Create, "SYMMETRIC", Encryption, createSymmetricKeyStatement, Key)
KELVRA_OBJECT_STATEMENT_START(Alter, "SYMMETRIC", Encryption, alterSymmetricKeyStatement, Key)
KELVRA_OBJECT_STATEMENT_START(Create, "MASTER", Encryption, createMasterKeyStatement, Key)
KELVRA_OBJECT_STATEMENT_START(Alter, "MASTER", Encryption, alterMasterKeyStatement, Key)
KELVRA_OBJECT_STATEMENT_START(Create, "CREDENTIAL", Principals, createCredentialStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Alter, "CREDENTIAL", Principals, alterCredentialStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Create, "CRYPTOGRAPHIC", CryptographicProviders, createCryptographicProviderStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Alter, "CRYPTOGRAPHIC", CryptographicProviders, alterCryptographicProviderStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Create, "CONTRACT", ServiceBroker, createContractStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Create, "AGGREGATE", ClrIntegration, createAggregateStatement, DottedName)
KELVRA_OBJECT_STATEMENT_START(Create, "ASSEMBLY", ClrIntegration, createAssemblyStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Alter, "ASSEMBLY", ClrIntegration, alterAssemblyStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Create, "SERVER", ServerAudits, createServerStatements, Word)
#endif
