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
        // THROW, with and without arguments.
        {"THROW 50000, 'no', 1", "ThrowStatement", "SQL46010 1:1 Incorrect syntax near 'THROW'."},
        {"BEGIN TRY SELECT 1 END TRY BEGIN CATCH THROW; END CATCH", "ThrowStatement", "SQL46010 1:40"},
        // ROWS and RANGE frames of a window.
        {"SELECT SUM(b) OVER (ORDER BY a ROWS UNBOUNDED PRECEDING) FROM t", "WindowFrameClause",
         "SQL46010 1:32 Incorrect syntax near 'ROWS'."},
        {"SELECT SUM(b) OVER (ORDER BY a RANGE BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM t",
         "WindowFrameClause", "SQL46010 1:32 Incorrect syntax near 'RANGE'."},
    });
}

// The neighbours of the gated forms read the same under both: a plain ORDER
// BY, an OVER without a frame, a word named like the new ones used as a name.
TEST(Version100, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql100Parser, TSql110Parser>({
        "SELECT a FROM t ORDER BY a",
        "SELECT ROW_NUMBER() OVER (PARTITION BY a ORDER BY b) FROM t",
        "SELECT offset FROM t",
        "SELECT a AS rows FROM t",
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
