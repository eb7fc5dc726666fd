// Token ranges, the subquery restriction, deep nesting and the look-ahead sets.
#include <string>

#include "ExpressionHarness.h"
#include "tsql/grammar/LookaheadSets.h"

namespace kelvra::tsql::test {
namespace {

// Nodes span exactly what they are widened over: a binary expression its two
// operands, a call its closing parenthesis, CASE its END, a frame its ROWS
// word and its delimiters.
TEST(ExpressionTokenRanges, NodesSpanTheirTokens) {
    ExpectCases(ExpressionWithRanges,
                {
                    {"-a * (b)",
                     "BinaryExpression @0..7 BinaryExpressionType=Multiply\n"
                     "  FirstExpression: UnaryExpression @0..1 UnaryExpressionType=Negative\n"
                     "    Expression: ColumnReferenceExpression @1..1\n"
                     "      MultiPartIdentifier: MultiPartIdentifier @1..1\n"
                     "        Identifiers[1]\n"
                     "          Identifier @1..1 Value=\"a\"\n"
                     "  SecondExpression: ParenthesisExpression @5..7\n"
                     "    Expression: ColumnReferenceExpression @6..6\n"
                     "      MultiPartIdentifier: MultiPartIdentifier @6..6\n"
                     "        Identifiers[1]\n"
                     "          Identifier @6..6 Value=\"b\"\n"},
                    {"CASE WHEN 1=1 THEN 2 END",
                     "SearchedCaseExpression @0..12\n"
                     "  WhenClauses[1]\n"
                     "    SearchedWhenClause @2..10\n"
                     "      ThenExpression: IntegerLiteral @10..10 Value=\"2\"\n"
                     "      WhenExpression: BooleanComparisonExpression @4..6\n"
                     "        FirstExpression: IntegerLiteral @4..4 Value=\"1\"\n"
                     "        SecondExpression: IntegerLiteral @6..6 Value=\"1\"\n"},
                    {"@v.M(1)",
                     "FunctionCall @0..5\n"
                     "  CallTarget: ExpressionCallTarget @0..0\n"
                     "    Expression: VariableReference @0..0 Name=\"@v\"\n"
                     "  FunctionName: Identifier @2..2 Value=\"M\"\n"
                     "  Parameters[1]\n"
                     "    IntegerLiteral @4..4 Value=\"1\"\n"},
                    {"f() OVER(ROWS 1 PRECEDING)",
                     "FunctionCall @0..11\n"
                     "  FunctionName: Identifier @0..0 Value=\"f\"\n"
                     "  OverClause: OverClause @4..11\n"
                     "    WindowFrameClause: WindowFrameClause @6..10\n"
                     "      Top: WindowDelimiter @8..10 WindowDelimiterType=ValuePreceding\n"
                     "        OffsetValue: IntegerLiteral @8..8 Value=\"1\"\n"},
                });
}

// Only the WHEN and THEN parts of CASE and the operands of NULLIF and COALESCE
// inherit the restriction; CAST and the input of CASE parse their operands
// without it.
TEST(ExpressionSubqueries, RestrictionReachesOnlyInheritingOperands) {
    const char* kRefused = "Subqueries are not allowed in this context. Only scalar expressions are allowed.";
    EXPECT_EQ(ExpressionNoSubqueries("1 + (SELECT 1)").errors, ErrorLine(46098, 1, 6, kRefused));
    EXPECT_EQ(ExpressionNoSubqueries("CASE WHEN 1 = 1 THEN (SELECT 2) END").errors, ErrorLine(46098, 1, 23, kRefused));
    EXPECT_EQ(ExpressionNoSubqueries("COALESCE((SELECT 1), 0)").errors, ErrorLine(46098, 1, 11, kRefused));
    for (const char* free : {"CAST((SELECT 1) AS int)", "CASE (SELECT 1) WHEN 1 THEN 2 END"}) {
        SCOPED_TRACE(free);
        EXPECT_EQ(ExpressionNoSubqueries(free).errors.find("SQL46098"), std::string::npos);
    }
    // (SELECT ...) opens a subquery, ((1)) two parentheses.
    EXPECT_EQ(Expression("(SELECT 1)").errors, "");
}

// Input nested far deeper than the stack allows is an error, never a crash.
TEST(ExpressionDepth, DeepNestingIsAnError) {
    // ("--" would start a comment, so the minus signs stand apart.)
    std::string signs, parentheses;
    for (int i = 0; i < 100000; ++i) signs += "- ";
    for (int i = 0; i < 30000; ++i) parentheses += "(1+";
    for (const std::string& sql : {std::string(200000, '~') + "1", signs + "1",
                                   parentheses + "1" + std::string(30000, ')')}) {
        RuleResult r = Expression(sql);
        EXPECT_EQ(r.errors.rfind("SQL46001", 0), 0u) << r.errors.substr(0, 200);
    }
    // A long flat chain is built in a loop and needs no depth.
    std::string chain = "1";
    for (int i = 0; i < 20000; ++i) chain += " + 1";
    EXPECT_EQ(Expression(chain).errors, "");
}

TEST(LookaheadSets, GroupsAndDerivedSets) {
    const GrammarProfile& p = GrammarProfile::For(TSqlGrammarVersion::Sql180);
    EXPECT_EQ(sets::Set50, p.Set(GrammarSet::ExpressionStart));
    EXPECT_EQ(sets::Set183, p.Set(GrammarSet::PrimaryFollow));
    struct Size {
        const TokenSet& set;
        int count;
    };
    for (const Size& s : {Size{sets::Set22, 10}, Size{sets::Set45, 6}, Size{sets::Set154, 37}, Size{sets::Set176, 51},
                          Size{sets::Set214, 4}, Size{sets::Set217, 49}, Size{sets::Set218, 50}, Size{sets::Set219, 36},
                          Size{sets::Set220, 154}, Size{sets::Set221, 37}, Size{sets::Set222, 155},
                          Size{sets::Set223, 50}, Size{sets::Set224, 49}, Size{sets::Set225, 37},
                          Size{sets::Set226, 39}, Size{sets::Set227, 36}, Size{sets::Set228, 49},
                          Size{sets::Set229, 4}, Size{sets::Set230, 132}, Size{sets::Set232, 134},
                          Size{sets::Set233, 50}, Size{sets::Set234, 4}})
        EXPECT_EQ(s.set.Count(), s.count);
    // Types that never reach a test are in no set; the grammar-only permission
    // types are in the nearly-everything set, whose bits never match.
    for (int t : {0, 2, 3, 180, 181, 207, 233, 241, 242, 243, 244, 245}) EXPECT_FALSE(sets::Set122.member(t)) << t;
    EXPECT_TRUE(sets::Set122.member(246));
    EXPECT_FALSE(sets::Set122.member(400));
}

}  // namespace
}  // namespace kelvra::tsql::test
