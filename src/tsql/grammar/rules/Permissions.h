// Grammar area: GRANT, DENY and REVOKE, and the permission and securable clauses.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- statements (Permissions.cpp) -------------------------------------------------
// GRANT permissions [ ON target ] TO principals [ WITH GRANT OPTION ] [ AS principal ]
TSqlStatement* grantStatement90();
// DENY permissions [ ON target ] TO principals [ CASCADE ] [ AS principal ]
TSqlStatement* denyStatement90();
// REVOKE [ GRANT OPTION FOR ] permissions [ ON target ] { TO | FROM } principals
// [ CASCADE ] [ AS principal ]
TSqlStatement* revokeStatement90();

// ---- the closed permission vocabulary of grammar 80 (Permissions.cpp) -----------------
// GRANT element TO users [ WITH GRANT OPTION ] [ AS name ]
TSqlStatement* grantStatement80();
// DENY element TO users [ CASCADE ]
TSqlStatement* denyStatement80();
// REVOKE [ GRANT OPTION FOR ] element { FROM | TO } users [ CASCADE ] [ AS name ]
TSqlStatement* revokeStatement80();
// ALL (every statement permission) | statement permissions | object privileges
SecurityElement80* securityElement80();
CommandSecurityElement80* commandSecurityElementAll80();
CommandSecurityElement80* commandSecurityElement80();
// One statement permission (CREATE TABLE, BACKUP LOG ...) OR-ed into `element`.
void command80(CommandSecurityElement80* element);
// privilege { , privilege } ON object [ ( columns ) ]
PrivilegeSecurityElement80* privilegeSecurityElement80();
// { ALL [ PRIVILEGES ] | SELECT | INSERT | DELETE | UPDATE | EXEC[UTE] | REFERENCES } [ ( columns ) ]
Privilege80* privilege80();
// NULL | PUBLIC | name { , name }
SecurityUserClause80* securityUserClause80();

// ---- clauses (Permissions.cpp) -----------------------------------------------------
// word { word } [ ( column , ... ) ]: at most seven words.
Permission* permission();
// permission { , permission }; `hasColumns` becomes true once one has columns.
void permissionsList(SecurityStatement* statement, bool& hasColumns);
void securityStatementTargetObjectOpt(SecurityStatement* statement, bool hasColumns);
void securityStatementPrincipalList(SecurityStatement* statement);
void securityStatementAsClauseOpt(SecurityStatement* statement);
// ON [ class :: ] name [ ( columns ) ]; `columnsRefused`: a permission had
// columns already (SQL46010 at the first column).
SecurityTargetObject* securityTargetObject(bool columnsRefused);
// ON [ class :: ] name into `target`.
void securityTargetObjectCommon(SecurityTargetObject* target);
SecurityTargetObject* authorizationTargetObject();
// NULL | PUBLIC | name
SecurityPrincipal* principal();

// ---- ADD / DROP [ COUNTER ] SIGNATURE (Signatures.cpp) ------------------------------
// ADD after the dispatch: [ COUNTER ] SIGNATURE TO element BY cryptos.
TSqlStatement* addStatements();
AddSignatureStatement* addSignatureStatement();
// DROP [ COUNTER ] SIGNATURE FROM element BY cryptos (reached from the DROP dispatch).
DropSignatureStatement* dropSignatureStatement();
// [ COUNTER ] SIGNATURE
void signatureType(SignatureStatementBase* statement);
// name | { OBJECT | ASSEMBLY | DATABASE } :: name
void signableElement(SignatureStatementBase* statement);
// crypto [ WITH word = value ] { , ... }
void cryptoListWithOptionalPasswordSignature(SignatureStatementBase* statement);
CryptoMechanism* cryptoWithOptionalPasswordSignature();
// [ WITH word = binary | string ]: null when absent.
Literal* withSignatureOrPasswordOpt();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
// Grammar 80 reads its own closed vocabulary; its rows come first.
KELVRA_STATEMENT_START(Grant, nullptr, None, nullptr, LegacyGrant80, grantStatement80)
KELVRA_STATEMENT_START(Deny, nullptr, None, nullptr, LegacyGrant80, denyStatement80)
KELVRA_STATEMENT_START(Revoke, nullptr, None, nullptr, LegacyGrant80, revokeStatement80)
KELVRA_STATEMENT_START(Grant, nullptr, None, nullptr, Always, grantStatement90)
KELVRA_STATEMENT_START(Deny, nullptr, None, nullptr, Always, denyStatement90)
KELVRA_STATEMENT_START(Revoke, nullptr, None, nullptr, Always, revokeStatement90)
KELVRA_STATEMENT_START(Add, nullptr, Identifier, nullptr, Encryption, addStatements)
#endif
