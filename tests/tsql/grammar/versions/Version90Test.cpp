// Grammar 90: the old forms it still reads, each against the nearest later
// grammar that refuses it, and the forms of 100 and later that it refuses.
#include "VersionPairs.h"
#include "VersionPairsAcross.h"

namespace kelvra::tsql::test::versions {
namespace {

using V = TSqlGrammarVersion;

TEST(Version90, OldFormsAgainstTheFirstGrammarWithout) {
    const CrossPair pairs[] = {
        // COMPUTE: after FROM, WHERE, ORDER BY or the select list, repeatable.
        {"SELECT a FROM t COMPUTE SUM(a), AVG(b) BY c, d COMPUTE COUNT(a)", V::Sql90,
         "ComputeClauses[2]\n    ComputeClause\n      ComputeFunctions[2]\n        ComputeFunction "
         "ComputeFunctionType=Sum",
         V::Sql110, "SQL46010 1:15 Incorrect syntax near 't'."},
        {"SELECT a FROM t WHERE a = 1 ORDER BY a COMPUTE MAX(a) BY a", V::Sql100, "ByExpressions[1]", V::Sql110,
         "SQL46010"},
        {"SELECT a COMPUTE CHECKSUM_AGG(a)", V::Sql90, "ComputeFunctionType=ChecksumAgg", V::Sql110, "SQL46010"},
        {"SELECT a FROM t COMPUTE FOO(a)", V::Sql90, "SQL46024 1:25 FOO is not a recognized COMPUTE function.",
         V::Sql110, "SQL46010"},
        // The old outer joins.
        {"SELECT a FROM t, u WHERE t.a *= u.a AND t.b =* u.b", V::Sql90,
         "BooleanComparisonExpression BooleanComparisonType=LeftOuterJoin", V::Sql110,
         "SQL46010 1:30 Incorrect syntax near '*='."},
        {"SELECT a FROM t, u WHERE a =* b", V::Sql100, "BooleanComparisonType=RightOuterJoin", V::Sql110,
         "SQL46010"},
        // RAISERROR without parentheses.
        {"RAISERROR 50001 'text'", V::Sql90, "RaiseErrorLegacyStatement\n  FirstParameter: IntegerLiteral",
         V::Sql110, "SQL46010 1:11 Incorrect syntax near '50001'."},
        {"RAISERROR @n @text", V::Sql90, "SecondParameter: VariableReference", V::Sql110, "SQL46010"},
        {"RAISERROR -5 N'text'", V::Sql90, "FirstParameter: UnaryExpression", V::Sql110, "SQL46010"},
        // DUMP and LOAD read as BACKUP and RESTORE, TRAN for LOG.
        {"DUMP DATABASE d TO DISK = 'x'", V::Sql90, "BackupDatabaseStatement", V::Sql100,
         "SQL46010 1:1 Incorrect syntax near 'DUMP'."},
        {"DUMP TRANSACTION d WITH NO_LOG", V::Sql90, "BackupTransactionLogStatement", V::Sql100, "SQL46010"},
        {"LOAD DATABASE d FROM DISK = 'x'", V::Sql90, "RestoreStatement RestoreStatementKind=Database", V::Sql100,
         "SQL46010"},
        {"BACKUP TRAN d TO t", V::Sql90, "BackupTransactionLogStatement", V::Sql100,
         "SQL46010 1:8 Incorrect syntax near 'TRAN'."},
        {"RESTORE TRANSACTION d FROM t", V::Sql90, "RestoreStatementKind=TransactionLog", V::Sql100,
         "SQL46010 1:9 Incorrect syntax near 'TRANSACTION'."},
        // The DBCC commands only the old grammars run.
        {"DBCC MEMORYMAP", V::Sql90, "DbccStatement DbccCommand=MemoryMap", V::Sql100,
         "SQL46010 1:6 Incorrect syntax near 'MEMORYMAP'."},
        {"DBCC CONCURRENCYVIOLATION", V::Sql90, "DbccCommand=ConcurrencyViolation", V::Sql100, "SQL46010"},
        {"DBCC MEMOBJLIST", V::Sql80, "DbccCommand=MemObjList", V::Sql100, "SQL46010"},
        // Option words whose table rows end with grammar 100.
        {"SELECT * FROM t WITH (FASTFIRSTROW)", V::Sql90, "TableHintKind=FastFirstRow", V::Sql110,
         "SQL46022 1:23 FASTFIRSTROW is not a recognized table or a view hint."},
        {"BACKUP DATABASE d TO DISK = 'a' WITH PASSWORD = 'x', MEDIAPASSWORD = 'y'", V::Sql90,
         "BackupOptionKind=Password", V::Sql110, "SQL46010 1:38 Incorrect syntax near 'PASSWORD'."},
        {"RESTORE DATABASE d FROM t WITH DBO_ONLY", V::Sql90, "RestoreOptionKind=DboOnly", V::Sql110,
         "SQL46010 1:32 Incorrect syntax near 'DBO_ONLY'."},
        {"SET DISABLE_DEF_CNST_CHK ON", V::Sql90, "SetOptions=DisableDefCnstChk", V::Sql110,
         "SQL46010 1:5 Incorrect syntax near 'DISABLE_DEF_CNST_CHK'."},
    };
    ExpectCrossPairs(pairs);
}

TEST(Version90, LaterFormsAgainstGrammar90) {
    const CrossPair pairs[] = {
        {"DECLARE @a int = 1", V::Sql100, "Value: IntegerLiteral", V::Sql90,
         "SQL46010 1:16 Incorrect syntax near '='."},
        {"INSERT t VALUES (1), (2)", V::Sql100, "RowValues[2]", V::Sql90, "SQL46010 1:20 Incorrect syntax near ','."},
        {"MERGE t USING s ON t.a = s.a WHEN MATCHED THEN DELETE;", V::Sql100, "MergeStatement", V::Sql90,
         "SQL46010"},
        {"DROP TABLE IF EXISTS t", V::Sql130, "DropTableStatement IsIfExists=true", V::Sql120,
         "SQL46010 1:12 Incorrect syntax near 'IF'."},
        {"DROP INDEX IF EXISTS i ON t", V::Sql130, "IsIfExists=true", V::Sql120, "SQL46010"},
        {"ALTER ROLE r ADD MEMBER u", V::Sql110, "AddMemberAlterRoleAction", V::Sql100,
         "SQL46010 1:14 Incorrect syntax near 'ADD'."},
        {"CREATE SERVER ROLE r", V::Sql110, "CreateServerRoleStatement", V::Sql100,
         "SQL46005 1:15 Expected AUDIT but encountered ROLE instead."},
        {"ALTER SERVER ROLE r ADD MEMBER u", V::Sql110, "AlterServerRoleStatement", V::Sql100, "SQL46010"},
        {"DROP SERVER ROLE r", V::Sql110, "DropServerRoleStatement", V::Sql100,
         "SQL46005 1:13 Expected AUDIT but encountered ROLE instead."},
        {"THROW 50001, 'x', 1", V::Sql110, "ThrowStatement", V::Sql100, "ProcedureReference: ProcedureReferenceName"},
        {"CREATE RESOURCE POOL p", V::Sql100, "CreateResourcePoolStatement", V::Sql90, "SQL46010"},
        {"CREATE SEARCH PROPERTY LIST l;", V::Sql110, "CreateSearchPropertyListStatement", V::Sql100, "SQL46010"},
        {"CREATE CRYPTOGRAPHIC PROVIDER p FROM FILE = 'x'", V::Sql100, "CreateCryptographicProviderStatement",
         V::Sql90, "SQL46010"},
        // Words whose option-table rows begin with 100.
        {"SELECT a FROM t WITH (FORCESEEK)", V::Sql100, "ForceSeekTableHint", V::Sql90,
         "SQL46022 1:23 FORCESEEK is not a recognized table or a view hint."},
        {"SELECT $ACTION FROM t", V::Sql100, "ColumnType=PseudoColumnAction", V::Sql90,
         "SQL46010 1:8 Incorrect syntax near '$ACTION'."},
        // Grouping sets: before them CUBE ( a ) is a call like any other.
        {"SELECT a FROM t GROUP BY CUBE (a, b)", V::Sql100, "CubeGroupingSpecification", V::Sql90,
         "ExpressionGroupingSpecification\n          Expression: FunctionCall"},
        {"SELECT a FROM t GROUP BY GROUPING SETS ((a), ())", V::Sql100, "GroupingSetsGroupingSpecification",
         V::Sql90, "SQL46010"},
        {"SELECT COUNT(*) FROM t GROUP BY ()", V::Sql100, "GrandTotalGroupingSpecification", V::Sql90, "SQL46010"},
        {"CREATE PROCEDURE p @t dbo.tt READONLY AS SELECT 1", V::Sql100, "ProcedureParameterModifier=ReadOnly",
         V::Sql90, "SQL46010 1:30 Incorrect syntax near 'READONLY'."},
        // Full-text stoplists and the option list of a full-text index.
        {"CREATE FULLTEXT STOPLIST s;", V::Sql100, "CreateFullTextStopListStatement", V::Sql90,
         "SQL46005 1:17 Expected CATALOG but encountered STOPLIST instead."},
        {"ALTER FULLTEXT INDEX ON t SET STOPLIST s", V::Sql100, "SetStopListAlterFullTextIndexAction", V::Sql90,
         "SQL46005 1:31 Expected CHANGE_TRACKING but encountered STOPLIST instead."},
        {"CREATE FULLTEXT INDEX ON t (c) KEY INDEX pk WITH (CHANGE_TRACKING = AUTO)", V::Sql100,
         "ChangeTrackingOption=Auto", V::Sql90, "SQL46010"},
        {"CREATE FULLTEXT INDEX ON t (c) KEY INDEX pk ON (cat, FILEGROUP fg)", V::Sql100, "FileGroupName", V::Sql90,
         "SQL46010"},
        // Audits, ALTER SERVER CONFIGURATION, change tracking, named database options.
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG", V::Sql100, "CreateServerAuditStatement", V::Sql90, "SQL46010"},
        {"ALTER SERVER AUDIT a WITH (STATE = ON)", V::Sql100, "AlterServerAuditStatement", V::Sql90, "SQL46010"},
        {"DROP SERVER AUDIT a", V::Sql100, "DropServerAuditStatement", V::Sql90, "SQL46010"},
        {"CREATE DATABASE AUDIT SPECIFICATION s FOR SERVER AUDIT a", V::Sql100,
         "CreateDatabaseAuditSpecificationStatement", V::Sql90, "SQL46010"},
        {"ALTER SERVER CONFIGURATION SET PROCESS AFFINITY CPU = AUTO", V::Sql100,
         "AlterServerConfigurationStatement", V::Sql90, "SQL46010"},
        {"SELECT * FROM CHANGETABLE (CHANGES t, 0) AS c", V::Sql100, "ChangeTableChangesTableReference", V::Sql90,
         "SQL46010"},
        {"WITH CHANGE_TRACKING_CONTEXT (0x01) INSERT t VALUES (1)", V::Sql100, "ChangeTrackingContext", V::Sql90,
         "SQL46010"},
        {"ALTER TABLE t ENABLE CHANGE_TRACKING", V::Sql100, "AlterTableChangeTrackingModificationStatement", V::Sql90,
         "SQL46005 1:15 Expected SWITCH but encountered ENABLE instead."},
        {"ALTER DATABASE d SET CHANGE_TRACKING = ON", V::Sql100, "ChangeTrackingDatabaseOption", V::Sql90,
         "SQL46010"},
        {"ALTER DATABASE d SET COMPATIBILITY_LEVEL = 100", V::Sql100, "DatabaseOptionKind=CompatibilityLevel", V::Sql90,
         "SQL46010"},
        // Statements of 100 that begin with a word 90 has.
        {"DROP RESOURCE POOL p", V::Sql100, "DropResourcePoolStatement", V::Sql90,
         "SQL46010 1:6 Incorrect syntax near 'RESOURCE'."},
        {"CREATE BROKER PRIORITY p FOR CONVERSATION", V::Sql100, "CreateBrokerPriorityStatement", V::Sql90,
         "SQL46010"},
        {"DROP BROKER PRIORITY p", V::Sql100, "DropBrokerPriorityStatement", V::Sql90, "SQL46010"},
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT sqlserver.x", V::Sql100, "CreateEventSessionStatement",
         V::Sql90, "SQL46005 1:14 Expected NOTIFICATION but encountered SESSION instead."},
        {"DROP EVENT SESSION s ON SERVER", V::Sql100, "DropEventSessionStatement", V::Sql90, "SQL46005"},
        {"DROP SEQUENCE s", V::Sql110, "DropSequenceStatement", V::Sql100, "SQL46005"},
        {"CREATE TYPE t AS TABLE (a int)", V::Sql100, "CreateTypeTableStatement", V::Sql90, "SQL46010"},
        {"CREATE INDEX i ON t (a) WHERE a > 1", V::Sql100, "FilterPredicate", V::Sql90,
         "SQL46010 1:25 Incorrect syntax near 'WHERE'."},
        {"CREATE TABLE t (a int SPARSE NULL)", V::Sql100, "ColumnStorageOptions", V::Sql90, "SQL46010"},
        {"CREATE TABLE t (a int) FILESTREAM_ON fs", V::Sql100, "FileStreamOn", V::Sql90,
         "SQL46005 1:24 Expected TEXTIMAGE_ON but encountered FILESTREAM_ON instead."},
        // Table and query hints, pseudo columns.
        {"SELECT * FROM t WITH (FORCESEEK)", V::Sql100, "ForceSeekTableHint", V::Sql90,
         "SQL46022 1:23 FORCESEEK is not a recognized table or a view hint."},
        {"SELECT $ACTION, $CUID FROM t", V::Sql100, "ColumnType=PseudoColumnAction", V::Sql90,
         "SQL46010 1:8 Incorrect syntax near '$ACTION'."},
        {"SELECT a FROM t OPTION (OPTIMIZE FOR UNKNOWN)", V::Sql100, "IsForUnknown=true", V::Sql90,
         "SQL46010 1:38 Incorrect syntax near 'UNKNOWN'."},
        {"SELECT a FROM t OPTION (OPTIMIZE FOR (@a UNKNOWN, @b = 1))", V::Sql100, "IsForUnknown=true", V::Sql90,
         "SQL46010 1:42 Incorrect syntax near 'UNKNOWN'."},
        {"SELECT a FROM t OPTION (TABLE HINT (t, NOLOCK))", V::Sql100, "TableHintsOptimizerHint", V::Sql90,
         "SQL46010 1:25 Incorrect syntax near 'TABLE'."},
        // A pivot of several value columns.
        {"SELECT * FROM t PIVOT (SUM(v, w) FOR k IN ([a])) AS p", V::Sql100, "ValueColumns[2]", V::Sql90,
         "SQL46010 1:29 Incorrect syntax near ','."},
        // Statistics, indexes and tables.
        {"CREATE STATISTICS s ON t (a) WHERE a > 1", V::Sql100, "FilterPredicate", V::Sql90,
         "SQL46010 1:30 Incorrect syntax near 'WHERE'."},
        {"ALTER INDEX i ON t REBUILD PARTITION = ALL WITH (ONLINE = ON)", V::Sql100, "IsAll=true", V::Sql90,
         "SQL46010 1:40 Incorrect syntax near 'ALL'."},
        {"DROP INDEX i ON t WITH (DATA_COMPRESSION = PAGE)", V::Sql100, "DataCompressionOption", V::Sql90,
         "SQL46010 1:25 Incorrect syntax near 'DATA_COMPRESSION'."},
        {"DROP INDEX i ON t WITH (MAXDOP = 1, FILESTREAM_ON fs)", V::Sql100, "FileStreamOn", V::Sql90,
         "SQL46010 1:37 Incorrect syntax near 'FILESTREAM_ON'."},
        {"ALTER TABLE t SET (LOCK_ESCALATION = AUTO)", V::Sql100, "AlterTableSetStatement", V::Sql90,
         "SQL46010 1:15 Incorrect syntax near 'SET'."},
        {"ALTER TABLE t REBUILD", V::Sql100, "AlterTableRebuildStatement", V::Sql90,
         "SQL46010 1:15 Incorrect syntax near 'REBUILD'."},
        {"ALTER TABLE t ALTER COLUMN c ADD SPARSE", V::Sql100, "AlterTableAlterColumnOption=AddSparse", V::Sql90,
         "SQL46005 1:34 Expected PERSISTED but encountered SPARSE instead."},
        {"ALTER TABLE t ALTER COLUMN c int SPARSE NULL", V::Sql100, "ColumnStorageOptions", V::Sql90,
         "SQL46010 1:34 Incorrect syntax near 'SPARSE'."},
        // Queues and logins.
        {"CREATE QUEUE q WITH POISON_MESSAGE_HANDLING (STATUS = ON)", V::Sql100, "PoisonMessageHandling",
         V::Sql90, "SQL46005 1:21 Expected ACTIVATION but encountered POISON_MESSAGE_HANDLING instead."},
        {"ALTER LOGIN l DROP CREDENTIAL c", V::Sql100, "AlterLoginAddDropCredentialStatement", V::Sql90,
         "SQL46010 1:15 Incorrect syntax near 'DROP'."},
    };
    ExpectCrossPairs(pairs);
    // The shapes 90 already had stay as they were.
    for (std::string_view sql : {"DECLARE @a int, @b varchar(10)", "INSERT t VALUES (1, 2)",
                                 "ALTER ROLE r WITH NAME = s", "DROP TABLE t", "BACKUP LOG d TO t",
                                 "SELECT a FROM t GROUP BY a, b WITH ROLLUP",
                                 "CREATE FULLTEXT INDEX ON t (c) KEY INDEX pk ON cat WITH CHANGE_TRACKING OFF, NO POPULATION",
                                 "ALTER DATABASE d SET RECOVERY SIMPLE, ANSI_NULLS ON, SINGLE_USER",
                                 "CREATE PROCEDURE p @a int = 1 OUTPUT AS SELECT 1",
                                 "DROP EVENT NOTIFICATION n ON DATABASE", "DROP SYNONYM s",
                                 "CREATE INDEX i ON t (a) INCLUDE (b) WITH (SORT_IN_TEMPDB = ON)",
                                 "CREATE TABLE t (a int) TEXTIMAGE_ON tx",
                                 "SELECT * FROM t WITH (NOLOCK, INDEX (ix1, 2))",
                                 "DROP INDEX i ON t WITH (MAXDOP = 4, MOVE TO fg)",
                                 "CREATE STATISTICS s ON t (a) WITH SAMPLE 50 PERCENT, NORECOMPUTE",
                                 "ALTER QUEUE q WITH STATUS = OFF, ACTIVATION (MAX_QUEUE_READERS = 5, DROP)"}) {
        const std::string dump = ParseUnder(V::Sql90, sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseUnder(V::Sql180, sql)) << sql;
    }
}

// $ACTION and $CUID came with MERGE: grammar 90 refuses them at the word.
TEST(Version90, PseudoColumnsOf100) {
    const CrossPair pairs[] = {
        {"SELECT $ACTION FROM t", V::Sql100, "ColumnType=PseudoColumnAction", V::Sql90,
         "SQL46010 1:8 Incorrect syntax near '$ACTION'."},
        {"SELECT t.$CUID FROM t", V::Sql100, "ColumnType=PseudoColumnCuid", V::Sql90, "SQL46010 1:10"},
        {"SELECT $CUID FROM t", V::Sql100, "ColumnType=PseudoColumnCuid", V::Sql80, "SQL46010 1:8"},
    };
    ExpectCrossPairs(pairs);
}

// Tables, indexes, statistics, keys and files: what 100 added to statements
// that 90 already has.
TEST(Version90, WhatGrammar100AddedToStatementsOf90) {
    ExpectPairs<TSql100Parser, TSql90Parser>({
        // Data compression of a table and of a dropped clustered index.
        {"CREATE TABLE t (a int) WITH (DATA_COMPRESSION = PAGE)",
         "TableDataCompressionOption TableOptionKind=DataCompression", "SQL46010 1:29 Incorrect syntax near '('."},
        {"DROP INDEX i ON t WITH (DATA_COMPRESSION = PAGE)", "DataCompressionLevel=Page",
         "SQL46010 1:25 Incorrect syntax near 'DATA_COMPRESSION'."},
        {"DROP INDEX i ON t WITH (FILESTREAM_ON fg)", "FileStreamOnDropIndexOption",
         "SQL46010 1:25 Incorrect syntax near 'FILESTREAM_ON'."},
        // ALTER TABLE ... REBUILD and ALTER TABLE ... SET ( ... ).
        {"ALTER TABLE t REBUILD", "AlterTableRebuildStatement", "SQL46010 1:15 Incorrect syntax near 'REBUILD'."},
        {"ALTER TABLE t REBUILD PARTITION = 2", "Partition: PartitionSpecifier", "SQL46005 1:15 Expected SWITCH"},
        {"ALTER TABLE t SET (LOCK_ESCALATION = AUTO)", "LockEscalationTableOption LockEscalationMethod=Auto",
         "SQL46010 1:15 Incorrect syntax near 'SET'."},
        // Filtered statistics.
        {"CREATE STATISTICS s ON t (a) WHERE a > 1", "FilterPredicate: BooleanComparisonExpression",
         "SQL46010 1:30 Incorrect syntax near 'WHERE'."},
        // An aggregate of several parameters: 90 takes exactly one.
        {"CREATE AGGREGATE a (@v int, @w int) RETURNS int EXTERNAL NAME asm.cls", "Parameters[2]",
         "SQL46010 1:27 Incorrect syntax near ','."},
        // Keys and credentials of a cryptographic provider.
        {"CREATE ASYMMETRIC KEY k FROM PROVIDER p WITH PROVIDER_KEY_NAME = 'x'", "KeySource: ProviderEncryptionSource",
         "SQL46005 1:30 Expected ASSEMBLY but encountered PROVIDER instead."},
        {"CREATE SYMMETRIC KEY k FROM PROVIDER p WITH PROVIDER_KEY_NAME = 'x', CREATION_DISPOSITION = OPEN_EXISTING",
         "Provider: Identifier", "SQL46010 1:24 Incorrect syntax near 'FROM'."},
        {"CREATE CREDENTIAL c WITH IDENTITY = 'i' FOR CRYPTOGRAPHIC PROVIDER p", "CryptographicProviderName: Identifier",
         "SQL46010 1:41 Incorrect syntax near 'FOR'."},
        // FILESTREAM file groups.
        {"CREATE DATABASE d ON PRIMARY (NAME = a, FILENAME = 'a'), FILEGROUP g CONTAINS FILESTREAM "
         "(NAME = b, FILENAME = 'b')",
         "ContainsFileStream=true", "SQL46010 1:70 Incorrect syntax near 'CONTAINS'."},
        {"ALTER DATABASE d ADD FILEGROUP g CONTAINS FILESTREAM", "ContainsFileStream=true",
         "SQL46010 1:34 Incorrect syntax near 'CONTAINS'."},
        // The $ACTION pseudo column came with MERGE.
        {"SELECT $action FROM t", "ColumnType=PseudoColumnAction", "SQL46010 1:8 Incorrect syntax near '$action'."},
    });
    // What 90 already had reads the same.
    ExpectSameTrees<TSql90Parser, TSql100Parser>({
        "CREATE TABLE t (a int) ON ps (a) TEXTIMAGE_ON tx",
        "DROP INDEX i ON t WITH (ONLINE = ON, MAXDOP = 2, MOVE TO fg)",
        "ALTER TABLE t SWITCH PARTITION 1 TO t2 PARTITION 3",
        "CREATE STATISTICS s ON t (a) WITH FULLSCAN",
        "CREATE AGGREGATE a (@v int) RETURNS int EXTERNAL NAME asm.cls",
        "CREATE ASYMMETRIC KEY k FROM ASSEMBLY a",
        "CREATE DATABASE d ON PRIMARY (NAME = a, FILENAME = 'a'), FILEGROUP g DEFAULT (NAME = b, FILENAME = 'b')",
        "SELECT $IDENTITY FROM t",
    });
}

// Forms that came with 100 in the expressions, table sources and options of 90.
TEST(Version90, ExpressionsAndSourcesThat100Changed) {
    ExpectPairs<TSql100Parser, TSql90Parser>({
        // Row constructors came with 100: a derived table of 90 holds a query.
        {"SELECT * FROM (VALUES (1), (2)) v (a)", "InlineDerivedTable",
         "SQL46010 1:16 Incorrect syntax near 'VALUES'."},
        // A member of a CLR value takes no COLLATE under 90; a parenthesis around it does.
        {"SELECT @p.X COLLATE y", "UserDefinedTypePropertyAccess", "SQL46010 1:13 Incorrect syntax near 'COLLATE'."},
        {"SELECT Point::X COLLATE y", "UserDefinedTypePropertyAccess", "SQL46010 1:15 Incorrect syntax near 'X'."},
        // ALL or DISTINCT before the arguments of a user function: one argument,
        // and no windowed check, under 90.
        {"SELECT dbo.f(DISTINCT a, b)", "UniqueRowFilter=Distinct", "SQL46010 1:24 Incorrect syntax near ','."},
        {"SELECT dbo.f(DISTINCT a) OVER (PARTITION BY b)",
         "SQL46086 1:14 DISTINCT is not allowed for windowed aggregate functions.", "OverClause"},
        // Composable DML came with 100: a parenthesis of 90 holds a query.
        {"INSERT INTO t SELECT * FROM (DELETE u OUTPUT deleted.a) d", "DataModificationTableReference",
         "SQL46010 1:30 Incorrect syntax near 'DELETE'."},
    });
    ExpectSameTrees<TSql90Parser, TSql100Parser>({
        "SELECT (@p.X) COLLATE y",
        "SELECT @p.X, Point::X, @p.F(1) FROM t",
        "SELECT dbo.f(ALL a) OVER (PARTITION BY b)",
        "SELECT * FROM (SELECT 1 AS a) v (a)",
        // Where MERGE is no keyword a partition function's other action word must read MERGE.
        "ALTER PARTITION FUNCTION f() MERGE RANGE (1)",
    });
    EXPECT_EQ(ParseUnder(V::Sql90, "ALTER PARTITION FUNCTION f() COMBINE RANGE (1)"),
              "SQL46005 1:30 Expected MERGE but encountered COMBINE instead.");
    EXPECT_EQ(ParseUnder(V::Sql100, "ALTER PARTITION FUNCTION f() COMBINE RANGE (1)"),
              "SQL46005 1:30 Expected SPLIT but encountered COMBINE instead.");
    // Before 110 any word followed by ON or OFF after CREATE DATABASE ... WITH
    // must read TRUSTWORTHY.
    for (V v : {V::Sql90, V::Sql100})
        EXPECT_EQ(ParseUnder(v, "CREATE DATABASE d WITH OTHER ON"),
                  "SQL46005 1:24 Expected TRUSTWORTHY but encountered OTHER instead.");
}

// A nested INSERT, UPDATE, DELETE or MERGE as a table source came with 100.
TEST(Version90, NestedDmlSourcesOf100) {
    ExpectPairs<TSql100Parser, TSql90Parser>({
        {"INSERT INTO t SELECT * FROM (DELETE FROM u OUTPUT deleted.*) AS d", "DataModificationTableReference",
         "SQL46010 1:30 Incorrect syntax near 'DELETE'."},
        {"INSERT INTO t SELECT * FROM (UPDATE u SET a = 1 OUTPUT inserted.*) AS d", "DataModificationTableReference",
         "SQL46010 1:30 Incorrect syntax near 'UPDATE'."},
    });
}

// The database encryption key came with 100. Before it ALTER DATABASE had
// only the named form, whose name is read before its action is chosen.
TEST(Version90, DatabaseEncryptionKeysOf100) {
    ExpectPairs<TSql100Parser, TSql90Parser>({
        {"CREATE DATABASE ENCRYPTION KEY WITH ALGORITHM = AES_256 ENCRYPTION BY SERVER CERTIFICATE c",
         "CreateDatabaseEncryptionKeyStatement", "SQL46010 1:28 Incorrect syntax near 'KEY'."},
        {"ALTER DATABASE ENCRYPTION KEY ENCRYPTION BY SERVER CERTIFICATE c", "AlterDatabaseEncryptionKeyStatement",
         "SQL46010 1:27 Incorrect syntax near 'KEY'."},
        {"DROP DATABASE ENCRYPTION KEY", "DropDatabaseEncryptionKeyStatement",
         "SQL46010 1:26 Incorrect syntax near 'KEY'."},
        {"DROP DATABASE x KEY", "SQL46005 1:15 Expected ENCRYPTION but encountered x instead.",
         "SQL46010 1:17 Incorrect syntax near 'KEY'."},
        {"ALTER DATABASE d (", "SQL46010 1:16 Incorrect syntax near 'd'.", "SQL46010 1:18 Incorrect syntax near '('."},
    });
}

// Optional pieces whose reading changes next to 90: the keys, file group and
// KILL forms that 80 lacks, the schema collection that 100 requires after
// VALID_XML, and the word values of bulk options that came with 150.
TEST(Version90, OptionalPiecesAgainstNeighbours) {
    const CrossPair pairs[] = {
        {"BACKUP CERTIFICATE c TO FILE = 'f'", V::Sql90, "BackupCertificateStatement", V::Sql80,
         "SQL46005 1:8 Expected LOG but encountered CERTIFICATE instead."},
        {"BACKUP SERVICE MASTER KEY TO FILE = 'f' ENCRYPTION BY PASSWORD = 'p'", V::Sql90,
         "BackupServiceMasterKeyStatement", V::Sql80, "SQL46005 1:8 Expected LOG but encountered SERVICE instead."},
        {"RESTORE MASTER KEY FROM FILE = 'f' DECRYPTION BY PASSWORD = 'p' ENCRYPTION BY PASSWORD = 'q'", V::Sql90,
         "RestoreMasterKeyStatement", V::Sql80, "SQL46010 1:9 Incorrect syntax near 'MASTER'."},
        {"BACKUP DATABASE d READ_WRITE_FILEGROUPS TO t", V::Sql90, "BackupRestoreItemKind=ReadWriteFileGroups",
         V::Sql80, "SQL46010 1:41 Incorrect syntax near 'TO'."},
        {"KILL STATS JOB 7", V::Sql90, "KillStatsJobStatement", V::Sql80, "SQL46010 1:6 Incorrect syntax near 'STATS'."},
        {"KILL QUERY NOTIFICATION SUBSCRIPTION ALL", V::Sql90, "KillQueryNotificationSubscriptionStatement",
         V::Sql80, "SQL46010 1:6 Incorrect syntax near 'QUERY'."},
        {"CREATE MESSAGE TYPE m VALIDATION = VALID_XML", V::Sql90, "MessageValidationMethod=ValidXml", V::Sql100,
         "SQL46010 1:36 Incorrect syntax near 'VALID_XML'."},
        {"ALTER MESSAGE TYPE m VALIDATION = VALID_XML", V::Sql90, "MessageValidationMethod=ValidXml", V::Sql100,
         "SQL46010 1:35 Incorrect syntax near 'VALID_XML'."},
        {"BULK INSERT t FROM 'f' WITH (HEADER_ROW = TRUE)", V::Sql150, "BulkInsertOptionKind=HeaderRow", V::Sql140,
         "SQL46010 1:43 Incorrect syntax near 'TRUE'."},
    };
    ExpectCrossPairs(pairs);
    // A word value is refused at the value before 150, at the option word from 150 on.
    for (V v : {V::Sql90, V::Sql140})
        EXPECT_EQ(ParseUnder(v, "BULK INSERT t FROM 'f' WITH (BATCHSIZE = x)"),
                  "SQL46010 1:42 Incorrect syntax near 'x'.");
    EXPECT_EQ(ParseUnder(V::Sql150, "BULK INSERT t FROM 'f' WITH (BATCHSIZE = x)"),
              "SQL46010 1:30 Incorrect syntax near 'BATCHSIZE'.");
    // A full-text index of 90 takes one option: a comma after CHANGE_TRACKING OFF
    // brings NO POPULATION, whatever token follows it.
    EXPECT_EQ(ParseUnder(V::Sql90,
                         "CREATE FULLTEXT INDEX ON t (a) KEY INDEX pk WITH CHANGE_TRACKING OFF, NOT POPULATION"),
              "SQL46010 1:71 Incorrect syntax near 'NOT'.");
}

// Forms of 90 that 80 reads another way: keys are opened and closed only where
// they exist, and method calls need the xml type and the mutators of 90.
TEST(Version90, KeysMethodCallsAndEventWordsAgainstNeighbours) {
    const CrossPair pairs[] = {
        {"OPEN MASTER KEY DECRYPTION BY PASSWORD = 'p'", V::Sql90, "OpenMasterKeyStatement", V::Sql80,
         "SQL46010 1:6 Incorrect syntax near 'MASTER'."},
        {"CLOSE ALL SYMMETRIC KEYS", V::Sql90, "CloseSymmetricKeyStatement", V::Sql80,
         "SQL46010 1:7 Incorrect syntax near 'ALL'."},
        {"SELECT * FROM @x.nodes('/r') n(c)", V::Sql90, "VariableMethodCallTableReference", V::Sql80,
         "SQL46010 1:17 Incorrect syntax near '.'."},
        {"UPDATE t SET c.WRITE(N'x', 0, NULL)", V::Sql90, "FunctionCallSetClause", V::Sql80,
         "SQL46010 1:21 Incorrect syntax near '('."},
    };
    ExpectCrossPairs(pairs);
    // Before event sessions the notification word is checked like any other word.
    EXPECT_EQ(ParseUnder(V::Sql90, "DROP EVENT NOTIFICATIONS e ON SERVER"),
              "SQL46005 1:12 Expected NOTIFICATION but encountered NOTIFICATIONS instead.");
    EXPECT_EQ(ParseUnder(V::Sql100, "DROP EVENT NOTIFICATIONS e ON SERVER"),
              "SQL46010 1:12 Incorrect syntax near 'NOTIFICATIONS'.");
}

// Where grammar 90 chooses by one token, the error falls where that choice
// leads: TRUNCATE, IS, OVER and a RECEIVE column are read on without a look
// at the token after, and a lone word in place of SWITCH, PERSISTED or the
// notification word is read as that word misspelt.
TEST(Version90, ChoicesByOneTokenAgainstNeighbours) {
    const CrossPair pairs[] = {
        {"SELECT a FROM t OPTION (OPTIMIZE FOR (@a = -1))", V::Sql100, "UnaryExpression", V::Sql90,
         "SQL46010 1:44 Incorrect syntax near '-'."},
        {"CREATE EVENT NOTIFICATIONS n ON SERVER FOR CREATE_LOGIN TO SERVICE 's', 'b'", V::Sql90,
         "SQL46005 1:14 Expected NOTIFICATION but encountered NOTIFICATIONS instead.", V::Sql100,
         "SQL46010 1:14 Incorrect syntax near 'NOTIFICATIONS'."},
        {"ALTER TABLE t SWITCHES TO t2", V::Sql90, "SQL46005 1:15 Expected SWITCH but encountered SWITCHES instead.",
         V::Sql100, "SQL46010 1:15 Incorrect syntax near 'SWITCHES'."},
        {"SELECT 1 WHERE a IS NOT 1", V::Sql150, "SQL46010 1:25 Incorrect syntax near '1'.", V::Sql160,
         "SQL46010 1:21 Incorrect syntax near 'NOT'."},
        {"RECEIVE a = b FROM q", V::Sql90, "SQL46010 1:11 Incorrect syntax near '='.", V::Sql100,
         "SQL46010 1:9 Incorrect syntax near 'a'."},
        // SERVER names no object kind of 90: the kind word itself is refused.
        {"ALTER SERVER AUDIT a WITH (STATE = ON)", V::Sql100, "AlterServerAuditStatement", V::Sql90,
         "SQL46010 1:7 Incorrect syntax near 'SERVER'."},
        {"CREATE SERVER AUDIT a TO FILE (FILEPATH = 'x')", V::Sql100, "CreateServerAuditStatement", V::Sql90,
         "SQL46010 1:8 Incorrect syntax near 'SERVER'."},
        // Until USE HINT, USE alone means USE PLAN; until word = value hints, '=' after the word is no hint.
        {"SELECT 1 OPTION (USE x)", V::Sql120, "SQL46010 1:22 Incorrect syntax near 'x'.", V::Sql130,
         "SQL46005 1:22 Expected HINT but encountered x instead."},
        {"SELECT 1 OPTION (FAST = x)", V::Sql120, "SQL46010 1:18 Incorrect syntax near 'FAST'.", V::Sql130,
         "SQL46010 1:25 Incorrect syntax near 'x'."},
    };
    ExpectCrossPairs(pairs);
    const struct {
        V version;
        std::string_view sql;
        std::string_view error;
    } cases[] = {
        {V::Sql80, "TRUNCATE t", "SQL46010 1:10 Incorrect syntax near 't'."},
        {V::Sql160, "TRUNCATE t", "SQL46010 1:10 Incorrect syntax near 't'."},
        // The word is checked once the first pair is read.
        {V::Sql90, "SELECT a FROM t OPTION (OPTIMIZED FOR (x))", "SQL46010 1:40 Incorrect syntax near 'x'."},
        {V::Sql100, "SELECT a FROM t OPTION (OPTIMIZED FOR (x))",
         "SQL46005 1:25 Expected OPTIMIZE but encountered OPTIMIZED instead."},
        {V::Sql90, "ALTER TABLE t ALTER COLUMN c ADD PERSISTENT",
         "SQL46005 1:34 Expected PERSISTED but encountered PERSISTENT instead."},
        {V::Sql90, "SELECT 1 WHERE a IS NULL IS NULL", "SQL46010 1:26 Incorrect syntax near 'IS'."},
        {V::Sql90, "SELECT SUM(a) OVER w", "SQL46010 1:20 Incorrect syntax near 'w'."},
        {V::Sql90, "RECEIVE * AS x FROM q", "SQL46010 1:11 Incorrect syntax near 'AS'."},
        {V::Sql90, "RECEIVE 1", "SQL46029 1:10 Unexpected end of file occurred."},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseUnder(c.version, c.sql), c.error) << c.sql;
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
