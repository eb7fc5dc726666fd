// Scalar operators: precedence, associativity, prefix operators, AT TIME ZONE and member access.
#include "ExpressionHarness.h"

namespace kelvra::tsql::test {
namespace {

// Both binary levels associate to the left; * / % << >> bind tighter than + - & | ^ ||.
TEST(ExpressionOperators, PrecedenceAndAssociativity) {
    ExpectCases(Expression, {
        {"1 - 2 - 3",
         "BinaryExpression BinaryExpressionType=Subtract\n"
         "  FirstExpression: BinaryExpression BinaryExpressionType=Subtract\n"
         "    FirstExpression: IntegerLiteral Value=\"1\"\n"
         "    SecondExpression: IntegerLiteral Value=\"2\"\n"
         "  SecondExpression: IntegerLiteral Value=\"3\"\n"},
        {"a || b + c",
         "BinaryExpression\n"
         "  FirstExpression: BinaryExpression BinaryExpressionType=Concat\n"
         "    FirstExpression: ColumnReferenceExpression a\n"
         "    SecondExpression: ColumnReferenceExpression b\n"
         "  SecondExpression: ColumnReferenceExpression c\n"},
        {"a & b | c",
         "BinaryExpression BinaryExpressionType=BitwiseOr\n"
         "  FirstExpression: BinaryExpression BinaryExpressionType=BitwiseAnd\n"
         "    FirstExpression: ColumnReferenceExpression a\n"
         "    SecondExpression: ColumnReferenceExpression b\n"
         "  SecondExpression: ColumnReferenceExpression c\n"},
        {"a << 2 * b",
         "BinaryExpression BinaryExpressionType=Multiply\n"
         "  FirstExpression: BinaryExpression BinaryExpressionType=LeftShift\n"
         "    FirstExpression: ColumnReferenceExpression a\n"
         "    SecondExpression: IntegerLiteral Value=\"2\"\n"
         "  SecondExpression: ColumnReferenceExpression b\n"},
    });
}

// A sign before a number is a UnaryExpression over the literal, never a negative literal.
TEST(ExpressionOperators, PrefixOperatorsNest) {
    ExpectCases(Expression, {
        {"-a * b",
         "BinaryExpression BinaryExpressionType=Multiply\n"
         "  FirstExpression: UnaryExpression UnaryExpressionType=Negative\n"
         "    Expression: ColumnReferenceExpression a\n"
         "  SecondExpression: ColumnReferenceExpression b\n"},
        {"~~x",
         "UnaryExpression UnaryExpressionType=BitwiseNot\n"
         "  Expression: UnaryExpression UnaryExpressionType=BitwiseNot\n"
         "    Expression: ColumnReferenceExpression x\n"},
        {"+'x'",
         "UnaryExpression\n"
         "  Expression: StringLiteral Value=\"x\"\n"},
        {"- -1",
         "UnaryExpression UnaryExpressionType=Negative\n"
         "  Expression: UnaryExpression UnaryExpressionType=Negative\n"
         "    Expression: IntegerLiteral Value=\"1\"\n"},
    });
}

// AT TIME ZONE is three unquoted words at the additive level; "a at" leaves "at" to the caller.
TEST(ExpressionOperators, AtTimeZoneSitsAtTheAdditiveLevel) {
    ExpectCases(Expression, {
        {"x AT TIME ZONE 'UTC' AT TIME ZONE 'Pacific Standard Time'",
         "AtTimeZoneCall\n"
         "  DateValue: AtTimeZoneCall\n"
         "    DateValue: ColumnReferenceExpression x\n"
         "    TimeZone: StringLiteral Value=\"UTC\"\n"
         "  TimeZone: StringLiteral Value=\"Pacific Standard Time\"\n"},
        {"x at time zone 'UTC'",
         "AtTimeZoneCall\n"
         "  DateValue: ColumnReferenceExpression x\n"
         "  TimeZone: StringLiteral Value=\"UTC\"\n"},
        {"a + b AT TIME ZONE z",
         "AtTimeZoneCall\n"
         "  DateValue: BinaryExpression\n"
         "    FirstExpression: ColumnReferenceExpression a\n"
         "    SecondExpression: ColumnReferenceExpression b\n"
         "  TimeZone: ColumnReferenceExpression z\n"},
        {"d AT TIME ZONE z + 1",
         "BinaryExpression\n"
         "  FirstExpression: AtTimeZoneCall\n"
         "    DateValue: ColumnReferenceExpression d\n"
         "    TimeZone: ColumnReferenceExpression z\n"
         "  SecondExpression: IntegerLiteral Value=\"1\"\n"},
        {"a at",
         "SQL46010 1:3 Incorrect syntax near 'at'.\n"},
    });
}

// Members of values and static members of user-defined types; a.b.c without "::" is a column.
TEST(ExpressionOperators, MemberAccess) {
    ExpectCases(Expression, {
        {"@v.Method(1).Prop",
         "UserDefinedTypePropertyAccess\n"
         "  CallTarget: ExpressionCallTarget\n"
         "    Expression: FunctionCall\n"
         "      CallTarget: ExpressionCallTarget\n"
         "        Expression: VariableReference Name=\"@v\"\n"
         "      FunctionName: Identifier Value=\"Method\"\n"
         "      Parameters[1]\n"
         "        IntegerLiteral Value=\"1\"\n"
         "  PropertyName: Identifier Value=\"Prop\"\n"},
        {"@g.STArea()",
         "FunctionCall\n"
         "  CallTarget: ExpressionCallTarget\n"
         "    Expression: VariableReference Name=\"@g\"\n"
         "  FunctionName: Identifier Value=\"STArea\"\n"},
        {"(x).ToString()",
         "FunctionCall\n"
         "  CallTarget: ExpressionCallTarget\n"
         "    Expression: ParenthesisExpression\n"
         "      Expression: ColumnReferenceExpression x\n"
         "  FunctionName: Identifier Value=\"ToString\"\n"},
        {"geography::Point(1, 2, 4326)",
         "FunctionCall\n"
         "  CallTarget: UserDefinedTypeCallTarget\n"
         "    SchemaObjectName: SchemaObjectName\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"geography\"\n"
         "  FunctionName: Identifier Value=\"Point\"\n"
         "  Parameters[3]\n"
         "    IntegerLiteral Value=\"1\"\n"
         "    IntegerLiteral Value=\"2\"\n"
         "    IntegerLiteral Value=\"4326\"\n"},
        {"dbo.T::Max",
         "UserDefinedTypePropertyAccess\n"
         "  CallTarget: UserDefinedTypeCallTarget\n"
         "    SchemaObjectName: SchemaObjectName\n"
         "      Identifiers[2]\n"
         "        Identifier Value=\"dbo\"\n"
         "        Identifier Value=\"T\"\n"
         "  PropertyName: Identifier Value=\"Max\"\n"},
        {"T::Max COLLATE c",
         "UserDefinedTypePropertyAccess\n"
         "  Collation: Identifier Value=\"c\"\n"
         "  CallTarget: UserDefinedTypeCallTarget\n"
         "    SchemaObjectName: SchemaObjectName\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"T\"\n"
         "  PropertyName: Identifier Value=\"Max\"\n"},
        {"a.b.c",
         "ColumnReferenceExpression a.b.c\n"},
    });
}

// A token that can begin no operand fails at itself.
TEST(ExpressionOperators, OperandErrors) {
    ExpectCases(Expression, {
        {"(@v.)",
         "SQL46010 1:5 Incorrect syntax near ')'.\n"},
        {"1 + 2 3",
         "SQL46010 1:5 Incorrect syntax near '2'.\n"},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
