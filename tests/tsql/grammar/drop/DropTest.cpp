// DROP statements of every object kind, as whole scripts: the name lists, the
// one-name statements, the statements of their own shape, and their errors.
#include "DropTestSupport.h"

namespace kelvra::tsql::test::drop {
namespace {

TEST(Drop, SchemaObjectLists) {
    const Case cases[] = {
        {"DROP TABLE IF EXISTS a, b.c",
         "DropTableStatement @0..13 IsIfExists=true\n"
         "  Objects[2]\n"
         "    SchemaObjectName @8..8\n"
         "      Identifiers[1]\n"
         "        Identifier @8..8 Value=\"a\"\n"
         "    SchemaObjectName @11..13\n"
         "      Identifiers[2]\n"
         "        Identifier @11..11 Value=\"b\"\n"
         "        Identifier @13..13 Value=\"c\"\n"},
        {"DROP TABLE db.dbo.t",
         "DropTableStatement @0..8\n"
         "  Objects[1]\n"
         "    SchemaObjectName @4..8\n"
         "      Identifiers[3]\n"
         "        Identifier @4..4 Value=\"db\"\n"
         "        Identifier @6..6 Value=\"dbo\"\n"
         "        Identifier @8..8 Value=\"t\"\n"},
        {"DROP PROC p",
         "DropProcedureStatement @0..4\n"
         "  Objects[1]\n"
         "    SchemaObjectName @4..4\n"
         "      Identifiers[1]\n"
         "        Identifier @4..4 Value=\"p\"\n"},
        {"DROP PROCEDURE p; DROP VIEW ..v; DROP VIEW .dbo.v",
         "DropProcedureStatement @0..5\n"
         "  Objects[1]\n"
         "    SchemaObjectName @4..4\n"
         "      Identifiers[1]\n"
         "        Identifier @4..4 Value=\"p\"\n"
         "DropViewStatement @7..14\n"
         "  Objects[1]\n"
         "    SchemaObjectName @11..13\n"
         "      Identifiers[3]\n"
         "        Identifier @11..11 Value=\"\"\n"
         "        Identifier @12..12 Value=\"\"\n"
         "        Identifier @13..13 Value=\"v\"\n"
         "DropViewStatement @16..23\n"
         "  Objects[1]\n"
         "    SchemaObjectName @20..23\n"
         "      Identifiers[3]\n"
         "        Identifier @20..20 Value=\"\"\n"
         "        Identifier @21..21 Value=\"dbo\"\n"
         "        Identifier @23..23 Value=\"v\"\n"},
        {"DROP FUNCTION IF EXISTS dbo.f DROP DEFAULT d DROP RULE r",
         "DropFunctionStatement @0..10 IsIfExists=true\n"
         "  Objects[1]\n"
         "    SchemaObjectName @8..10\n"
         "      Identifiers[2]\n"
         "        Identifier @8..8 Value=\"dbo\"\n"
         "        Identifier @10..10 Value=\"f\"\n"
         "DropDefaultStatement @12..16\n"
         "  Objects[1]\n"
         "    SchemaObjectName @16..16\n"
         "      Identifiers[1]\n"
         "        Identifier @16..16 Value=\"d\"\n"
         "DropRuleStatement @18..22\n"
         "  Objects[1]\n"
         "    SchemaObjectName @22..22\n"
         "      Identifiers[1]\n"
         "        Identifier @22..22 Value=\"r\"\n"},
        {"DROP AGGREGATE IF EXISTS a",
         "DropAggregateStatement @0..8 IsIfExists=true\n"
         "  Objects[1]\n"
         "    SchemaObjectName @8..8\n"
         "      Identifiers[1]\n"
         "        Identifier @8..8 Value=\"a\"\n"},
        {"DROP SYNONYM s",
         "DropSynonymStatement @0..4\n"
         "  Objects[1]\n"
         "    SchemaObjectName @4..4\n"
         "      Identifiers[1]\n"
         "        Identifier @4..4 Value=\"s\"\n"},
        {"DROP SEQUENCE IF EXISTS s",
         "DropSequenceStatement @0..8 IsIfExists=true\n"
         "  Objects[1]\n"
         "    SchemaObjectName @8..8\n"
         "      Identifiers[1]\n"
         "        Identifier @8..8 Value=\"s\"\n"},
        {"DROP SECURITY POLICY IF EXISTS p",
         "DropSecurityPolicyStatement @0..10 IsIfExists=true\n"
         "  Objects[1]\n"
         "    SchemaObjectName @10..10\n"
         "      Identifiers[1]\n"
         "        Identifier @10..10 Value=\"p\"\n"},
        {"DROP EXTERNAL TABLE db.s.t",
         "DropExternalTableStatement @0..10\n"
         "  Objects[1]\n"
         "    SchemaObjectName @6..10\n"
         "      Identifiers[3]\n"
         "        Identifier @6..6 Value=\"db\"\n"
         "        Identifier @8..8 Value=\"s\"\n"
         "        Identifier @10..10 Value=\"t\"\n"},
        {"DROP TRIGGER t ON ALL SERVER",
         "DropTriggerStatement @0..10 TriggerScope=AllServer\n"
         "  Objects[1]\n"
         "    SchemaObjectName @4..4\n"
         "      Identifiers[1]\n"
         "        Identifier @4..4 Value=\"t\"\n"},
        {"DROP TRIGGER IF EXISTS t1, t2 ON DATABASE",
         "DropTriggerStatement @0..15 IsIfExists=true TriggerScope=Database\n"
         "  Objects[2]\n"
         "    SchemaObjectName @8..8\n"
         "      Identifiers[1]\n"
         "        Identifier @8..8 Value=\"t1\"\n"
         "    SchemaObjectName @11..11\n"
         "      Identifiers[1]\n"
         "        Identifier @11..11 Value=\"t2\"\n"},
        {"DROP TRIGGER t",
         "DropTriggerStatement @0..4\n"
         "  Objects[1]\n"
         "    SchemaObjectName @4..4\n"
         "      Identifiers[1]\n"
         "        Identifier @4..4 Value=\"t\"\n"},
        {"DROP ASSEMBLY a, b WITH NO DEPENDENTS",
         "DropAssemblyStatement @0..13 WithNoDependents=true\n"
         "  Objects[2]\n"
         "    SchemaObjectName @4..4\n"
         "      Identifiers[1]\n"
         "        Identifier @4..4 Value=\"a\"\n"
         "    SchemaObjectName @7..7\n"
         "      Identifiers[1]\n"
         "        Identifier @7..7 Value=\"b\"\n"},
        {"DROP ASSEMBLY a",
         "DropAssemblyStatement @0..4\n"
         "  Objects[1]\n"
         "    SchemaObjectName @4..4\n"
         "      Identifiers[1]\n"
         "        Identifier @4..4 Value=\"a\"\n"},
    };
    ExpectScripts(cases, true);
}

TEST(Drop, SchemaObjectListErrors) {
    const Case cases[] = {
        {"DROP VIEW db.dbo.v", "SQL46021 1:11 DROP does not allow a database name to be specified."},
        {"DROP PROCEDURE p1, db.s.p2", "SQL46021 1:20 DROP does not allow a database name to be specified."},
        {"DROP TRIGGER t ON ALL SERVERS", "SQL46005 1:23 Expected SERVER but encountered SERVERS instead."},
        {"DROP TRIGGER t ON x", "SQL46010 1:19 Incorrect syntax near 'x'."},
        {"DROP EXTERNAL TABLE IF EXISTS t", "SQL46010 1:21 Incorrect syntax near 'IF'."},
        {"DROP ASSEMBLY a WITH x DEPENDENTS", "SQL46005 1:22 Expected NO but encountered x instead."},
        {"DROP ASSEMBLY a\nWITH c AS (SELECT 1 AS x) SELECT x FROM c", "SQL46010 2:8 Incorrect syntax near 'AS'."},
        {"DROP TABLE", "SQL46029 1:11 Unexpected end of file occurred."},
        {"DROP TABLE a,", "SQL46029 1:14 Unexpected end of file occurred."},
    };
    ExpectScripts(cases);
}

TEST(Drop, OneName) {
    const Case cases[] = {
        {"DROP LOGIN [l]",
         "DropLoginStatement\n"
         "  Name: Identifier Value=\"l\" QuoteType=SquareBracket\n"},
        {"DROP USER IF EXISTS [u]",
         "DropUserStatement IsIfExists=true\n"
         "  Name: Identifier Value=\"u\" QuoteType=SquareBracket\n"},
        {"DROP ROLE IF EXISTS r",
         "DropRoleStatement IsIfExists=true\n"
         "  Name: Identifier Value=\"r\"\n"},
        {"DROP ROLE r",
         "DropRoleStatement\n"
         "  Name: Identifier Value=\"r\"\n"},
        {"DROP APPLICATION ROLE a",
         "DropApplicationRoleStatement\n"
         "  Name: Identifier Value=\"a\"\n"},
        {"DROP CERTIFICATE c",
         "DropCertificateStatement\n"
         "  Name: Identifier Value=\"c\"\n"},
        {"DROP CREDENTIAL c",
         "DropCredentialStatement\n"
         "  Name: Identifier Value=\"c\"\n"},
        {"DROP DATABASE SCOPED CREDENTIAL c",
         "DropCredentialStatement IsDatabaseScoped=true\n"
         "  Name: Identifier Value=\"c\"\n"},
        {"DROP SYMMETRIC KEY k REMOVE PROVIDER KEY",
         "DropSymmetricKeyStatement RemoveProviderKey=true\n"
         "  Name: Identifier Value=\"k\"\n"},
        {"DROP ASYMMETRIC KEY k",
         "DropAsymmetricKeyStatement\n"
         "  Name: Identifier Value=\"k\"\n"},
        {"DROP EVENT SESSION s ON SERVER",
         "DropEventSessionStatement\n"
         "  Name: Identifier Value=\"s\"\n"},
        {"DROP EVENT SESSION s ON DATABASE",
         "DropEventSessionStatement EventSessionScope=Database\n"
         "  Name: Identifier Value=\"s\"\n"},
        {"DROP SERVER AUDIT specification",
         "DropServerAuditStatement\n"
         "  Name: Identifier Value=\"specification\"\n"},
        {"DROP SERVER AUDIT SPECIFICATION s",
         "DropServerAuditSpecificationStatement\n"
         "  Name: Identifier Value=\"s\"\n"},
        {"DROP SERVER ROLE r",
         "DropServerRoleStatement\n"
         "  Name: Identifier Value=\"r\"\n"},
        {"DROP DATABASE AUDIT SPECIFICATION s",
         "DropDatabaseAuditSpecificationStatement\n"
         "  Name: Identifier Value=\"s\"\n"},
        {"DROP COLUMN MASTER KEY k",
         "DropColumnMasterKeyStatement\n"
         "  Name: Identifier Value=\"k\"\n"},
        {"DROP COLUMN ENCRYPTION KEY k",
         "DropColumnEncryptionKeyStatement\n"
         "  Name: Identifier Value=\"k\"\n"},
        {"DROP EXTERNAL DATA SOURCE d",
         "DropExternalDataSourceStatement\n"
         "  Name: Identifier Value=\"d\"\n"},
        {"DROP EXTERNAL FILE FORMAT f",
         "DropExternalFileFormatStatement\n"
         "  Name: Identifier Value=\"f\"\n"},
        {"DROP EXTERNAL RESOURCE POOL p",
         "DropExternalResourcePoolStatement\n"
         "  Name: Identifier Value=\"p\"\n"},
        {"DROP EXTERNAL MODEL m",
         "DropExternalModelStatement\n"
         "  Name: Identifier Value=\"m\"\n"},
        {"DROP PARTITION FUNCTION f",
         "DropPartitionFunctionStatement\n"
         "  Name: Identifier Value=\"f\"\n"},
        {"DROP PARTITION SCHEME s",
         "DropPartitionSchemeStatement\n"
         "  Name: Identifier Value=\"s\"\n"},
        {"DROP FULLTEXT CATALOG c",
         "DropFullTextCatalogStatement\n"
         "  Name: Identifier Value=\"c\"\n"},
        {"DROP WORKLOAD GROUP g",
         "DropWorkloadGroupStatement\n"
         "  Name: Identifier Value=\"g\"\n"},
        {"DROP WORKLOAD CLASSIFIER c",
         "DropWorkloadClassifierStatement\n"
         "  Name: Identifier Value=\"c\"\n"},
        {"DROP AVAILABILITY GROUP g",
         "DropAvailabilityGroupStatement\n"
         "  Name: Identifier Value=\"g\"\n"},
        {"DROP BROKER PRIORITY p",
         "DropBrokerPriorityStatement\n"
         "  Name: Identifier Value=\"p\"\n"},
        {"DROP CRYPTOGRAPHIC PROVIDER p",
         "DropCryptographicProviderStatement\n"
         "  Name: Identifier Value=\"p\"\n"},
        {"DROP RESOURCE POOL p",
         "DropResourcePoolStatement\n"
         "  Name: Identifier Value=\"p\"\n"},
        {"DROP CONTRACT c",
         "DropContractStatement\n"
         "  Name: Identifier Value=\"c\"\n"},
        {"DROP SERVICE s",
         "DropServiceStatement\n"
         "  Name: Identifier Value=\"s\"\n"},
        {"DROP ROUTE r",
         "DropRouteStatement\n"
         "  Name: Identifier Value=\"r\"\n"},
        {"DROP MESSAGE TYPE m",
         "DropMessageTypeStatement\n"
         "  Name: Identifier Value=\"m\"\n"},
        {"DROP REMOTE SERVICE BINDING b",
         "DropRemoteServiceBindingStatement\n"
         "  Name: Identifier Value=\"b\"\n"},
        {"DROP ENDPOINT e",
         "DropEndpointStatement\n"
         "  Name: Identifier Value=\"e\"\n"},
        {"DROP SEARCH PROPERTY LIST l;",
         "DropSearchPropertyListStatement\n"
         "  Name: Identifier Value=\"l\"\n"},
        {"DROP FEDERATION f",
         "DropFederationStatement\n"
         "  Name: Identifier Value=\"f\"\n"},
    };
    ExpectScripts(cases);
}

TEST(Drop, OneNameRanges) {
    const Case cases[] = {
        {"DROP SYMMETRIC KEY k REMOVE PROVIDER KEY",
         "DropSymmetricKeyStatement @0..12 RemoveProviderKey=true\n"
         "  Name: Identifier @6..6 Value=\"k\"\n"},
        {"DROP ASYMMETRIC KEY k",
         "DropAsymmetricKeyStatement @0..6\n"
         "  Name: Identifier @6..6 Value=\"k\"\n"},
        {"DROP EVENT SESSION s ON SERVER",
         "DropEventSessionStatement @0..10\n"
         "  Name: Identifier @6..6 Value=\"s\"\n"},
        {"DROP USER IF EXISTS u",
         "DropUserStatement @0..8 IsIfExists=true\n"
         "  Name: Identifier @8..8 Value=\"u\"\n"},
    };
    ExpectScripts(cases, true);
}

TEST(Drop, OneNameErrors) {
    const Case cases[] = {
        {"DROP LOGIN IF EXISTS l", "SQL46010 1:6 Incorrect syntax near 'LOGIN'."},
        {"DROP CERTIFICATE IF EXISTS c", "SQL46010 1:6 Incorrect syntax near 'CERTIFICATE'."},
        {"DROP APPLICATION FOO x", "SQL46005 1:18 Expected ROLE but encountered FOO instead."},
        {"DROP APPLICATION FOO", "SQL46029 1:21 Unexpected end of file occurred."},
        {"DROP USER .u", "SQL46010 1:11 Incorrect syntax near '.'."},
        {"DROP SYMMETRIC KEY k REMOVE PROVIDERS KEY", "SQL46005 1:29 Expected PROVIDER but encountered PROVIDERS instead."},
        {"DROP EVENT SESSION s ON x", "SQL46005 1:25 Expected SERVER but encountered x instead."},
        {"DROP EVENT SESSION s", "SQL46029 1:21 Unexpected end of file occurred."},
        {"DROP SERVER ROLES r", "SQL46005 1:13 Expected ROLE but encountered ROLES instead."},
        {"DROP FOO BAR baz", "SQL46005 1:6 Expected SERVER but encountered FOO instead."},
        {"DROP 1", "SQL46010 1:6 Incorrect syntax near '1'."},
        {"DROP", "SQL46029 1:5 Unexpected end of file occurred."},
    };
    ExpectScripts(cases);
}

TEST(Drop, OwnShapes) {
    const Case cases[] = {
        {"DROP DATABASE IF EXISTS a, [b]",
         "DropDatabaseStatement @0..11 IsIfExists=true\n"
         "  Databases[2]\n"
         "    Identifier @8..8 Value=\"a\"\n"
         "    Identifier @11..11 Value=\"b\" QuoteType=SquareBracket\n"},
        {"DROP DATABASE a",
         "DropDatabaseStatement @0..4\n"
         "  Databases[1]\n"
         "    Identifier @4..4 Value=\"a\"\n"},
        {"DROP SCHEMA s",
         "DropSchemaStatement @0..4\n"
         "  Schema: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"s\"\n"},
        {"DROP SCHEMA a.s CASCADE",
         "DropSchemaStatement @0..8 DropSchemaBehavior=Cascade\n"
         "  Schema: SchemaObjectName @4..6\n"
         "    Identifiers[2]\n"
         "      Identifier @4..4 Value=\"a\"\n"
         "      Identifier @6..6 Value=\"s\"\n"},
        {"DROP SCHEMA IF EXISTS s RESTRICT",
         "DropSchemaStatement @0..10 DropSchemaBehavior=Restrict IsIfExists=true\n"
         "  Schema: SchemaObjectName @8..8\n"
         "    Identifiers[1]\n"
         "      Identifier @8..8 Value=\"s\"\n"},
        {"DROP TYPE IF EXISTS dbo.t",
         "DropTypeStatement @0..10 IsIfExists=true\n"
         "  Name: SchemaObjectName @8..10\n"
         "    Identifiers[2]\n"
         "      Identifier @8..8 Value=\"dbo\"\n"
         "      Identifier @10..10 Value=\"t\"\n"},
        {"DROP XML SCHEMA COLLECTION dbo.c",
         "DropXmlSchemaCollectionStatement @0..10\n"
         "  Name: SchemaObjectName @8..10\n"
         "    Identifiers[2]\n"
         "      Identifier @8..8 Value=\"dbo\"\n"
         "      Identifier @10..10 Value=\"c\"\n"},
        {"DROP QUEUE dbo.q",
         "DropQueueStatement @0..6\n"
         "  Name: SchemaObjectName @4..6\n"
         "    Identifiers[2]\n"
         "      Identifier @4..4 Value=\"dbo\"\n"
         "      Identifier @6..6 Value=\"q\"\n"},
        {"DROP FULLTEXT INDEX ON dbo.t",
         "DropFullTextIndexStatement @0..10\n"
         "  TableName: SchemaObjectName @8..10\n"
         "    Identifiers[2]\n"
         "      Identifier @8..8 Value=\"dbo\"\n"
         "      Identifier @10..10 Value=\"t\"\n"},
        {"DROP MASTER KEY", "DropMasterKeyStatement @0..4\n"},
        {"DROP DATABASE ENCRYPTION KEY", "DropDatabaseEncryptionKeyStatement @0..6\n"},
        {"DROP EVENT NOTIFICATION a, b ON QUEUE q",
         "DropEventNotificationStatement @0..15\n"
         "  Notifications[2]\n"
         "    Identifier @6..6 Value=\"a\"\n"
         "    Identifier @9..9 Value=\"b\"\n"
         "  Scope: EventNotificationObjectScope @15..15 EventNotificationTarget=Queue\n"
         "    QueueName: SchemaObjectName @15..15\n"
         "      Identifiers[1]\n"
         "        Identifier @15..15 Value=\"q\"\n"},
        {"DROP EVENT NOTIFICATION n ON SERVER",
         "DropEventNotificationStatement @0..10\n"
         "  Notifications[1]\n"
         "    Identifier @6..6 Value=\"n\"\n"
         "  Scope: EventNotificationObjectScope @10..10 EventNotificationTarget=Server\n"},
        {"DROP EVENT NOTIFICATION n ON DATABASE",
         "DropEventNotificationStatement @0..10\n"
         "  Notifications[1]\n"
         "    Identifier @6..6 Value=\"n\"\n"
         "  Scope: EventNotificationObjectScope @10..10 EventNotificationTarget=Database\n"},
        {"DROP EXTERNAL LIBRARY l AUTHORIZATION o",
         "DropExternalLibraryStatement @0..10\n"
         "  Name: Identifier @6..6 Value=\"l\"\n"
         "  Owner: Identifier @10..10 Value=\"o\"\n"},
        {"DROP EXTERNAL LANGUAGE l",
         "DropExternalLanguageStatement @0..6\n"
         "  Name: Identifier @6..6 Value=\"l\"\n"},
        {"DROP SENSITIVITY CLASSIFICATION FROM t.c1, s.t.c2",
         "DropSensitivityClassificationStatement @0..17\n"
         "  Columns[2]\n"
         "    ColumnReferenceExpression @8..10\n"
         "      MultiPartIdentifier: MultiPartIdentifier @8..10\n"
         "        Identifiers[2]\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "          Identifier @10..10 Value=\"c1\"\n"
         "    ColumnReferenceExpression @13..17\n"
         "      MultiPartIdentifier: MultiPartIdentifier @13..17\n"
         "        Identifiers[3]\n"
         "          Identifier @13..13 Value=\"s\"\n"
         "          Identifier @15..15 Value=\"t\"\n"
         "          Identifier @17..17 Value=\"c2\"\n"},
        {"DROP FULLTEXT STOPLIST s;",
         "DropFullTextStopListStatement @0..7\n"
         "  Name: Identifier @6..6 Value=\"s\"\n"},
    };
    ExpectScripts(cases, true);
}

TEST(Drop, OwnShapeErrors) {
    const Case cases[] = {
        {"DROP SCHEMA a.s", "SQL46010 1:13 Incorrect syntax near 'a'."},
        {"DROP SCHEMA [a].s", "SQL46010 1:13 Incorrect syntax near '[a]'."},
        {"DROP SCHEMA s CASCADE RESTRICT", "SQL46010 1:23 Incorrect syntax near 'RESTRICT'."},
        {"DROP XML SCHEMA COLLECTION ..c", "SQL46010 1:28 Incorrect syntax near '.'."},
        {"DROP EVENT NOTIFICATION n ON SERVERS", "SQL46005 1:30 Expected SERVER but encountered SERVERS instead."},
        {"DROP EVENT NOTIFICATIONS n ON SERVER", "SQL46010 1:12 Incorrect syntax near 'NOTIFICATIONS'."},
        {"DROP FULLTEXT STOPLIST s DROP TABLE t", "SQL46097 1:24 A FullText Stoplist statement must be terminated by a semi-colon (;)"},
        {"DROP DATABASE ENCRYPTIONS KEY", "SQL46005 1:15 Expected ENCRYPTION but encountered ENCRYPTIONS instead."},
        {"DROP SENSITIVITY CLASSIFICATION FROM c", "SQL46016 1:38 The column name is not valid. No table name was specified."},
        {"DROP SENSITIVITY CLASSIFICATIONS FROM t.c", "SQL46005 1:18 Expected CLASSIFICATION but encountered CLASSIFICATIONS instead."},
        {"DROP DATABASE a b", "SQL46010 1:17 Incorrect syntax near 'b'."},
    };
    ExpectScripts(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::drop
