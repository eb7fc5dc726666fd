// What grammar 160 added and grammar 150 lacks: each construct under 160,
// where it builds its node, and under 150, where it is refused or read as
// the older form.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version150, WhatGrammar160Added) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        // Named windows: the WINDOW clause, OVER w and a window named inside OVER ( ... ).
        {"SELECT SUM(b) OVER w FROM t WINDOW w AS (PARTITION BY a)", "WindowClause: WindowClause",
         "SQL46010 1:15 Incorrect syntax near 'OVER'."},
        {"SELECT a FROM t WINDOW w AS (ORDER BY a)", "WindowDefinitions[1]", "SQL46010"},
        {"SELECT SUM(b) OVER (w ORDER BY a) FROM t", "WindowName: Identifier", "SQL46005 1:21 Expected PARTITION but encountered w instead."},
        // IGNORE / RESPECT NULLS after the value functions.
        {"SELECT FIRST_VALUE(a) IGNORE NULLS OVER (ORDER BY b) FROM t", "IgnoreRespectNulls[2]", "SQL46010"},
        {"SELECT LAG(a) RESPECT NULLS OVER (ORDER BY b) FROM t", "IgnoreRespectNulls[2]", "SQL46010"},
        // TRIM with LEADING, TRAILING or BOTH; before 160 the word is a column.
        {"SELECT TRIM(LEADING 'x' FROM a) FROM t", "TrimOptions: Identifier", "SQL46010 1:21 Incorrect syntax near ''x''."},
        // Predicates, JSON constructors and ledger tables.
        {"SELECT a FROM t WHERE a IS DISTINCT FROM b", "DistinctPredicate", "SQL46010"},
        {"SELECT JSON_OBJECT('a': 1)", "JsonKeyValue", "SQL46010"},
        {"CREATE TABLE t (a int) WITH (LEDGER = ON)", "LedgerTableOption", "SQL46010"},
        {"CREATE TABLE t (a int) WITH (XML_COMPRESSION = ON)", "TableXmlCompressionOption",
         "SQL46010 1:30 Incorrect syntax near 'XML_COMPRESSION'."},
        // GENERATE_SERIES is a global table function; before 160 a call of a user function.
        {"SELECT * FROM GENERATE_SERIES(1, 10)", "GlobalFunctionTableReference", "SchemaObjectFunctionTableReference"},
    });
}

// The neighbours of the gated forms read the same under both: an unnamed
// window, a frame, a two-argument TRIM and a word after a call that is an alias.
TEST(Version150, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql150Parser, TSql160Parser>({
        "SELECT SUM(b) OVER (PARTITION BY a ORDER BY b ROWS UNBOUNDED PRECEDING) FROM t",
        "SELECT SUM(b) OVER () FROM t",
        "SELECT TRIM('x' FROM a) FROM t",
        "SELECT FIRST_VALUE(a) OVER (ORDER BY b) window FROM t",
        "SELECT a FROM t window",
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
