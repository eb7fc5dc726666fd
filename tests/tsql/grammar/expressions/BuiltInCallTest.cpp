// Built-in calls: CAST, CONVERT, PARSE and their TRY_ forms, IIF, LEFT, RIGHT, NULLIF, COALESCE, TRIM, NEXT VALUE FOR, aggregates and window-value functions.
#include "ExpressionHarness.h"

namespace kelvra::tsql::test {
namespace {

// Types, styles and cultures; a misspelt USING names the expected word.
TEST(ExpressionBuiltInCalls, CastConvertParse) {
    ExpectCases(Expression, {
        {"PARSE('1' AS int USING 'de-DE')",
         "ParseCall\n"
         "  StringValue: StringLiteral Value=\"1\"\n"
         "  DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "    Name: SchemaObjectName\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"int\"\n"
         "  Culture: StringLiteral Value=\"de-DE\"\n"},
        {"PARSE('1' AS int USIN 'x')",
         "SQL46005 1:18 Expected USING but encountered USIN instead.\n"},
        {"TRY_PARSE('1' AS int)",
         "TryParseCall\n"
         "  StringValue: StringLiteral Value=\"1\"\n"
         "  DataTypeReference: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "    Name: SchemaObjectName\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"int\"\n"},
        {"CAST(x AS varchar(10))",
         "CastCall\n"
         "  DataType: SqlDataTypeReference SqlDataTypeOption=VarChar\n"
         "    Name: SchemaObjectName\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"varchar\"\n"
         "    Parameters[1]\n"
         "      IntegerLiteral Value=\"10\"\n"
         "  Parameter: ColumnReferenceExpression x\n"},
        {"TRY_CAST(x AS decimal(10, 2))",
         "TryCastCall\n"
         "  DataTypeReference: SqlDataTypeReference SqlDataTypeOption=Decimal\n"
         "    Name: SchemaObjectName\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"decimal\"\n"
         "    Parameters[2]\n"
         "      IntegerLiteral Value=\"10\"\n"
         "      IntegerLiteral Value=\"2\"\n"
         "  Parameter: ColumnReferenceExpression x\n"},
        {"CONVERT(int, x)",
         "ConvertCall\n"
         "  DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "    Name: SchemaObjectName\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"int\"\n"
         "  Parameter: ColumnReferenceExpression x\n"},
        {"CONVERT(int, x, 101)",
         "ConvertCall\n"
         "  DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "    Name: SchemaObjectName\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"int\"\n"
         "  Parameter: ColumnReferenceExpression x\n"
         "  Style: IntegerLiteral Value=\"101\"\n"},
        {"CONVERT(int)",
         "SQL46010 1:12 Incorrect syntax near ')'.\n"},
        {"TRY_CONVERT(varchar(max), x)",
         "TryConvertCall\n"
         "  DataTypeReference: SqlDataTypeReference SqlDataTypeOption=VarChar\n"
         "    Name: SchemaObjectName\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"varchar\"\n"
         "    Parameters[1]\n"
         "      MaxLiteral Value=\"max\"\n"
         "  Parameter: ColumnReferenceExpression x\n"},
    });
}

// The condition is a search condition.
TEST(ExpressionBuiltInCalls, Iif) {
    ExpectCases(Expression, {
        {"IIF(a > 1, 'x', 'y')",
         "IIfCall\n"
         "  Predicate: BooleanComparisonExpression BooleanComparisonType=GreaterThan\n"
         "    FirstExpression: ColumnReferenceExpression a\n"
         "    SecondExpression: IntegerLiteral Value=\"1\"\n"
         "  ThenExpression: StringLiteral Value=\"x\"\n"
         "  ElseExpression: StringLiteral Value=\"y\"\n"},
    });
}

// COALESCE needs two arguments.
TEST(ExpressionBuiltInCalls, NullIfAndCoalesce) {
    ExpectCases(Expression, {
        {"COALESCE(a)",
         "SQL46010 1:11 Incorrect syntax near ')'.\n"},
        {"COALESCE(a, b, c)",
         "CoalesceExpression\n"
         "  Expressions[3]\n"
         "    ColumnReferenceExpression a\n"
         "    ColumnReferenceExpression b\n"
         "    ColumnReferenceExpression c\n"},
        {"NULLIF(a, 0)",
         "NullIfExpression\n"
         "  FirstExpression: ColumnReferenceExpression a\n"
         "  SecondExpression: IntegerLiteral Value=\"0\"\n"},
    });
}

// Keyword calls with an expression list; a star is refused.
TEST(ExpressionBuiltInCalls, LeftAndRight) {
    ExpectCases(Expression, {
        {"LEFT(s, 3)",
         "LeftFunctionCall\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression s\n"
         "    IntegerLiteral Value=\"3\"\n"},
        {"RIGHT(s)",
         "RightFunctionCall\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression s\n"},
        {"LEFT(*)",
         "SQL46010 1:6 Incorrect syntax near '*'.\n"},
    });
}

// One or two arguments and the trim option; TRIM(LEADING FROM s) reads LEADING as a column, TRIM(* an ordinary call.
TEST(ExpressionBuiltInCalls, Trim) {
    ExpectCases(Expression, {
        {"TRIM(s)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"TRIM\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression s\n"},
        {"TRIM('x' FROM s)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"TRIM\"\n"
         "  Parameters[2]\n"
         "    StringLiteral Value=\"x\"\n"
         "    ColumnReferenceExpression s\n"},
        {"TRIM(LEADING 'x' FROM s)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"TRIM\"\n"
         "  Parameters[2]\n"
         "    StringLiteral Value=\"x\"\n"
         "    ColumnReferenceExpression s\n"
         "  TrimOptions: Identifier Value=\"LEADING\"\n"},
        {"TRIM(LEADING FROM s)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"TRIM\"\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression LEADING\n"
         "    ColumnReferenceExpression s\n"},
        {"TRIM(* )",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"TRIM\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression ColumnType=Wildcard\n"},
    });
}

// With and without a full OVER clause.
TEST(ExpressionBuiltInCalls, NextValueFor) {
    ExpectCases(Expression, {
        {"NEXT VALUE FOR dbo.seq OVER (ORDER BY x)",
         "NextValueForExpression\n"
         "  SequenceName: SchemaObjectName\n"
         "    Identifiers[2]\n"
         "      Identifier Value=\"dbo\"\n"
         "      Identifier Value=\"seq\"\n"
         "  OverClause: OverClause\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression x\n"},
        {"NEXT VALUE FOR seq",
         "NextValueForExpression\n"
         "  SequenceName: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"seq\"\n"},
    });
}

// Star, empty lists, DISTINCT and its errors.
TEST(ExpressionBuiltInCalls, RegularAndAggregateCalls) {
    ExpectCases(Expression, {
        {"COUNT(*)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"COUNT\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression ColumnType=Wildcard\n"},
        {"f()",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"},
        {"COUNT(DISTINCT x)",
         "FunctionCall UniqueRowFilter=Distinct\n"
         "  FunctionName: Identifier Value=\"COUNT\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression x\n"},
        {"COUNT(DISTINCT x) OVER (PARTITION BY y)",
         "SQL46086 1:7 DISTINCT is not allowed for windowed aggregate functions.\n"},
        {"COUNT(ALL x) OVER (ORDER BY y)",
         "SQL46010 1:20 Incorrect syntax near 'ORDER'.\n"},
        {"COUNT(DISTINCT a, b)",
         "SQL46010 1:17 Incorrect syntax near ','.\n"},
    });
}

// OVER, WITHIN GROUP and IGNORE or RESPECT NULLS.
TEST(ExpressionBuiltInCalls, WindowValueFunctions) {
    ExpectCases(Expression, {
        {"SUM(x) OVER (PARTITION BY g ORDER BY d ROWS UNBOUNDED PRECEDING)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"SUM\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression x\n"
         "  OverClause: OverClause\n"
         "    Partitions[1]\n"
         "      ColumnReferenceExpression g\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression d\n"
         "    WindowFrameClause: WindowFrameClause\n"
         "      Top: WindowDelimiter\n"},
        {"f(x) OVER w",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression x\n"
         "  OverClause: OverClause\n"
         "    WindowName: Identifier Value=\"w\"\n"},
        {"STRING_AGG(x, ',') WITHIN GROUP (ORDER BY y)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"STRING_AGG\"\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression x\n"
         "    StringLiteral Value=\",\"\n"
         "  WithinGroupClause: WithinGroupClause\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression y\n"},
        {"PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) OVER (PARTITION BY y)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"PERCENTILE_CONT\"\n"
         "  Parameters[1]\n"
         "    NumericLiteral Value=\"0.5\"\n"
         "  OverClause: OverClause\n"
         "    Partitions[1]\n"
         "      ColumnReferenceExpression y\n"
         "  WithinGroupClause: WithinGroupClause\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression x\n"},
        {"PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) OVER (ORDER BY z)",
         "SQL46010 1:54 Incorrect syntax near 'ORDER'.\n"},
        {"LAG(x, 1) IGNORE NULLS OVER (ORDER BY d)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"LAG\"\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression x\n"
         "    IntegerLiteral Value=\"1\"\n"
         "  OverClause: OverClause\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression d\n"
         "  IgnoreRespectNulls[2]\n"
         "    Identifier Value=\"IGNORE\"\n"
         "    Identifier Value=\"NULLS\"\n"},
        {"LAG(x) respect nulls",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"LAG\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression x\n"
         "  IgnoreRespectNulls[2]\n"
         "    Identifier Value=\"respect\"\n"
         "    Identifier Value=\"nulls\"\n"},
        {"LAG(x) IGNORE ROWS",
         "SQL46005 1:15 Expected NULLS but encountered ROWS instead.\n"},
    });
}

// A one-part column as first argument of DATEADD and its kin becomes an identifier literal.
TEST(ExpressionBuiltInCalls, DatePartFunctions) {
    ExpectCases(Expression, {
        {"DATEADD(day, 1, d)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"DATEADD\"\n"
         "  Parameters[3]\n"
         "    IdentifierLiteral Value=\"day\"\n"
         "    IntegerLiteral Value=\"1\"\n"
         "    ColumnReferenceExpression d\n"},
        {"DATEADD([day], 1, d)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"DATEADD\"\n"
         "  Parameters[3]\n"
         "    IdentifierLiteral Value=\"day\" QuoteType=SquareBracket\n"
         "    IntegerLiteral Value=\"1\"\n"
         "    ColumnReferenceExpression d\n"},
        {"DATEADD(t.day, 1, d)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"DATEADD\"\n"
         "  Parameters[3]\n"
         "    ColumnReferenceExpression t.day\n"
         "    IntegerLiteral Value=\"1\"\n"
         "    ColumnReferenceExpression d\n"},
        {"DATEADD(@v, 1, d)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"DATEADD\"\n"
         "  Parameters[3]\n"
         "    VariableReference Name=\"@v\"\n"
         "    IntegerLiteral Value=\"1\"\n"
         "    ColumnReferenceExpression d\n"},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
