// Literals: strings and national strings, binary, money, signed integers,
// constants or names, ON/OFF and NULL/NOT NULL.
#include "NamesTestSupport.h"

namespace kelvra::tsql::test::names {
namespace {

TEST(Literals, PrintedLiterals) {
    const Case cases[] = {
        {"PRINT 12", "PrintStatement\n  Expression: IntegerLiteral Value=\"12\"\n"},
        {"PRINT N'it''s'", "PrintStatement\n  Expression: StringLiteral Value=\"it's\" IsNational=true\n"},
        {"PRINT 'a'", "PrintStatement\n  Expression: StringLiteral Value=\"a\"\n"},
        {"PRINT 0xAbC", "PrintStatement\n  Expression: BinaryLiteral Value=\"0xAbC\"\n"},
        {"PRINT $12.5", "PrintStatement\n  Expression: MoneyLiteral Value=\"$12.5\"\n"},
        {"PRINT -5", "PrintStatement\n  Expression: UnaryExpression UnaryExpressionType=Negative\n"
                     "    Expression: IntegerLiteral Value=\"5\"\n"},
        {"PRINT @v", "PrintStatement\n  Expression: VariableReference Name=\"@v\"\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseScript(c.sql), c.expected) << c.sql;
}

// A string of more than 8000 characters (after undoubling) and a binary of
// more than 16000 digits after the 0x are large objects.
TEST(Literals, LargeObjectsBeyondTheirMaximumLength) {
    const auto flagged = [](const std::string& sql) {
        return ParseScript(sql).find("IsLargeObject=true") != std::string::npos;
    };
    EXPECT_FALSE(flagged("PRINT '" + std::string(8000, 'a') + "'"));
    EXPECT_TRUE(flagged("PRINT N'" + std::string(8001, 'a') + "'"));
    EXPECT_FALSE(flagged("PRINT '" + std::string(7999, 'a') + "'''"));
    EXPECT_TRUE(flagged("PRINT '" + std::string(8000, 'a') + "'''"));
    EXPECT_FALSE(flagged("PRINT 0x" + std::string(16000, 'F')));
    EXPECT_TRUE(flagged("PRINT 0x" + std::string(16001, 'F')));
}

TEST(Literals, DoubleQuotedTextIsAStringWhenQuotedIdentifiersAreOff) {
    EXPECT_EQ(ParseScript("PRINT \"x\"\"y\"", false), "PrintStatement\n  Expression: StringLiteral Value=\"x\\\"y\"\n");
}

TEST(Literals, SignedIntegers) {
    const Case cases[] = {
        {"-12", "UnaryExpression @0..1 UnaryExpressionType=Negative\n  Expression: IntegerLiteral @1..1 Value=\"12\"\n"},
        {"- /* c */ 12", "UnaryExpression @0..4 UnaryExpressionType=Negative\n"
                         "  Expression: IntegerLiteral @4..4 Value=\"12\"\n"},
        {"12", "IntegerLiteral @0..0 Value=\"12\"\n"},
        {"+12", "SQL46010 1:1 Incorrect syntax near '+'."},
        {"-x", "SQL46010 1:2 Incorrect syntax near 'x'."},
    };
    ExpectRule(cases, [](TSqlGrammar& g) { return g.signedInteger(); }, true);
}

TEST(Literals, ConstantsOrNames) {
    const Case cases[] = {
        {"-1.5", "UnaryExpression UnaryExpressionType=Negative\n  Expression: NumericLiteral Value=\"1.5\"\n"},
        {"N'x'", "StringLiteral Value=\"x\" IsNational=true\n"},
        {"[my name]", "IdentifierLiteral Value=\"my name\" QuoteType=SquareBracket\n"},
        {"default", "DefaultLiteral Value=\"default\"\n"},
        {"(", "SQL46010 1:1 Incorrect syntax near '('."},
    };
    ExpectRule(cases, [](TSqlGrammar& g) { return g.possibleNegativeConstantOrIdentifierWithDefault(); });
    RuleRun run("default");
    EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.possibleNegativeConstantOrIdentifier(); }),
              "SQL46010 1:1 Incorrect syntax near 'default'.");
}

TEST(Literals, EmptyStringsAreRefusedWhereANameIsWanted) {
    {
        RuleRun run("''");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.nonEmptyStringOrIdentifier(); }),
                  "SQL46063 1:1 An empty string is not allowed here.");
    }
    {
        RuleRun run("N'x'");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.nonEmptyStringOrIdentifier(); }),
                  "IdentifierOrValueExpression\n  ValueExpression: StringLiteral Value=\"x\" IsNational=true\n");
    }
    {
        RuleRun run("''");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.stringOrIdentifier(); }),
                  "IdentifierOrValueExpression\n  ValueExpression: StringLiteral Value=\"\"\n");
    }
}

TEST(Literals, OnOffAndNullNotNullWidenTheCallersNode) {
    {
        RuleRun run("OFF");
        OptionState state = OptionState::NotSet;
        EXPECT_EQ(run.Dump([&](TSqlGrammar& g) {
                      auto* owner = g.Create<NullableConstraintDefinition>();
                      state = g.optionOnOff(owner);
                      return owner;
                  }, true),
                  "NullableConstraintDefinition @0..0\n");
        EXPECT_EQ(state, OptionState::Off);
    }
    {
        RuleRun run("NOT NULL");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.nullableConstraint(); }, true),
                  "NullableConstraintDefinition @0..2\n");
    }
    {
        RuleRun run("NULL");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.nullableConstraint(); }, true),
                  "NullableConstraintDefinition @0..0 IsNullable=true\n");
    }
    {
        RuleRun run("NOT 1");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.nullableConstraint(); }),
                  "SQL46010 1:5 Incorrect syntax near '1'.");
    }
}

// A value with no quote to undouble views the token's text, the others live
// in the tree's arena: every value outlives the script it came from and the
// move of the parse result.
TEST(Literals, StringValuesLiveAsLongAsTheParseResult) {
    struct Values : TSqlConcreteFragmentVisitor {
        using TSqlFragmentVisitor::ExplicitVisit;
        using TSqlFragmentVisitor::Visit;
        void Visit(StringLiteral* node) override { seen.emplace_back(node->Value()); }
        std::vector<std::u16string> seen;
    };
    TSqlParseResult kept;
    {
        // Quoted identifiers off: "x""y" is a string too.
        std::u16string script = u"SELECT 'plain', 'it''s', '', N'n''', N'', 'a\nb' + \"x\"\"y\"";
        TSql180Parser parser(false);
        TSqlParseResult parsed = parser.Parse(script);
        ASSERT_FALSE(parsed.HasErrors());
        kept = std::move(parsed);
        script.assign(script.size(), u'#');
    }
    Values v;
    kept.Root()->Accept(&v);
    EXPECT_EQ(v.seen, (std::vector<std::u16string>{u"plain", u"it's", u"", u"n'", u"", u"a\nb", u"x\"y"}));
}

}  // namespace
}  // namespace kelvra::tsql::test::names
