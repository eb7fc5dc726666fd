// What grammar 120 added and grammar 110 lacks: each construct under 120,
// where it builds its node, and under 110, where it is refused.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version110, WhatGrammar120Added) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        // MEMORY_OPTIMIZED on a table and on a table type.
        {"CREATE TABLE t (a int NOT NULL PRIMARY KEY NONCLUSTERED) WITH (MEMORY_OPTIMIZED = ON)",
         "MemoryOptimizedTableOption", "SQL46010 1:64 Incorrect syntax near 'MEMORY_OPTIMIZED'."},
        {"CREATE TYPE tt AS TABLE (a int NOT NULL PRIMARY KEY NONCLUSTERED) WITH (MEMORY_OPTIMIZED = ON)",
         "MemoryOptimizedTableOption", "SQL46010 1:73"},
    });
}

// The table options 110 has read the same under both.
TEST(Version110, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql110Parser, TSql120Parser>({
        "CREATE TABLE t (a int) WITH (DATA_COMPRESSION = PAGE)",
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
