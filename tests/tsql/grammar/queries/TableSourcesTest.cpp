// Table sources: temporal tables, TABLESAMPLE, PIVOT and UNPIVOT, ODBC outer
// joins, CHANGETABLE, built-in table functions, aliases, views' query bodies.
#include <functional>

#include "QueryTestSupport.h"

namespace kelvra::tsql::test {
namespace {

using namespace queries;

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
        // The key columns have a list of their own; the list after the alias names the columns.
        {"SELECT * FROM CHANGETABLE(VERSION t, (k1, k2, k3), (1, 2, 3)) AS v (a)", "KeyColumns[3]"},
        {"SELECT * FROM CHANGETABLE(VERSION t, (k1, k2, k3), (1, 2, 3)) AS v (a)", " Columns[1]"},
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

// AI_GENERATE_CHUNKS, PREDICT and VECTOR_SEARCH: their parameters in order, their fixed words and value checks.
TEST(TableSources, AiPredictAndVectorSearch) {
    ExpectContains({
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = d.txt, CHUNK_TYPE = FIXED, CHUNK_SIZE = 100) AS c",
         "AIGenerateFixedChunksTableReference"},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = d.txt, CHUNK_TYPE = FIXED, CHUNK_SIZE = 100) AS c",
         "Alias: Identifier Value=\"c\""},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = 'x', CHUNK_TYPE = FIXED, CHUNK_SIZE = 100, OVERLAP = 10, "
         "ENABLE_CHUNK_SET_ID = 1) c",
         "EnableChunkSetId: IntegerLiteral Value=\"1\""},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = 'x', CHUNK_TYPE = FIXED, CHUNK_SIZE = 100, ENABLE_CHUNK_SET_ID = 1)",
         "SQL46010 1:86 Incorrect syntax near 'ENABLE_CHUNK_SET_ID'."},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = 'x', CHUNK_TYPE = SENTENCE, CHUNK_SIZE = 100)",
         "SQL46010 1:61 Incorrect syntax near 'SENTENCE'."},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SORCE = 'x', CHUNK_TYPE = FIXED, CHUNK_SIZE = 1)",
         "SQL46005 1:34 Expected SOURCE but encountered SORCE instead."},
        {"SELECT * FROM PREDICT(MODEL = @m, DATA = t AS d) WITH (score float) AS p", "ModelVariable: VariableReference"},
        {"SELECT * FROM PREDICT(MODEL = @m, DATA = t AS d) WITH (score float) AS p",
         "DataSource: NamedTableReference"},
        {"SELECT * FROM PREDICT(MODEL = @m, DATA = t AS d) WITH (score float) AS p", "SchemaDeclarationItems[1]"},
        {"SELECT * FROM PREDICT(MODEL = @m, DATA = t) AS p", "SQL46010 1:45 Incorrect syntax near 'AS'."},
        {"SELECT * FROM PREDICT(MODEL = (SELECT m FROM models), DATA = t) WITH (s float) p",
         "ModelVariable: ScalarSubquery"},
        {"SELECT * FROM PREDICT(MODEL = @m, SOURCE = t, RUNTIME = onnx) WITH (s float AS PREDICT) p",
         "SchemaDeclarationItems[1]"},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t AS x, COLUMN = emb, SIMILAR_TO = @q, METRIC = 'cosine', TOP_N = 5) AS r",
         "VectorSearchTableReference"},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t AS x, COLUMN = emb, SIMILAR_TO = @q, METRIC = 'cosine', TOP_N = 5) AS r",
         "TopN: IntegerLiteral Value=\"5\""},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t, COLUMN = emb, SIMILAR_TO = @q, METRIC = 'dot') WITH (FORCE_ANN_ONLY) r",
         "WithForceAnnOnly=true"},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t, COLUMN = emb, SIMILAR_TO = @q, METRIC = 'manhattan') r",
         "SQL46010 1:80 "},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t, COLUMN = emb, SIMILAR_TO = @q, METRIC = 'dot', TOP_N = -5) r",
         "SQL46010 1:95 Incorrect syntax near '-'."},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t, COLUMN = emb, SIMILAR_TO = (SELECT v FROM q), METRIC = 'dot') r",
         "SQL46098 1:67"},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t USING x, COLUMN = emb, SIMILAR_TO = @q, METRIC = 'dot') r",
         "SQL46010 1:39 Incorrect syntax near 'USING'."},
    });
}

// A parenthesised join is read at once where VECTOR stands near, also inside a trial parse.
TEST(TableSources, ParenthesisedJoinNearVector) {
    ExpectContains({
        {"SELECT * FROM (a JOIN b ON a.x = b.x) WHERE CAST(a.v AS VECTOR(3)) IS NULL",
         "JoinParenthesisTableReference"},
        {"SELECT * FROM ((a JOIN (b JOIN c ON 1 = 1) ON 1 = 1) JOIN d ON 1 = 1) WHERE CAST(v AS VECTOR(3)) IS NULL",
         "SecondTableReference: JoinParenthesisTableReference"},
    });
}

// A parenthesised join inside parenthesised joins: the trial that matched an
// inner level is not run again by the trial of the level around it, so deep
// nesting parses (the work would otherwise double with every level).
TEST(TableSources, DeeplyNestedParenthesisedJoins) {
    const std::string open(60, '('), close(60, ')');
    const std::string nested = "SELECT * FROM " + open + "a JOIN b ON 1 = 1" + close + " JOIN c ON 1 = 1";
    const std::string out = ParseScript(nested);
    std::size_t levels = 0;
    for (std::size_t at = out.find("JoinParenthesisTableReference"); at != std::string::npos;
         at = out.find("JoinParenthesisTableReference", at + 1))
        ++levels;
    EXPECT_EQ(levels, 60u) << out;
    EXPECT_EQ(out.find("SQL46"), std::string::npos) << out;

    // What a skipped level holds is still checked when the outermost level is parsed.
    const std::string bad = "SELECT * FROM " + open + "a JOIN b ON 1 = 1 WHERE" + close;
    EXPECT_NE(ParseScript(bad).find("SQL46010"), std::string::npos);
    ExpectContains({
        {"SELECT * FROM ((((SELECT 1 a) x JOIN b ON 1 = 1) JOIN (c JOIN d ON 1 = 1) ON 1 = 1))",
         "JoinParenthesisTableReference"},
        {"SELECT * FROM ((a JOIN b ON 1 = 1) JOIN c ON 1 = 1 JOIN", "SQL46010 1:17 Incorrect syntax near 'a'."},
    });
}

// Parenthesised table sources cost memory in proportion to their depth, not
// to its square: a trial that matched is not run again by the parse that
// follows it, nor by the trials inside that parse; and where a parenthesis is
// no join, the groups inside it are read once by all the trials around it.
TEST(TableSources, NestedParenthesisedTableSourcesCostInProportionToTheirDepth) {
    const auto bytes = [](const std::string& sql, bool valid) {
        TSql180Parser parser(true);
        std::vector<ParseError> errors;
        const TSqlTokenList tokens = parser.GetTokenStream(kelvra::test::U(sql), errors);
        TreeArena arena;
        TSqlGrammar grammar(parser.Profile(), true);
        grammar.InitializeForNewInput(tokens, errors, arena);
        grammar.ParseRuleWithStandardExceptionHandling(
            [&]() -> const TSqlFragment* { return grammar.selectTableReference(TSqlGrammar::SubDmlFlags::None); },
            "rule");
        EXPECT_EQ(errors.empty(), valid) << sql.substr(0, 60) << ": " << names::ErrorsText(errors);
        if (valid) EXPECT_TRUE(grammar.LAIs(1, TSqlTokenType::EndOfFile));
        return static_cast<double>(arena.BytesAllocated());
    };
    const auto open = [](int levels) { return std::string(static_cast<std::size_t>(levels), '('); };
    const auto close = [](int levels) { return std::string(static_cast<std::size_t>(levels), ')'); };
    const struct {
        const char* name;
        std::function<std::string(int)> nest;
        bool valid;
    } nests[] = {
        {"join", [&](int n) { return open(n) + "a JOIN b ON 1 = 1" + close(n); }, true},
        {"leading joins",
         [&](int n) {
             std::string sql = open(2 * n) + "a JOIN b ON 1 = 1";
             for (int i = 0; i < n; ++i) sql += ") JOIN c ON 1 = 1)";
             return sql;
         },
         true},
        {"derived table", [&](int n) { return open(n) + "SELECT 1 AS a" + close(n) + " AS d"; }, true},
        {"derived table in a join", [&](int n) { return open(n) + "SELECT 1 AS a) AS d JOIN b ON 1 = 1" + close(n - 1); },
         true},
        {"no join and no query", [&](int n) { return open(n) + "s" + close(n); }, false},
        {"a query that does not close", [&](int n) { return open(n) + "SELECT 1 AS a" + close(n - 1); }, false},
    };
    for (const auto& nest : nests)
        EXPECT_LT(bytes(nest.nest(400), nest.valid), 3 * bytes(nest.nest(200), nest.valid)) << nest.name;
}

}  // namespace
}  // namespace kelvra::tsql::test
