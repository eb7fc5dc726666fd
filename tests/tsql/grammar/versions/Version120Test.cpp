// What grammar 130 added and grammar 120 lacks, in table bodies, calls and
// server and key statements: each construct under 130, where it builds its
// node, and under 120, where it is refused.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version120, WhatGrammar130AddedToTablesCallsAndServerStatements) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        // Inline indexes: UNIQUE, columnstore types, a filter, and no key list at table level.
        {"CREATE TABLE t (a int, INDEX ix UNIQUE (a))", "IsUnique=true",
         "SQL46010 1:33 Incorrect syntax near 'UNIQUE'."},
        // A column's UNIQUE after its index is a constraint of the column under 120.
        {"DECLARE @t TABLE (a int INDEX ix UNIQUE)", "IsUnique=true", "UniqueConstraintDefinition"},
        {"CREATE TABLE t (a int, INDEX ix CLUSTERED COLUMNSTORE)", "IndexTypeKind=ClusteredColumnStore",
         "SQL46005 1:43 Expected HASH but encountered COLUMNSTORE instead."},
        {"CREATE TABLE t (a int INDEX ix WHERE a > 1)", "FilterPredicate",
         "SQL46010 1:32 Incorrect syntax near 'WHERE'."},
        {"CREATE TABLE t (a int, INDEX ix)", "IndexDefinition", "SQL46010 1:32 Incorrect syntax near ')'."},
        // An ordered-set call needed its OVER clause.
        {"SELECT STRING_AGG(a, ',') WITHIN GROUP (ORDER BY a) FROM t", "WithinGroupClause",
         "SQL46010 1:53 Incorrect syntax near 'FROM'."},
        {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY a)", "WithinGroupClause",
         "SQL46029"},
        // A master key without a password; soft NUMA.
        {"CREATE MASTER KEY", "CreateMasterKeyStatement", "SQL46029"},
        {"CREATE MASTER KEY;", "CreateMasterKeyStatement", "SQL46010 1:18 Incorrect syntax near ';'."},
        {"ALTER SERVER CONFIGURATION SET SOFTNUMA ON", "AlterServerConfigurationSetSoftNumaStatement",
         "SQL46010 1:32 Incorrect syntax near 'SOFTNUMA'."},
    });
}

// The neighbours of the gated forms read the same under both.
TEST(Version120, NeighboursOfTheFormsThat130AddedAgree) {
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE TABLE t (a int NOT NULL, INDEX ix NONCLUSTERED HASH (a) WITH (BUCKET_COUNT = 8))",
        "CREATE TABLE t (a int NOT NULL INDEX ix NONCLUSTERED, b int INDEX iy CLUSTERED (b DESC))",
        "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY a) OVER (PARTITION BY b) FROM t",
        "CREATE MASTER KEY ENCRYPTION BY PASSWORD = 'x'",
        "ALTER SERVER CONFIGURATION SET PROCESS AFFINITY CPU = AUTO",
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
