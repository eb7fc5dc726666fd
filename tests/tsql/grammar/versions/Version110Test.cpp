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
        // Atomic blocks of natively compiled modules.
        {"CREATE PROCEDURE p WITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN ATOMIC WITH "
         "(TRANSACTION ISOLATION LEVEL = SNAPSHOT, LANGUAGE = N'us_english') SELECT 1 END",
         "BeginEndAtomicBlockStatement", "SQL46010 1:68 Incorrect syntax near 'ATOMIC'."},
    });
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
    });
}

// Low-priority lock waits, parameter nullability and incremental statistics.
TEST(Version110, LockWaitsParametersAndStatisticsThat120Added) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        {"ALTER INDEX i ON t REBUILD WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, "
         "ABORT_AFTER_WAIT = NONE)))",
         "OnlineIndexLowPriorityLockWaitOption", "SQL46010"},
        {"DROP INDEX i ON t WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, ABORT_AFTER_WAIT = NONE))",
         "WaitAtLowPriorityOption", "SQL46010 1:25 Incorrect syntax near 'WAIT_AT_LOW_PRIORITY'."},
        {"ALTER TABLE t DROP CONSTRAINT pk WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, "
         "ABORT_AFTER_WAIT = NONE))",
         "DropClusteredConstraintWaitAtLowPriorityLockOption", "SQL46010"},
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

}  // namespace
}  // namespace kelvra::tsql::test::versions
