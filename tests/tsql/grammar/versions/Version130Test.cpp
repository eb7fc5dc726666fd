// Grammars 130 and 120 against their successors: each form a later version
// added, read under the version that has it and refused under the one before.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version120, FormsThatOnly130Reads) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"DROP TABLE IF EXISTS t", "DropTableStatement", "SQL46010 1:12 Incorrect syntax near 'IF'."},
        {"DROP VIEW IF EXISTS v", "DropViewStatement", "SQL46010 1:11 Incorrect syntax near 'IF'."},
        {"DROP INDEX IF EXISTS i ON t", "DropIndexStatement", "SQL46010 1:12 Incorrect syntax near 'IF'."},
        {"ALTER TABLE t DROP COLUMN IF EXISTS c", "AlterTableDropTableElement",
         "SQL46010 1:27 Incorrect syntax near 'IF'."},
        {"SELECT a FROM t FOR JSON AUTO", "JsonForClause", "SQL46010 1:21 Incorrect syntax near 'JSON'."},
        {"SELECT a FROM t GROUP BY a WITH (DISTRIBUTED_AGG)", "IsDistributedAggregation=true",
         "SQL46010 1:33 Incorrect syntax near '('."},
    });
}

// Index option words a version's table lacks are syntax errors at the word,
// not options misplaced in the statement.
TEST(Version130, IndexOptionWordsOfLaterVersions) {
    const VersionPair maxDuration = {"ALTER INDEX i ON t REBUILD WITH (MAX_DURATION = 5)", "AlterIndexStatement",
                                     "SQL46010 1:34 Incorrect syntax near 'MAX_DURATION'."};
    ExpectPairs<TSql140Parser, TSql130Parser>({maxDuration});
    ExpectPairs<TSql140Parser, TSql120Parser>({maxDuration});
    const VersionPair xmlCompression = {"ALTER INDEX i ON t REBUILD WITH (XML_COMPRESSION = ON)",
                                        "AlterIndexStatement",
                                        "SQL46010 1:34 Incorrect syntax near 'XML_COMPRESSION'."};
    ExpectPairs<TSql160Parser, TSql150Parser>({xmlCompression});
    ExpectPairs<TSql160Parser, TSql130Parser>({xmlCompression});
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
