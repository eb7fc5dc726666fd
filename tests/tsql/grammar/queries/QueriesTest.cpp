// SELECT statements through TSql180Parser: query expressions, clauses, select
// elements, derived tables and joins, and their numbered errors.
#include "QueryTestSupport.h"

namespace kelvra::tsql::test {
namespace {

using namespace queries;

// The set operators share one precedence and build a left-deep chain; ORDER BY belongs to the outermost query.
TEST(Queries, BinaryQueriesAreLeftDeep) {
    const std::string out = ParseScript("SELECT 1 UNION SELECT 2 EXCEPT SELECT 3 INTERSECT SELECT 4 ORDER BY 1");
    EXPECT_EQ(out.find("SelectStatement\n"
                       "  QueryExpression: BinaryQueryExpression BinaryQueryExpressionType=Intersect\n"
                       "    OrderByClause: OrderByClause\n"),
              0u)
        << out;
    EXPECT_NE(out.find("    FirstQueryExpression: BinaryQueryExpression BinaryQueryExpressionType=Except\n"
                       "      FirstQueryExpression: BinaryQueryExpression\n"),
              std::string::npos)
        << out;
    ExpectContains({
        {"(SELECT 1) UNION ALL (SELECT 2)", "BinaryQueryExpression IsAll=true\n    FirstQueryExpression: QueryParenthesisExpression"},
        {"((SELECT a INTO t FROM s)) UNION SELECT b FROM u", "  Into: SchemaObjectName"},
    });
}

// The numbered errors of the statement level, each at its token.
TEST(Queries, StatementErrors) {
    ExpectContains({
        {"SELECT 1 UNION DISTINCT SELECT 2", "SQL46010 1:16 Incorrect syntax near 'DISTINCT'."},
        {"SELECT a FROM s UNION SELECT b INTO t FROM u", "SQL46010 1:32 Incorrect syntax near 'INTO'."},
        {"SELECT a ON fg FROM t", "SQL46010 1:10 Incorrect syntax near 'ON'."},
        {"SELECT DISTINCT ALL a", "SQL46010 1:17 Incorrect syntax near 'ALL'."},
        {"SELECT TOP 101 PERCENT a FROM t", "SQL46094 1:12 Percent values must be between 0 and 100."},
        {"SELECT TOP -1 a", "SQL46010 1:12 Incorrect syntax near '-'."},
        {"SELECT TOP 5 WITH NOTHING a", "SQL46005 1:19 Expected TIES but encountered NOTHING instead."},
        {"SELECT a FROM t GROUP BY ALL a WITH ROLLUP", "SQL46084 1:37"},
        {"SELECT a FROM t GROUP BY CUBE(a) WITH CUBE", "SQL46085 1:39"},
        {"SELECT a FROM t GROUP BY a WITH CUBES", "SQL46023 1:33 CUBES is not a recognized GROUP BY option."},
        {"SELECT a FROM t ORDER BY a OFFSET 1 ROWS FETCH APPROX NEXT 1 ROWS ONLY", "SQL46145 1:28"},
        {"SELECT a.b.c.d.* FROM t", "SQL46028 1:8"},
        {"WITH a AS (SELECT 1), c x AS (SELECT 2) SELECT 1", "SQL46010 1:25 Incorrect syntax near 'x'."},
        {"WITH CHANGE_TRACKING_CONTEXT (@v) SELECT 1", "SQL46072 1:31"},
        // Any word before an expression after ORDER BY opens the OFFSET clause, which names the word.
        {"SELECT a FROM t ORDER BY a b 1", "SQL46005 1:28 Expected OFFSET but encountered b instead."},
        {"SELECT * FROM (SELECT a FROM t ORDER BY a b 1 ROWS) d", "SQL46005 1:43 Expected OFFSET but encountered b instead."},
    });
}

// Fields the clauses set.
TEST(Queries, ClauseFields) {
    ExpectContains({
        {"SELECT a INTO t ON fg FROM s", "  On: Identifier Value=\"fg\""},
        {"SELECT TOP 10 PERCENT a FROM t", "TopRowFilter IsPercent=true"},
        {"SELECT TOP 5 WITH APPROX a FROM t", "TopRowFilter WithApproximate=true"},
        {"SELECT a FROM t GROUP BY a WITH ROLLUP", "GroupByClause GroupByOption=Rollup"},
        {"SELECT a FROM t GROUP BY GROUPING SETS ((a, b), ())", "GrandTotalGroupingSpecification"},
        {"SELECT a FROM t ORDER BY a FETCH NEXT 5 ROWS ONLY", "OffsetClause\n      FetchExpression: IntegerLiteral"},
        {"SELECT a FROM t ORDER BY a OFFSET 1 ROW FETCH FIRST 1 ROW ONLY", "OffsetExpression: IntegerLiteral"},
        {"SELECT a FROM t WINDOW w AS (PARTITION BY b)", "WindowClause"},
        {"SELECT @v = a, @w += 1 FROM t", "SelectSetVariable AssignmentKind=AddEquals"},
        {"SELECT x = a + 1, 'y' = b, a AS z, a w, a 'v' FROM t", "ValueExpression: StringLiteral"},
        {"SELECT IDENTITY(int, -5, 2) AS id INTO t FROM s", "Seed: UnaryExpression UnaryExpressionType=Negative"},
        {"SELECT IDENTITY(int, 1) AS id INTO t FROM s", "SQL46010 1:23 Incorrect syntax near ')'."},
        {"WITH XMLNAMESPACES ('uri' AS ns), c AS (SELECT 1 AS a) SELECT * FROM c", "XmlNamespacesAliasElement"},
    });
}

// GROUP BY items: CUBE, ROLLUP, GROUPING SETS, composites, the grand total and DISTRIBUTED_AGG.
TEST(Queries, GroupByItems) {
    ExpectContains({
        {"SELECT a FROM t GROUP BY a, CUBE(b, c), ()", "GroupingSpecifications[3]"},
        {"SELECT a FROM t GROUP BY ALL CUBE(a)", "SQL46084 1:30"},
        {"SELECT a FROM t GROUP BY ALL ROLLUP(a)", "SQL46084 1:30"},
        {"SELECT a FROM t GROUP BY ALL GROUPING SETS ((a))", "SQL46084 1:30"},
        {"SELECT a FROM t GROUP BY ALL a, ()", "GrandTotalGroupingSpecification"},
        {"SELECT a FROM t GROUP BY GROUPING SETS ((a, b), a, (), CUBE(a, b), ROLLUP((a, b), c))", "Sets[5]"},
        {"SELECT a FROM t GROUP BY GROUPING SETS (GROUPING SETS (a))", "SQL46010 1:50 Incorrect syntax near 'SETS'."},
        {"SELECT a FROM t GROUP BY GROUPING SETZ (a)", "SQL46005 1:35 Expected SETS but encountered SETZ instead."},
        // A left parenthesis opens a composite inside CUBE, ROLLUP and GROUPING SETS.
        {"SELECT a FROM t GROUP BY CUBE(a, (b, c))", "CompositeGroupingSpecification"},
        {"SELECT a FROM t GROUP BY CUBE((a + b))", "Arguments[1]\n            CompositeGroupingSpecification\n              Items[1]"},
        {"SELECT a FROM t GROUP BY CUBE((a + b) * 2)", "SQL46010 1:39 Incorrect syntax near '*'."},
        // One DISTRIBUTED_AGG per scope: the clause, each grouping-set item, each composite.
        {"SELECT a FROM t GROUP BY a WITH (DISTRIBUTED_AGG)", "ExpressionGroupingSpecification IsDistributedAggregation=true"},
        {"SELECT a FROM t GROUP BY a WITH (DISTRIBUTED_AGG), b WITH (DISTRIBUTED_AGG)",
         "SQL46129 1:60 The GROUP BY clause can only contain a single DISTRIBUTED_AGG query hint."},
        {"SELECT a FROM t GROUP BY GROUPING SETS (a WITH (DISTRIBUTED_AGG), b WITH (DISTRIBUTED_AGG))",
         "Sets[2]"},
        {"SELECT a FROM t GROUP BY CUBE((a WITH (DISTRIBUTED_AGG), b WITH (DISTRIBUTED_AGG)))", "SQL46129"},
        {"SELECT a FROM t GROUP BY a WITH (FOO)", "SQL46005 1:34 Expected DISTRIBUTED_AGG but encountered FOO instead."},
        {"SELECT a FROM t GROUP BY a WITH (DISTRIBUTED_AGG) WITH ROLLUP", "GroupByOption=Rollup"},
    });
}

// Nested queries keep ORDER BY on their specification and check it.
TEST(Queries, DerivedTablesAndSubqueryChecks) {
    ExpectContains({
        {"SELECT * FROM (SELECT a FROM t ORDER BY a) d", "SQL46047 1:16"},
        {"SELECT * FROM (SELECT TOP 5 a FROM t ORDER BY a) d", "QueryDerivedTable"},
        {"SELECT * FROM (SELECT a FROM t ORDER BY a OFFSET 0 ROWS) d", "QueryDerivedTable"},
        {"SELECT * FROM (SELECT TOP 1 WITH TIES a FROM t) d", "SQL46048 1:16"},
        {"SELECT * FROM (SELECT 1 AS x) WHERE 1 = 1", "SQL46010 1:31 Incorrect syntax near 'WHERE'."},
        {"SELECT * FROM (SELECT 1 AS x) AS d (y)", "Columns[1]"},
        {"SELECT * FROM (VALUES (1, 2), (3, 4)) AS v (a, b)", "InlineDerivedTable\n          Alias: Identifier Value=\"v\""},
        {"SELECT * FROM (SELECT @v = 1) d", "SQL46010"},
    });
}

// Joins build left-deep; the right operand of a qualified join is a whole table source.
TEST(Queries, Joins) {
    ExpectContains({
        {"SELECT * FROM a CROSS JOIN b JOIN c ON x = 1",
         "QualifiedJoin\n          FirstTableReference: UnqualifiedJoin"},
        {"SELECT * FROM a JOIN b JOIN c ON x = 1 ON y = 2", "SecondTableReference: QualifiedJoin"},
        {"SELECT * FROM a LEFT OUTER HASH JOIN b ON x = 1", "QualifiedJoinType=LeftOuter JoinHint=Hash"},
        // LOCAL before a hint word leaves no trace; LOCAL REMOTE is refused.
        {"SELECT * FROM a LEFT LOCAL MERGE JOIN b ON x = 1", "QualifiedJoinType=LeftOuter JoinHint=Merge"},
        {"SELECT * FROM a FULL local hash JOIN b ON x = 1", "QualifiedJoinType=FullOuter JoinHint=Hash"},
        {"SELECT * FROM a INNER REMOTE JOIN b ON x = 1", "JoinHint=Remote"},
        {"SELECT * FROM a INNER LOCAL REMOTE JOIN b ON x = 1", "SQL46010 1:29 Incorrect syntax near 'REMOTE'."},
        {"SELECT * FROM a INNER NEAR MERGE JOIN b ON x = 1", "SQL46005 1:23 Expected LOCAL but encountered NEAR instead."},
        {"SELECT * FROM a INNER LOCAL JOIN b ON x = 1", "SQL46010 1:23 Incorrect syntax near 'LOCAL'."},
        {"SELECT * FROM a INNER FAST JOIN b ON x = 1", "SQL46010 1:23 Incorrect syntax near 'FAST'."},
        {"SELECT * FROM a OUTER APPLY f(a.x) AS g", "UnqualifiedJoinType=OuterApply"},
        {"SELECT * FROM ((a JOIN b ON x = 1)) ", "JoinParenthesisTableReference\n          Join: JoinParenthesisTableReference"},
        {"SELECT * FROM (a)", "SQL46010"},
        {"SELECT * FROM a CROSS APPLE b", "SQL46005 1:23 Expected APPLY but encountered APPLE instead."},
        {"SELECT * FROM @t AS x, @x.nodes('/a') AS t(c)", "VariableMethodCallTableReference"},
        {"SELECT * FROM t WITH (NOLOCK, INDEX(ix))", "IndexTableHint"},
        {"SELECT * FROM t (NOLOCK)", "TableHintKind=NoLock"},
    });
}

// A word after a select item is its alias only when what follows the word can follow a select item.
TEST(Queries, SelectAliasFollow) {
    ExpectContains({
        {"SELECT a b FROM t", "Alias: IdentifierOrValueExpression\n          Identifier: Identifier Value=\"b\""},
        {"SELECT a 'v', c [w] FROM t", "ValueExpression: StringLiteral Value=\"v\""},
        {"SELECT a b\nSELECT 1", "Alias: IdentifierOrValueExpression\n          Identifier: Identifier Value=\"b\""},
        {"SELECT a b.c FROM t", "SQL46010"},
        {"SELECT a AS b = 1", "SQL46010"},
    });
}

// Only a name or a string may stand before '=' in a select item: any other first token fits
// neither form, and the item fails at that token.
TEST(Queries, SelectItemEqualsNeedsANameFirst) {
    ExpectContains({
        {"SELECT 5 = 1", "SQL46010 1:8 Incorrect syntax near '5'."},
        {"SELECT a, NULL = 1 FROM t", "SQL46010 1:11 Incorrect syntax near 'NULL'."},
        {"SELECT * FROM t WHERE a IN (SELECT 5 = 1)", "SQL46010 1:36 Incorrect syntax near '5'."},
        {"SELECT x = 5, 'y' = 6, [z] = 7", "SelectScalarExpression"},
        // After a longer expression the item ends before '=', which then fails.
        {"SELECT a.b = 1 FROM t", "SQL46010 1:12 Incorrect syntax near '='."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
