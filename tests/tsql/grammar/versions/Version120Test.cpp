// Grammar 120 against 130: the statement heads 130 added, read under 130 and
// refused under 120 where the older dispatch sends them.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version120, StatementHeadsThatOnly130Reads) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        // 120 knows WORKLOAD only before GROUP; DROP of two other words is a DROP SERVER.
        {"CREATE WORKLOAD CLASSIFIER c WITH (WORKLOAD_GROUP = 'g', MEMBERNAME = 'm')",
         "CreateWorkloadClassifierStatement", "SQL46010 1:8 Incorrect syntax near 'WORKLOAD'."},
        {"DROP WORKLOAD CLASSIFIER c", "DropWorkloadClassifierStatement",
         "SQL46005 1:6 Expected SERVER but encountered WORKLOAD instead."},
        // A user's login clause names a login, a certificate or a key, never EXTERNAL PROVIDER.
        {"CREATE USER u FROM EXTERNAL PROVIDER", "UserLoginOptionType=External",
         "SQL46010 1:15 Incorrect syntax near 'FROM'."},
        {"CREATE USER u FOR EXTERNAL PROVIDER WITH DEFAULT_SCHEMA = s", "UserLoginOptionType=External",
         "SQL46010 1:15 Incorrect syntax near 'FOR'."},
    });
}

TEST(Version120, NeighboursOfTheHeadsThat130AddedAgree) {
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE WORKLOAD GROUP g",
        "DROP WORKLOAD GROUP g",
        "DROP SERVER ROLE r",
        "CREATE USER u FROM LOGIN l WITH DEFAULT_SCHEMA = s",
        "CREATE USER u FOR CERTIFICATE c",
        "CREATE USER u WITHOUT LOGIN",
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
