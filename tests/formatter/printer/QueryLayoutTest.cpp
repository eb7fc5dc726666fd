// The house layout of SELECT statements, query expressions and their clauses.
#include "LayoutCases.h"

using namespace kelvra::test;
using kelvra::formatter::FormatOptions;
using kelvra::formatter::KeywordCase;

namespace {

FormatOptions BreakList() {
    return Options([](FormatOptions& o) { o.AlwaysBreakSelectList = true; });
}
FormatOptions Leading(int width = 100) {
    FormatOptions o = Width(width);
    o.LeadingCommas = true;
    return o;
}
FormatOptions BreakWhere() {
    return Options([](FormatOptions& o) { o.AlwaysBreakWhere = true; });
}

}  // namespace

TEST(QueryLayout, SelectStatementsAndSetOperators) {
    const LayoutCase cases[] = {
        {"short query on one line, keywords re-cased", "select distinct top 5 a,b from t where a = 1",
         "SELECT DISTINCT TOP 5 a, b FROM t WHERE a = 1"},
        {"long query puts each clause on its own line", "select aaaa, bbbb from tttttttt where aaaa = 1 group by aaaa, bbbb",
         "SELECT aaaa, bbbb\nFROM tttttttt\nWHERE aaaa = 1\nGROUP BY aaaa, bbbb", Width(30)},
        {"select list of two items always breaks", "select a, b from t",
         "SELECT\n    a,\n    b\nFROM t", BreakList()},
        {"select list of one item is not broken", "select a from t", "SELECT a FROM t", BreakList()},
        {"leading commas in a broken select list", "select aaaaaaaaaa, bbbbbbbbbbbbb, ccccccccccccc from t",
         "SELECT\n      aaaaaaaaaa\n    , bbbbbbbbbbbbb\n    , ccccccccccccc\nFROM t", Leading(30)},
        {"union all on three lines", "select a from t union all select b from u",
         "SELECT a FROM t\nUNION ALL\nSELECT b FROM u"},
        {"operator chain and a trailing order by", "select a from t union select b from u except select c from v order by 1 desc",
         "SELECT a FROM t\nUNION\nSELECT b FROM u\nEXCEPT\nSELECT c FROM v\nORDER BY 1 DESC"},
        {"parenthesised query always breaks", "(select a from t)", "(\n    SELECT a FROM t\n)"},
        {"select into a temporary table", "select a into #t from t group by a having count(*) > 1",
         "SELECT a INTO #t FROM t GROUP BY a HAVING COUNT(*) > 1"},
        {"lower keyword case", "SELECT A FROM T WHERE A IS NULL", "select A from T where A is null",
         Options([](FormatOptions& o) { o.KeywordCase = KeywordCase::Lower; })},
        {"three alias forms", "select a as x, b y, z = c from t", "SELECT a AS x, b y, z = c FROM t"},
        {"qualified star", "select t . * from t", "SELECT t.* FROM t"},
    };
    ExpectLayouts(cases);
}

TEST(QueryLayout, CommonTableExpressions) {
    const LayoutCase cases[] = {
        {"two ctes, column list, commas at line ends even with leading commas",
         "with c (a, b) as (select 1, 2), d as (select 3 x) select * from c",
         "WITH c (a, b) AS (\n    SELECT 1, 2\n),\nd AS (\n    SELECT 3 x\n)\nSELECT * FROM c", Leading()},
        {"leading semicolon before WITH keeps its line",
         "SELECT @B = 1\n-- note\n;with cte as (select 9 as [i]) select * from cte",
         "SELECT @B = 1\n-- note\n;\nWITH cte AS (\n    SELECT 9 AS [i]\n)\nSELECT * FROM cte"},
        {"own-line comment after WITH: the first cte starts the next line",
         "with\n  -- first\n  c as (select 1 a)\nselect a from c",
         "WITH\n-- first\nc AS (\n    SELECT 1 a\n)\nSELECT a FROM c"},
    };
    ExpectLayouts(cases);
}

TEST(QueryLayout, Clauses) {
    const LayoutCase cases[] = {
        {"aligned AND chain", "select a from t where a = 1 and b = 2 and c = 3",
         "SELECT a\nFROM t\nWHERE\n        a = 1\n    AND b = 2\n    AND c = 3", BreakWhere()},
        {"aligned OR chain", "select a from t where a = 1 or b = 2",
         "SELECT a\nFROM t\nWHERE\n       a = 1\n    OR b = 2", BreakWhere()},
        {"mixed chain aligns the top operator only", "select a from t where a = 1 and b = 2 or c = 3",
         "SELECT a\nFROM t\nWHERE\n       a = 1 AND b = 2\n    OR c = 3", BreakWhere()},
        {"single predicate under always-break", "select a from t where a = 1", "SELECT a\nFROM t\nWHERE\n    a = 1",
         BreakWhere()},
        {"having is aligned too", "select a from t having count(*) > 1 and sum(b) > 2",
         "SELECT a\nFROM t\nHAVING\n        COUNT(*) > 1\n    AND SUM(b) > 2", BreakWhere()},
        {"long chain breaks before each operator", "select a from t where aaaaaaaa = 1 and bbbbbbbb = 2",
         "SELECT a\nFROM t\nWHERE aaaaaaaa = 1\n    AND bbbbbbbb = 2", Width(30)},
        {"own-line comment between operands stays above the operator",
         "select a from t where a = 1 -- one\n  -- own line\n  and b = 2",
         "SELECT a\nFROM t\nWHERE a = 1 -- one\n    -- own line\n    AND b = 2"},
        {"order by keeps DESC and adds nothing", "select a from t order by a desc, b",
         "SELECT a FROM t ORDER BY a DESC, b"},
        {"group by tail keeps its typed identifier words", "select a from t group by a, b with rollup",
         "SELECT a FROM t GROUP BY a, b WITH rollup"},
        {"two tables in FROM stay on one line", "select t.* from t, u", "SELECT t.* FROM t, u"},
    };
    ExpectLayouts(cases);
}

TEST(QueryLayout, SelectListComments) {
    const LayoutCase cases[] = {
        {"end-of-line and block comments stay with their items",
         "select a, -- first\n  b /* second */, c\nfrom t -- tab\nwhere a = 1",
         "SELECT\n    a, -- first\n    b /* second */,\n    c\nFROM t -- tab\nWHERE a = 1"},
        {"comments inside a derived table stay inside its parentheses",
         "select x from (\nselect a from t\n--one\n--two\n) d",
         "SELECT x\nFROM (\n    SELECT a FROM t\n    --one\n    --two\n) d"},
        {"own-line comment before a semicolon keeps the semicolon off its line",
         "select a from t where x = 1\n   --own\n;\nselect 1", "SELECT a FROM t WHERE x = 1\n--own\n;\nSELECT 1"},
        {"end-of-line comment after the select list stays before INTO",
         "select 0 i -- c\ninto #e; -- d", "SELECT 0 i -- c\nINTO #e; -- d"},
    };
    ExpectLayouts(cases);
}
