// Grammars 130 and 120 against their successors: each form a later version
// added, read under the version that has it and refused under the one before.
#include "../modules/ModulesTestSupport.h"

namespace kelvra::tsql::test::versions {
namespace {

using modules::ParseWith;

struct Pair {
    std::string_view sql;
    std::string_view has;    // a fragment of the dump under the version that has the form
    std::string_view lacks;  // the start of the error text under the one before
};

template <class Has, class Lacks, std::size_t N>
void ExpectPairs(const Pair (&pairs)[N]) {
    for (const Pair& p : pairs) {
        const std::string has = ParseWith<Has>(p.sql);
        EXPECT_NE(has.rfind("SQL46", 0), 0u) << p.sql << "\n" << has;
        EXPECT_NE(has.find(p.has), std::string::npos) << p.sql << "\n" << has;
        const std::string lacks = ParseWith<Lacks>(p.sql);
        EXPECT_EQ(lacks.rfind(p.lacks, 0), 0u) << p.sql << "\n" << lacks;
    }
}

TEST(Version120, FormsThatOnly130Reads) {
    const Pair pairs[] = {
        {"DROP TABLE IF EXISTS t", "DropTableStatement", "SQL46010 1:12 Incorrect syntax near 'IF'."},
        {"DROP VIEW IF EXISTS v", "DropViewStatement", "SQL46010 1:11 Incorrect syntax near 'IF'."},
        {"DROP INDEX IF EXISTS i ON t", "DropIndexStatement", "SQL46010 1:12 Incorrect syntax near 'IF'."},
        {"ALTER TABLE t DROP COLUMN IF EXISTS c", "AlterTableDropTableElement",
         "SQL46010 1:27 Incorrect syntax near 'IF'."},
        {"SELECT a FROM t FOR JSON AUTO", "JsonForClause", "SQL46010 1:21 Incorrect syntax near 'JSON'."},
    };
    ExpectPairs<TSql130Parser, TSql120Parser>(pairs);
}

// Index option words a version's table lacks are syntax errors at the word,
// not options misplaced in the statement.
TEST(Version130, IndexOptionWordsOfLaterVersions) {
    const Pair maxDuration[] = {
        {"ALTER INDEX i ON t REBUILD WITH (MAX_DURATION = 5)", "AlterIndexStatement",
         "SQL46010 1:34 Incorrect syntax near 'MAX_DURATION'."},
    };
    ExpectPairs<TSql140Parser, TSql130Parser>(maxDuration);
    ExpectPairs<TSql140Parser, TSql120Parser>(maxDuration);
    const Pair xmlCompression[] = {
        {"ALTER INDEX i ON t REBUILD WITH (XML_COMPRESSION = ON)", "AlterIndexStatement",
         "SQL46010 1:34 Incorrect syntax near 'XML_COMPRESSION'."},
    };
    ExpectPairs<TSql160Parser, TSql150Parser>(xmlCompression);
    ExpectPairs<TSql160Parser, TSql130Parser>(xmlCompression);
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
