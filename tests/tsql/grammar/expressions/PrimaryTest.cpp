// Operands: literals, variables, money, ODBC literals and calls, parameterless calls, CASE, columns, COLLATE.
#include "ExpressionHarness.h"

namespace kelvra::tsql::test {
namespace {

// Six keywords without parentheses; CURRENT_TIME is no operand.
TEST(ExpressionPrimary, ParameterlessCalls) {
    ExpectCases(Expression, {
        {"CURRENT_TIMESTAMP",
         "ParameterlessCall ParameterlessCallType=CurrentTimestamp\n"},
        {"CURRENT_DATE",
         "ParameterlessCall ParameterlessCallType=CurrentDate\n"},
        {"CURRENT_TIME",
         "SQL46010 1:1 Incorrect syntax near 'CURRENT_TIME'.\n"},
        {"USER",
         "ParameterlessCall\n"},
    });
}

// Names keep the case in which they were written; money keeps its currency sign.
TEST(ExpressionPrimary, VariablesAndMoney) {
    ExpectCases(Expression, {
        {"@@ROWCOUNT",
         "GlobalVariableExpression Name=\"@@ROWCOUNT\"\n"},
        {"@x",
         "VariableReference Name=\"@x\"\n"},
        {"$12.50",
         "MoneyLiteral Value=\"$12.50\"\n"},
    });
}

// One token each; strings are decoded.
TEST(ExpressionPrimary, Literals) {
    ExpectCases(Expression, {
        {"0x1F",
         "BinaryLiteral Value=\"0x1F\"\n"},
        {"1.5",
         "NumericLiteral Value=\"1.5\"\n"},
        {"1e3",
         "RealLiteral Value=\"1e3\"\n"},
        {"N'it''s'",
         "StringLiteral Value=\"it's\" IsNational=true\n"},
        {"NULL",
         "NullLiteral Value=\"NULL\"\n"},
    });
}

// A body without quotes is taken as it stands; doubled quotes anywhere in it
// (first, last, several in a row) are undoubled.
TEST(ExpressionPrimary, StringLiteralValues) {
    ExpectCases(Expression, {
        {"'plain text'", "StringLiteral Value=\"plain text\"\n"},
        {"''", "StringLiteral Value=\"\"\n"},
        {"N''", "StringLiteral Value=\"\" IsNational=true\n"},
        {"N'x'", "StringLiteral Value=\"x\" IsNational=true\n"},
        {"''''", "StringLiteral Value=\"'\"\n"},
        {"'''a'", "StringLiteral Value=\"'a\"\n"},
        {"'a'''", "StringLiteral Value=\"a'\"\n"},
        {"'a''''''b'", "StringLiteral Value=\"a'''b\"\n"},
    });
}

// The kind word gives the type; any other word fails at itself.
TEST(ExpressionPrimary, OdbcLiterals) {
    ExpectCases(Expression, {
        {"{d '2024-01-31'}",
         "OdbcLiteral Value=\"2024-01-31\" OdbcLiteralType=Date\n"},
        {"{ts N'2024-01-31 10:00'}",
         "OdbcLiteral Value=\"2024-01-31 10:00\" OdbcLiteralType=Timestamp IsNational=true\n"},
        {"{x '1'}",
         "SQL46010 1:2 Incorrect syntax near 'x'.\n"},
    });
}

// { fn ... } forms; a name without parentheses fails at the name.
TEST(ExpressionPrimary, OdbcFunctionCalls) {
    ExpectCases(Expression, {
        {"{fn CURRENT_TIMESTAMP}",
         "OdbcFunctionCall\n"
         "  Name: Identifier Value=\"CURRENT_TIMESTAMP\"\n"},
        {"{fn ucase(x)}",
         "OdbcFunctionCall HasParentheses=true\n"
         "  Name: Identifier Value=\"ucase\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression x\n"},
        {"{fn CONVERT(x, SQL_VARCHAR)}",
         "OdbcFunctionCall HasParentheses=true\n"
         "  Name: Identifier Value=\"CONVERT\"\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression x\n"
         "    OdbcConvertSpecification\n"
         "      Identifier: Identifier Value=\"SQL_VARCHAR\"\n"},
        {"{fn EXTRACT(YEAR FROM d)}",
         "OdbcFunctionCall HasParentheses=true\n"
         "  Name: Identifier Value=\"EXTRACT\"\n"
         "  Parameters[1]\n"
         "    ExtractFromExpression\n"
         "      Expression: ColumnReferenceExpression d\n"
         "      ExtractedElement: Identifier Value=\"YEAR\"\n"},
        {"{fn NOW}",
         "SQL46010 1:5 Incorrect syntax near 'NOW'.\n"},
    });
}

// Simple and searched CASE; a CASE without WHEN fails at END.
TEST(ExpressionPrimary, Case) {
    ExpectCases(Expression, {
        {"CASE x WHEN 1 THEN 'a' END",
         "SimpleCaseExpression\n"
         "  InputExpression: ColumnReferenceExpression x\n"
         "  WhenClauses[1]\n"
         "    SimpleWhenClause\n"
         "      ThenExpression: StringLiteral Value=\"a\"\n"
         "      WhenExpression: IntegerLiteral Value=\"1\"\n"},
        {"CASE WHEN a = 1 THEN 1 ELSE 2 END",
         "SearchedCaseExpression\n"
         "  ElseExpression: IntegerLiteral Value=\"2\"\n"
         "  WhenClauses[1]\n"
         "    SearchedWhenClause\n"
         "      ThenExpression: IntegerLiteral Value=\"1\"\n"
         "      WhenExpression: BooleanComparisonExpression\n"
         "        FirstExpression: ColumnReferenceExpression a\n"
         "        SecondExpression: IntegerLiteral Value=\"1\"\n"},
        {"CASE x END",
         "SQL46010 1:8 Incorrect syntax near 'END'.\n"},
        {"CASE END",
         "SQL46010 1:6 Incorrect syntax near 'END'.\n"},
    });
}

// IDENTITYCOL, ROWGUIDCOL and pseudo columns, alone or qualified, with the name checks.
TEST(ExpressionPrimary, SpecialColumns) {
    ExpectCases(Expression, {
        {"t.IDENTITYCOL",
         "ColumnReferenceExpression ColumnType=IdentityCol\n"
         "  MultiPartIdentifier: MultiPartIdentifier\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"t\"\n"},
        {"ROWGUIDCOL",
         "ColumnReferenceExpression ColumnType=RowGuidCol\n"},
        {"a.b.c.d.IDENTITYCOL",
         "SQL46028 1:1 No more than four parts can be specified for this element name.\n"},
        {".c",
         "SQL46016 1:1 The column name is not valid. No table name was specified.\n"},
        {"t..c",
         "SQL46016 1:1 The column name is not valid. No table name was specified.\n"},
        {"$ACTION",
         "ColumnReferenceExpression ColumnType=PseudoColumnAction\n"},
        {"$foo",
         "SQL46010 1:1 Incorrect syntax near '$foo'.\n"},
    });
}

// A quoted or dotted name goes to the user-defined call, a plain one-part name to the built-in call.
TEST(ExpressionPrimary, CallsOfQuotedAndDottedNames) {
    ExpectCases(Expression, {
        {"dbo.f(1)",
         "FunctionCall\n"
         "  CallTarget: MultiPartIdentifierCallTarget\n"
         "    MultiPartIdentifier: MultiPartIdentifier\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"dbo\"\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  Parameters[1]\n"
         "    IntegerLiteral Value=\"1\"\n"},
        {"[f](1)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\" QuoteType=SquareBracket\n"
         "  Parameters[1]\n"
         "    IntegerLiteral Value=\"1\"\n"},
        {"f(1)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"f\"\n"
         "  Parameters[1]\n"
         "    IntegerLiteral Value=\"1\"\n"},
    });
}

// COLLATE applies to the operand just read.
TEST(ExpressionPrimary, CollateAndParentheses) {
    ExpectCases(Expression, {
        {"x COLLATE Latin1_General_CI_AS",
         "ColumnReferenceExpression\n"
         "  Collation: Identifier Value=\"Latin1_General_CI_AS\"\n"
         "  MultiPartIdentifier: MultiPartIdentifier\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"x\"\n"},
        {"(a + b) COLLATE c",
         "ParenthesisExpression\n"
         "  Collation: Identifier Value=\"c\"\n"
         "  Expression: BinaryExpression\n"
         "    FirstExpression: ColumnReferenceExpression a\n"
         "    SecondExpression: ColumnReferenceExpression b\n"},
        {"((1))",
         "ParenthesisExpression\n"
         "  Expression: ParenthesisExpression\n"
         "    Expression: IntegerLiteral Value=\"1\"\n"},
    });
}

// $PARTITION with and without a database name; the argument list may not be empty.
TEST(ExpressionPrimary, PartitionFunction) {
    ExpectCases(Expression, {
        {"$PARTITION.pf(x)",
         "PartitionFunctionCall\n"
         "  FunctionName: Identifier Value=\"pf\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression x\n"},
        {"db.$PARTITION.pf(x)",
         "PartitionFunctionCall\n"
         "  DatabaseName: Identifier Value=\"db\"\n"
         "  FunctionName: Identifier Value=\"pf\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression x\n"},
        {"$PARTITION.pf()",
         "SQL46010 1:15 Incorrect syntax near ')'.\n"},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
