// ALTER DATABASE: the database, the file and file group actions, MODIFY,
// SET options with their terminations, encryption keys, scoped
// configuration, audit specifications and scoped credentials.
#include "DatabasesTestSupport.h"

namespace kelvra::tsql::test::databases {
namespace {

TEST(AlterDatabase, DatabaseAndActions) {
    const Probe probes[] = {
        {"ALTER DATABASE CURRENT SET ENABLE_BROKER", "AlterDatabaseSetStatement @0..8 IsCurrent=true\n", true},
        {"ALTER DATABASE $(db) COLLATE Latin1_General_CI_AS",
         "DatabaseName: SqlCommandIdentifier Value=\"$(db)\"\nCollation: Identifier Value=\"Latin1_General_CI_AS\"\n"},
        {"ALTER DATABASE d ADD FILEGROUP fg CONTAINS filestream",
         "AlterDatabaseAddFileGroupStatement ContainsFileStream=true\n"},
        {"ALTER DATABASE d ADD FILEGROUP fg CONTAINS MEMORY_OPTIMIZED_DATA",
         "AlterDatabaseAddFileGroupStatement ContainsMemoryOptimizedData=true\n"},
        {"ALTER DATABASE d ADD LOG FILE ( NAME = l, FILENAME = 'l.ldf' ), ( NAME = m ) TO FILEGROUP g",
         "AlterDatabaseAddFileStatement IsLog=true\nFileDeclarations[2]\nFileGroup: Identifier Value=\"g\"\n"},
        {"ALTER DATABASE d MODIFY FILE ( NAME = a, NEWNAME = b )",
         "NameFileDeclarationOption FileDeclarationOptionKind=NewName IsNewName=true\n"},
        {"ALTER DATABASE d MODIFY FILEGROUP fg READONLY", "ModifyFileGroupOption=ReadOnlyOld\n"},
        {"ALTER DATABASE d MODIFY FILEGROUP fg READ_ONLY WITH NO_WAIT",
         "ModifyFileGroupOption=ReadOnly\nTermination: AlterDatabaseTermination IsNoWait=true\n"},
        {"ALTER DATABASE d MODIFY FILEGROUP fg DEFAULT", "AlterDatabaseModifyFileGroupStatement IsDefault=true\n"},
        {"ALTER DATABASE d MODIFY FILEGROUP fg NAME = fg2", "NewName: Identifier Value=\"fg2\"\n"},
        {"ALTER DATABASE d MODIFY NAME = d2", "AlterDatabaseModifyNameStatement\nNewName: Identifier Value=\"d2\"\n"},
        {"ALTER DATABASE d REMOVE FILE f", "AlterDatabaseRemoveFileStatement @0..10\n", true},
        {"ALTER DATABASE d REMOVE FILEGROUP g", "AlterDatabaseRemoveFileGroupStatement\n"},
        {"ALTER DATABASE d REBUILD LOG ON ( NAME = l, FILENAME = 'l.ldf' )", "AlterDatabaseRebuildLogStatement\n"},
        {"ALTER DATABASE d PERFORM_CUTOVER", "AlterDatabasePerformCutoverStatement\n"},
        {"ALTER DATABASE d MODIFY ( EDITION = 'basic', SERVICE_OBJECTIVE = 'S0' ) WITH MANUAL_CUTOVER",
         "AlterDatabaseSetStatement WithManualCutover=true\nLiteralDatabaseOption DatabaseOptionKind=Edition\n"
         "LiteralDatabaseOption DatabaseOptionKind=ServiceObjective\n"},
        {"ALTER DATABASE d MODIFY ( SERVICE_OBJECTIVE = ELASTIC_POOL ( NAME = p ), MAXSIZE = 500 MB )",
         "ElasticPoolSpecification DatabaseOptionKind=ServiceObjective\nElasticPoolName: Identifier Value=\"p\"\n"
         "MaxSizeDatabaseOption DatabaseOptionKind=MaxSize MemoryUnit=MB\n"},
        {"ALTER DATABASE d MODIFY ( MAXSIZE = 5 KB )", "SQL46010 1:39 Incorrect syntax near 'KB'."},
        {"ALTER DATABASE d MODIFY ( EDITION = 'a', EDITION = 'b' )",
         "SQL46049 1:42 Option EDITION is specified more than once."},
        {"ALTER DATABASE d ADD FILEGROUP fg CONTAINS other",
         "SQL46005 1:44 Expected MEMORY_OPTIMIZED_DATA but encountered other instead."},
        {"ALTER DATABASE d ADD FILE ( NAME = a, NEWNAME = b )",
         "SQL46062 1:39 The NEWNAME option is allowed only with ALTER DATABASE MODIFY FILE syntax."},
        {"ALTER DATABASE d REBUILD LOG ON ( NAME = a, NEWNAME = b )",
         "SQL46062 1:45 The NEWNAME option is allowed only with ALTER DATABASE MODIFY FILE syntax."},
        {"ALTER DATABASE d MODIFY FILEGROUP fg FOO = bar", "SQL46005 1:38 Expected NAME but encountered FOO instead."},
        {"ALTER DATABASE d MODIFY FILEGROUP fg READ_SOMETIMES",
         "SQL46010 1:38 Incorrect syntax near 'READ_SOMETIMES'."},
        {"ALTER DATABASE d REMOVE FILEGRUOP g", "SQL46005 1:25 Expected FILEGROUP but encountered FILEGRUOP instead."},
        {"ALTER DATABASE d FOO BAR", "SQL46005 1:18 Expected REBUILD but encountered FOO instead."},
        {"ALTER DATABASE d FOO;", "SQL46005 1:18 Expected PERFORM_CUTOVER but encountered FOO instead."},
    };
    ExpectProbes(probes);
}

TEST(AlterDatabase, Terminations) {
    const Probe probes[] = {
        {"ALTER DATABASE d SET SINGLE_USER WITH ROLLBACK AFTER 30",
         "AlterDatabaseTermination\nRollbackAfter: IntegerLiteral Value=\"30\"\n"},
        {"ALTER DATABASE d SET SINGLE_USER WITH ROLLBACK AFTER 30 SECONDS", "RollbackAfter: IntegerLiteral\n"},
        {"ALTER DATABASE d SET SINGLE_USER WITH ROLLBACK IMMEDIATE", "IsImmediateRollback=true\n"},
        {"ALTER DATABASE d SET OFFLINE WITH NO_WAIT", "IsNoWait=true\n"},
        {"ALTER DATABASE d SET OFFLINE WITH ROLLBACK AFTER 30 MINUTES;",
         "SQL46005 1:53 Expected SECONDS but encountered MINUTES instead."},
        {"ALTER DATABASE d SET OFFLINE WITH ROLLBACK LATER", "SQL46005 1:44 Expected IMMEDIATE but encountered LATER instead."},
    };
    ExpectProbes(probes);
}

TEST(AlterDatabase, SetOptions) {
    const Probe probes[] = {
        {"ALTER DATABASE d SET AUTO_CLOSE ON, AUTO_CLOSE OFF",
         "OnOffDatabaseOption DatabaseOptionKind=AutoClose OptionState=On\n"
         "OnOffDatabaseOption DatabaseOptionKind=AutoClose OptionState=Off\n"},
        {"ALTER DATABASE d SET AUTOMATIC_INDEX_COMPACTION = ON", "DatabaseOptionKind=AutomaticIndexCompaction OptionState=On\n"},
        {"ALTER DATABASE d SET NESTED_TRIGGERS = OFF", "DatabaseOptionKind=NestedTriggers OptionState=Off\n"},
        {"ALTER DATABASE d SET AUTO_CREATE_STATISTICS ON (INCREMENTAL = ON)",
         "IncrementalOptionState=On HasIncremental=true\n"},
        {"ALTER DATABASE d SET CHANGE_TRACKING = ON (AUTO_CLEANUP = ON, CHANGE_RETENTION = 2 DAYS)",
         "AutoCleanupChangeTrackingOptionDetail IsOn=true\nChangeRetentionChangeTrackingOptionDetail TimeUnit=Days\n"},
        {"ALTER DATABASE d SET CHANGE_TRACKING = OFF", "ChangeTrackingDatabaseOption DatabaseOptionKind=ChangeTracking OptionState=Off\n"},
        // Only the value word widens the option.
        {"ALTER DATABASE d SET CURSOR_DEFAULT local", "CursorDefaultDatabaseOption @10..10 DatabaseOptionKind=CursorDefault IsLocal=true\n", true},
        {"ALTER DATABASE d SET RECOVERY FULL, PAGE_VERIFY CHECKSUM",
         "RecoveryDatabaseOptionKind=Full\nPageVerifyDatabaseOptionKind=Checksum\n"},
        {"ALTER DATABASE d SET PARTNER TIMEOUT 30", "PartnerDatabaseOptionKind=Timeout\nTimeout: IntegerLiteral Value=\"30\"\n"},
        {"ALTER DATABASE d SET PARTNER TIMEOUT", "PartnerDatabaseOption DatabaseOptionKind=Partner PartnerDatabaseOptionKind=Timeout\n"},
        {"ALTER DATABASE d SET PARTNER SAFETY OFF", "PartnerDatabaseOptionKind=SafetyOff\n"},
        {"ALTER DATABASE d SET PARTNER = 'TCP://h:5022'", "PartnerDatabaseOptionKind=PartnerServer\n"},
        {"ALTER DATABASE d SET WITNESS OFF", "WitnessDatabaseOption DatabaseOptionKind=Witness IsOff=true\n"},
        {"ALTER DATABASE d SET PARAMETERIZATION FORCED, COMPATIBILITY_LEVEL = 150",
         "ParameterizationDatabaseOption DatabaseOptionKind=Parameterization\nValue: IntegerLiteral Value=\"150\"\n"},
        {"ALTER DATABASE d SET TARGET_RECOVERY_TIME = 60 SECONDS", "TargetRecoveryTimeDatabaseOption DatabaseOptionKind=TargetRecoveryTime\n"},
        {"ALTER DATABASE d SET DELAYED_DURABILITY = FORCED", "DelayedDurabilityOptionKind=Forced\n"},
        {"ALTER DATABASE d SET ACCELERATED_DATABASE_RECOVERY = ON", "AcceleratedDatabaseRecoveryDatabaseOption DatabaseOptionKind=AcceleratedDatabaseRecovery OptionState=On\n"},
        {"ALTER DATABASE d SET CONTAINMENT = PARTIAL", "ContainmentOptionKind=Partial\n"},
        {"ALTER DATABASE d SET ENABLE_BROKER", "DatabaseOption @8..8 DatabaseOptionKind=EnableBroker\n", true},
        {"ALTER DATABASE d SET RESTRICTED_USER", "DatabaseOption DatabaseOptionKind=RestrictedUser\n"},
        {"ALTER DATABASE d SET FILESTREAM ( NON_TRANSACTED_ACCESS = FULL, DIRECTORY_NAME = N'docs' )",
         "FileStreamDatabaseOption DatabaseOptionKind=FileStream NonTransactedFileStreamAccess=Full\n"
         "DirectoryName: StringLiteral Value=\"docs\" IsNational=true\n"},
        {"ALTER DATABASE d SET REMOTE_DATA_ARCHIVE = ON ( SERVER = 'srv', CREDENTIAL = cred, FEDERATED_SERVICE_ACCOUNT = ON )",
         "RemoteDataArchiveDbServerSetting\nRemoteDataArchiveDbCredentialSetting RemoteDataArchiveDatabaseSettingKind=Credential\n"
         "RemoteDataArchiveDbFederatedServiceAccountSetting RemoteDataArchiveDatabaseSettingKind=FederatedServiceAccount IsOn=true\n"},
        {"ALTER DATABASE d SET AUTOMATIC_TUNING = INHERIT", "AutomaticTuningState=Inherit\n"},
        {"ALTER DATABASE d SET AUTO_SHRINK = ON", "SQL46010 1:22 Incorrect syntax near 'AUTO_SHRINK'."},
        {"ALTER DATABASE d SET AUTOMATIC_INDEX_COMPACTION ON",
         "SQL46010 1:22 Incorrect syntax near 'AUTOMATIC_INDEX_COMPACTION'."},
        {"ALTER DATABASE d SET AUTO_CREATE_STATISTICS OFF (INCREMENTAL = ON)",
         "SQL46010 1:50 Incorrect syntax near 'INCREMENTAL'."},
        {"ALTER DATABASE d SET AUTO_CREATE_STATISTICS = ON", "SQL46010 1:22 Incorrect syntax near 'AUTO_CREATE_STATISTICS'."},
        {"ALTER DATABASE d SET LEDGER = ON", "SQL46010 1:22 Incorrect syntax near 'LEDGER'."},
        {"ALTER DATABASE d SET NESTED_TRIGGERS = OFF, NESTED_TRIGGERS = ON",
         "SQL46049 1:45 Option NESTED_TRIGGERS is specified more than once."},
        {"ALTER DATABASE d SET CHANGE_TRACKING = ON (AUTO_CLEANUP = ON, auto_cleanup = OFF)",
         "SQL46050 1:63 The ALTER DATABASE change tracking option 'auto_cleanup' was specified more than once. Each "
         "option can be specified only once."},
        {"ALTER DATABASE d SET CHANGE_TRACKING (CHANGE_RETENTION = 2 DAYS, CHANGE_RETENTION = 3 HOURS)",
         "SQL46050 1:66 The ALTER DATABASE change tracking option 'CHANGE_RETENTION' was specified more than once. "
         "Each option can be specified only once."},
        {"ALTER DATABASE d SET TARGET_RECOVERY_TIME = 60 HOURS", "SQL46010 1:48 Incorrect syntax near 'HOURS'."},
        {"ALTER DATABASE d SET CURSOR_DEFAULT NEITHER", "SQL46005 1:37 Expected GLOBAL but encountered NEITHER instead."},
        {"ALTER DATABASE d SET FILESTREAM ( NON_TRANSACTED_ACCESS = OFF, NON_TRANSACTED_ACCESS = FULL )",
         "SQL46049 1:64 Option NON_TRANSACTED_ACCESS is specified more than once."},
        {"ALTER DATABASE d SET FILESTREAM ( DIRECTORY_NAME = FULL )",
         "SQL46005 1:35 Expected NON_TRANSACTED_ACCESS but encountered DIRECTORY_NAME instead."},
        {"ALTER DATABASE d SET FILESTREAM ( NON_TRANSACTED_ACCESS = READ_WRITE )",
         "SQL46005 1:59 Expected READ_ONLY but encountered READ_WRITE instead."},
        {"ALTER DATABASE d SET REMOTE_DATA_ARCHIVE = ON ( SERVER = 'a', SERVER = 'b' )",
         "SQL46049 1:63 Option SERVER is specified more than once."},
        {"ALTER DATABASE d SET DEFAULT_LANGUAGE = ON",
         "SQL46005 1:22 Expected TRANSFORM_NOISE_WORDS but encountered DEFAULT_LANGUAGE instead."},
    };
    ExpectProbes(probes);
}

TEST(AlterDatabase, QueryStoreTuningAndHadr) {
    const Probe probes[] = {
        {"ALTER DATABASE d SET QUERY_STORE = ON (OPERATION_MODE = READ_WRITE, MAX_STORAGE_SIZE_MB = 100)",
         "QueryStoreDesiredStateOption QueryStoreDesiredStateOptionKind=ReadWrite IsOperationMode=true\n"
         "MaxStorageSize: IntegerLiteral Value=\"100\"\n"},
        // The value word of a desired state does not widen the option.
        {"ALTER DATABASE d SET QUERY_STORE (DESIRED_STATE = READ_ONLY)", "QueryStoreDesiredStateOption @11..11\n", true},
        {"ALTER DATABASE d SET QUERY_STORE (QUERY_CAPTURE_MODE = ALL, SIZE_BASED_CLEANUP_MODE = OFF)",
         "QueryStoreCapturePolicyOption @11..15\nQueryStoreSizeCleanupPolicyOption @18..22\n", true},
        {"ALTER DATABASE d SET QUERY_STORE (QUERY_CAPTURE_MODE = AUTO)", "QueryStoreCapturePolicyOption @11..11\n", true},
        {"ALTER DATABASE d SET QUERY_STORE (data_flush_interval_seconds = 900, FLUSH_INTERVAL_SECONDS = 60)",
         "FlushInterval: IntegerLiteral Value=\"900\"\nFlushInterval: IntegerLiteral Value=\"60\"\n"},
        {"ALTER DATABASE d SET QUERY_STORE (MAX_PLANS_PER_QUERY = 1, MAX_PLANS_PER_QUERY = 2)",
         "Options[2]\nMaxPlansPerQuery: IntegerLiteral Value=\"2\"\n"},
        {"ALTER DATABASE d SET QUERY_STORE (CLEANUP_POLICY = (STALE_QUERY_THRESHOLD_DAYS = 30), WAIT_STATS_CAPTURE_MODE = ON)",
         "StaleQueryThreshold: IntegerLiteral Value=\"30\"\nQueryStoreWaitStatsCaptureOption QueryStoreOptionKind=WaitStatsCaptureMode OptionState=On\n"},
        {"ALTER DATABASE d SET QUERY_STORE CLEAR ALL", "QueryStoreDatabaseOption @8..10 DatabaseOptionKind=QueryStore IsClearAll=true\n", true},
        {"ALTER DATABASE d SET QUERY_STORE CLEAR", "IsClear=true\n"},
        {"ALTER DATABASE d SET AUTOMATIC_TUNING (FORCE_LAST_GOOD_PLAN = DEFAULT, CREATE_INDEX = ON)",
         "AutomaticTuningForceLastGoodPlanOption AutomaticTuningOptionState=Default\n"
         "AutomaticTuningCreateIndexOption AutomaticTuningOptionKind=CreateIndex AutomaticTuningOptionState=On\n"},
        {"ALTER DATABASE d SET HADR suspend", "HadrDatabaseOption DatabaseOptionKind=Hadr\n"},
        {"ALTER DATABASE d SET HADR RESUME", "HadrDatabaseOptionKind=Resume\n"},
        {"ALTER DATABASE d SET HADR OFF", "HadrDatabaseOptionKind=Off\n"},
        {"ALTER DATABASE d SET HADR AVAILABILITY GROUP = ag1",
         "HadrDatabaseOptionKind=AvailabilityGroup\nGroupName: Identifier Value=\"ag1\"\n"},
        {"ALTER DATABASE d SET QUERY_STORE (OPERATION_MODE = OFF)", "SQL46010 1:52 Incorrect syntax near 'OFF'."},
        {"ALTER DATABASE d SET QUERY_STORE (FLUSH_INTERVAL = 900)", "SQL46010 1:35 Incorrect syntax near 'FLUSH_INTERVAL'."},
        {"ALTER DATABASE d SET AUTOMATIC_TUNING (FORCE_LAST_GOOD_PLAN = DEFAULT, FORCE_LAST_GOOD_PLAN = ON)",
         "SQL46049 1:72 Option FORCE_LAST_GOOD_PLAN is specified more than once."},
        {"ALTER DATABASE d SET HADR PAUSE", "SQL46005 1:27 Expected SUSPEND but encountered PAUSE instead."},
    };
    ExpectProbes(probes);
}

TEST(AlterDatabase, EncryptionKey) {
    const Probe probes[] = {
        {"ALTER DATABASE ENCRYPTION KEY REGENERATE WITH ALGORITHM = AES_256",
         "AlterDatabaseEncryptionKeyStatement DatabaseEncryptionKeyAlgorithm=Aes256 IsRegenerate=true\n"},
        {"ALTER DATABASE ENCRYPTION KEY ENCRYPTION BY SERVER CERTIFICATE c",
         "Encryptor: CryptoMechanism\nIdentifier: Identifier Value=\"c\"\n"},
        {"ALTER DATABASE ENCRYPTION KEY ENCRYPTION BY SERVER ASYMMETRIC KEY k",
         "CryptoMechanism CryptoMechanismType=AsymmetricKey\n"},
        {"ALTER DATABASE ENCRYPTION KEY REGENERATE WITH ALGORITHM = AES_512",
         "SQL46010 1:59 Incorrect syntax near 'AES_512'."},
    };
    ExpectProbes(probes);
}

TEST(AlterDatabase, ScopedConfiguration) {
    const Probe probes[] = {
        {"ALTER DATABASE SCOPED CONFIGURATION FOR SECONDARY SET MAXDOP = PRIMARY",
         "AlterDatabaseScopedConfigurationSetStatement IsSecondary=true\nOption: MaxDopConfigurationOption IsPrimary=true\n"},
        // The integer does not widen the option: the statement ends at MAXDOP.
        {"ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8",
         "AlterDatabaseScopedConfigurationSetStatement @0..10\nValue: IntegerLiteral @14..14 Value=\"8\"\n", true},
        {"ALTER DATABASE SCOPED CONFIGURATION FOR SECONDARY SET PARAMETER_SNIFFING = PRIMARY",
         "DatabaseConfigSetOptionKind=ParameterSniffing DatabaseConfigurationOptionState=Primary\n"},
        // The word after FOR is any identifier: the reserved PRIMARY is not one.
        {"ALTER DATABASE SCOPED CONFIGURATION FOR REPLICA SET LEGACY_CARDINALITY_ESTIMATION = ON", "IsSecondary=true\n"},
        {"ALTER DATABASE SCOPED CONFIGURATION FOR PRIMARY SET LEGACY_CARDINALITY_ESTIMATION = ON",
         "SQL46010 1:41 Incorrect syntax near 'PRIMARY'."},
        {"ALTER DATABASE SCOPED CONFIGURATION SET DW_COMPATIBILITY_LEVEL = 10",
         "GenericOptionKind: Identifier Value=\"DW_COMPATIBILITY_LEVEL\"\nScalarExpression: IntegerLiteral Value=\"10\"\n"},
        {"ALTER DATABASE SCOPED CONFIGURATION SET MY_OPTION = 'x'", "ScalarExpression: StringLiteral Value=\"x\"\n"},
        {"ALTER DATABASE SCOPED CONFIGURATION SET MY_OPTION = ROLLBACK", "Identifier: Identifier Value=\"ROLLBACK\"\n"},
        {"ALTER DATABASE SCOPED CONFIGURATION SET MY_OPTION = ON", "Identifier: Identifier Value=\"ON\"\n"},
        {"ALTER DATABASE SCOPED CONFIGURATION CLEAR PROCEDURE_CACHE 0x01AB",
         "DatabaseConfigClearOptionKind=ProcedureCache\nPlanHandle: BinaryLiteral Value=\"0x01AB\"\n"},
        {"ALTER DATABASE SCOPED CONFIGURATION CLEAR PROCEDURE_CACHE", "DatabaseConfigClearOptionKind=ProcedureCache\n"},
        {"ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = PRIMARY",
         "SQL46115 1:41 Cannot set configuration option to PRIMARY when FOR SECONDARY is not specified."},
        {"ALTER DATABASE SCOPED CONFIGURATION SET PARAMETER_SNIFFING = PRIMARY",
         "SQL46115 1:41 Cannot set configuration option to PRIMARY when FOR SECONDARY is not specified."},
        {"ALTER DATABASE SCOPED CONFIGURATION SET MY_OPTION = PRIMARY",
         "SQL46115 1:41 Cannot set configuration option to PRIMARY when FOR SECONDARY is not specified."},
        {"ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = -1", "SQL46010 1:50 Incorrect syntax near '-'."},
        {"ALTER DATABASE SCOPED CONFIGURATION CLEAR SOMETHING", "SQL46010 1:43 Incorrect syntax near 'SOMETHING'."},
        {"ALTER DATABASE SCOPED CONFIGURATION EMPTY PROCEDURE_CACHE",
         "SQL46005 1:37 Expected CLEAR but encountered EMPTY instead."},
    };
    ExpectProbes(probes);
}

TEST(AlterDatabase, AuditSpecificationAndCredential) {
    const Probe probes[] = {
        {"ALTER DATABASE AUDIT SPECIFICATION s FOR SERVER AUDIT a ADD (SELECT ON t BY u), "
         "DROP (DATABASE_ROLE_MEMBER_CHANGE_GROUP) WITH (STATE = ON)",
         "AlterDatabaseAuditSpecificationStatement OptionState=On\nParts[2]\nDetail: AuditActionSpecification\n"
         "AuditSpecificationPart IsDrop=true\nDetail: AuditActionGroupReference AuditActionGroup=DatabaseRoleMemberChange\n"},
        {"ALTER DATABASE AUDIT SPECIFICATION s WITH (STATE = OFF)", "SpecificationName: Identifier Value=\"s\"\n"},
        {"ALTER DATABASE SCOPED CREDENTIAL c WITH IDENTITY = 'i'",
         "AlterCredentialStatement IsDatabaseScoped=true\nIdentity: StringLiteral Value=\"i\"\n"},
        {"ALTER DATABASE AUDIT SPECIFICATION s ADD SELECT", "SQL46010 1:42 Incorrect syntax near 'SELECT'."},
    };
    ExpectProbes(probes);
}

}  // namespace
}  // namespace kelvra::tsql::test::databases
