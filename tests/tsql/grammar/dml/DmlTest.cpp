// INSERT, UPDATE, DELETE and MERGE through TSql180Parser: specifications,
// targets, OUTPUT clauses, insert sources, SET items, MERGE clauses, nested
// statements as table sources, and their numbered errors.
#include "../queries/QueryTestSupport.h"

namespace kelvra::tsql::test {
namespace {

using namespace queries;

// The INSERT keyword before the target, the column list and the three kinds of source.
TEST(Dml, InsertSpecification) {
    ExpectContains({
        {"INSERT t DEFAULT VALUES", "InsertSpecification: InsertSpecification\n"
                                    "    Target: NamedTableReference"},
        {"INSERT t DEFAULT VALUES", "InsertSource: ValuesInsertSource IsDefaultValues=true\n"},
        {"INSERT INTO t DEFAULT VALUES", "InsertSpecification InsertOption=Into"},
        {"INSERT OVER t VALUES (1)", "InsertSpecification InsertOption=Over"},
        {"INSERT t VALUES (1, DEFAULT), (2, 3)",
         "RowValues[2]\n        RowValue\n          Values[2]\n            IntegerLiteral Value=\"1\"\n"
         "            DefaultLiteral"},
        {"INSERT INTO t (a, b) SELECT 1, 2", "InsertSource: SelectInsertSource"},
        {"INSERT INTO t (a, b) SELECT 1, 2", "    Columns[2]\n"},
        {"INSERT INTO t (dbo.t.a) VALUES (1)", "Columns[1]"},
        {"INSERT INTO t (SELECT a FROM u)", "InsertSource: SelectInsertSource\n"
                                            "      QueryExpression: QueryParenthesisExpression"},
        {"INSERT INTO t SELECT a FROM u ORDER BY a OFFSET 1 ROWS", "OffsetClause"},
        {"INSERT INTO t OUTPUT inserted.a DEFAULT VALUES", "OutputClause: OutputClause"},
        {"INSERT INTO dbo.f() VALUES (1)", "Target: SchemaObjectFunctionTableReference"},
        {"INSERT INTO dbo.t (a) VALUES (1)", "Target: NamedTableReference"},
        {"INSERT @t VALUES (1)", "Target: VariableTableReference"},
        {"INSERT t VALUES ()", "SQL46010 1:18 Incorrect syntax near ')'."},
        {"INSERT INTO t WHERE a = 1", "SQL46010 1:15 Incorrect syntax near 'WHERE'."},
    });
    // The source is walked before the column list that precedes it in the text.
    const std::string out = ParseScript("INSERT t (a, b) VALUES (1, 2)");
    EXPECT_LT(out.find("InsertSource:"), out.find("Columns[2]")) << out;
}

TEST(Dml, InsertExecuteSource) {
    ExpectContains({
        {"INSERT INTO t (a) EXEC p 1", "InsertSource: ExecuteInsertSource\n      ExecuteSpecification: ExecuteSpecification"},
        {"INSERT INTO t EXECUTE ('SELECT 1')", "ExecuteInsertSource"},
    });
}

// UPDATE and DELETE: targets, TOP, FROM and WHERE, and where they must end.
TEST(Dml, UpdateAndDeleteSpecifications) {
    ExpectContains({
        {"UPDATE t SET a = 1 OUTPUT deleted.a FROM t JOIN u ON t.k = u.k WHERE u.x = 1",
         "OutputClause: OutputClause"},
        {"UPDATE t SET a = 1 OUTPUT deleted.a FROM t JOIN u ON t.k = u.k WHERE u.x = 1",
         "    FromClause: FromClause\n"},
        {"UPDATE t SET a = 1 OUTPUT deleted.a FROM t JOIN u ON t.k = u.k WHERE u.x = 1",
         "    WhereClause: WhereClause\n"},
        {"DELETE TOP (10) PERCENT FROM t", "TopRowFilter: TopRowFilter IsPercent=true\n"
                                           "      Expression: ParenthesisExpression"},
        {"UPDATE TOP (5) t SET a = 1", "TopRowFilter: TopRowFilter\n"},
        {"DELETE t", "DeleteSpecification: DeleteSpecification\n    Target: NamedTableReference"},
        {"DELETE FROM a FROM a JOIN b ON a.k = b.k", "FromClause: FromClause"},
        {"DELETE FROM t WHERE CURRENT OF GLOBAL c", "Cursor: CursorId IsGlobal=true"},
        {"UPDATE t SET a = 1 WHERE CURRENT OF @c", "Cursor: CursorId\n"},
        {"UPDATE t SET a = 1\nGO\nSELECT 1", "SelectStatement"},
        {"UPDATE t SET a = 1 ORDER BY a", "SQL46010 1:20 Incorrect syntax near 'ORDER'."},
        {"DELETE TOP 10 FROM t", "SQL46010 1:12 Incorrect syntax near '10'."},
        {"UPDATE INTO t SET a = 1", "SQL46010 1:8 Incorrect syntax near 'INTO'."},
        {"UPDATE t (TABLOCK) SET a = 1", "SQL46010 1:10 Incorrect syntax near '('."},
        {"UPDATE t WITH (TABLOCK) SET a = 1", "TableHints[1]"},
        {"UPDATE t WITH (INDEX(ix)) SET a = 1", "SQL46074 1:16"},
        {"UPDATE t SET a = 1 OPTION (MAXDOP 1)", "UpdateStatement\n  OptimizerHints[1]"},
        {"DELETE FROM t WHERE a = 1 OPTION (MAXDOP 1)", "DeleteStatement\n  OptimizerHints[1]"},
        {"INSERT TOP (2) INTO t SELECT a FROM u OPTION (MAXDOP 1)", "TopRowFilter: TopRowFilter"},
        {"INSERT TOP (2) INTO t SELECT a FROM u OPTION (MAXDOP 1)", "InsertStatement\n  OptimizerHints[1]"},
        {"INSERT t SELECT a FROM u AS v \"x\"", "SQL46010 1:31"},
    });
    // The SET list is walked after FROM and WHERE.
    const std::string out = ParseScript("UPDATE t SET a = 1 FROM t JOIN u ON t.k = u.k WHERE b = 2");
    EXPECT_LT(out.find("WhereClause:"), out.find("SetClauses[1]")) << out;
    EXPECT_LT(out.find("FromClause:"), out.find("WhereClause:")) << out;
}

// A QuotedIdentifier cannot follow a data-modification statement, while it can follow a SELECT.
TEST(Dml, QuotedIdentifierAfterStatement) {
    ExpectContains({
        {"DELETE FROM t \"x\"", "SQL46010 1:15 Incorrect syntax near '\"x\"'."},
        {"UPDATE t SET a = 1 \"x\"", "SQL46010 1:20 Incorrect syntax near '\"x\"'."},
        {"INSERT t VALUES (1) \"x\"", "SQL46010 1:21 Incorrect syntax near '\"x\"'."},
        {"SELECT 1 \"x\"", "Identifier: Identifier Value=\"x\""},
    });
}

// The three shapes of OUTPUT and the target of OUTPUT ... INTO.
TEST(Dml, OutputClauses) {
    ExpectContains({
        {"DELETE FROM t OUTPUT deleted.*", "    OutputClause: OutputClause\n      SelectColumns[1]\n"
                                           "        SelectStarExpression"},
        {"DELETE FROM t OUTPUT deleted.* INTO @log", "    OutputIntoClause: OutputIntoClause\n"
                                                     "      SelectColumns[1]\n        SelectStarExpression"},
        {"DELETE FROM t OUTPUT deleted.a INTO dbo.log", "IntoTable: NamedTableReference"},
        {"DELETE FROM t OUTPUT deleted.a AS x, deleted.b y INTO @log", "Identifier: Identifier Value=\"y\""},
        {"INSERT INTO t OUTPUT inserted.a INTO @log (SELECT a FROM u)",
         "InsertSource: SelectInsertSource\n      QueryExpression: QueryParenthesisExpression"},
        {"DELETE FROM t OUTPUT", "SQL46010 1:15 Incorrect syntax near 'OUTPUT'."},
        {"DELETE FROM t OUTPUT deleted.a INTO", "SQL46029"},
    });
    ExpectLacks({
        {"DELETE FROM t OUTPUT deleted.*", "OutputIntoClause"},
        {"DELETE FROM t OUTPUT deleted.* INTO @log", "OutputClause: OutputClause"},
        {"INSERT INTO t OUTPUT inserted.a INTO @log (SELECT a FROM u)", "IntoTableColumns"},
    });
    // Both clauses filled, the INTO clause walked first.
    const std::string out = ParseScript("DELETE FROM t OUTPUT deleted.a INTO @log OUTPUT deleted.b");
    const auto into = out.find("OutputIntoClause: OutputIntoClause");
    const auto plain = out.find("OutputClause: OutputClause");
    ASSERT_NE(into, std::string::npos) << out;
    ASSERT_NE(plain, std::string::npos) << out;
    EXPECT_LT(into, plain);
    EXPECT_NE(out.find("Identifier Value=\"b\""), std::string::npos) << out;
}

TEST(Dml, OutputIntoColumnList) {
    ExpectContains({
        {"DELETE FROM t OUTPUT deleted.a INTO log (a)", "IntoTableColumns[1]"},
    });
}

// The SET item forms: columns, compound assignments, variables, mutator calls and DEFAULT.
TEST(Dml, SetClauses) {
    ExpectContains({
        {"UPDATE t SET a = DEFAULT", "NewValue: DefaultLiteral"},
        {"UPDATE t SET a += 1, b ||= 'x'", "AssignmentSetClause AssignmentKind=AddEquals"},
        {"UPDATE t SET a += 1, b ||= 'x'", "AssignmentSetClause AssignmentKind=ConcatEquals"},
        {"UPDATE t SET @v = a = 5", "AssignmentSetClause\n        Variable: VariableReference Name=\"@v\"\n"
                                    "        Column: ColumnReferenceExpression"},
        {"UPDATE t SET @v = a -= 5", "AssignmentSetClause AssignmentKind=SubtractEquals\n"
                                     "        Variable: VariableReference Name=\"@v\"\n        Column:"},
        {"UPDATE t SET @v = a + 5", "Variable: VariableReference Name=\"@v\"\n        NewValue: BinaryExpression"},
        {"UPDATE t SET @v = t.a, x = 1", "Variable: VariableReference Name=\"@v\"\n"
                                         "        NewValue: ColumnReferenceExpression"},
        {"UPDATE t SET @v += 2", "AssignmentSetClause AssignmentKind=AddEquals\n        Variable:"},
        {"UPDATE t SET t.doc.WRITE(N'x', 0, 1)",
         "FunctionCallSetClause\n        MutatorFunction: FunctionCall\n          CallTarget: MultiPartIdentifierCallTarget"},
        {"UPDATE t SET t.doc.WRITE(N'x', 0, 1)", "FunctionName: Identifier Value=\"WRITE\""},
        {"UPDATE t SET f()", "MutatorFunction: FunctionCall\n          FunctionName: Identifier Value=\"f\""},
        {"UPDATE t SET @v = DEFAULT", "SQL46010 1:19 Incorrect syntax near 'DEFAULT'."},
        {"UPDATE t SET @v += DEFAULT", "SQL46010 1:20 Incorrect syntax near 'DEFAULT'."},
        {"UPDATE t SET a", "SQL46029"},
        {"UPDATE t SET 1 = a", "SQL46010 1:14 Incorrect syntax near '1'."},
    });
    ExpectLacks({
        {"UPDATE t SET @v = a + 5", "Column:"},
        {"UPDATE t SET f()", "CallTarget"},
    });
}

// MERGE: alias, the clause conditions, the action pairing, and the required semicolon.
TEST(Dml, Merge) {
    ExpectContains({
        {"MERGE t USING s ON t.k = s.k WHEN MATCHED THEN DELETE",
         "SQL46097 1:1 A MERGE statement must be terminated by a semi-colon (;)"},
        {"MERGE t USING s ON t.k = s.k WHEN MATCHED THEN DELETE;", "MergeAction: DeleteMergeAction\n"},
        {"MERGE t AS x USING s ON 1 = 1 WHEN MATCHED THEN DELETE;", "TableAlias: Identifier Value=\"x\""},
        {"MERGE INTO t x USING s ON 1 = 1 WHEN MATCHED THEN DELETE;", "TableAlias: Identifier Value=\"x\""},
        {"MERGE t USING s ON 1 = 1 WHEN MATCHED THEN UPDATE SET a = s.a;", "MergeActionClause MergeCondition=Matched"},
        {"MERGE t USING s ON 1 = 1 WHEN NOT MATCHED THEN INSERT (a) VALUES (s.a);",
         "MergeActionClause MergeCondition=NotMatched\n        MergeAction: InsertMergeAction\n          Columns[1]"},
        {"MERGE t USING s ON 1 = 1 WHEN NOT MATCHED BY target THEN INSERT DEFAULT VALUES;",
         "MergeCondition=NotMatchedByTarget\n        MergeAction: InsertMergeAction\n"
         "          Source: ValuesInsertSource IsDefaultValues=true"},
        {"MERGE t USING s ON 1 = 1 WHEN NOT MATCHED BY SOURCE THEN DELETE;", "MergeCondition=NotMatchedBySource"},
        {"MERGE t USING s ON 1 = 1 WHEN MATCHED AND t.x <> s.x THEN DELETE;",
         "MergeCondition=Matched\n        SearchCondition: BooleanComparisonExpression"},
        {"MERGE t WITH (INDEX(ix)) AS x USING s ON 1 = 1 WHEN MATCHED THEN DELETE;", "IndexTableHint"},
        {"MERGE t USING s ON 1 = 1 WHEN MATCHED THEN DELETE OUTPUT $action, inserted.a;",
         "ColumnType=PseudoColumnAction"},
        {"MERGE t USING s ON 1 = 1 WHEN MATCHED THEN DELETE OPTION (LOOP JOIN);", "OptimizerHints[1]"},
        {"MERGE t USING s ON 1 = 1 OUTPUT inserted.a;", "SQL46010 1:26 Incorrect syntax near 'OUTPUT'."},
        {"MERGE t USING s ON 1 = 1 WHEN NOT MATCHED BY SRC THEN DELETE;",
         "SQL46005 1:46 Expected SOURCE but encountered SRC instead."},
        {"MERGE t USING s ON 1 = 1 WHEN MATCHD THEN DELETE;", "SQL46005 1:31"},
        {"MERGE t USNG s ON 1 = 1 WHEN MATCHED THEN DELETE;", "SQL46005 1:14 Expected USING but encountered s instead."},
        {"MERGE t AS x USNG s ON 1 = 1 WHEN MATCHED THEN DELETE;", "SQL46005 1:14 Expected USING but encountered USNG instead."},
        {"MERGE t USING s ON 1 = 1 WHEN NOT MATCHED THEN DELETE;",
         "SQL46041 1:48 An action of type 'Delete' is not allowed in the 'WHEN NOT MATCHED' clause of a MERGE statement."},
        {"MERGE t USING s ON 1 = 1 WHEN NOT MATCHED BY TARGET THEN UPDATE SET a = 1;", "SQL46041 1:58 An action of type 'Update'"},
        {"MERGE t USING s ON 1 = 1 WHEN MATCHED THEN INSERT VALUES (1);", "SQL46040 1:44"},
        {"MERGE t USING s ON 1 = 1 WHEN NOT MATCHED BY SOURCE THEN INSERT VALUES (1);", "SQL46040 1:58"},
        {"MERGE t USING s ON 1 = 1 WHEN NOT MATCHED THEN INSERT VALUES (1), (2);", "SQL46010 1:65 Incorrect syntax near ','."},
        {"MERGE t USING s ON 1 = 1 WHEN NOT MATCHED THEN INSERT (t.a) VALUES (1);",
         "SQL46010 1:58 Incorrect syntax near 'a'."},
    });
    ExpectLacks({
        {"MERGE t USING s ON 1 = 1 WHEN MATCHED THEN DELETE;", "TableAlias"},
        {"MERGE t USING s ON 1 = 1 WHEN MATCHED THEN DELETE;", "MergeCondition=Matched\n        SearchCondition"},
    });
}

// A data-modification statement as a table source and the places it may not stand.
TEST(Dml, NestedStatements) {
    ExpectContains({
        {"INSERT INTO t2 SELECT * FROM (DELETE FROM t OUTPUT deleted.*) AS d",
         "DataModificationTableReference\n              Alias: Identifier Value=\"d\""},
        {"INSERT INTO t2 SELECT * FROM (DELETE FROM t OUTPUT deleted.* INTO @x) AS d (a)",
         "DataModificationSpecification: DeleteSpecification"},
        {"INSERT INTO t2 SELECT * FROM (UPDATE t SET a = 1 OUTPUT inserted.a) d", "UpdateSpecification"},
        {"INSERT INTO t2 SELECT * FROM (MERGE t USING s ON 1 = 1 WHEN MATCHED THEN DELETE OUTPUT $action) d",
         "DataModificationSpecification: MergeSpecification"},
        {"SELECT * FROM (DELETE FROM t OUTPUT deleted.*) AS d", "SQL46076 1:16"},
        {"UPDATE u SET a = 1 FROM (DELETE FROM t OUTPUT deleted.*) AS d", "SQL46077 1:26"},
        {"DELETE u FROM (DELETE FROM t OUTPUT deleted.*) AS d", "SQL46077 1:16"},
        {"MERGE x USING (DELETE FROM t OUTPUT deleted.*) AS d ON 1 = 1 WHEN MATCHED THEN DELETE;", "SQL46078 1:16"},
        {"INSERT INTO t2 SELECT * FROM (DELETE FROM t) AS d",
         "SQL46079 1:31 A nested INSERT, UPDATE, DELETE, or MERGE statement must have an OUTPUT clause."},
        {"INSERT INTO t2 SELECT * FROM (DELETE FROM t OUTPUT deleted.a WHERE CURRENT OF c) AS d", "SQL46083 1:62"},
        {"INSERT INTO t2 SELECT * FROM (INSERT t OUTPUT inserted.a SELECT * FROM (DELETE u OUTPUT deleted.a) x) AS d",
         "SQL46075 1:72"},
        {"INSERT INTO t2 SELECT * FROM (DELETE FROM t OUTPUT deleted.a)", "SQL46029"},
    });
    // WHERE CURRENT OF is fine in a statement of its own.
    ExpectContains({{"DELETE FROM t OUTPUT deleted.a WHERE CURRENT OF c", "Cursor: CursorId"}});
}

// The leading WITH clause belongs to the statement node.
TEST(Dml, WithClause) {
    ExpectContains({
        {"WITH c AS (SELECT 1 AS a) UPDATE c SET a = 2",
         "UpdateStatement\n  WithCtesAndXmlNamespaces: WithCtesAndXmlNamespaces\n    CommonTableExpressions[1]"},
        {"WITH c AS (SELECT 1 AS a) DELETE FROM c", "DeleteStatement\n  WithCtesAndXmlNamespaces:"},
        {"WITH c AS (SELECT 1 AS a) INSERT t SELECT a FROM c", "InsertStatement\n  WithCtesAndXmlNamespaces:"},
        {"WITH c AS (SELECT 1 AS a) MERGE t USING c ON 1 = 1 WHEN MATCHED THEN DELETE;",
         "MergeStatement\n  WithCtesAndXmlNamespaces:"},
        {"WITH CHANGE_TRACKING_CONTEXT (@v) INSERT t VALUES (1)", "ChangeTrackingContext: VariableReference"},
        {"WITH CHANGE_TRACKING_CONTEXT (@v) SELECT 1", "SQL46072 1:31"},
        // The context is a binary value or a variable, never a string.
        {"WITH CHANGE_TRACKING_CONTEXT (0x01) UPDATE t SET a = 1", "ChangeTrackingContext: BinaryLiteral"},
        {"WITH CHANGE_TRACKING_CONTEXT (0x01) SELECT 1", "SQL46072 1:31"},
        {"WITH CHANGE_TRACKING_CONTEXT ('x') UPDATE t SET a = 1", "SQL46010 1:31"},
        {"WITH c AS (SELECT 1 AS a) TRUNCATE TABLE c", "SQL46010 1:27"},
        // The query of an inline function: refused inside the parentheses, kept without them.
        {"CREATE FUNCTION f() RETURNS TABLE AS RETURN (WITH CHANGE_TRACKING_CONTEXT (0x01) SELECT 1 AS a)",
         "SQL46072 1:76"},
        {"CREATE FUNCTION f() RETURNS TABLE AS RETURN WITH CHANGE_TRACKING_CONTEXT (0x01) SELECT 1 AS a",
         "ChangeTrackingContext: BinaryLiteral"},
    });
    // The statement's range starts at WITH.
    const std::string out = names::ParseScript("SELECT 1;\nWITH c AS (SELECT 1 AS a) UPDATE c SET a = 2", true, true);
    EXPECT_NE(out.find("UpdateStatement @5.."), std::string::npos) << out;
}

// @v = value in a SET list: the token after the value's first one must be able
// to follow it, else the choice fails at the value's first token.
TEST(Dml, VariableSetValueNeedsAFittingSecondToken) {
    ExpectContains({
        {"UPDATE t SET @v = a < 1", "SQL46010 1:19 Incorrect syntax near 'a'."},
        {"UPDATE t SET @v = 1 = 2", "SQL46010 1:19 Incorrect syntax near '1'."},
        {"UPDATE t SET @v = @w = 1", "SQL46010 1:19 Incorrect syntax near '@w'."},
        {"UPDATE t SET @v = a.b, @w = f(1) % 2 ^ 3 || 'x' FROM t WHERE b = 1",
         "Variable: VariableReference Name=\"@w\"\n        NewValue: BinaryExpression"},
        {"MERGE t USING s ON 1 = 1 WHEN MATCHED THEN UPDATE SET @v = a WHEN NOT MATCHED THEN INSERT VALUES (1);",
         "Variable: VariableReference Name=\"@v\""},
    });
}

TEST(Dml, TableTargetNeedsFittingFollowers) {
    ExpectContains({
        // The token after the name's first token decides; a misfit fails at the name.
        {"UPDATE t + 1 SET a = 1", "SQL46010 1:8 Incorrect syntax near 't'."},
        {"MERGE t = s USING u ON 1 = 1 WHEN MATCHED THEN DELETE;", "SQL46010 1:7 Incorrect syntax near 't'."},
        {"DELETE FROM t ORDER BY a", "SQL46010 1:13 Incorrect syntax near 't'."},
        {"INSERT t TOP (1) SELECT 1", "SQL46010 1:8 Incorrect syntax near 't'."},
        {"DELETE t x", "SQL46010 1:10 Incorrect syntax near 'x'."},
        {"MERGE [t] [x] USING u ON 1 = 1 WHEN MATCHED THEN DELETE;", "Alias: Identifier Value=\"x\""},
        {"INSERT t DEFAULT VALUES", "IsDefaultValues=true"},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
