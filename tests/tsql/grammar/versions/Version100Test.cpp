// What grammar 110 added and grammar 100 lacks: each construct under 110,
// where it builds its node, and under 100, where it is refused.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version100, WhatGrammar110Added) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        // OFFSET ... FETCH after the ORDER BY of a query.
        {"SELECT a FROM t ORDER BY a OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY", "OffsetClause: OffsetClause",
         "SQL46010 1:28 Incorrect syntax near 'OFFSET'."},
        {"SELECT a FROM t ORDER BY a OFFSET @n ROWS", "OffsetClause: OffsetClause", "SQL46010 1:28"},
        // THROW, with and without arguments; at the head of a batch grammar 100
        // takes the word for a procedure called without EXEC.
        {"THROW 50000, 'no', 1", "ThrowStatement", "ProcedureReference: ProcedureReferenceName"},
        {"BEGIN TRY SELECT 1 END TRY BEGIN CATCH THROW; END CATCH", "ThrowStatement", "SQL46010 1:40"},
        // ROWS and RANGE frames of a window, and WITHIN GROUP.
        {"SELECT SUM(b) OVER (ORDER BY a ROWS UNBOUNDED PRECEDING) FROM t", "WindowFrameClause",
         "SQL46010 1:32 Incorrect syntax near 'ROWS'."},
        {"SELECT SUM(b) OVER (ORDER BY a RANGE BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM t",
         "WindowFrameClause", "SQL46010 1:32 Incorrect syntax near 'RANGE'."},
        {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY a) OVER (PARTITION BY b) FROM t",
         "WithinGroupClause", "SQL46010 1:42 Incorrect syntax near '('."},
        // EXECUTE ... WITH RESULT SETS.
        {"EXEC p WITH RESULT SETS NONE", "ResultSetsExecuteOption",
         "SQL46005 1:13 Expected RECOMPILE but encountered RESULT instead."},
        // Semantic search and search property lists in full-text indexes and predicates.
        {"CREATE FULLTEXT INDEX ON t (c STATISTICAL_SEMANTICS) KEY INDEX i", "IsStatisticalSemantics=true",
         "SQL46010 1:31 Incorrect syntax near 'STATISTICAL_SEMANTICS'."},
        {"ALTER FULLTEXT INDEX ON t ALTER COLUMN c ADD STATISTICAL_SEMANTICS", "AlterColumnAlterFullTextIndexAction",
         "SQL46010 1:27 Incorrect syntax near 'ALTER'."},
        {"ALTER FULLTEXT INDEX ON t SET SEARCH PROPERTY LIST l", "SetSearchPropertyListAlterFullTextIndexAction",
         "SQL46005 1:31 Expected CHANGE_TRACKING but encountered SEARCH instead."},
        {"SELECT a FROM t WHERE CONTAINS(PROPERTY(c, 'Title'), 'x')", "PropertyName: StringLiteral",
         "SQL46010 1:32 Incorrect syntax near 'PROPERTY'."},
        {"DROP SEARCH PROPERTY LIST l;", "DropSearchPropertyListStatement",
         "SQL46005 1:6 Expected SERVER but encountered SEARCH instead."},
        // Sequences and availability groups are dropped only where they exist;
        // before them any two words after DROP must be SERVER AUDIT.
        {"DROP SEQUENCE s", "DropSequenceStatement", "SQL46005 1:6 Expected SERVER but encountered SEQUENCE instead."},
        {"DROP AVAILABILITY GROUP g", "DropAvailabilityGroupStatement", "SQL46010 1:6"},
        // Contained databases.
        {"CREATE DATABASE d CONTAINMENT = PARTIAL", "ContainmentDatabaseOption", "SQL46010 1:19"},
        {"ALTER DATABASE d SET CONTAINMENT = PARTIAL", "ContainmentDatabaseOption",
         "SQL46010 1:22 Incorrect syntax near 'CONTAINMENT'."},
        {"ALTER DATABASE d SET NESTED_TRIGGERS = OFF", "DatabaseOptionKind=NestedTriggers", "SQL46010 1:22"},
        {"CREATE DATABASE d WITH DEFAULT_LANGUAGE = us_english", "IdentifierDatabaseOption", "SQL46010 1:24"},
        {"CREATE USER u WITH PASSWORD = 'p'", "PrincipalOptionKind=Password", "SQL46010 1:31"},
        {"CREATE USER u WITH DEFAULT_SCHEMA = s, SID = 0x01", "PrincipalOptionKind=Sid", "SQL46010 1:38"},
        {"ALTER USER u WITH PASSWORD = 'x'", "PasswordAlterPrincipalOption", "SQL46010 1:30"},
        // Availability groups and recovery time in ALTER DATABASE ... SET.
        {"ALTER DATABASE d SET HADR OFF", "HadrDatabaseOption", "SQL46010 1:22 Incorrect syntax near 'HADR'."},
        {"ALTER DATABASE d SET TARGET_RECOVERY_TIME = 60 SECONDS", "TargetRecoveryTimeDatabaseOption",
         "SQL46010 1:22 Incorrect syntax near 'TARGET_RECOVERY_TIME'."},
        // The Azure forms of CREATE and ALTER DATABASE, and federations.
        {"CREATE DATABASE d AS COPY OF srv.db", "CopyOf: MultiPartIdentifier",
         "SQL46005 1:22 Expected SNAPSHOT but encountered COPY instead."},
        {"CREATE DATABASE d ( MAXSIZE = 5 GB, EDITION = 'web' )", "MaxSizeDatabaseOption", "SQL46010 1:21"},
        {"ALTER DATABASE d MODIFY ( EDITION = 'business' )", "AlterDatabaseSetStatement", "SQL46010 1:25"},
        {"CREATE TABLE t (a INT) FEDERATED ON (d = a)", "FederationScheme", "SQL46010 1:24"},
        {"USE FEDERATION ROOT WITH RESET", "UseFederationStatement", "SQL46010 1:16"},
        {"DROP FEDERATION f", "DropFederationStatement", "SQL46005 1:6 Expected SERVER but encountered FEDERATION"},
        // FileTables.
        {"CREATE TABLE t AS FILETABLE", "AsFileTable=true", "SQL46010 1:16 Incorrect syntax near 'AS'."},
        {"CREATE TABLE t (a int) WITH (FILETABLE_DIRECTORY = 'x')", "FileTableDirectoryTableOption",
         "SQL46010 1:30 Incorrect syntax near 'FILETABLE_DIRECTORY'."},
        {"ALTER TABLE t ENABLE FILETABLE_NAMESPACE", "AlterTableFileTableNamespaceStatement",
         "SQL46005 1:22 Expected CHANGE_TRACKING but encountered FILETABLE_NAMESPACE instead."},
        {"RESTORE DATABASE d FROM DISK = 'a' WITH FILESTREAM (DIRECTORY_NAME = 'd')", "FileStreamRestoreOption",
         "SQL46010 1:41 Incorrect syntax near 'FILESTREAM'."},
        // Server audits with filters, and the later ALTER SERVER CONFIGURATION forms.
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WHERE a = 1", "Where: BooleanComparisonExpression",
         "SQL46010 1:42 Incorrect syntax near 'WHERE'."},
        {"ALTER SERVER AUDIT a REMOVE WHERE", "IsRemoveWhere=true", "SQL46010 1:29 Incorrect syntax near 'WHERE'."},
        {"CREATE SERVER AUDIT a TO FILE (FILEPATH = 'x') WITH (ON_FAILURE = FAIL_OPERATION)",
         "AuditFailureActionType=FailOperation", "SQL46010 1:67 Incorrect syntax near 'FAIL_OPERATION'."},
        {"CREATE SERVER AUDIT a TO FILE (FILEPATH = 'x', MAX_FILES = 5)", "AuditTargetOptionKind=MaxFiles",
         "SQL46010 1:60"},
        {"ALTER SERVER CONFIGURATION SET DIAGNOSTICS LOG ON", "AlterServerConfigurationSetDiagnosticsLogStatement",
         "SQL46005 1:32 Expected PROCESS but encountered DIAGNOSTICS instead."},
        {"ALTER SERVER CONFIGURATION SET HADR CLUSTER CONTEXT = LOCAL",
         "AlterServerConfigurationSetHadrClusterStatement",
         "SQL46005 1:32 Expected PROCESS but encountered HADR instead."},
        // Lists of conversation handles, of EXECUTE options, and the current database.
        {"SEND ON CONVERSATION (@h1, @h2)", "ConversationHandles[2]", "SQL46010 1:26 Incorrect syntax near ','."},
        {"SEND ON CONVERSATION (@h) MESSAGE TYPE m", "ConversationHandles[1]\n    VariableReference",
         "ConversationHandles[1]\n    ParenthesisExpression"},
        {"EXEC p WITH RECOMPILE, RESULT SETS NONE", "ResultSetsExecuteOption",
         "SQL46010 1:22 Incorrect syntax near ','."},
        {"ALTER DATABASE CURRENT SET RECOVERY FULL", "IsCurrent=true",
         "SQL46010 1:16 Incorrect syntax near 'CURRENT'."},
        // Resource pool affinity, by the option table.
        {"CREATE RESOURCE POOL p WITH (AFFINITY SCHEDULER = AUTO)", "ResourcePoolAffinitySpecification",
         "SQL46010 1:30 Incorrect syntax near 'AFFINITY'."},
    });
}

// A sequence is a securable wherever sequences exist.
TEST(Version100, SequencesAsSecurables) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"GRANT UPDATE ON SEQUENCE::dbo.s TO u", "SecurityObjectKind=Sequence",
         "SQL46010 1:17 Incorrect syntax near 'SEQUENCE'."},
        {"DENY UPDATE ON sequence::s TO u", "SecurityObjectKind=Sequence", "SQL46010 1:16"},
        {"REVOKE UPDATE ON SEQUENCE::s FROM u", "SecurityObjectKind=Sequence", "SQL46010 1:18"},
        {"ALTER AUTHORIZATION ON SEQUENCE::s TO u", "SecurityObjectKind=Sequence",
         "SQL46010 1:24 Incorrect syntax near 'SEQUENCE'."},
    });
    EXPECT_NE(modules::ParseWith<TSql180Parser>("GRANT SELECT ON SEQUENCE::s TO u").find("SecurityObjectKind=Sequence"),
              std::string::npos);
}

// The neighbours of the gated forms read the same under both: a plain ORDER
// BY, an OVER without a frame, an aggregate ordered by its OVER clause, a word
// named like the new ones used as a name, and the options grammar 100 has.
TEST(Version100, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql100Parser, TSql110Parser>({
        "SELECT a FROM t ORDER BY a",
        "SELECT ROW_NUMBER() OVER (PARTITION BY a ORDER BY b) FROM t",
        "SELECT SUM(a) OVER (PARTITION BY b ORDER BY c) FROM t",
        "SELECT offset FROM t",
        "SELECT a AS rows FROM t",
        "EXEC p WITH RECOMPILE",
        "CREATE FULLTEXT INDEX ON t (c LANGUAGE 1033) KEY INDEX i",
        "CREATE DATABASE d WITH TRUSTWORTHY ON, ENABLE_BROKER",
        "ALTER DATABASE d SET ANSI_NULLS ON, RECOVERY SIMPLE",
        "CREATE USER u FOR LOGIN l WITH DEFAULT_SCHEMA = s",
        "ALTER USER u WITH NAME = v, DEFAULT_SCHEMA = dbo",
        "CREATE SERVER AUDIT a TO FILE (FILEPATH = 'x') WITH (ON_FAILURE = CONTINUE)",
        "ALTER SERVER CONFIGURATION SET PROCESS AFFINITY CPU = AUTO",
        "CREATE RESOURCE POOL p WITH (MAX_CPU_PERCENT = 50)",
        "DROP SYNONYM s",
        "DROP SERVER AUDIT a",
        "SEND ON CONVERSATION @h MESSAGE TYPE m (@b)",
        "ALTER DATABASE [current] SET RECOVERY FULL",
    });
}

TEST(Version100, TableHintsThat110Added) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"SELECT * FROM t WITH (SPATIAL_WINDOW_MAX_CELLS = 10)", "TableHintKind=SpatialWindowMaxCells",
         "SQL46022 1:23 SPATIAL_WINDOW_MAX_CELLS is not a recognized table or a view hint."},
    });
}

// WITH APPEND after a trigger's actions is read up to grammar 100 and dropped by 110.
TEST(Version100, TriggerWithAppendThat110Dropped) {
    ExpectPairs<TSql100Parser, TSql110Parser>({
        {"CREATE TRIGGER tr ON t FOR INSERT, UPDATE WITH APPEND NOT FOR REPLICATION AS PRINT 1",
         "WithAppend=true IsNotForReplication=true", "SQL46010 1:43 Incorrect syntax near 'WITH'."},
        {"ALTER TRIGGER tr ON t AFTER UPDATE WITH APPENDED AS PRINT 1",
         "SQL46005 1:41 Expected APPEND but encountered APPENDED instead.", "SQL46010"},
    });
}

// Grammar 110 reads the options of a full-text index as a list of any kinds,
// each once (SQL46049); grammar 100 reads at most one change tracking and one
// stoplist option, the second of the other kind, so a repeated kind fails as
// a word out of place.
TEST(Version100, FullTextIndexOptionsThat110MadeAList) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"CREATE FULLTEXT INDEX ON t (a) KEY INDEX ix WITH CHANGE_TRACKING AUTO, CHANGE_TRACKING MANUAL",
         "SQL46049 1:72 Option CHANGE_TRACKING is specified more than once.",
         "SQL46010 1:72 Incorrect syntax near 'CHANGE_TRACKING'."},
        {"CREATE FULLTEXT INDEX ON t (a) KEY INDEX ix WITH (STOPLIST = OFF, STOPLIST SYSTEM)",
         "SQL46049 1:67 Option STOPLIST is specified more than once.",
         "SQL46010 1:67 Incorrect syntax near 'STOPLIST'."},
        {"CREATE FULLTEXT INDEX ON t (a) KEY INDEX ix WITH CHANGE_TRACKING OFF, STOPLIST OFF, SEARCH PROPERTY LIST p",
         "SearchPropertyListFullTextIndexOption", "SQL46010 1:83 Incorrect syntax near ','."},
        // Before the list the first word of a change tracking option is checked as that word.
        {"CREATE FULLTEXT INDEX ON t (a) KEY INDEX ix WITH NO POPULATION",
         "SQL46005 1:50 Expected SEARCH but encountered NO instead.",
         "SQL46005 1:50 Expected CHANGE_TRACKING but encountered NO instead."},
    });
    ExpectSameTrees<TSql100Parser, TSql110Parser>({
        "CREATE FULLTEXT INDEX ON t (a) KEY INDEX ix WITH CHANGE_TRACKING OFF, NO POPULATION",
        "CREATE FULLTEXT INDEX ON t (a) KEY INDEX ix WITH CHANGE_TRACKING OFF, STOPLIST OFF",
        "CREATE FULLTEXT INDEX ON t (a) KEY INDEX ix WITH (STOPLIST = SYSTEM, CHANGE_TRACKING = MANUAL)",
    });
}

// Before server roles every CREATE SERVER is a server audit: the word after
// SERVER must read AUDIT.
TEST(Version100, CreateServerRoleThat110Added) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"CREATE SERVER ROLE r", "CreateServerRoleStatement",
         "SQL46005 1:15 Expected AUDIT but encountered ROLE instead."},
        {"CREATE SERVER ROLE r AUTHORIZATION l", "CreateServerRoleStatement",
         "SQL46005 1:15 Expected AUDIT but encountered ROLE instead."},
        {"CREATE SERVER FOO x TO FILE (FILEPATH = 'p')", "SQL46010 1:15 Incorrect syntax near 'FOO'.",
         "SQL46005 1:15 Expected AUDIT but encountered FOO instead."},
        {"ALTER SERVER ROLE r ADD MEMBER m", "AlterServerRoleStatement", "SQL46010"},
        // DROP SERVER checks its second word at once as well.
        {"DROP SERVER ROLE r", "DropServerRoleStatement", "SQL46005 1:13 Expected AUDIT but encountered ROLE instead."},
        {"DROP SERVER FOO r", "SQL46005 1:13 Expected ROLE but encountered FOO instead.",
         "SQL46005 1:13 Expected AUDIT but encountered FOO instead."},
    });
    ExpectSameTrees<TSql100Parser, TSql110Parser>({
        "CREATE SERVER AUDIT a TO FILE (FILEPATH = 'p')",
        "CREATE SERVER AUDIT SPECIFICATION s FOR SERVER AUDIT a",
        "DROP SERVER AUDIT a",
        "DROP SERVER AUDIT SPECIFICATION s",
    });
}

// A Windows login's repeated option: 100 names the option word, 110 the value.
TEST(Version100, RepeatedWindowsLoginOption) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"CREATE LOGIN l FROM WINDOWS WITH DEFAULT_DATABASE = master, DEFAULT_DATABASE = tempdb",
         "SQL46049 1:80 Option tempdb is specified more than once.",
         "SQL46049 1:61 Option DEFAULT_DATABASE is specified more than once."},
    });
}

// Before 110 the one EXECUTE option word must read RECOMPILE, and a CREATE
// DATABASE option followed by ON or OFF must read TRUSTWORTHY.
TEST(Version100, OptionWordsBeforeTheListsOf110) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"EXEC p WITH RECOMPILE2", "SQL46010 1:13 Incorrect syntax near 'RECOMPILE2'.",
         "SQL46005 1:13 Expected RECOMPILE but encountered RECOMPILE2 instead."},
        {"CREATE DATABASE d WITH OTHER ON", "SQL46010 1:24 Incorrect syntax near 'OTHER'.",
         "SQL46005 1:24 Expected TRUSTWORTHY but encountered OTHER instead."},
    });
}

// Where 100 knows a single form, a wrong word is read as that form's misspelt word.
TEST(Version100, SingleFormsCheckTheirWords) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"ALTER TABLE t FOO BAR", "SQL46010 1:15 Incorrect syntax near 'FOO'.",
         "SQL46005 1:19 Expected CHANGE_TRACKING but encountered BAR instead."},
        {"ALTER TABLE t SET (FOO = fg)", "SQL46010 1:20 Incorrect syntax near 'FOO'.",
         "SQL46005 1:20 Expected FILESTREAM_ON but encountered FOO instead."},
        {"ALTER FULLTEXT INDEX ON t SET FOO OFF", "SQL46010 1:31 Incorrect syntax near 'FOO'.",
         "SQL46005 1:31 Expected CHANGE_TRACKING but encountered FOO instead."},
        {"ALTER FULLTEXT INDEX ON t SET CHANGE_TRACKING ON", "SQL46010 1:31",
         "SQL46010 1:47 Incorrect syntax near 'ON'."},
    });
}

// Selective XML paths came with 110.
TEST(Version100, SelectiveXmlPathsOf110) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"CREATE XML INDEX sx ON t (x) USING XML INDEX px FOR (p1)", "CreateSelectiveXmlIndexStatement",
         "SQL46010 1:53 Incorrect syntax near '('."},
        {"ALTER INDEX x ON t FOR (ADD p = '/a')", "UpdateSelectiveXmlPaths",
         "SQL46010 1:20 Incorrect syntax near 'FOR'."},
    });
}

// 100 checks the word between ADD or DROP and a contract's name in ALTER
// SERVICE as CONTRACT, once the name is read; 90 and 110 read any word there.
TEST(Version100, ContractWordOfAlterServiceIsChecked) {
    const char* const sql = "ALTER SERVICE s (ADD CONTRACT c1, DROP TOPIC c2)";
    const char* const error = "SQL46005 1:40 Expected CONTRACT but encountered TOPIC instead.";
    ExpectPairs<TSql90Parser, TSql100Parser>({{sql, "AlterAction=Drop", error}});
    ExpectPairs<TSql110Parser, TSql100Parser>({{sql, "AlterAction=Drop", error}});
    const modules::Case cases[] = {
        {"ALTER SERVICE s (ADD c)", "SQL46010 1:23 Incorrect syntax near ')'."},
    };
    modules::ExpectWith<TSql100Parser>(cases);
}

// ALTER SERVER AUDIT MODIFY NAME and ALTER SERVER CONFIGURATION SET PROCESS
// AFFINITY are the only forms of their kind in 100: any word goes to them and
// is tested once read; 110 chooses its forms by the word.
TEST(Version100, ServerFormsReadTheirWordsFirst) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"ALTER SERVER AUDIT a FOO NAME = b", "SQL46010 1:20 Incorrect syntax near 'a'.",
         "SQL46005 1:22 Expected MODIFY but encountered FOO instead."},
        {"ALTER SERVER FOO SET PROCESS AFFINITY CPU = AUTO", "SQL46010 1:14 Incorrect syntax near 'FOO'.",
         "SQL46005 1:14 Expected CONFIGURATION but encountered FOO instead."},
        {"ALTER SERVER CONFIGURATION SET FOO AFFINITY CPU = AUTO", "SQL46010 1:32 Incorrect syntax near 'FOO'.",
         "SQL46005 1:32 Expected PROCESS but encountered FOO instead."},
    });
}

// A partition range of DATA_COMPRESSION is read as expressions, not only as
// numbers, as TRUNCATE TABLE reads its ranges.
TEST(Version100, CompressionPartitionsTakeExpressions) {
    const modules::Case cases[] = {
        {"CREATE TABLE t (a INT) WITH (DATA_COMPRESSION = PAGE ON PARTITIONS (@p TO @q + 1, 3))",
         "BinaryExpression"},
        {"DROP INDEX i ON t WITH (DATA_COMPRESSION = ROW ON PARTITIONS (@p))", "VariableReference"},
        {"CREATE TABLE t (a INT) WITH (DATA_COMPRESSION = ROW ON PARTITIONS (1 TO 2 x))",
         "SQL46010 1:75 Incorrect syntax near 'x'."},
    };
    modules::ExpectWith<TSql100Parser>(cases);
}

// A collation after a member of a CLR value: 100 reads it after a property
// only, 110 after a method call too.
TEST(Version100, CollationAfterAMethodCallCameWith110) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"SELECT @g.M() COLLATE x", "Collation: Identifier", "SQL46010 1:15 Incorrect syntax near 'COLLATE'."},
    });
    ExpectSameTrees<TSql100Parser, TSql110Parser>({"SELECT @g.P COLLATE x", "SELECT t::P COLLATE x"});
}

// The WHERE of a server audit came with 110, as the event-session predicate.
TEST(Version100, ServerAuditFilterOf110) {
    ExpectPairs<TSql110Parser, TSql100Parser>({
        {"ALTER SERVER AUDIT a WHERE p.f(q, 1)", "EventDeclarationCompareFunctionParameter", "SQL46010"},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
