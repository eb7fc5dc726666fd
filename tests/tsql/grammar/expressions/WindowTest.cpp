// Windows: OVER clauses, frames and their checks, WITHIN GROUP.
#include "ExpressionHarness.h"

namespace kelvra::tsql::test {
namespace {

// Window names, PARTITION BY, ORDER BY; OVER (w) alone is refused at its ")".
TEST(ExpressionWindows, OverClauses) {
    ExpectCases(Expression, {
        {"f() OVER (PARTITION BY a, b ORDER BY c ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  OverClause: OverClause\n"
         "    Partitions[2]\n"
         "      ColumnReferenceExpression a\n"
         "      ColumnReferenceExpression b\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression c\n"
         "    WindowFrameClause: WindowFrameClause\n"
         "      Top: WindowDelimiter\n"
         "      Bottom: WindowDelimiter WindowDelimiterType=CurrentRow\n"},
        {"f() OVER (w ORDER BY x)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  OverClause: OverClause\n"
         "    WindowName: Identifier Value=\"w\"\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression x\n"},
        {"f() OVER (w)",
         "SQL46010 1:12 Incorrect syntax near 'w'.\n"},
        {"f() OVER (ROWS UNBOUNDED PRECEDING)",
         "SQL46010 1:16 Incorrect syntax near 'UNBOUNDED'.\n"},
        {"f() OVER",
         "SQL46010 1:5 Incorrect syntax near 'OVER'.\n"},
    });
}

// ROWS and RANGE frames that pass; offsets are never compared by value.
TEST(ExpressionWindows, Frames) {
    ExpectCases(Expression, {
        {"f() OVER (ORDER BY x ROWS 2 PRECEDING)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  OverClause: OverClause\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression x\n"
         "    WindowFrameClause: WindowFrameClause\n"
         "      Top: WindowDelimiter WindowDelimiterType=ValuePreceding\n"
         "        OffsetValue: IntegerLiteral Value=\"2\"\n"},
        {"f() OVER (ORDER BY x RANGE BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  OverClause: OverClause\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression x\n"
         "    WindowFrameClause: WindowFrameClause WindowFrameType=Range\n"
         "      Top: WindowDelimiter\n"
         "      Bottom: WindowDelimiter WindowDelimiterType=CurrentRow\n"},
        {"f() OVER (ORDER BY x ROWS BETWEEN 1 FOLLOWING AND UNBOUNDED FOLLOWING)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  OverClause: OverClause\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression x\n"
         "    WindowFrameClause: WindowFrameClause\n"
         "      Top: WindowDelimiter WindowDelimiterType=ValueFollowing\n"
         "        OffsetValue: IntegerLiteral Value=\"1\"\n"
         "      Bottom: WindowDelimiter WindowDelimiterType=UnboundedFollowing\n"},
        {"f() OVER (ORDER BY x ROWS BETWEEN 5 FOLLOWING AND 2 FOLLOWING)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  OverClause: OverClause\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression x\n"
         "    WindowFrameClause: WindowFrameClause\n"
         "      Top: WindowDelimiter WindowDelimiterType=ValueFollowing\n"
         "        OffsetValue: IntegerLiteral Value=\"5\"\n"
         "      Bottom: WindowDelimiter WindowDelimiterType=ValueFollowing\n"
         "        OffsetValue: IntegerLiteral Value=\"2\"\n"},
        {"f() over (order by x rows between unbounded preceding and current row)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  OverClause: OverClause\n"
         "    OrderByClause: OrderByClause\n"
         "      OrderByElements[1]\n"
         "        ExpressionWithSortOrder\n"
         "          Expression: ColumnReferenceExpression x\n"
         "    WindowFrameClause: WindowFrameClause\n"
         "      Top: WindowDelimiter\n"
         "      Bottom: WindowDelimiter WindowDelimiterType=CurrentRow\n"},
    });
}

// SQL46099 for RANGE with an offset, SQL46100 for an impossible frame, both at ROWS or RANGE.
TEST(ExpressionWindows, FrameErrors) {
    ExpectCases(Expression, {
        {"f() OVER (ORDER BY x ROWS 2 FOLLOWING)",
         "SQL46100 1:22 OVER clause has illegal window frame specification.\n"},
        {"f() OVER (ORDER BY x RANGE 2 PRECEDING)",
         "SQL46099 1:22 RANGE in OVER clause is only supported with UNBOUNDED and CURRENT ROW frame delimiters.\n"},
        {"f() OVER (ORDER BY x ROWS BETWEEN CURRENT ROW AND 1 PRECEDING)",
         "SQL46100 1:22 OVER clause has illegal window frame specification.\n"},
        {"f() OVER (ORDER BY x ROWS UNBOUNDED FOLLOWING)",
         "SQL46100 1:22 OVER clause has illegal window frame specification.\n"},
        {"f() OVER (ORDER BY x ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED PRECEDING)",
         "SQL46100 1:22 OVER clause has illegal window frame specification.\n"},
    });
}

// Words out of place fail at themselves; only unsigned integers are offsets.
TEST(ExpressionWindows, MisplacedWords) {
    ExpectCases(Expression, {
        {"f() OVER (ORDER BY x ROWS CURRENT ROWZ)",
         "SQL46005 1:35 Expected ROW but encountered ROWZ instead.\n"},
        {"f() OVER (ORDER BY x ROWS @n PRECEDING)",
         "SQL46010 1:27 Incorrect syntax near '@n'.\n"},
        {"f() OVER (ORDER BY x PARTITION BY y)",
         "SQL46010 1:22 Incorrect syntax near 'PARTITION'.\n"},
        {"f() OVER (ORDER BY x GROUPS 1 PRECEDING)",
         "SQL46010 1:22 Incorrect syntax near 'GROUPS'.\n"},
        {"f() OVER (PARTITION x)",
         "SQL46010 1:21 Incorrect syntax near 'x'.\n"},
    });
}

// WITHIN GROUP (GRAPH PATH); GRAPH without PATH fails at GRAPH.
TEST(ExpressionWindows, WithinGroup) {
    ExpectCases(Expression, {
        {"STRING_AGG(x, ',') WITHIN GROUP (GRAPH PATH)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"STRING_AGG\"\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression x\n"
         "    StringLiteral Value=\",\"\n"
         "  WithinGroupClause: WithinGroupClause HasGraphPath=true\n"},
        {"STRING_AGG(x, ',') WITHIN GROUP (GRAPH x)",
         "SQL46010 1:34 Incorrect syntax near 'GRAPH'.\n"},
        {"STRING_AGG(x, ',') WITHIN GROUP (GRAPH",
         "SQL46010 1:34 Incorrect syntax near 'GRAPH'.\n"},
    });
}

// A user-defined call takes OVER with PARTITION BY only.
TEST(ExpressionWindows, UserFunctionOverClause) {
    ExpectCases(Expression, {
        {"dbo.f(x) OVER (ORDER BY y)",
         "SQL46010 1:16 Incorrect syntax near 'ORDER'.\n"},
        {"dbo.f(x) OVER (PARTITION BY y)",
         "FunctionCall\n"
         "  CallTarget: MultiPartIdentifierCallTarget\n"
         "    MultiPartIdentifier: MultiPartIdentifier\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"dbo\"\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression x\n"
         "  OverClause: OverClause\n"
         "    Partitions[1]\n"
         "      ColumnReferenceExpression y\n"},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
