// Grammar area: ALTER SERVER CONFIGURATION, resource governor, server options,
// and the small session and server statements (USE, KILL, CHECKPOINT,
// RECONFIGURE, SHUTDOWN, SETUSER, LINENO, PRINT).
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- session and server statements (ServerUtility.cpp) ------------------------------
TSqlStatement* useStatement();
TSqlStatement* lineNoStatement();
TSqlStatement* checkpointStatement();
TSqlStatement* reconfigureStatement();
TSqlStatement* shutdownStatement();
TSqlStatement* setUserStatement();
TSqlStatement* printStatement();
TSqlStatement* killStatements();
KillStatement* killStatement();
KillQueryNotificationSubscriptionStatement* killQueryNotificationSubscriptionStatement();
KillStatsJobStatement* killStatsJobStatement();
// The semicolon that must end some statements (MERGE, the full-text stoplist
// and search property list statements): SQL46097 naming `name` at the
// statement's first token when another statement follows without one.
void requiredSemicolon(TSqlFragment* statement, std::string_view name);

// ---- ALTER SERVER statements and server configuration (ServerConfiguration.cpp) ----
// ALTER SERVER { AUDIT ... | CONFIGURATION SET ... | ROLE ... }
TSqlStatement* alterServerStatements();
TSqlStatement* alterServerConfigurationStatement();
AlterServerRoleStatement* alterServerRoleStatement();
AlterServerConfigurationStatement* alterServerConfigurationSetProcessAffinityStatement();
AlterServerConfigurationSetBufferPoolExtensionStatement* alterServerConfigurationSetBufferPoolExtensionStatement();
AlterServerConfigurationSetDiagnosticsLogStatement* alterServerConfigurationSetDiagnosticsLogStatement();
AlterServerConfigurationSetFailoverClusterPropertyStatement* alterServerConfigurationSetFailoverClusterPropertyStatement();
AlterServerConfigurationSetHadrClusterStatement* alterServerConfigurationSetHadrClusterStatement();
AlterServerConfigurationSetSoftNumaStatement* alterServerConfigurationSetSoftNumaStatement();
AlterServerConfigurationSetExternalAuthenticationStatement* alterServerConfigurationSetExternalAuthenticationStatement();
void affinityRangeList(AlterServerConfigurationStatement* statement);
ProcessAffinityRange* affinityRange();
AlterServerConfigurationBufferPoolExtensionContainerOption* alterServerConfigurationBufferPoolExtensionContainerOption();
AlterServerConfigurationBufferPoolExtensionOption* alterServerConfigurationBufferPoolExtensionFileNameOption();
AlterServerConfigurationBufferPoolExtensionSizeOption* alterServerConfigurationBufferPoolExtensionSizeOption();
AlterServerConfigurationDiagnosticsLogOption* alterServerConfigurationDiagnosticsLogOption();
AlterServerConfigurationDiagnosticsLogMaxSizeOption* alterServerConfigurationDiagnosticsLogMaxSizeOption();
AlterServerConfigurationFailoverClusterPropertyOption* alterServerConfigurationFailoverClusterPropertyOption();
AlterServerConfigurationHadrClusterOption* alterServerConfigurationHadrClusterOption();
AlterServerConfigurationSoftNumaOption* alterServerConfigurationSoftNumaOption();
AlterServerConfigurationExternalAuthenticationContainerOption* alterServerConfigurationExternalAuthenticationContainerOption();
AlterServerConfigurationExternalAuthenticationOption* alterServerConfigurationExternalAuthenticationOption();
// ON | OFF as an option value.
OnOffOptionValue* onOffOptionValue();
LiteralOptionValue* stringLiteralOptionValue();
LiteralOptionValue* integerLiteralOptionValue();
LiteralOptionValue* defaultLiteralOptionValue();
LiteralOptionValue* stringOrDefaultLiteralOptionValue();
LiteralOptionValue* integerOrDefaultLiteralOptionValue();
LiteralOptionValue* binaryOrDefaultLiteralOptionValue();
// KB | MB | GB | TB: the unit; `node` is widened over the word.
MemoryUnit memUnit(TSqlFragment* node);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Use, nullptr, None, nullptr, Always, useStatement)
KELVRA_STATEMENT_START(LineNo, nullptr, None, nullptr, Always, lineNoStatement)
KELVRA_STATEMENT_START(Checkpoint, nullptr, None, nullptr, Always, checkpointStatement)
KELVRA_STATEMENT_START(Reconfigure, nullptr, None, nullptr, Always, reconfigureStatement)
KELVRA_STATEMENT_START(Shutdown, nullptr, None, nullptr, Always, shutdownStatement)
KELVRA_STATEMENT_START(SetUser, nullptr, None, nullptr, Always, setUserStatement)
KELVRA_STATEMENT_START(Print, nullptr, None, nullptr, Always, printStatement)
KELVRA_STATEMENT_START(Kill, nullptr, None, nullptr, Always, killStatements)
KELVRA_OBJECT_STATEMENT_START(Alter, "SERVER", ServerAudits, alterServerStatements, Word)

#endif
