// Grammar area: CREATE / ALTER DATABASE, files and file groups, database options, scoped configurations.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- dispatch (Databases.cpp) -------------------------------------------------------
// CREATE DATABASE { AUDIT SPECIFICATION | name | ENCRYPTION KEY } ...
TSqlStatement* createDatabaseStatements();
// ALTER DATABASE { AUDIT SPECIFICATION | SCOPED CONFIGURATION | name | CURRENT | ENCRYPTION KEY } ...
TSqlStatement* alterDatabaseStatements();

// ---- ALTER DATABASE name action (Databases.cpp) ----------------------------------
AlterDatabaseStatement* alterDatabase(const antlr::RefToken& alter);
AlterDatabaseStatement* alterDbAdd();
AlterDatabaseAddFileStatement* alterDbAddFile();
AlterDatabaseAddFileGroupStatement* alterDbAddFilegroup();
AlterDatabaseStatement* alterDbRemove();
AlterDatabaseStatement* alterDbModify();
AlterDatabaseModifyFileStatement* alterDbModifyFile();
AlterDatabaseModifyFileGroupStatement* alterDbModifyFilegroup();
AlterDatabaseSetStatement* alterDbModifyAzureOptions();
AlterDatabaseSetStatement* alterDbSet();
AlterDatabaseCollateStatement* alterDbCollate();
AlterDatabaseRebuildLogStatement* alterDbRebuild();
AlterDatabasePerformCutoverStatement* alterDbPerformCutover();
// [ PRIMARY ] ( file options ); `newNameAllowed` only for MODIFY FILE.
FileDeclaration* fileDecl(bool newNameAllowed);
// ( options ) { , ( options ) } appended to `list`, widening `node`.
void fileDeclBodyList(TSqlFragment* node, NodeList<FileDeclaration>& list);
// TO FILEGROUP name
Identifier* toFilegroup();
// ( MAXSIZE = n unit | EDITION = 's' | SERVICE_OBJECTIVE = ... { , ... } )
void azureOptions(TSqlFragment* node, NodeList<DatabaseOption>& list);
DatabaseOption* azureOption();
MaxSizeDatabaseOption* azureMaxSizeDatabaseOption();
LiteralDatabaseOption* azureEditionDatabaseOption();
ElasticPoolSpecification* azureElasticPoolServiceObjectiveDatabaseOption();
LiteralDatabaseOption* azureServiceObjectiveDatabaseOption();
// WITH { ROLLBACK AFTER n [ SECONDS ] | ROLLBACK IMMEDIATE | NO_WAIT }
AlterDatabaseTermination* xactTermination();
// ALTER DATABASE ENCRYPTION KEY ...
AlterDatabaseEncryptionKeyStatement* alterDatabaseEncryptionKey(const antlr::RefToken& alter);
// SERVER { CERTIFICATE | ASYMMETRIC KEY } name
CryptoMechanism* dekEncryptor();
// ON or OFF as an identifier.
Identifier* onOff();
// $(name)
SqlCommandIdentifier* sqlCommandIdentifier();

// ---- ALTER DATABASE SET options (DatabasesSetOptions.cpp) ----------------------------
AlterDatabaseSetStatement* dbOptionStateList();
DatabaseOption* dbOptionStateItem(WideOptionKinds& seen);
DatabaseOption* createAlterDbOption(WideOptionKinds& seen);
ContainmentDatabaseOption* dbContainmentOption();
CursorDefaultDatabaseOption* cursorDefaultDbOption();
RecoveryDatabaseOption* recoveryDbOption();
TargetRecoveryTimeDatabaseOption* targetRecoveryTimeDbOption();
PageVerifyDatabaseOption* pageVerifyDbOption();
PartnerDatabaseOption* partnerOption();
WitnessDatabaseOption* witnessOption();
ParameterizationDatabaseOption* parameterizationOption();
LiteralDatabaseOption* compatibilityLevelDbOption();
ChangeTrackingDatabaseOption* changeTrackingDbOption();
void changeTrackingOnOptions(ChangeTrackingDatabaseOption* option);
ChangeTrackingOptionDetail* changeTrackingOneOption(bool& autoCleanupSeen, bool& changeRetentionSeen);
AcceleratedDatabaseRecoveryDatabaseOption* acceleratedDatabaseRecoveryOption();
OptimizedLockingDatabaseOption* optimizedLockingOption();
DatabaseOption* hadrDbOption();
DelayedDurabilityDatabaseOption* dbDelayedDurabilityOption();
AutoCreateStatisticsDatabaseOption* autoCreateStatisticsDbOption();
RemoteDataArchiveDatabaseOption* remoteDataArchiveDbOption();
QueryStoreDatabaseOption* queryStoreDbOption();
AutomaticTuningDatabaseOption* automaticTuningDbOption();
DatabaseOption* dbSingleIdentOption();
OnOffDatabaseOption* alterDbOnOffOption();

// ---- query store, automatic tuning, HADR (DatabasesSetOptions.cpp) ----------------------
void queryStoreOnOptions(QueryStoreDatabaseOption* option);
QueryStoreOption* queryStoreOneOption();
void automaticTuningOptions(AutomaticTuningDatabaseOption* option);
AutomaticTuningOption* automaticTuningOneOption();
HadrAvailabilityGroupDatabaseOption* hadrAvailabilityDbOption();
HadrDatabaseOption* simpleHadrDbOption();

// ---- option values shared by CREATE and ALTER (DatabasesOptionValues.cpp) -------------
DatabaseOption* createDbServiceBrokerOption();
DatabaseOption* restrictedUserCreateDbOption();
OnOffDatabaseOption* createDbOnOffOption();
FileStreamDatabaseOption* fileStreamCreateAlterDbOption();
void fileStreamOption(FileStreamDatabaseOption* option);
DatabaseOption* createAlterDbEqualsSignOption();
LiteralDatabaseOption* createAlterDbLiteralOption(const antlr::RefToken& word);
IdentifierDatabaseOption* createAlterDbIdentifierOption(const antlr::RefToken& word);
OnOffDatabaseOption* createAlterDbOnOffOption(const antlr::RefToken& word);
void remoteDataArchiveDbSettingsList(RemoteDataArchiveDatabaseOption* option);
RemoteDataArchiveDatabaseSetting* remoteDataArchiveDbSetting(Identifier*& name);

// ---- database files (DatabasesOptionValues.cpp) --------------------------------------
FileDeclaration* fileDeclBody(bool newNameAllowed);
FileDeclarationOption* fileOption(bool newNameAllowed);

// ---- CREATE DATABASE (DatabasesCreate.cpp) --------------------------------------------
CreateDatabaseStatement* createDatabase();
CreateDatabaseEncryptionKeyStatement* createDatabaseEncryptionKey();
void azureAsCopyOf(CreateDatabaseStatement* statement);
void recoveryUnitList(CreateDatabaseStatement* statement);
void onDisk(CreateDatabaseStatement* statement);
FileGroupDefinition* fileGroupDecl();
void dbAddendums(CreateDatabaseStatement* statement);
void withCreateDbOptions(CreateDatabaseStatement* statement);

// ---- scoped configuration (DatabasesCreate.cpp) ---------------------------------------
AlterDatabaseScopedConfigurationStatement* alterDatabaseScopedConfigurationStatement(const antlr::RefToken& alter);
AlterDatabaseScopedConfigurationSetStatement* alterDatabaseScopedConfigSet(bool secondary);
DWCompatibilityLevelConfigurationOption* alterDatabaseScopedDWCompatibilityLevelOption();
AlterDatabaseScopedConfigurationClearStatement* alterDatabaseScopedConfigClear();
DatabaseConfigurationClearOption* databaseConfigurationClearOption();
MaxDopConfigurationOption* alterDatabaseScopedMaxDopOption(bool secondary);
OnOffPrimaryConfigurationOption* alterDatabaseScopedOnOffPrimaryOption(bool secondary);
GenericConfigurationOption* alterDatabaseScopedGenericOption(bool secondary);
DatabaseConfigurationOptionState databaseConfigurationOptionOnOffPrimary(TSqlFragment* node);
IdentifierOrScalarExpression* stringOrSignedIntegerOrIdentifier();

// ---- audit specifications and scoped credentials (DatabasesAudit.cpp) -----------------
CreateDatabaseAuditSpecificationStatement* createDatabaseAuditSpecification();
AlterDatabaseAuditSpecificationStatement* alterDatabaseAuditSpecification(const antlr::RefToken& alter);
AuditSpecificationPart* auditSpecificationDetailDb();
AlterCredentialStatement* alterDatabaseScopedCredentialStatement(const antlr::RefToken& alter);

// ---- sensitivity classification (DatabasesCreate.cpp) -----------------------------------
// SENSITIVITY CLASSIFICATION TO columns WITH ( options ), after ADD.
TSqlStatement* addSensitivityClassificationStatement();
SensitivityClassificationOption* sensitivityClassificationOption();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Create, nullptr, Database, nullptr, Always, createDatabaseStatements)
KELVRA_STATEMENT_START(Alter, nullptr, Database, nullptr, Always, alterDatabaseStatements)
KELVRA_STATEMENT_START(Add, nullptr, Identifier, "SENSITIVITY", DataClassification, addSensitivityClassificationStatement)
#endif
