// Table sources: temporal tables, TABLESAMPLE, PIVOT and UNPIVOT, ODBC outer
// joins, CHANGETABLE, built-in table functions, aliases, views' query bodies.
#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test {
namespace {

using names::ParseScript;

struct Case {
    const char* sql;
    const char* expected;  // the error, or a fragment the dump must hold
};

void ExpectContains(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::string out = ParseScript(c.sql);
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.sql << "\n" << out;
    }
}

TEST(TableSources, TemporalAndSample) {
    ExpectContains({
        {"SELECT * FROM t FOR SYSTEM_TIME AS OF '2020-01-01'", "TemporalClause: TemporalClause\n            StartTime: StringLiteral"},
        {"SELECT * FROM t FOR SYSTEM_TIME CONTAINED IN ('a', @b)", "EndTime: VariableReference"},
        {"SELECT * FROM t FOR SYSTEM_TIME BETWEEN 'a' AND 'b'", "TemporalClauseType=Between"},
        {"SELECT * FROM t FOR SYSTEM_TIME FROM 'a' TO 'b'", "TemporalClauseType=FromTo"},
        {"SELECT * FROM t FOR SYSTEM_TIME ALL", "TemporalClauseType=All"},
        {"SELECT * FROM t FOR SYSTEM_TIME AS OF 5", "SQL46010 1:39 Incorrect syntax near '5'."},
        {"SELECT * FROM t FOR SYSTEM_TIME AS OF '2020-01-01' AS x WITH (NOLOCK)", "TableHintKind=NoLock"},
        {"SELECT * FROM t x TABLESAMPLE SYSTEM (10 PERCENT) REPEATABLE (5)", "RepeatSeed: IntegerLiteral"},
        {"SELECT * FROM t TABLESAMPLE (10 ROWS)", "TableSampleClauseOption=Rows"},
        {"SELECT * FROM t TABLESAMPLE (10 PERCENT) x", "SQL46010 1:42 Incorrect syntax near 'x'."},
    });
}

TEST(TableSources, PivotAndUnpivot) {
    ExpectContains({
        {"SELECT * FROM t PIVOT (SUM(v) FOR c IN ([1], [2])) AS p", "PivotedTableReference"},
        {"SELECT * FROM t PIVOT (SUM(v) FOR c IN ([1], [2])) AS p", "InColumns[2]"},
        {"SELECT * FROM t PIVOT (SUM(v) FOR c IN ([1], [2])) WHERE 1 = 1", "SQL46010 1:52 Incorrect syntax near 'WHERE'."},
        {"SELECT * FROM t UNPIVOT (v FOR c IN (a, b)) u", "UnpivotedTableReference"},
        {"SELECT * FROM t PIVOT (SUM(db..c) FOR c IN (x)) p", "SQL46016"},
    });
}

TEST(TableSources, OdbcChangeTableAndFunctions) {
    ExpectContains({
        {"SELECT * FROM { OJ a LEFT OUTER JOIN b ON a.x = b.x }", "OdbcQualifiedJoinTableReference"},
        {"SELECT * FROM { OJ a }", "SQL46035 1:15"},
        {"SELECT * FROM { OJ a CROSS JOIN b }", "SQL46035 1:15"},
        {"SELECT * FROM { OJ { OJ a LEFT JOIN b ON x = 1 } }", "TableReference: OdbcQualifiedJoinTableReference"},
        {"SELECT * FROM CHANGETABLE(CHANGES t, @v) AS c", "SinceVersion: VariableReference"},
        {"SELECT * FROM CHANGETABLE(CHANGES t, NULL, FORCESEEK) AS c", "IsForceSeek=true"},
        {"SELECT * FROM CHANGETABLE(CHANGES t, 0)", "SQL46029 1:40 Unexpected end of file occurred."},
        {"SELECT * FROM CHANGETABLE(VERSION t, (k1, k2), (1, 2)) AS v (a, b)", "ChangeTableVersionTableReference"},
        {"SELECT * FROM CHANGETABLE(VERSION t, 0) AS v", "SQL46005 1:27 Expected CHANGES but encountered VERSION instead."},
        {"SELECT * FROM ::fn_virtualfilestats(1, DEFAULT)", "BuiltInFunctionTableReference"},
        {"SELECT * FROM STRING_SPLIT('a,b', ',') AS s", "GlobalFunctionTableReference"},
        {"SELECT * FROM [GENERATE_SERIES](1, 10)", "GlobalFunctionTableReference"},
        {"SELECT * FROM dbo.f(1, DEFAULT) AS x(a, b)", "Columns[2]"},
    });
}

// An identifier after a table source is its alias only when what follows it can follow a table source.
TEST(TableSources, AliasDecision) {
    ExpectContains({
        {"SELECT * FROM @t x", "Alias: Identifier Value=\"x\""},
        {"SELECT * FROM t WITH (NOLOCK) x", "SQL46010"},
        {"SELECT * FROM (SELECT 1 AS a) WINDOW w AS (PARTITION BY a)", "WindowClause"},
        {"SELECT * FROM (SELECT 1 AS a) AS d FOR PATH", "SQL46010"},
        {"SELECT * FROM (SELECT 1 AS a) FOR PATH AS p", "IsForPath=true"},
        {"SELECT * FROM (SELECT 1 AS a) FOR PATHS AS p", "SQL46010 1:31 Incorrect syntax near 'FOR'."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
