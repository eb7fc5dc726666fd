// The layout of conditions, scalar expressions, calls, windows, conversions,
// data types and table sources.
#include "LayoutCases.h"

using namespace kelvra::test;
using kelvra::formatter::FormatOptions;
using kelvra::formatter::KeywordCase;

namespace {

FormatOptions Leading(int width = 100) {
    FormatOptions o = Width(width);
    o.LeadingCommas = true;
    return o;
}
FormatOptions KeepBuiltIns() {
    return Options([](FormatOptions& o) { o.RecaseBuiltInFunctions = false; });
}

}  // namespace

TEST(ExpressionLayout, Conditions) {
    const LayoutCase cases[] = {
        {"predicates re-cased, operators with single blanks",
         "select a from t where a in (select b from u) and a > all (select c from v) and a is   not null",
         "SELECT a FROM t WHERE a IN (SELECT b FROM u) AND a > ALL (SELECT c FROM v) AND a IS NOT NULL"},
        {"a AND b OR c is an OR chain over an AND chain", "select a from t where a = 1 and b = 2 or c = 3",
         "SELECT a FROM t WHERE a = 1 AND b = 2 OR c = 3"},
        {"IS NOT NULL after an own-line comment of the operand starts the next line",
         "select a from t where (select 1) is\n-- c\nnot null", "SELECT a\nFROM t\nWHERE (SELECT 1)\n    -- c\n    IS NOT NULL"},
        {"exists, between, like and not",
         "select 1 from t where exists (select 1 from u) and x between 1 and 5 and x not like 'a%' and not x = 3",
         "SELECT 1\nFROM t\nWHERE EXISTS (SELECT 1 FROM u) AND x BETWEEN 1 AND 5 AND x NOT LIKE 'a%' AND NOT x = 3"},
        {"long NOT IN list: one value per line, trailing commas even with leading commas",
         "select a from t where x not in (111111111, 22222222222, 3333333333333)",
         "SELECT a\nFROM t\nWHERE x NOT IN (\n        111111111,\n        22222222222,\n        3333333333333\n    )", Leading(40)},
        {"parenthesised condition", "select a from t where (a = 1 or b = 2) and c = 3",
         "SELECT a FROM t WHERE (a = 1 OR b = 2) AND c = 3"},
    };
    ExpectLayouts(cases);
}

TEST(ExpressionLayout, ScalarExpressions) {
    const LayoutCase cases[] = {
        {"operators, signs and parentheses", "select -1, - 1, ~x, (a + b) * c, a+b*c from t",
         "SELECT -1, - 1, ~x, (a + b) * c, a + b * c FROM t"},
        {"long concatenation breaks after each operator",
         "select 'aaaaaaaaaaaaaaaa' + 'bbbbbbbbbbbbbbbbbbbb' + 'cccccccccccccccccc' as longer",
         "SELECT\n    'aaaaaaaaaaaaaaaa' +\n    'bbbbbbbbbbbbbbbbbbbb' +\n    'cccccccccccccccccc' AS longer", Width(40)},
        {"one WHEN stays on one line", "select case when a = 1 then 'x' end from t",
         "SELECT CASE WHEN a = 1 THEN 'x' END FROM t"},
        {"two WHENs always break", "select case x when 1 then 'a' when 2 then 'b' else 'c' end from t",
         "SELECT\n    CASE x\n        WHEN 1 THEN 'a'\n        WHEN 2 THEN 'b'\n        ELSE 'c'\n    END\nFROM t"},
        {"CASE and a call keep their COLLATE",
         "select case x when 1 then 'a' end collate Latin1_General_CI_AS, getdate() collate Latin1_General_CI_AS from t",
         "SELECT\n    CASE x WHEN 1 THEN 'a' END COLLATE Latin1_General_CI_AS,\n    GETDATE() COLLATE Latin1_General_CI_AS\nFROM t",
         Width(60)},
        {"end-of-line comment after a WHEN condition is written before THEN",
         "select case when a > b --c\n then 1 end from t", "SELECT\n    CASE\n        WHEN a > b --c\n        THEN 1\n    END\nFROM t"},
        {"end-of-line comment after THEN keeps the blank before THEN",
         "select case when a is not null then --c\n 1 end from t",
         "SELECT\n    CASE\n        WHEN a IS NOT NULL THEN --c\n        1\n    END\nFROM t"},
    };
    ExpectLayouts(cases);
}

TEST(ExpressionLayout, Calls) {
    const LayoutCase cases[] = {
        {"count distinct, blank before the parenthesis dropped", "select count (distinct x), dbo.f (y) from t",
         "SELECT COUNT(DISTINCT x), dbo.f(y) FROM t"},
        {"keyword calls", "select coalesce (a , b), nullif(a,b), iif(a > 1, 2, 3), left(a, 2) from t",
         "SELECT COALESCE (a, b), NULLIF(a, b), IIF(a > 1, 2, 3), LEFT(a, 2) FROM t"},
        {"long COALESCE breaks one argument per line with trailing commas",
         "select coalesce(aaaaaaaaaaaa, bbbbbbbbbbbbbbb, ccccccccccccc) from t",
         "SELECT\n      COALESCE(\n          aaaaaaaaaaaa,\n          bbbbbbbbbbbbbbb,\n          ccccccccccccc\n      )\nFROM t",
         Leading(40)},
        {"built-in names and @@ variables re-cased, brackets kept", "select [sum](a), Sum(b), @@rowcount, current_timestamp from t",
         "SELECT [sum](a), SUM(b), @@ROWCOUNT, CURRENT_TIMESTAMP FROM t"},
        {"built-in names kept as typed", "select Sum(b), @@rowcount from t", "SELECT Sum(b), @@rowcount FROM t",
         KeepBuiltIns()},
        {"windowed call", "select sum(y) over (partition by a, b order by c rows between unbounded preceding and current row) from t",
         "SELECT SUM(y) OVER (PARTITION BY a, b ORDER BY c ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)\nFROM t"},
        {"empty OVER", "select row_number() over ( ) from t", "SELECT ROW_NUMBER() OVER ( ) FROM t"},
        {"long OVER opens onto indented lines, partition list with leading commas",
         "select sum(x) over (partition by aaaaaaaaaaaaa, bbbbbbbbbbbbbbbb order by dddddddddddd) from t",
         "SELECT\n      SUM(x) OVER (\n          PARTITION BY\n                aaaaaaaaaaaaa\n              , bbbbbbbbbbbbbbbb\n"
         "          ORDER BY dddddddddddd\n      )\nFROM t",
         Leading(40)},
    };
    ExpectLayouts(cases);
}

TEST(ExpressionLayout, ConversionsAndDataTypes) {
    const LayoutCase cases[] = {
        {"cast and convert", "select cast(x as varchar(10)), try_cast(y as int), convert(varchar(10), getdate(), 120) from t",
         "SELECT CAST(x AS VARCHAR(10)), TRY_CAST(y AS INT), CONVERT(VARCHAR(10), GETDATE(), 120) FROM t"},
        {"data type spacing kept, words re-cased", "select cast(x as nvarchar ( max )) from t",
         "SELECT CAST(x AS NVARCHAR ( MAX )) FROM t"},
        {"long CONVERT breaks with trailing commas",
         "select convert(nvarchar(max), aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, 1) from t",
         "SELECT\n      CONVERT(\n          NVARCHAR(MAX),\n          aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n          1\n      )\nFROM t",
         Leading(40)},
    };
    ExpectLayouts(cases);
}

TEST(ExpressionLayout, TableSources) {
    const LayoutCase cases[] = {
        {"joins on lines of their own, aliases as written",
         "select a.x from dbo.t1 as a inner join t2 b on a.id = b.id left join t3 c on c.id = b.id",
         "SELECT a.x\nFROM dbo.t1 AS a\nINNER JOIN t2 b ON a.id = b.id\nLEFT JOIN t3 c ON c.id = b.id"},
        {"end-of-line comment before ON moves ON to its own line", "select x from t1 a join t2 b -- eol\n on a.i = b.i",
         "SELECT x\nFROM t1 a\nJOIN t2 b -- eol\n    ON a.i = b.i"},
        {"table hints keep their identifier words", "select a from t with (nolock, index(ix))",
         "SELECT a FROM t WITH (nolock, INDEX(ix))"},
        {"temporal clause reprinted token by token", "select * from t for system_time as of '2020-01-01' x",
         "SELECT * FROM t FOR system_time AS OF '2020-01-01' x"},
        // The parser ends the table's range before FOR SYSTEM_TIME ALL: the
        // table writes the three words, and nothing around it writes them again.
        {"FOR SYSTEM_TIME ALL last in the batch", "select * from t for system_time all\ngo\nselect 1",
         "SELECT * FROM t FOR system_time ALL\nGO\nSELECT 1"},
        {"FOR SYSTEM_TIME ALL before a join", "select * from t for system_time all join u on 1 = 1",
         "SELECT *\nFROM t FOR system_time ALL\nJOIN u ON 1 = 1"},
        {"FOR SYSTEM_TIME ALL in UPDATE ... FROM", "update x set a = 1 from t for system_time all",
         "UPDATE x\nSET a = 1\nFROM t FOR system_time ALL"},
        {"FOR SYSTEM_TIME ALL before a set operator", "select * from t for system_time all union select * from u",
         "SELECT * FROM t FOR system_time ALL\nUNION\nSELECT * FROM u"},
        {"FOR SYSTEM_TIME ALL before WHERE and ORDER BY", "select a from t1 for system_time all where a = 1 order by a",
         "SELECT a FROM t1 FOR system_time ALL WHERE a = 1 ORDER BY a"},
        {"FOR SYSTEM_TIME ALL before ORDER BY", "select a from t1 for system_time all order by a",
         "SELECT a FROM t1 FOR system_time ALL ORDER BY a"},
        {"FOR SYSTEM_TIME ALL of a later table, a comment before WHERE",
         "select a from t1, t2 for system_time all /* c */ where a = 1",
         "SELECT a FROM t1, t2 FOR system_time ALL /* c */ WHERE a = 1"},
        {"derived table with columns and CROSS APPLY",
         "select * from (select a from t) as d (x) cross apply dbo.f(d.x) f",
         "SELECT *\nFROM (\n    SELECT a FROM t\n) AS d (x)\nCROSS APPLY dbo.f(d.x) f"},
        {"VALUES of one row stays on one line", "select v from (values (1, 2)) t (a, b)",
         "SELECT v FROM (VALUES (1, 2)) t (a, b)"},
        {"VALUES of two rows breaks", "select v from (values (1, 2), (3, 4)) as t (a, b)",
         "SELECT v\nFROM (VALUES\n    (1, 2),\n    (3, 4)\n) AS t (a, b)"},
        {"function table with a comment after its open parenthesis: the comment leads the first argument",
         "select x FROM::fn_trace_gettable(--latest\n (SELECT TOP 1 path FROM sys.traces), DEFAULT) AS DT",
         "SELECT x\nFROM ::FN_TRACE_GETTABLE(\n    --latest\n    (SELECT TOP 1 path FROM sys.traces),\n    DEFAULT\n) AS DT"},
        {"table-valued function without arguments", "select * from dbo.f( ) as f", "SELECT * FROM dbo.f() AS f"},
    };
    ExpectLayouts(cases);
}

TEST(ExpressionLayout, PivotOpenJsonAndSpecialCalls) {
    const LayoutCase cases[] = {
        {"PIVOT after a derived table, aggregate re-cased, alias with AS",
         "select p.[1], p.[2] from (select a, b, c from t) s pivot (sum(c) for b in ([1], [2])) as p",
         "SELECT p.[1], p.[2]\nFROM (\n    SELECT a, b, c FROM t\n) s\nPIVOT (SUM(c) FOR b IN ([1], [2])) AS p"},
        {"OPENJSON column: AS JSON after the column's own-line comment starts the next line",
         "select * from openjson(@j) with (b nvarchar(max)\n-- c\nas json)",
         "SELECT *\nFROM OPENJSON(@j) WITH (\n    b NVARCHAR(MAX)\n    -- c\n    AS JSON\n)"},
        {"UNPIVOT that fits stays on the source's line, alias without AS",
         "select u.a, u.v from t unpivot (v for col in (x, y)) u",
         "SELECT u.a, u.v FROM t UNPIVOT (v FOR col IN (x, y)) u"},
        {"OPENJSON with WITH: one schema item per line, AS JSON kept",
         "select * from openjson(@j) with (id int '$.id', doc nvarchar(max) '$.doc' as json) j",
         "SELECT *\nFROM OPENJSON(@j) WITH (\n    id INT '$.id',\n    doc NVARCHAR(MAX) '$.doc' AS JSON\n) j"},
        {"OPENJSON without WITH on one line", "select * from openjson(@j) j", "SELECT * FROM OPENJSON(@j) j"},
        {"$PARTITION re-cased, function name as written", "select $partition.pf(a) from t",
         "SELECT $PARTITION.pf(a) FROM t"},
        {"PARSE ... USING", "select parse('1' as int using 'en-US') from t",
         "SELECT PARSE('1' AS INT USING 'en-US') FROM t"},
        {"TRY_PARSE keeps its source text", "select try_parse(a as date), try_parse('1' as int using 'de-DE') from t",
         "SELECT try_parse(a as date), try_parse('1' as int using 'de-DE') FROM t"},
        {"precision and scale, MAX, a style and a user type",
         "select cast(a as decimal(18, 4)), convert(varchar(max), b, 121), cast(c as myType) from t",
         "SELECT CAST(a AS DECIMAL(18, 4)), CONVERT(VARCHAR(MAX), b, 121), CAST(c AS myType) FROM t"},
        {"WITHIN GROUP and OVER together",
         "select percentile_cont(0.5) within group (order by x) over (partition by g) from t",
         "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) OVER (PARTITION BY g) FROM t"},
        {"frame with a bounded start", "select sum(x) over (order by d rows between 2 preceding and current row) from t",
         "SELECT SUM(x) OVER (ORDER BY d ROWS BETWEEN 2 PRECEDING AND CURRENT ROW) FROM t"},
        {"keyword calls under the lower keyword case",
         "SELECT IIF(a IS NULL, 0, 1), COALESCE(a, b), NULLIF(a, 0), RIGHT(s, 3) FROM t",
         "select iif(a is null, 0, 1), coalesce(a, b), nullif(a, 0), right(s, 3) from t",
         Options([](FormatOptions& o) { o.KeywordCase = KeywordCase::Lower; })},
    };
    ExpectLayouts(cases);
}
