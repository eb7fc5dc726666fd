// Search conditions: AND, OR, NOT and the predicates.
#include "ExpressionHarness.h"

namespace kelvra::tsql::test {
namespace {

// OR binds weakest, then AND, then NOT; a parenthesis holds a condition only when a boolean marker stands inside it.
TEST(ExpressionBoolean, AndOrNot) {
    ExpectCases(Condition, {
        {"a = 1 OR b = 2 AND c = 3",
         "BooleanBinaryExpression BooleanBinaryExpressionType=Or\n"
         "  FirstExpression: BooleanComparisonExpression\n"
         "    FirstExpression: ColumnReferenceExpression a\n"
         "    SecondExpression: IntegerLiteral Value=\"1\"\n"
         "  SecondExpression: BooleanBinaryExpression\n"
         "    FirstExpression: BooleanComparisonExpression\n"
         "      FirstExpression: ColumnReferenceExpression b\n"
         "      SecondExpression: IntegerLiteral Value=\"2\"\n"
         "    SecondExpression: BooleanComparisonExpression\n"
         "      FirstExpression: ColumnReferenceExpression c\n"
         "      SecondExpression: IntegerLiteral Value=\"3\"\n"},
        {"a = 1 AND b = 2 AND c = 3",
         "BooleanBinaryExpression\n"
         "  FirstExpression: BooleanBinaryExpression\n"
         "    FirstExpression: BooleanComparisonExpression\n"
         "      FirstExpression: ColumnReferenceExpression a\n"
         "      SecondExpression: IntegerLiteral Value=\"1\"\n"
         "    SecondExpression: BooleanComparisonExpression\n"
         "      FirstExpression: ColumnReferenceExpression b\n"
         "      SecondExpression: IntegerLiteral Value=\"2\"\n"
         "  SecondExpression: BooleanComparisonExpression\n"
         "    FirstExpression: ColumnReferenceExpression c\n"
         "    SecondExpression: IntegerLiteral Value=\"3\"\n"},
        {"NOT NOT a = 1",
         "BooleanNotExpression\n"
         "  Expression: BooleanNotExpression\n"
         "    Expression: BooleanComparisonExpression\n"
         "      FirstExpression: ColumnReferenceExpression a\n"
         "      SecondExpression: IntegerLiteral Value=\"1\"\n"},
        {"(a = 1) OR b = 2",
         "BooleanBinaryExpression BooleanBinaryExpressionType=Or\n"
         "  FirstExpression: BooleanParenthesisExpression\n"
         "    Expression: BooleanComparisonExpression\n"
         "      FirstExpression: ColumnReferenceExpression a\n"
         "      SecondExpression: IntegerLiteral Value=\"1\"\n"
         "  SecondExpression: BooleanComparisonExpression\n"
         "    FirstExpression: ColumnReferenceExpression b\n"
         "    SecondExpression: IntegerLiteral Value=\"2\"\n"},
        {"(a + 1) = 2",
         "BooleanComparisonExpression\n"
         "  FirstExpression: ParenthesisExpression\n"
         "    Expression: BinaryExpression\n"
         "      FirstExpression: ColumnReferenceExpression a\n"
         "      SecondExpression: IntegerLiteral Value=\"1\"\n"
         "  SecondExpression: IntegerLiteral Value=\"2\"\n"},
    });
}

// IS [NOT] DISTINCT FROM NULL is IS [NOT] NULL inverted.
TEST(ExpressionBoolean, IsNullAndDistinct) {
    ExpectCases(Condition, {
        {"x IS DISTINCT FROM NULL",
         "BooleanIsNullExpression IsNot=true\n"
         "  Expression: ColumnReferenceExpression x\n"},
        {"x IS NOT DISTINCT FROM NULL",
         "BooleanIsNullExpression\n"
         "  Expression: ColumnReferenceExpression x\n"},
        {"x IS DISTINCT FROM NULL + 1",
         "DistinctPredicate\n"
         "  FirstExpression: ColumnReferenceExpression x\n"
         "  SecondExpression: BinaryExpression\n"
         "    FirstExpression: NullLiteral Value=\"NULL\"\n"
         "    SecondExpression: IntegerLiteral Value=\"1\"\n"},
        {"x IS NULL",
         "BooleanIsNullExpression\n"
         "  Expression: ColumnReferenceExpression x\n"},
        {"x IS NOT NULL",
         "BooleanIsNullExpression IsNot=true\n"
         "  Expression: ColumnReferenceExpression x\n"},
    });
}

// Value lists, BETWEEN bounds and escapes; a string after the pattern fails at itself.
TEST(ExpressionBoolean, InBetweenLike) {
    ExpectCases(Condition, {
        {"x NOT IN (1, 2)",
         "InPredicate IsNot=true\n"
         "  Expression: ColumnReferenceExpression x\n"
         "  Values[2]\n"
         "    IntegerLiteral Value=\"1\"\n"
         "    IntegerLiteral Value=\"2\"\n"},
        {"x IN ((1), 2)",
         "InPredicate\n"
         "  Expression: ColumnReferenceExpression x\n"
         "  Values[2]\n"
         "    ParenthesisExpression\n"
         "      Expression: IntegerLiteral Value=\"1\"\n"
         "    IntegerLiteral Value=\"2\"\n"},
        {"x NOT BETWEEN 1 AND 2",
         "BooleanTernaryExpression BooleanTernaryExpressionType=NotBetween\n"
         "  FirstExpression: ColumnReferenceExpression x\n"
         "  SecondExpression: IntegerLiteral Value=\"1\"\n"
         "  ThirdExpression: IntegerLiteral Value=\"2\"\n"},
        {"x LIKE 'a!%' ESCAPE '!'",
         "LikePredicate\n"
         "  FirstExpression: ColumnReferenceExpression x\n"
         "  SecondExpression: StringLiteral Value=\"a!%\"\n"
         "  EscapeExpression: StringLiteral Value=\"!\"\n"},
        {"x LIKE 'a' {ESCAPE '!'}",
         "LikePredicate IsOdbcEscape=true\n"
         "  FirstExpression: ColumnReferenceExpression x\n"
         "  SecondExpression: StringLiteral Value=\"a\"\n"
         "  EscapeExpression: StringLiteral Value=\"!\"\n"},
        {"x LIKE 'a' 'b'",
         "SQL46010 1:12 Incorrect syntax near ''b''.\n"},
    });
}

// The operator tokens, one or two.
TEST(ExpressionBoolean, Comparisons) {
    ExpectCases(Condition, {
        {"a <> b",
         "BooleanComparisonExpression BooleanComparisonType=NotEqualToBrackets\n"
         "  FirstExpression: ColumnReferenceExpression a\n"
         "  SecondExpression: ColumnReferenceExpression b\n"},
        {"a != b",
         "BooleanComparisonExpression BooleanComparisonType=NotEqualToExclamation\n"
         "  FirstExpression: ColumnReferenceExpression a\n"
         "  SecondExpression: ColumnReferenceExpression b\n"},
        {"a !< b",
         "BooleanComparisonExpression BooleanComparisonType=NotLessThan\n"
         "  FirstExpression: ColumnReferenceExpression a\n"
         "  SecondExpression: ColumnReferenceExpression b\n"},
        {"a >= b",
         "BooleanComparisonExpression BooleanComparisonType=GreaterThanOrEqualTo\n"
         "  FirstExpression: ColumnReferenceExpression a\n"
         "  SecondExpression: ColumnReferenceExpression b\n"},
    });
}

// REGEXP_LIKE, TSEQUAL and UPDATE ( column ).
TEST(ExpressionBoolean, OtherPredicates) {
    ExpectCases(Condition, {
        {"REGEXP_LIKE(s, 'a+')",
         "RegexpLikePredicate\n"
         "  Text: ColumnReferenceExpression s\n"
         "  Pattern: StringLiteral Value=\"a+\"\n"},
        {"REGEXP_LIKE(s, 'a+', 'i')",
         "RegexpLikePredicate\n"
         "  Text: ColumnReferenceExpression s\n"
         "  Pattern: StringLiteral Value=\"a+\"\n"
         "  Flags: StringLiteral Value=\"i\"\n"},
        {"TSEQUAL(a, b)",
         "TSEqualCall\n"
         "  FirstExpression: ColumnReferenceExpression a\n"
         "  SecondExpression: ColumnReferenceExpression b\n"},
        {"UPDATE(c)",
         "UpdateCall\n"
         "  Identifier: Identifier Value=\"c\"\n"},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
