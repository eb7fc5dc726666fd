// Where grammar 120 differs from later versions, each construct beside the nearest version that reads it otherwise.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version120, Pairs) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"SELECT a FROM t GROUP BY a WITH (DISTRIBUTED_AGG)", "IsDistributedAggregation=true",
         "SQL46010 1:33 Incorrect syntax near '('."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
