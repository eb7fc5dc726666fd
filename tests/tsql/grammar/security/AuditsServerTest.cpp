// Server audits, audit specifications, audit action groups, CREATE / ALTER
// SERVER ROLE and ALTER SERVER CONFIGURATION.
#include "SecurityTestSupport.h"

namespace kelvra::tsql::test::security {
namespace {

TEST(Audits, TargetsAndPathRequirement) {
    const Holds cases[] = {
        {"CREATE SERVER AUDIT a TO FILE (MAXSIZE = 10 MB)",
         "SQL46056 1:26 The FILEPATH option must be specified for FILE audit target in a CREATE SERVER AUDIT "
         "statement."},
        {"CREATE SERVER AUDIT a TO FILE (MAXSIZE = 10 MB, FILEPATH = 'd:/audit/')", "  AuditTarget: AuditTarget\n    TargetOptions[2]\n"},
        {"CREATE SERVER AUDIT a TO FILE (PATH = 'd:/audit/')", "SQL46056 1:26"},
        {"ALTER SERVER AUDIT a TO FILE (MAXSIZE = 5 MB)", "MaxSizeAuditTargetOption AuditTargetOptionKind=MaxSize"},
        {"CREATE SERVER AUDIT a TO URL (FILEPATH = 'u')",
         "SQL46126 1:26 The PATH option must be specified for URL audit target in a CREATE SERVER AUDIT statement."},
        {"CREATE SERVER AUDIT a TO URL (PATH = 'u', RETENTION_DAYS = 7)", "RetentionDaysAuditTargetOption"},
        {"CREATE SERVER AUDIT a TO URL (PATH = 'u', RETENTION_DAYS = 7, PATH = 'v')",
         "SQL46010 1:61 Incorrect syntax near ','."},
        {"CREATE SERVER AUDIT a TO security_log", "AuditTargetKind=SecurityLog"},
        {"CREATE SERVER AUDIT a TO EXTERNAL_MONITOR", "AuditTargetKind=ExternalMonitor"},
        {"CREATE SERVER AUDIT a TO EVENT_LOG", "SQL46005 1:26 Expected EXTERNAL_MONITOR but encountered EVENT_LOG instead."},
    };
    ExpectHolds(cases);
}

TEST(Audits, SizesAndOptions) {
    const Holds cases[] = {
        {"ALTER SERVER AUDIT a TO FILE (MAXSIZE = 16777215 TB)", "MemoryUnit=TB"},
        {"ALTER SERVER AUDIT a TO FILE (MAXSIZE = 16777216 TB)",
         "SQL46054 1:41 The specified maximum size limit is greater than the maximum value allowed. The maximum size "
         "limit must be less than 16777215 TB."},
        {"ALTER SERVER AUDIT a TO FILE (MAXSIZE = 10 KB)", "SQL46005 1:44 Expected MB but encountered KB instead."},
        {"ALTER SERVER AUDIT a TO FILE (MAXSIZE = 10 gb)", "MemoryUnit=GB"},
        {"ALTER SERVER AUDIT a TO FILE (MAXSIZE = UNLIMITED)", "MaxSizeAuditTargetOption AuditTargetOptionKind=MaxSize IsUnlimited=true"},
        {"ALTER SERVER AUDIT a TO FILE (MAX_ROLLOVER_FILES = UNLIMITED)", "MaxRolloverFilesAuditTargetOption IsUnlimited=true\n"},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WITH (QUEUE_DELAY = 1000, ON_FAILURE = SHUTDOWN, QUEUE_DELAY = 0)",
         "AuditOptions[3]"},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WITH (AUDIT_GUID = 'x{0a1b2c3d-1111-2222-3333-444455556666}')",
         "AuditGuidAuditOption"},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WITH (AUDIT_GUID = 'x')",
         "SQL46055 1:61 Conversion failed when converting from a character string to uniqueidentifier."},
        {"ALTER SERVER AUDIT a WITH (AUDIT_GUID = '0a1b2c3d-1111-2222-3333-444455556666')",
         "SQL46010 1:41 Incorrect syntax near ''0a1b2c3d-1111-2222-3333-444455556666''."},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WITH (STATE = ON)",
         "SQL46005 1:48 Expected OPERATOR_AUDIT but encountered STATE instead."},
        {"ALTER SERVER AUDIT a WITH (STATE = OFF)", "StateAuditOption AuditOptionKind=State OptionState=Off"},
        {"ALTER SERVER AUDIT a WITH (STATE = ON x)", "SQL46010 1:36 Incorrect syntax near 'ON'."},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WITH (ON_FAILURE = FAIL_OPERATION)",
         "AuditFailureActionType=FailOperation"},
    };
    ExpectHolds(cases);
}

TEST(Audits, AlterServerAudit) {
    const Holds cases[] = {
        {"ALTER SERVER AUDIT a", "SQL46010 1:20 Incorrect syntax near 'a'."},
        {"ALTER SERVER AUDIT a REMOVE WHERE", "AlterServerAuditStatement IsRemoveWhere=true"},
        {"ALTER SERVER AUDIT a MODIFY NAME = b", "  NewName: Identifier Value=\"b\"\n"},
        {"ALTER SERVER AUDIT a WHERE database_name = 'd'", "  Where: BooleanComparisonExpression"},
    };
    ExpectHolds(cases);
}

TEST(Audits, Specifications) {
    const Holds cases[] = {
        {"CREATE SERVER AUDIT SPECIFICATION s FOR SERVER AUDIT a ADD (FAILED_LOGIN_GROUP), ADD (LOGOUT_GROUP) WITH "
         "(STATE = ON)",
         "CreateServerAuditSpecificationStatement OptionState=On\n"
         "  Parts[2]\n"
         "    AuditSpecificationPart\n"
         "      Detail: AuditActionGroupReference AuditActionGroup=FailedLogin\n"},
        {"CREATE SERVER AUDIT SPECIFICATION s FOR SERVER AUDIT a",
         "CreateServerAuditSpecificationStatement\n  SpecificationName: Identifier Value=\"s\"\n"
         "  AuditName: Identifier Value=\"a\"\n"},
        {"CREATE SERVER AUDIT SPECIFICATION s FOR SERVER AUDIT a ADD (NO_SUCH_GROUP)",
         "SQL46010 1:61 Incorrect syntax near 'NO_SUCH_GROUP'."},
        {"ALTER SERVER AUDIT SPECIFICATION s ADD (LOGOUT_GROUP), DROP (FAILED_LOGIN_GROUP)",
         "    AuditSpecificationPart IsDrop=true\n"},
    };
    ExpectHolds(cases);
}

TEST(Audits, ServerRoles) {
    const Holds cases[] = {
        {"CREATE SERVER ROLE r AUTHORIZATION sa", "CreateServerRoleStatement\n  Name: Identifier Value=\"r\"\n"
                                                  "  Owner: Identifier Value=\"sa\"\n"},
        {"ALTER SERVER ROLE sysadmin ADD MEMBER [dom\\u]", "Action: AddMemberAlterRoleAction"},
        {"ALTER SERVER ROLE r WITH NAME = n", "Action: RenameAlterRoleAction"},
    };
    ExpectHolds(cases);
}

TEST(ServerConfiguration, ProcessAffinityAndBufferPool) {
    const Holds cases[] = {
        {"ALTER SERVER CONFIGURATION SET PROCESS AFFINITY CPU = AUTO", "AlterServerConfigurationStatement\n"},
        {"ALTER SERVER CONFIGURATION SET PROCESS AFFINITY CPU = 0 TO 3, 8", "ProcessAffinityRanges[2]"},
        {"ALTER SERVER CONFIGURATION SET PROCESS AFFINITY NUMANODE = 1", "ProcessAffinityType=NumaNode"},
        {"ALTER SERVER CONFIGURATION SET PROCESS AFFINITY NUMANODE = AUTO",
         "SQL46005 1:49 Expected CPU but encountered NUMANODE instead."},
        {"ALTER SERVER CONFIGURATION SET PROCESS AFFINITY CPU = NONE",
         "SQL46005 1:55 Expected AUTO but encountered NONE instead."},
        {"ALTER SERVER CONFIGURATION SET BUFFER POOL EXTENSION ON (FILENAME = 'f', SIZE = 10 GB)", "Suboptions[2]"},
        {"ALTER SERVER CONFIGURATION SET BUFFER POOL EXTENSION ON (FILENAME = 'f', SIZE = 1 TB)",
         "SQL46010 1:81 Incorrect syntax near '1'."},
        {"ALTER SERVER CONFIGURATION SET BUFFER POOL EXTENSION OFF", "AlterServerConfigurationSetBufferPoolExtensionStatement"},
        {"ALTER SERVER CONFIGURATION SET BUFFER POOL EXTENSION ON", "SQL46010 1:54 Incorrect syntax near 'ON'."},
        {"ALTER SERVER CONFIGURATION SET BUFFER POOL EXTENSION OFF (FILENAME = 'f', SIZE = 1 GB)",
         "SQL46010 1:54 Incorrect syntax near 'OFF'."},
    };
    ExpectHolds(cases);
}

TEST(ServerConfiguration, OtherForms) {
    const Holds cases[] = {
        {"ALTER SERVER CONFIGURATION SET DIAGNOSTICS LOG MAX_SIZE = 10 MB", "MemoryUnit=MB"},
        {"ALTER SERVER CONFIGURATION SET DIAGNOSTICS LOG MAX_SIZE = DEFAULT", "DefaultLiteral"},
        {"ALTER SERVER CONFIGURATION SET DIAGNOSTICS LOG MAX_FILES = DEFAULT", "AlterServerConfigurationDiagnosticsLogOptionKind=MaxFiles"},
        {"ALTER SERVER CONFIGURATION SET DIAGNOSTICS LOG PATH = DEFAULT", "AlterServerConfigurationDiagnosticsLogOptionKind=Path"},
        {"ALTER SERVER CONFIGURATION SET DIAGNOSTICS LOG PATH = 10", "SQL46010 1:55 Incorrect syntax near '10'."},
        {"ALTER SERVER CONFIGURATION SET DIAGNOSTICS LOG MAX_FILES = 'x'", "SQL46010 1:60 Incorrect syntax near ''x''."},
        {"ALTER SERVER CONFIGURATION SET DIAGNOSTICS LOG MAX_SIZE = 10 GB",
         "SQL46005 1:62 Expected MB but encountered GB instead."},
        {"ALTER SERVER CONFIGURATION SET FAILOVER CLUSTER PROPERTY SqlDumperDumpFlags = 0x1F", "BinaryLiteral"},
        {"ALTER SERVER CONFIGURATION SET FAILOVER CLUSTER PROPERTY VERBOSELOGGING = 2", "IntegerLiteral"},
        {"ALTER SERVER CONFIGURATION SET FAILOVER CLUSTER PROPERTY SqlDumperDumpPath = 5", "IntegerLiteral"},
        {"ALTER SERVER CONFIGURATION SET FAILOVER CLUSTER PROPERTY HealthCheckTimeout = 'x'",
         "SQL46010 1:79 Incorrect syntax near ''x''."},
        {"ALTER SERVER CONFIGURATION SET HADR CLUSTER CONTEXT = LOCAL", "IsLocal=true"},
        {"ALTER SERVER CONFIGURATION SET HADR CLUSTER CONTEXT = 'c'", "StringLiteral Value=\"c\""},
        {"ALTER SERVER CONFIGURATION SET SOFTNUMA OFF", "OptionState=Off"},
        {"ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (CREDENTIAL_NAME = 'c')",
         "AlterServerConfigurationExternalAuthenticationOptionKind=CredentialName"},
        {"ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (USE_IDENTITY, CREDENTIAL_NAME = 'c')",
         "SQL46010 1:60 Incorrect syntax near 'USE_IDENTITY'."},
    };
    ExpectHolds(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::security
