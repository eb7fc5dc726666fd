// What grammar 120 added and grammar 110 lacks: each construct under 120,
// where it builds its node, and under 110, where it is refused.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version110, WhatGrammar120Added) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        // MEMORY_OPTIMIZED and DURABILITY on a table and on a table type.
        {"CREATE TABLE t (a int NOT NULL PRIMARY KEY NONCLUSTERED) WITH (MEMORY_OPTIMIZED = ON)",
         "MemoryOptimizedTableOption", "SQL46010 1:64 Incorrect syntax near 'MEMORY_OPTIMIZED'."},
        {"CREATE TYPE tt AS TABLE (a int NOT NULL PRIMARY KEY NONCLUSTERED) WITH (MEMORY_OPTIMIZED = ON)",
         "MemoryOptimizedTableOption", "SQL46010 1:73"},
        {"CREATE TABLE t (a int) WITH (DURABILITY = SCHEMA_ONLY)", "DurabilityTableOption",
         "SQL46010 1:30 Incorrect syntax near 'DURABILITY'."},
        // Inline indexes, at table and at column level.
        {"CREATE TABLE t (a int NOT NULL, INDEX ix (a))", "IndexDefinition", "SQL46010 1:33"},
        {"CREATE TABLE t (a int NOT NULL INDEX ix)", "IndexDefinition",
         "SQL46010 1:32 Incorrect syntax near 'INDEX'."},
        {"DECLARE @t TABLE (a int INDEX ix)", "IndexDefinition", "SQL46010 1:25 Incorrect syntax near 'INDEX'."},
        // File groups of memory-optimized data.
        {"ALTER DATABASE d ADD FILEGROUP fg CONTAINS MEMORY_OPTIMIZED_DATA", "ContainsMemoryOptimizedData=true",
         "SQL46005 1:44 Expected FILESTREAM but encountered MEMORY_OPTIMIZED_DATA instead."},
        // Delayed durability of a database and of COMMIT.
        {"ALTER DATABASE d SET DELAYED_DURABILITY = FORCED", "DelayedDurabilityDatabaseOption",
         "SQL46010 1:22 Incorrect syntax near 'DELAYED_DURABILITY'."},
        {"COMMIT TRANSACTION WITH (DELAYED_DURABILITY = ON)", "DelayedDurabilityOption=On", "SQL46010 1:25"},
        // Incremental statistics: the option has its own node from 120 on.
        {"ALTER DATABASE d SET AUTO_CREATE_STATISTICS ON (INCREMENTAL = ON)", "HasIncremental=true",
         "SQL46010 1:49 Incorrect syntax near 'INCREMENTAL'."},
        {"ALTER DATABASE d SET AUTO_CREATE_STATISTICS ON", "AutoCreateStatisticsDatabaseOption",
         "OnOffDatabaseOption"},
        // Encrypted backups.
        {"BACKUP DATABASE d TO DISK = 'a' WITH ENCRYPTION (ALGORITHM = AES_256, SERVER CERTIFICATE = c)",
         "BackupEncryptionOption", "SQL46010 1:38 Incorrect syntax near 'ENCRYPTION'."},
        // Incremental statistics of one statement, and the RESAMPLE that takes partitions.
        {"UPDATE STATISTICS t WITH INCREMENTAL = ON", "StatisticsOptionKind=Incremental",
         "SQL46010 1:40 Incorrect syntax near 'ON'."},
        {"CREATE STATISTICS s ON t (a) WITH FULLSCAN, INCREMENTAL = OFF", "StatisticsOptionKind=Incremental",
         "SQL46010 1:59 Incorrect syntax near 'OFF'."},
        {"UPDATE STATISTICS t WITH RESAMPLE ON PARTITIONS (1)", "ResampleStatisticsOption",
         "SQL46010 1:26 Incorrect syntax near 'RESAMPLE'."},
        {"UPDATE STATISTICS t WITH RESAMPLE", "ResampleStatisticsOption", 
         "StatisticsOptions[1]\n    StatisticsOption StatisticsOptionKind=Resample"},
        // Atomic blocks of natively compiled modules.
        {"CREATE PROCEDURE p WITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN ATOMIC WITH "
         "(TRANSACTION ISOLATION LEVEL = SNAPSHOT, LANGUAGE = N'us_english') SELECT 1 END",
         "BeginEndAtomicBlockStatement", "SQL46010 1:68 Incorrect syntax near 'ATOMIC'."},
        // [ NOT ] NULL after the type of a declared variable.
        {"DECLARE @a int NOT NULL", "Nullable: NullableConstraintDefinition",
         "SQL46010 1:16 Incorrect syntax near 'NOT'."},
        {"DECLARE @a int NULL = 1", "Value: IntegerLiteral", "SQL46010 1:16 Incorrect syntax near 'NULL'."},
        // WAIT_AT_LOW_PRIORITY of ALTER INDEX and SWITCH (of DROP INDEX and a dropped
        // constraint it came with 140).
        {"ALTER INDEX i ON t REBUILD WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, "
         "ABORT_AFTER_WAIT = SELF)))",
         "OnlineIndexLowPriorityLockWaitOption", "SQL46010 1:46 Incorrect syntax near '('."},
        {"ALTER TABLE t SWITCH TO t2 WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, ABORT_AFTER_WAIT = BLOCKERS))",
         "LowPriorityLockWaitTableSwitchOption", "SQL46010 1:33 Incorrect syntax near '('."},
        // Partitions of TRUNCATE TABLE: the statement ends at WITH.
        {"TRUNCATE TABLE t WITH (PARTITIONS (1))", "PartitionRanges", "SQL46010 1:23 Incorrect syntax near '('."},
        // Service objectives and megabyte sizes of Azure databases.
        {"ALTER DATABASE d MODIFY (SERVICE_OBJECTIVE = 'S0')", "ServiceObjective",
         "SQL46005 1:26 Expected EDITION but encountered SERVICE_OBJECTIVE instead."},
        {"ALTER DATABASE d MODIFY (SERVICE_OBJECTIVE = ELASTIC_POOL (NAME = p))", "ElasticPoolSpecification",
         "SQL46010 1:46 Incorrect syntax near 'ELASTIC_POOL'."},
        {"ALTER DATABASE d MODIFY (MAXSIZE = 500 MB)", "MemoryUnit=MB",
         "SQL46005 1:40 Expected GB but encountered MB instead."},
        {"CREATE DATABASE d (SERVICE_OBJECTIVE = 'S0')", "ServiceObjective",
         "SQL46010 1:20 Incorrect syntax near 'SERVICE_OBJECTIVE'."},
    });
}

// Low-priority lock waits, nullable procedure parameters and incremental
// statistics came with 120; before them ONLINE is a plain ON / OFF option and
// RESAMPLE a plain word.
TEST(Version110, WhatGrammar120AddedToIndexesModulesAndStatistics) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        {"ALTER INDEX i ON t REBUILD WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, "
         "ABORT_AFTER_WAIT = NONE)))",
         "OnlineIndexLowPriorityLockWaitOption", "SQL46010 1:46 Incorrect syntax near '('."},
        {"ALTER INDEX i ON t REBUILD WITH (ONLINE = ON)", "OnlineIndexOption", "IndexStateOption"},
        {"DROP INDEX i ON t WITH (ONLINE = OFF)", "OnlineIndexOption", "IndexStateOption"},
        {"ALTER TABLE t SWITCH TO t2 WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, ABORT_AFTER_WAIT = NONE))",
         "LowPriorityLockWaitTableSwitchOption", "SQL46010 1:33 Incorrect syntax near '('."},
        {"CREATE PROCEDURE p @a int NOT NULL AS SELECT 1", "Nullable: NullableConstraintDefinition",
         "SQL46010 1:27 Incorrect syntax near 'NOT'."},
        {"CREATE FUNCTION f (@a int NOT NULL) RETURNS int AS BEGIN RETURN 1 END",
         "SQL46039 1:27 You cannot use the OUTPUT option", "SQL46010 1:27 Incorrect syntax near 'NOT'."},
        {"UPDATE STATISTICS t WITH INCREMENTAL = ON", "StatisticsOptionKind=Incremental",
         "SQL46010 1:40 Incorrect syntax near 'ON'."},
        {"CREATE STATISTICS s ON t (a) WITH INCREMENTAL = ON", "StatisticsOptionKind=Incremental",
         "SQL46010 1:49 Incorrect syntax near 'ON'."},
        {"UPDATE STATISTICS t WITH RESAMPLE ON PARTITIONS (1)", "StatisticsPartitionRange",
         "SQL46010 1:26 Incorrect syntax near 'RESAMPLE'."},
        {"UPDATE STATISTICS t WITH RESAMPLE", "ResampleStatisticsOption", "StatisticsOptionKind=Resample"},
    });
    // Before 120 RESAMPLE is an option of the plain class.
    EXPECT_EQ(modules::ParseWith<TSql110Parser>("UPDATE STATISTICS t WITH RESAMPLE").find("ResampleStatisticsOption"),
              std::string::npos);
}

// The neighbours of the gated forms read the same under both.
TEST(Version110, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql110Parser, TSql120Parser>({
        "CREATE TABLE t (a int) WITH (DATA_COMPRESSION = PAGE)",
        "CREATE TABLE t (a int NOT NULL PRIMARY KEY, b int UNIQUE)",
        "ALTER DATABASE d ADD FILEGROUP fg CONTAINS FILESTREAM",
        "ALTER DATABASE d SET AUTO_UPDATE_STATISTICS ON",
        "COMMIT TRANSACTION t",
        "CREATE PROCEDURE p AS BEGIN SELECT 1 END",
        "TRUNCATE TABLE t",
        "ALTER DATABASE d MODIFY (EDITION = 'web', MAXSIZE = 5 GB)",
        "CREATE DATABASE d (MAXSIZE = 5 GB)",
    });
}

// Low-priority lock waits, parameter nullability and incremental statistics.
TEST(Version110, LockWaitsParametersAndStatisticsThat120Added) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        {"ALTER INDEX i ON t REBUILD WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, "
         "ABORT_AFTER_WAIT = NONE)))",
         "OnlineIndexLowPriorityLockWaitOption", "SQL46010"},
        {"ALTER TABLE t SWITCH TO t2 WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, ABORT_AFTER_WAIT = NONE))",
         "LowPriorityLockWaitTableSwitchOption", "SQL46010 1:33 Incorrect syntax near '('."},
        {"CREATE PROCEDURE p @a int NOT NULL AS SELECT 1", "Nullable: NullableConstraintDefinition",
         "SQL46010 1:27 Incorrect syntax near 'NOT'."},
        {"CREATE STATISTICS s ON t (a) WITH INCREMENTAL = ON", "StatisticsOptionKind=Incremental",
         "SQL46010 1:49 Incorrect syntax near 'ON'."},
        {"UPDATE STATISTICS t WITH RESAMPLE ON PARTITIONS (1, 3 TO 5)", "ResampleStatisticsOption",
         "SQL46010 1:26 Incorrect syntax near 'RESAMPLE'."},
        // Before 120 RESAMPLE is a word option of the plain class.
        {"UPDATE STATISTICS t WITH RESAMPLE", "ResampleStatisticsOption",
         "StatisticsOption StatisticsOptionKind=Resample"},
    });
}

// Before FOR JSON the word after FOR (other than BROWSE, READ and UPDATE) is
// the XML word, checked once the mode is read: FOR JSON fails there as a
// misspelt XML, in a statement and in a nested query alike.
TEST(Version110, ForClauseWordBeforeJson) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"SELECT * FROM (SELECT a FROM t FOR JSON PATH) d", "JsonForClause",
         "SQL46005 1:36 Expected XML but encountered JSON instead."},
        {"SELECT (SELECT a FROM t FOR JSON AUTO)", "JsonForClause",
         "SQL46005 1:29 Expected XML but encountered JSON instead."},
        {"SELECT a FROM t FOR JSON PATH, ROOT('r')", "JsonForClause",
         "SQL46005 1:21 Expected XML but encountered JSON instead."},
        // From 130 on a word other than XML or JSON is no FOR clause at all.
        {"SELECT a FROM t FOR FOO PATH", "SQL46010 1:21 Incorrect syntax near 'FOO'.",
         "SQL46005 1:21 Expected XML but encountered FOO instead."},
    });
    static const modules::Case cases[] = {
        {"SELECT (SELECT a FROM t FOR FOO RAW)", "SQL46005 1:29 Expected XML but encountered FOO instead."},
        // The mode is read before the word is checked.
        {"SELECT a FROM t FOR JSON WITHOUT_ARRAY_WRAPPER", "SQL46010 1:26 Incorrect syntax near 'WITHOUT_ARRAY_WRAPPER'."},
        {"SELECT a FROM t FOR XML PATH('r'), ROOT('x')", "XmlForClause"},
    };
    modules::ExpectWith<TSql110Parser>(cases);
    modules::ExpectWith<TSql100Parser>(cases);
}

// Constraint headers: HASH comes with memory-optimised tables.
TEST(Version110, ConstraintHeadersOf110) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        {"CREATE TABLE t (a int, PRIMARY KEY NONCLUSTERED HASH (a) WITH (BUCKET_COUNT = 8)) "
         "WITH (MEMORY_OPTIMIZED = ON)",
         "IndexTypeKind=NonClusteredHash", "SQL46010 1:49 Incorrect syntax near 'HASH'."},
        {"CREATE TABLE t (a int UNIQUE NONCLUSTERED HASH WITH (BUCKET_COUNT = 8)) WITH (MEMORY_OPTIMIZED = ON)",
         "IndexTypeKind=NonClusteredHash", "SQL46010 1:43 Incorrect syntax near 'HASH'."},
        // A constraint keyword chooses the table constraint; what is missing after it is reported.
        {"CREATE TABLE t (a INT, UNIQUE)", "SQL46010 1:30 Incorrect syntax near ')'.",
         "SQL46010 1:30 Incorrect syntax near ')'."},
        {"CREATE TABLE t (a INT, PRIMARY KEY)", "SQL46010 1:35", "SQL46010 1:35"},
        {"CREATE TABLE t (a INT, CHECK)", "SQL46010 1:29", "SQL46010 1:29"},
    });
}

// A nested select list assigns no variable: the failure is at the variable.
TEST(Version110, NestedSelectListHasNoAssignment) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        {"SELECT * FROM (SELECT @a = 1, @b += 2 FROM t) d", "SQL46010 1:23 Incorrect syntax near '@a'.",
         "SQL46010 1:23 Incorrect syntax near '@a'."},
        {"SELECT (SELECT @a = 1)", "SQL46010 1:16", "SQL46010 1:16"},
        {"SELECT @a = 1, @b += 2 FROM t", "SelectSetVariable", "SelectSetVariable"},
    });
}

// After ALTER only XML SCHEMA is dispatched: any other word after XML fails at XML.
TEST(Version110, AlterXmlReadsOnlySchemaCollections) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        {"ALTER XML INDEX i ON t REBUILD", "SQL46010 1:7 Incorrect syntax near 'XML'.",
         "SQL46010 1:7 Incorrect syntax near 'XML'."},
        {"ALTER XML SCHEMA COLLECTION c ADD N'<a/>'", "AlterXmlSchemaCollectionStatement",
         "AlterXmlSchemaCollectionStatement"},
    });
}

// Words the dispatch or the rule reads before it checks them.
TEST(Version110, WordsReadBeforeTheirCheck) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        // MASTER is dispatched only before KEY.
        {"CREATE MASTER x", "SQL46010 1:8 Incorrect syntax near 'MASTER'.",
         "SQL46010 1:8 Incorrect syntax near 'MASTER'."},
        {"ALTER MASTER x", "SQL46010 1:7 Incorrect syntax near 'MASTER'.",
         "SQL46010 1:7 Incorrect syntax near 'MASTER'."},
        // A schema element that is no table, view or grant fails at its CREATE.
        {"CREATE SCHEMA s CREATE PROCEDURE p AS SELECT 1", "SQL46010 1:17 Incorrect syntax near 'CREATE'.",
         "SQL46010 1:17 Incorrect syntax near 'CREATE'."},
        // Before masked columns any word after ADD or DROP is a misspelt SPARSE.
        {"ALTER TABLE t ALTER COLUMN c ADD FOO", "SQL46005 1:34 Expected SPARSE but encountered FOO instead.",
         "SQL46005 1:34 Expected SPARSE but encountered FOO instead."},
        // NOT after ADD or DROP must go on with FOR REPLICATION.
        {"ALTER TABLE t ALTER COLUMN c ADD NOT NULL", "SQL46010 1:38 Incorrect syntax near 'NULL'.",
         "SQL46010 1:38 Incorrect syntax near 'NULL'."},
        // After HOLDLOCK, WITH ( continues the hints only before INDEX or a hint word.
        {"SELECT * FROM t HOLDLOCK WITH (HOLDLOCK)", "SQL46010 1:31 Incorrect syntax near '('.",
         "SQL46010 1:31 Incorrect syntax near '('."},
        {"SELECT * FROM t HOLDLOCK WITH (NOLOCK)", "TableHintKind=NoLock", "TableHintKind=NoLock"},
    });
}

// Before URL targets the audit target is chosen by its first token alone: FILE must go on with '(',
// and a target word is followed by whatever the statement's own follow test allows.
TEST(Version110, AuditTargetChosenByItsFirstToken) {
    ExpectPairs<TSql150Parser, TSql110Parser>({
        {"CREATE SERVER AUDIT a TO FILE FILEPATH = 'p'", "SQL46010 1:26 Incorrect syntax near 'FILE'.",
         "SQL46010 1:31 Incorrect syntax near 'FILEPATH'."},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG = 1", "SQL46010 1:26 Incorrect syntax near 'APPLICATION_LOG'.",
         "SQL46010 1:42 Incorrect syntax near '='."},
        {"ALTER SERVER AUDIT a TO SECURITY_LOG )", "SQL46010 1:25 Incorrect syntax near 'SECURITY_LOG'.",
         "SQL46010 1:38 Incorrect syntax near ')'."},
        {"CREATE SERVER AUDIT a TO FILE (FILEPATH = 'p')", "CreateServerAuditStatement",
         "CreateServerAuditStatement"},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
