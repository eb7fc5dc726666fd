// The full-text predicates CONTAINS / FREETEXT and the graph MATCH patterns.
#include "ExpressionHarness.h"
#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test {
namespace {

// The column part: one column, a wildcard, a parenthesised list or PROPERTY ( column, 'name' ).
TEST(ExpressionFullText, Columns) {
    ExpectCases(Condition, {
        {"CONTAINS(*, 'w')",
         "FullTextPredicate FullTextFunctionType=Contains\n"
         "  Columns[1]\n"
         "    ColumnReferenceExpression ColumnType=Wildcard\n"
         "  Value: StringLiteral Value=\"w\"\n"},
        {"CONTAINS(t.*, 'w')",
         "FullTextPredicate FullTextFunctionType=Contains\n"
         "  Columns[1]\n"
         "    ColumnReferenceExpression ColumnType=Wildcard\n"
         "      MultiPartIdentifier: MultiPartIdentifier\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"t\"\n"
         "  Value: StringLiteral Value=\"w\"\n"},
        {"CONTAINS((a, b), 'w')",
         "FullTextPredicate FullTextFunctionType=Contains\n"
         "  Columns[2]\n"
         "    ColumnReferenceExpression a\n"
         "    ColumnReferenceExpression b\n"
         "  Value: StringLiteral Value=\"w\"\n"},
        {"CONTAINS((*), 'w')",
         "FullTextPredicate FullTextFunctionType=Contains\n"
         "  Columns[1]\n"
         "    ColumnReferenceExpression ColumnType=Wildcard\n"
         "  Value: StringLiteral Value=\"w\"\n"},
        {"CONTAINS(PROPERTY(c, 'Title'), 'w')",
         "FullTextPredicate FullTextFunctionType=Contains\n"
         "  Columns[1]\n"
         "    ColumnReferenceExpression c\n"
         "  Value: StringLiteral Value=\"w\"\n"
         "  PropertyName: StringLiteral Value=\"Title\"\n"},
        {"FREETEXT(c, @w, LANGUAGE 1033)",
         "FullTextPredicate FullTextFunctionType=FreeText\n"
         "  Columns[1]\n"
         "    ColumnReferenceExpression c\n"
         "  Value: VariableReference Name=\"@w\"\n"
         "  LanguageTerm: IntegerLiteral Value=\"1033\"\n"},
        {"NOT CONTAINS(c, N'w') AND x = 1",
         "BooleanBinaryExpression\n"
         "  FirstExpression: BooleanNotExpression\n"
         "    Expression: FullTextPredicate FullTextFunctionType=Contains\n"
         "      Columns[1]\n"
         "        ColumnReferenceExpression c\n"
         "      Value: StringLiteral Value=\"w\" IsNational=true\n"
         "  SecondExpression: BooleanComparisonExpression\n"
         "    FirstExpression: ColumnReferenceExpression x\n"
         "    SecondExpression: IntegerLiteral Value=\"1\"\n"},
    });
}

TEST(ExpressionFullText, Errors) {
    ExpectCases(Condition, {
        {"CONTAINS(PROPERTIES(c, 'x'), 'w')",
         "SQL46005 1:10 Expected PROPERTY but encountered PROPERTIES instead.\n"},
        {"FREETEXT(c, 'w', 1033)",
         "SQL46010 1:18 Incorrect syntax near '1033'.\n"},
        {"CONTAINS(c, 1)",
         "SQL46010 1:13 Incorrect syntax near '1'.\n"},
        {"CONTAINS(a.b.c.d.*, 'w')",
         "SQL46028 1:10 No more than four parts can be specified for this element name.\n"},
        {"CONTAINS(c 'w')",
         "SQL46010 1:10 Incorrect syntax near 'c'.\n"},
        {"CONTAINS(c, 'w'",
         "SQL46029 1:16 Unexpected end of file occurred.\n"},
    });
}

// Steps, chains joined into one AND chain, LAST_NODE equalities.
TEST(ExpressionGraphMatch, Steps) {
    ExpectCases(GraphCondition, {
        {"MATCH(a-(e)->b)",
         "GraphMatchPredicate\n"
         "  Expression: GraphMatchCompositeExpression ArrowOnRight=true\n"
         "    LeftNode: GraphMatchNodeExpression\n"
         "      Node: Identifier Value=\"a\"\n"
         "    Edge: Identifier Value=\"e\"\n"
         "    RightNode: GraphMatchNodeExpression\n"
         "      Node: Identifier Value=\"b\"\n"},
        {"MATCH(a<-(e)-b)",
         "GraphMatchPredicate\n"
         "  Expression: GraphMatchCompositeExpression\n"
         "    LeftNode: GraphMatchNodeExpression\n"
         "      Node: Identifier Value=\"a\"\n"
         "    Edge: Identifier Value=\"e\"\n"
         "    RightNode: GraphMatchNodeExpression\n"
         "      Node: Identifier Value=\"b\"\n"},
        {"MATCH(a - ( e ) - > b)",
         "GraphMatchPredicate\n"
         "  Expression: GraphMatchCompositeExpression ArrowOnRight=true\n"
         "    LeftNode: GraphMatchNodeExpression\n"
         "      Node: Identifier Value=\"a\"\n"
         "    Edge: Identifier Value=\"e\"\n"
         "    RightNode: GraphMatchNodeExpression\n"
         "      Node: Identifier Value=\"b\"\n"},
        {"MATCH(a-(e)->b-(f)->c)",
         "GraphMatchPredicate\n"
         "  Expression: BooleanBinaryExpression\n"
         "    FirstExpression: GraphMatchCompositeExpression ArrowOnRight=true\n"
         "      LeftNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"a\"\n"
         "      Edge: Identifier Value=\"e\"\n"
         "      RightNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"b\"\n"
         "    SecondExpression: GraphMatchCompositeExpression ArrowOnRight=true\n"
         "      LeftNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"b\"\n"
         "      Edge: Identifier Value=\"f\"\n"
         "      RightNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"c\"\n"},
        {"MATCH(a-(e)->b AND c<-(f)-d)",
         "GraphMatchPredicate\n"
         "  Expression: BooleanBinaryExpression\n"
         "    FirstExpression: GraphMatchCompositeExpression ArrowOnRight=true\n"
         "      LeftNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"a\"\n"
         "      Edge: Identifier Value=\"e\"\n"
         "      RightNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"b\"\n"
         "    SecondExpression: GraphMatchCompositeExpression\n"
         "      LeftNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"c\"\n"
         "      Edge: Identifier Value=\"f\"\n"
         "      RightNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"d\"\n"},
        {"MATCH(LAST_NODE(x) = LAST_NODE(y))",
         "GraphMatchPredicate\n"
         "  Expression: GraphMatchLastNodePredicate\n"
         "    LeftExpression: GraphMatchNodeExpression UsesLastNode=true\n"
         "      Node: Identifier Value=\"x\"\n"
         "    RightExpression: GraphMatchNodeExpression UsesLastNode=true\n"
         "      Node: Identifier Value=\"y\"\n"},
        {"NOT (MATCH(a-(e)->b)) OR x = 1",
         "BooleanBinaryExpression BooleanBinaryExpressionType=Or\n"
         "  FirstExpression: BooleanNotExpression\n"
         "    Expression: BooleanParenthesisExpression\n"
         "      Expression: GraphMatchPredicate\n"
         "        Expression: GraphMatchCompositeExpression ArrowOnRight=true\n"
         "          LeftNode: GraphMatchNodeExpression\n"
         "            Node: Identifier Value=\"a\"\n"
         "          Edge: Identifier Value=\"e\"\n"
         "          RightNode: GraphMatchNodeExpression\n"
         "            Node: Identifier Value=\"b\"\n"
         "  SecondExpression: BooleanComparisonExpression\n"
         "    FirstExpression: ColumnReferenceExpression x\n"
         "    SecondExpression: IntegerLiteral Value=\"1\"\n"},
    });
}

TEST(ExpressionGraphMatch, ShortestPath) {
    ExpectCases(GraphCondition, {
        {"MATCH(SHORTEST_PATH(a(-(e)->b)+))",
         "GraphMatchPredicate\n"
         "  Expression: GraphMatchRecursivePredicate AnchorOnLeft=true\n"
         "    OuterNodeExpression: GraphMatchNodeExpression\n"
         "      Node: Identifier Value=\"a\"\n"
         "    Expressions[1]\n"
         "      GraphMatchCompositeExpression ArrowOnRight=true\n"
         "        Edge: Identifier Value=\"e\"\n"
         "        RightNode: GraphMatchNodeExpression\n"
         "          Node: Identifier Value=\"b\"\n"
         "    RecursiveQuantifier: GraphRecursiveMatchQuantifier IsPlusSign=true\n"},
        {"MATCH(SHORTEST_PATH((a-(e)->){1,3} b))",
         "GraphMatchPredicate\n"
         "  Expression: GraphMatchRecursivePredicate\n"
         "    OuterNodeExpression: GraphMatchNodeExpression\n"
         "      Node: Identifier Value=\"b\"\n"
         "    Expressions[1]\n"
         "      GraphMatchCompositeExpression ArrowOnRight=true\n"
         "        LeftNode: GraphMatchNodeExpression\n"
         "          Node: Identifier Value=\"a\"\n"
         "        Edge: Identifier Value=\"e\"\n"
         "    RecursiveQuantifier: GraphRecursiveMatchQuantifier\n"
         "      LowerLimit: IntegerLiteral Value=\"1\"\n"
         "      UpperLimit: IntegerLiteral Value=\"3\"\n"},
        {"MATCH(SHORTEST_PATH(a(-(e)->b)+) AND c-(f)->d)",
         "GraphMatchPredicate\n"
         "  Expression: BooleanBinaryExpression\n"
         "    FirstExpression: GraphMatchRecursivePredicate AnchorOnLeft=true\n"
         "      OuterNodeExpression: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"a\"\n"
         "      Expressions[1]\n"
         "        GraphMatchCompositeExpression ArrowOnRight=true\n"
         "          Edge: Identifier Value=\"e\"\n"
         "          RightNode: GraphMatchNodeExpression\n"
         "            Node: Identifier Value=\"b\"\n"
         "      RecursiveQuantifier: GraphRecursiveMatchQuantifier IsPlusSign=true\n"
         "    SecondExpression: GraphMatchCompositeExpression ArrowOnRight=true\n"
         "      LeftNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"c\"\n"
         "      Edge: Identifier Value=\"f\"\n"
         "      RightNode: GraphMatchNodeExpression\n"
         "        Node: Identifier Value=\"d\"\n"},
        // A limit beyond the 32-bit range is lexed as a numeric, not an integer: refused.
        {"MATCH(SHORTEST_PATH(a(<-(e)-b){1, 99999999999}))",
         "SQL46010 1:35 Incorrect syntax near '99999999999'.\n"},
        {"MATCH(SHORTEST_PATH(LAST_NODE(a)(-(e)->b)+))",
         "GraphMatchPredicate\n"
         "  Expression: GraphMatchRecursivePredicate AnchorOnLeft=true\n"
         "    OuterNodeExpression: GraphMatchNodeExpression UsesLastNode=true\n"
         "      Node: Identifier Value=\"a\"\n"
         "    Expressions[1]\n"
         "      GraphMatchCompositeExpression ArrowOnRight=true\n"
         "        Edge: Identifier Value=\"e\"\n"
         "        RightNode: GraphMatchNodeExpression\n"
         "          Node: Identifier Value=\"b\"\n"
         "    RecursiveQuantifier: GraphRecursiveMatchQuantifier IsPlusSign=true\n"},
    });
}

TEST(ExpressionGraphMatch, Errors) {
    ExpectCases(GraphCondition, {
        {"MATCH(LAST_NODE(x) = y)",
         "SQL46010 1:22 Incorrect syntax near 'y'.\n"},
        {"MATCH(SHORTEST_PATH(a(-(e)->LAST_NODE(b))+))",
         "SQL46010 1:29 Incorrect syntax near 'LAST_NODE'.\n"},
        {"MATCH(a-(e)-b)",
         "SQL46010 1:13 Incorrect syntax near 'b'.\n"},
        {"MATCH(a)",
         "SQL46010 1:7 Incorrect syntax near 'a'.\n"},
        {"MATCH(SHORTEST_PATH(a(-(e)->b)*))",
         "SQL46010 1:31 Incorrect syntax near '*'.\n"},
    });
    // Only where the flags allow it, whatever case the word is written in.
    ExpectCases(Condition, {
        {"match(a-(e)->b)",
         "SQL46010 1:1 Incorrect syntax near 'MATCH'.\n"},
    });
}

// The predicate spans the pattern and its closing parenthesis; a step spans its nodes and edge.
TEST(ExpressionGraphMatch, Ranges) {
    ExpectCases(GraphConditionWithRanges, {
        {"MATCH(a-(e)->b)",
         "GraphMatchPredicate @2..10\n"
         "  Expression: GraphMatchCompositeExpression @2..9 ArrowOnRight=true\n"
         "    LeftNode: GraphMatchNodeExpression @2..2\n"
         "      Node: Identifier @2..2 Value=\"a\"\n"
         "    Edge: Identifier @5..5 Value=\"e\"\n"
         "    RightNode: GraphMatchNodeExpression @9..9\n"
         "      Node: Identifier @9..9 Value=\"b\"\n"},
    });
}

// WHERE and the ON condition of MERGE admit MATCH; HAVING does not.
TEST(ExpressionGraphMatch, ClausesThatAdmitIt) {
    const std::string where = names::ParseScript("SELECT 1 FROM a, e, b WHERE MATCH(a-(e)->b)");
    EXPECT_NE(where.find("GraphMatchPredicate"), std::string::npos) << where;
    const std::string merge = names::ParseScript(
        "MERGE t USING s ON MATCH(t-(e)->s) WHEN MATCHED THEN DELETE;");
    EXPECT_NE(merge.find("GraphMatchPredicate"), std::string::npos) << merge;
    EXPECT_EQ(names::ParseScript("SELECT 1 FROM a GROUP BY x HAVING MATCH(a-(e)->b)"),
              "SQL46010 1:35 Incorrect syntax near 'MATCH'.");
}

}  // namespace
}  // namespace kelvra::tsql::test
