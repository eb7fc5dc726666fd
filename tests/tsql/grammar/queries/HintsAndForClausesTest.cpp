// OPTION query hints, table hints and the FOR clauses of a query, with their
// numbered errors.
#include "QueryTestSupport.h"

namespace kelvra::tsql::test {
namespace {

using namespace queries;

// Every hint kind comes out in source order.
TEST(QueryHints, KindsInOrder) {
    const std::string out = ParseScript(
        "SELECT a FROM t OPTION (HASH JOIN, LOOP JOIN, MERGE JOIN, CONCAT UNION, KEEP UNION, MERGE UNION, "
        "HASH GROUP, ORDER GROUP, FORCE ORDER)");
    std::size_t at = 0;
    for (const char* kind : {"HashJoin", "LoopJoin", "MergeJoin", "ConcatUnion", "KeepUnion", "MergeUnion",
                             "HashGroup", "OrderGroup", "ForceOrder"}) {
        at = out.find(std::string("OptimizerHintKind=") + kind, at);
        ASSERT_NE(at, std::string::npos) << kind << "\n" << out;
    }
}

TEST(QueryHints, ValuedHintsAndErrors) {
    ExpectContains({
        {"SELECT 1 OPTION (MAXDOP 4)", "LiteralOptimizerHint OptimizerHintKind=MaxDop"},
        {"SELECT 1 OPTION (MAX_GRANT_PERCENT = 12.5)", "OptimizerHintKind=MaxGrantPercent"},
        {"SELECT 1 OPTION (LABEL = 'q1')", "OptimizerHintKind=Label"},
        {"SELECT 1 OPTION (RECOMPILE)", "OptimizerHintKind=Recompile"},
        {"SELECT 1 OPTION (PARAMETERIZATION FORCED)", "OptimizerHintKind=ParameterizationForced"},
        {"SELECT 1 OPTION (OPTIMIZE CORRELATED UNION ALL)", "OptimizerHintKind=OptimizeCorrelatedUnionAll"},
        {"SELECT 1 OPTION (KEEPFIXED PLAN)", "OptimizerHintKind=KeepFixedPlan"},
        {"SELECT 1 OPTION (OPTIMIZE FOR UNKNOWN)", "IsForUnknown=true"},
        {"SELECT 1 OPTION (OPTIMIZE FOR (@a = 1, @b UNKNOWN, @c = -2))", "Pairs[3]"},
        {"SELECT 1 OPTION (TABLE HINT (t, NOLOCK, INDEX (ix)))", "IndexTableHint"},
        {"SELECT 1 OPTION (USE HINT ('A', 'B'))", "UseHintList"},
        {"SELECT 1 OPTION (USE PLAN N'<x/>')", "OptimizerHintKind=UsePlan"},
        {"SELECT 1 OPTION (REMOTE JOIN)", "SQL46010 1:18 Incorrect syntax near 'REMOTE'."},
        {"SELECT 1 OPTION (FAST JOIN)", "SQL46010 1:18 Incorrect syntax near 'FAST'."},
        {"SELECT 1 OPTION (MAXDOP = 4)", "SQL46010 1:18 Incorrect syntax near 'MAXDOP'."},
        {"SELECT 1 OPTION (LABEL = 5)", "SQL46010 1:18 Incorrect syntax near 'LABEL'."},
        {"SELECT 1 OPTION (FAST)", "SQL46010 1:18 Incorrect syntax near 'FAST'."},
        {"SELECT 1 OPTION (PARAMETERIZATION AUTO)", "SQL46005 1:35 Expected FORCED but encountered AUTO instead."},
        {"SELECT 1 OPTION (EXPAND VIEWZ)", "SQL46005 1:25 Expected VIEWS but encountered VIEWZ instead."},
        {"SELECT 1 OPTION (FIXED PLAN)", "SQL46010 1:18 Incorrect syntax near 'FIXED'."},
    });
    // Two hints of one kind are kept, not refused.
    EXPECT_NE(ParseScript("SELECT 1 OPTION (MAXDOP 1, MAXDOP 2)").find("OptimizerHints[2]"), std::string::npos);
}

TEST(TableHints, FormsAndErrors) {
    ExpectContains({
        {"SELECT * FROM t WITH (NOLOCK READPAST)", "TableHints[2]\n            TableHint TableHintKind=NoLock\n            TableHint TableHintKind=ReadPast"},
        {"SELECT * FROM t WITH (NOLOCK, READPAST)", "TableHints[2]\n            TableHint TableHintKind=NoLock\n            TableHint TableHintKind=ReadPast"},
        {"SELECT * FROM t (NOLOCK) AS x", "Alias: Identifier Value=\"x\""},
        {"SELECT * FROM t x (1)", "IndexTableHint"},
        {"SELECT * FROM t x WITH (1)", "IndexTableHint"},
        {"SELECT * FROM t (1)", "SchemaObjectFunctionTableReference"},
        {"SELECT * FROM t WITH (INDEX(ix1, 2))", "IndexValues[2]"},
        {"SELECT * FROM t WITH (INDEX = ix1)", "IndexTableHint"},
        {"SELECT * FROM t WITH (INDEX)", "SQL46010 1:28 Incorrect syntax near ')'."},
        {"SELECT * FROM t WITH (FORCESEEK)", "ForceSeekTableHint"},
        {"SELECT * FROM t WITH (FORCESEEK (ix1 (a, b)))", "ColumnValues[2]"},
        {"SELECT * FROM t WITH (FORCESEEK (ix1))", "SQL46010 1:37 Incorrect syntax near ')'."},
        {"SELECT * FROM t WITH (SPATIAL_WINDOW_MAX_CELLS = 512)", "LiteralTableHint TableHintKind=SpatialWindowMaxCells"},
        {"SELECT * FROM t WITH (FASTFIRSTROW)", "SQL46022 1:23 FASTFIRSTROW is not a recognized table or a view hint."},
        {"SELECT * FROM t WITH (NOSUCHHINT)", "SQL46022 1:23"},
        {"SELECT * FROM t WITH ([NOLOCK])", "SQL46010 1:22 Incorrect syntax near '('."},
        {"SELECT * FROM t x HOLDLOCK", "TableHintKind=HoldLock"},
        {"SELECT * FROM t (FASTFIRSTROW)", "SQL46022 1:18"},
        {"SELECT * FROM t x (READCOMMITTEDLOCK)", "TableHintKind=ReadCommittedLock"},
        {"SELECT * FROM t HOLDLOCK WITH (NOLOCK)", "TableHints[2]\n            TableHint TableHintKind=HoldLock\n            TableHint TableHintKind=NoLock"},
    });
}

TEST(ForClauses, XmlJsonBrowseUpdate) {
    ExpectContains({
        {"SELECT a FROM t FOR XML RAW('row'), ELEMENTS XSINIL, ROOT('rows'), TYPE", "Options[4]"},
        {"SELECT a FROM t FOR XML PATH('')", "XmlForClauseOptions=Path"},
        {"SELECT a FROM t FOR XML AUTO('x')", "SQL46010 1:29 Incorrect syntax near '('."},
        {"SELECT a FROM t FOR XML RAW, ELEMENTS, ELEMENTS ABSENT", "SQL46010 1:40 Incorrect syntax near 'ELEMENTS'."},
        {"SELECT a FROM t FOR XML RAW, TYPE, TYPE", "SQL46010 1:36 Incorrect syntax near 'TYPE'."},
        {"SELECT a FROM t FOR XML RAW, RAW", "SQL46010 1:30 Incorrect syntax near 'RAW'."},
        {"SELECT a FROM t FOR XML PATH, BINARY BASE64", "XmlForClauseOptions=BinaryBase64"},
        {"SELECT a FROM t FOR XML PATH, BINARY BASE32", "SQL46005 1:38 Expected BASE64 but encountered BASE32 instead."},
        {"SELECT a FROM t FOR XML PATH, TYPE('x')", "SQL46010 1:35 Incorrect syntax near '('."},
        {"SELECT a FROM t FOR XML (", "SQL46010 1:21 Incorrect syntax near 'XML'."},
        {"SELECT a FROM t FOR JSON PATH, ROOT('data'), INCLUDE_NULL_VALUES", "JsonForClauseOptions=IncludeNullValues"},
        {"SELECT a FROM t FOR JSON AUTO, WITHOUT_ARRAY_WRAPPER, ROOT", "SQL46010 1:55 Incorrect syntax near 'ROOT'."},
        {"SELECT a FROM t FOR JSON RAW", "SQL46010 1:26 Incorrect syntax near 'RAW'."},
        {"SELECT a FROM t FOR BROWSE", "BrowseForClause"},
        {"SELECT a FROM t FOR UPDATE OF a, b", "Columns[2]"},
        {"SELECT a FROM t FOR READ ONLY", "ReadOnlyForClause"},
        // Nested queries take BROWSE, XML and JSON only, once.
        {"SELECT (SELECT a FROM t FOR XML AUTO)", "XmlForClause"},
        {"SELECT * FROM (SELECT a FROM t ORDER BY a FOR XML AUTO) d", "QueryDerivedTable"},
        {"SELECT * FROM (SELECT a FROM t FOR UPDATE) d", "SQL46010 1:36 Incorrect syntax near 'UPDATE'."},
        {"SELECT * FROM (SELECT a FROM t FOR BROWSE FOR XML AUTO) d", "SQL46010 1:43 Incorrect syntax near 'FOR'."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
