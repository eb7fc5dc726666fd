// Keyword matching, guessing support and the look-ahead tests of the rule
// framework; token sets and grammar profiles.
#include <gtest/gtest.h>

#include "MiniGrammar.h"
#include "TestSupport.h"
#include "tsql/versions/GrammarProfile.h"

namespace kelvra::tsql::test {
namespace {

using T = TSqlTokenType;

// A parser pointed at `text`, with its token list and error list alive.
struct Fixture {
    explicit Fixture(std::string_view text, bool quoted = true) : tokens(Tokenize(text)) {
        g.InitializeForNewInput(tokens, errors);
        (void)quoted;
    }
    TSqlTokenList tokens;
    std::vector<ParseError> errors;
    MiniGrammar g;
};

TEST(KeywordMatching, NextTokenMatchesIgnoresCaseAndFailsAtEndOfFile) {
    Fixture f("SET x");
    EXPECT_TRUE(f.g.NextTokenMatches("set"));
    EXPECT_TRUE(f.g.NextTokenMatchesOneOf({"get", "Set"}));
    EXPECT_FALSE(f.g.NextTokenMatches("se"));
    Fixture empty("");
    EXPECT_FALSE(empty.g.NextTokenMatches(""));
    EXPECT_FALSE(empty.g.NextTokenMatchesOneOf({"", "x"}));
}

TEST(KeywordMatching, MatchReportsExpectedAndFound) {
    Fixture f("with without");
    antlr::RefToken with = f.g.LT(1), without = f.g.LT(2);
    EXPECT_NO_THROW(TSqlParserRuntime::Match(with, "WITH"));
    try {
        TSqlParserRuntime::Match(without, "WITH");
        FAIL() << "no error";
    } catch (const TSqlParseErrorException& e) {
        ASSERT_TRUE(e.ParseError);
        EXPECT_EQ(e.ParseError->Number, 46005);
        EXPECT_EQ(kelvra::test::N(e.ParseError->Message), "Expected WITH but encountered without instead.");
        EXPECT_EQ(e.ParseError->Offset, 5);
        EXPECT_EQ(e.ParseError->Column, 6);
    }
    EXPECT_NO_THROW(TSqlParserRuntime::Match(without, "with", "WITHOUT"));
    try {
        TSqlParserRuntime::Match(with, "on", "off");
        FAIL() << "no error";
    } catch (const TSqlParseErrorException& e) {
        ASSERT_TRUE(e.ParseError);
        EXPECT_EQ(kelvra::test::N(e.ParseError->Message), "Incorrect syntax near 'with'.");
    }
}

TEST(Guessing, GuessRewindsAndReportsTheMatch) {
    Fixture f("select 1 select x");
    EXPECT_TRUE(f.g.Guess([&] { f.g.selectHead(); }));
    EXPECT_EQ(f.g.LTIndex(1), 0);
    f.g.selectHead();
    EXPECT_FALSE(f.g.Guess([&] { f.g.selectHead(); }));
    EXPECT_EQ(f.g.LTIndex(1), 4);
    EXPECT_EQ(f.g.Guessing(), 0);
}

TEST(Guessing, RuleFailuresAreRethrownWhileGuessing) {
    // Inside a predicate the statement rule records nothing and does not recover.
    Fixture f("select x");
    std::vector<MiniStatement> into;
    EXPECT_FALSE(f.g.Guess([&] { f.g.statement(into); }));
    EXPECT_TRUE(f.errors.empty());
    EXPECT_EQ(f.g.LTIndex(1), 0);
}

TEST(Guessing, SaveAndSkipGuessing) {
    Fixture f("select 1 , 2");
    antlr::RefToken saved;
    EXPECT_FALSE(f.g.SaveGuessing(saved));
    EXPECT_EQ(saved.get(), nullptr);
    EXPECT_FALSE(f.g.SkipGuessing(f.g.LT(3)));  // depth 0: nothing consumed
    EXPECT_EQ(f.g.LTIndex(1), 0);

    bool skipped = false;
    f.g.Guess([&] {
        f.g.consume();
        f.g.consume();
        EXPECT_TRUE(f.g.SaveGuessing(saved));  // remembers ","
    });
    f.g.Guess([&] { skipped = f.g.SkipGuessing(saved); });
    EXPECT_TRUE(skipped);
    f.g.Guess([&] {
        EXPECT_TRUE(f.g.SkipGuessing(saved));
        EXPECT_EQ(f.g.LA(1), +T::Comma);
    });
    EXPECT_EQ(f.g.LTIndex(1), 0);
}

TEST(Tokens, SyntheticEndOfFileRepeatsPastTheEnd) {
    Fixture f("select");
    EXPECT_EQ(f.g.LA(2), +T::EndOfFile);
    EXPECT_EQ(f.g.LA(3), +T::EndOfFile);
    EXPECT_EQ(f.g.LTIndex(2), 1);  // the list's own EndOfFile
    EXPECT_EQ(f.g.LTIndex(3), -1);  // synthetic
    EXPECT_EQ(f.g.LToken(3).Offset(), 6);
}

TEST(Tokens, ConsumingWithoutLookingAheadKeepsCount) {
    Fixture f("select 1 , 2");
    f.g.consume();
    f.g.consume();
    f.g.consume();
    EXPECT_EQ(f.g.LTIndex(1), 6);
    EXPECT_EQ(f.g.LA(1), +T::Integer);
}

TEST(Tokens, MatchTokenThrowsMismatch) {
    Fixture f("select 1");
    EXPECT_THROW(f.g.MatchToken(T::Print), antlr::MismatchedTokenException);
    EXPECT_NO_THROW(f.g.MatchToken(T::Select));
    EXPECT_EQ(f.g.LA(1), +T::Integer);
}

// A script of `n` items "1 ," after a select: 1 + 2n significant tokens.
std::string LongList(int n) {
    std::string text = "select";
    for (int i = 0; i < n; ++i) text += " 1 ,";
    return text;
}

TEST(Tokens, TokensArePulledFromTheFilterOnlyWhenFirstLookedAt) {
    Fixture f("select  1 , 2");
    const TSqlWhitespaceTokenFilter& filter = *f.g.WhitespaceTokenFilter();
    EXPECT_EQ(filter.CurrentIndex(), 0);
    f.g.LA(2);
    EXPECT_EQ(filter.CurrentIndex(), 3);  // "select", the blank, "1"
    f.g.consume();
    f.g.consume();
    EXPECT_EQ(filter.CurrentIndex(), 3);  // consuming a token looked at pulls nothing
    f.g.consume();                        // "," was not looked at: it is pulled, then consumed
    EXPECT_EQ(filter.CurrentIndex(), 5);
    EXPECT_EQ(filter.LastToken(), f.tokens[4]);
}

TEST(Tokens, MarksNestAndSurviveLongLookAhead) {
    Fixture f(LongList(400));
    f.g.consume();
    const unsigned outer = f.g.mark();
    for (int i = 0; i < 300; ++i) f.g.consume();
    const unsigned inner = f.g.mark();
    for (int i = 0; i < 300; ++i) f.g.consume();
    EXPECT_EQ(f.g.LTIndex(1), 2 * 601);
    f.g.rewind(inner);
    EXPECT_EQ(f.g.LTIndex(1), 2 * 301);
    for (int i = 0; i < 200; ++i) f.g.consume();  // still under the outer mark: nothing dropped
    f.g.rewind(outer);
    EXPECT_EQ(f.g.LTIndex(1), 2);
    EXPECT_EQ(f.g.LA(1), +T::Integer);
    // With no mark open, consumed tokens go; a position already dropped cannot be rewound to.
    for (int i = 0; i < 500; ++i) f.g.consume();
    EXPECT_EQ(f.g.LTIndex(1), 2 * 501);
    EXPECT_THROW(f.g.rewind(outer), InternalParserError);
    EXPECT_THROW(f.g.LA(0), InternalParserError);
}

TEST(Tokens, ProxiesKeepTheirPositionAndTheirNumberStaysSmall) {
    Fixture f(LongList(2000));
    antlr::RefToken held = f.g.LT(2);
    EXPECT_EQ(f.g.LT(2).get(), held.get());  // one proxy per position
    while (f.g.LA(1) != +T::EndOfFile) f.g.MatchToken(f.g.LAType(1));
    // The held proxy still wraps its own token, though the buffer dropped it long ago.
    EXPECT_EQ(TSqlParserRuntime::AsProxy(held.get()).TokenIndex, 2);
    EXPECT_EQ(TSqlParserRuntime::AsProxy(held.get()).Token, f.tokens[2]);
    EXPECT_LT(f.g.WhitespaceTokenFilter()->ProxyCount(), 600u);
}

// Proxies made under a mark travel with their entries when the buffer drops
// its front, and a slot given up never hands an old proxy to a new token.
TEST(Tokens, EachPositionWrapsItsOwnTokenAcrossDroppedFronts) {
    Fixture f(LongList(300));
    std::size_t steps = 0;
    while (f.g.LA(1) != +T::EndOfFile) {
        const unsigned m = f.g.mark();
        const antlr::RefToken ahead = f.g.LT(2);
        f.g.consume();
        f.g.rewind(m);
        for (unsigned i : {1u, 2u}) {
            const auto& proxy = TSqlParserRuntime::AsProxy(f.g.LT(i).get());
            ASSERT_EQ(proxy.TokenIndex, f.g.LTIndex(i)) << steps;
            ASSERT_EQ(proxy.Token, &f.g.LToken(i)) << steps;
        }
        EXPECT_EQ(f.g.LT(2).get(), ahead.get());
        f.g.consume();
        ++steps;
    }
    EXPECT_EQ(steps, 601u);  // select, then "1" and "," 300 times
    EXPECT_LT(f.g.WhitespaceTokenFilter()->ProxyCount(), 64u);
}

TEST(Tokens, ParserWithoutInputFailsCleanly) {
    MiniGrammar g;
    EXPECT_THROW(g.LA(1), InternalParserError);
    EXPECT_THROW(g.LT(1), InternalParserError);
}

TEST(Tokens, ThrowIfEndOfFileOrBatch) {
    for (const char* text : {"", "go"}) {
        Fixture f(text);
        try {
            f.g.ThrowIfEndOfFileOrBatch();
            FAIL() << text;
        } catch (const TSqlParseErrorException& e) {
            EXPECT_TRUE(e.DoNotLog);
            EXPECT_FALSE(e.ParseError);
        }
    }
    Fixture f("select");
    EXPECT_NO_THROW(f.g.ThrowIfEndOfFileOrBatch());
}

// ---- look-ahead tests -----------------------------------------------------------

TEST(LookAhead, IsNextRuleSelectParenthesis) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"( select 1 )", true},
        {"( ( select 1 ) union ( select 2 ) )", true},
        {"( ( select 1 ) + 1 )", false},
        {"( a , ( b union c ) )", false},
        {"( ( select 1 )", false},
        {"( a cross join b )", true},
        {"( x )", false},
    };
    for (const Case& c : cases) {
        Fixture f(c.text);
        f.g.LA(2);  // what the buffer held before the test does not matter
        EXPECT_EQ(f.g.IsNextRuleSelectParenthesis(), c.expected) << c.text;
        EXPECT_EQ(f.g.LTIndex(1), 0) << c.text;
        EXPECT_EQ(f.g.LA(1), +T::LeftParenthesis) << c.text;
    }
}

// Group ends are found on demand and remembered: the answer at a "(" must not
// depend on which groups were asked about before it (inner ones first, outer
// ones first, groups nothing closes).
TEST(LookAhead, SelectParenthesisAnswerDoesNotDependOnOrder) {
    const char* texts[] = {
        "( a , ( ( select 1 ) ) union b )",
        "( ( b union c",
        "( x ( ( b ) union c ) ( ( d",
        "( ( ( a ) ) , ( ( select 1 ) union ( select 2 ) ) ) )",
    };
    for (const char* text : texts) {
        Fixture probe(text);
        std::vector<int> opens;  // significant-token positions of each "("
        for (int i = 0; probe.g.LA(1) != +T::EndOfFile; ++i, probe.g.consume())
            if (probe.g.LA(1) == +T::LeftParenthesis) opens.push_back(i);
        auto answerAt = [](Fixture& f, int position) {
            const unsigned m = f.g.mark();
            for (int i = 0; i < position; ++i) f.g.consume();
            const bool answer = f.g.IsNextRuleSelectParenthesis();
            f.g.rewind(m);
            return answer;
        };
        std::vector<bool> alone;
        for (int p : opens) {
            Fixture f(text);
            alone.push_back(answerAt(f, p));
        }
        Fixture backwards(text), forwards(text);
        for (std::size_t k = opens.size(); k-- > 0;)
            EXPECT_EQ(answerAt(backwards, opens[k]), alone[k]) << text << " at " << opens[k] << " (last first)";
        for (std::size_t k = 0; k < opens.size(); ++k)
            EXPECT_EQ(answerAt(forwards, opens[k]), alone[k]) << text << " at " << opens[k] << " (first first)";
    }
    // What the walk sees at the outer level, for the first text.
    Fixture f("( a , ( ( select 1 ) ) union b )");
    EXPECT_TRUE(f.g.IsNextRuleSelectParenthesis());
    Fixture open("( ( b union c");
    EXPECT_FALSE(open.g.IsNextRuleSelectParenthesis());
}

TEST(LookAhead, IsNextRuleBooleanParenthesis) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"( a = 1 )", true},
        {"( a + 1 ) = 2", false},
        {"( case when a = 1 then 1 end ) = 1", false},
        {"( ( select count ( x ) from t where a = 1 ) ) > 0", false},
        {"( iif ( a = 1 , 1 , 0 ) = 1 )", true},
        {"( iif ( a = 1 , 1 , 0 ) )", false},
        {"( x )", false},
        {"( a in ( 1 , 2 ) )", true},
        {"( a < > b )", true},
        {"( regexp_like ( a , b ) )", true},
        {"( [IIF] ( a = 1 ) )", true},
        {"( a is null )", true},
        {"x = 1", false},
        {"( end a = 1 )", false},  // an END without CASE makes the case depth negative
    };
    for (const Case& c : cases) {
        Fixture f(c.text);
        EXPECT_EQ(f.g.IsNextRuleBooleanParenthesis(), c.expected) << c.text;
        EXPECT_EQ(f.g.LTIndex(1), 0) << c.text;
    }
}

// ---- token sets -----------------------------------------------------------------

TEST(TokenSetTest, MembershipAndWords) {
    constexpr TokenSet s{T::EndOfFile, T::Select, T::WhiteSpace};
    static_assert(s.member(T::Select) && !s.member(T::Insert));
    EXPECT_TRUE(s.member(1));
    EXPECT_TRUE(s.member(243));
    EXPECT_FALSE(s.member(-1));
    EXPECT_FALSE(s.member(400));
    EXPECT_EQ(s.Count(), 3);
    // Word 3 holds types 192 to 255: bits above 32 survive.
    constexpr TokenSet high = TokenSet::FromWords(0, 0, 0, std::uint64_t{1} << 51);
    EXPECT_TRUE(high.member(243));
    EXPECT_EQ((s & high).Count(), 1);
    EXPECT_EQ((s - high).Count(), 2);
    EXPECT_EQ(TokenSet::Range(T::Bang, T::ConcatEquals).Count(), 35);
}

// ---- grammar profiles -------------------------------------------------------------

TEST(Profiles, VersionFlagsNamesAndTargets) {
    struct Case {
        TSqlGrammarVersion version;
        std::uint32_t flag;
        int target;
        int names;
    };
    const Case cases[] = {
        {TSqlGrammarVersion::Sql80, 0x1, -1, 244},     {TSqlGrammarVersion::Sql120, 0x10, -1, 244},
        {TSqlGrammarVersion::Sql130, 0x20, 5, 246},    {TSqlGrammarVersion::Sql150, 0x80, 7, 247},
        {TSqlGrammarVersion::Sql160, 0x100, 8, 247},   {TSqlGrammarVersion::Sql170, 0x200, 9, 249},
        {TSqlGrammarVersion::FabricDW, 0x400, 10, 247}, {TSqlGrammarVersion::Sql180, 0x800, 11, 249},
    };
    for (const Case& c : cases) {
        const GrammarProfile& p = GrammarProfile::For(c.version);
        EXPECT_EQ(p.Version(), c.version);
        EXPECT_EQ(p.Name(), GrammarVersionName(c.version));
        EXPECT_EQ(p.VersionFlags(), c.flag);
        EXPECT_EQ(p.TargetVersion(), c.target);
        EXPECT_EQ(p.TokenNameCount(), c.names);
    }
    const GrammarProfile& p180 = GrammarProfile::For(TSqlGrammarVersion::Sql180);
    EXPECT_STREQ(p180.TokenNames()[4], "\"add\"");
    EXPECT_STREQ(p180.TokenNames()[236], "\"Identifier\"");
    EXPECT_STREQ(p180.TokenNames()[248], "\"Object\"");
    EXPECT_STREQ(GrammarProfile::For(TSqlGrammarVersion::Sql130).TokenNames()[245], "\"Object\"");
    EXPECT_EQ(GrammarProfile::For(TSqlGrammarVersion::Sql150).OnlyTokens().Connection, 245);
}

TEST(Profiles, FeaturesFollowVersionsNotNumbers) {
    using V = TSqlGrammarVersion;
    using F = GrammarFeature;
    // Each row: a version that has the feature and the nearest that does not.
    // Fabric DW is its own dialect: a "170 and later" feature is not Fabric DW's.
    struct Pair {
        F feature;
        V has, lacks;
    };
    const Pair pairs[] = {
        {F::ComputeClause, V::Sql100, V::Sql110},
        {F::TryCatch, V::Sql90, V::Sql80},
        {F::TryCatch, V::FabricDW, V::Sql80},
        {F::DumpLoad, V::Sql90, V::Sql100},
        {F::DumpLoad, V::Sql80, V::FabricDW},
        {F::OldStyleOuterJoins, V::Sql100, V::Sql110},
        {F::OldStyleOuterJoins, V::Sql80, V::FabricDW},
        {F::CopyInto, V::Sql130, V::Sql120},
        {F::CopyInto, V::Sql180, V::Sql120},
        {F::CopyInto, V::FabricDW, V::Sql120},
        {F::DataClassification, V::Sql130, V::Sql120},
        {F::DataClassification, V::FabricDW, V::Sql120},
        {F::ServiceBroker, V::Sql90, V::Sql80},
        {F::VectorType, V::Sql160, V::Sql150},
        {F::VectorType, V::FabricDW, V::Sql150},
        {F::RegexFunctions, V::Sql170, V::FabricDW},
        {F::RegexFunctions, V::Sql170, V::Sql160},
        {F::JsonVectorIndexes, V::Sql170, V::FabricDW},
        {F::JsonVectorIndexes, V::Sql180, V::Sql160},
        {F::AiFunctions, V::Sql180, V::FabricDW},
        {F::SemanticIndexes, V::Sql180, V::Sql170},
        {F::LedgerTables, V::FabricDW, V::Sql150},
        {F::FabricDWOnly, V::FabricDW, V::Sql180},
        {F::WaitAtLowPriorityOnCreateIndex, V::Sql160, V::Sql150},
        {F::WaitAtLowPriorityOnCreateIndex, V::FabricDW, V::Sql150},
    };
    for (const Pair& p : pairs) {
        const std::string name(GrammarProfile::FeatureName(p.feature));
        EXPECT_TRUE(GrammarProfile::For(p.has).Has(p.feature)) << name << " in " << GrammarVersionName(p.has);
        EXPECT_FALSE(GrammarProfile::For(p.lacks).Has(p.feature)) << name << " in " << GrammarVersionName(p.lacks);
    }
    for (int i = 0; i < kGrammarFeatureCount; ++i)
        EXPECT_FALSE(GrammarProfile::FeatureName(static_cast<GrammarFeature>(i)).empty());
    EXPECT_EQ(GrammarProfile::FeatureName(GrammarFeature::CopyInto), "CopyInto");
}

// A feature of the chain that one version has and a later one lacks is one
// the later version removed; every other feature, once in, stays in.
TEST(Profiles, ChainFeaturesStayOnceIn) {
    using V = TSqlGrammarVersion;
    const V chain[] = {V::Sql80,  V::Sql90,  V::Sql100, V::Sql110, V::Sql120, V::Sql130,
                       V::Sql140, V::Sql150, V::Sql160, V::Sql170, V::Sql180};
    for (int f = 0; f < kGrammarFeatureCount; ++f) {
        const auto feature = static_cast<GrammarFeature>(f);
        int changes = 0;
        for (std::size_t i = 1; i < std::size(chain); ++i)
            changes += GrammarProfile::For(chain[i - 1]).Has(feature) != GrammarProfile::For(chain[i]).Has(feature);
        EXPECT_LE(changes, 1) << GrammarProfile::FeatureName(feature) << " comes and goes along the chain";
    }
}

TEST(Profiles, StatementSets) {
    const GrammarProfile& p = GrammarProfile::For(TSqlGrammarVersion::Sql180);
    EXPECT_EQ(p.Set(GrammarSet::StatementStart).Count(), 54);
    EXPECT_TRUE(p.Set(GrammarSet::StatementFollow1).member(T::EndOfFile));
    EXPECT_TRUE(p.Set(GrammarSet::StatementFollow2).member(T::EndOfFile));
    EXPECT_FALSE(p.Set(GrammarSet::StatementStart).member(T::EndOfFile));
    EXPECT_FALSE(p.Set(GrammarSet::StatementFollow2).member(T::AsciiStringOrQuotedIdentifier));
}

TEST(Guessing, SkipGuessingLandsOnTheSavedTokenFromAnyDistance) {
    // Saved far ahead, at the list's own EndOfFile, or behind LT(1) (then
    // everything up to EndOfFile is consumed).
    Fixture f(LongList(200));  // 401 significant tokens, then EndOfFile
    antlr::RefToken far, end, first;
    f.g.Guess([&] {
        first = f.g.LT(1);
        for (int i = 0; i < 300; ++i) f.g.consume();
        EXPECT_TRUE(f.g.SaveGuessing(far));
        while (f.g.LA(1) != +T::EndOfFile) f.g.consume();
        EXPECT_TRUE(f.g.SaveGuessing(end));
    });
    f.g.Guess([&] {
        f.g.consume();
        EXPECT_TRUE(f.g.SkipGuessing(far));
        EXPECT_EQ(f.g.LT(1).get(), far.get());
        EXPECT_TRUE(f.g.SkipGuessing(far));  // already there: nothing moves
        EXPECT_EQ(f.g.LT(1).get(), far.get());
        f.g.consume();
        EXPECT_EQ(f.g.LA(1), +T::Integer);
        EXPECT_TRUE(f.g.SkipGuessing(end));
        EXPECT_EQ(f.g.LT(1).get(), end.get());
    });
    f.g.Guess([&] {
        f.g.consume();
        EXPECT_TRUE(f.g.SkipGuessing(first));
        EXPECT_EQ(f.g.LA(1), +T::EndOfFile);
    });
    EXPECT_EQ(f.g.LTIndex(1), 0);
    EXPECT_EQ(f.g.LT(1).get(), first.get());
}

TEST(LookAhead, IsNextRuleBooleanParenthesisAnswersEachGroupAsIfAskedFirst) {
    // One scan answers for the groups inside it too; every "(" asked later,
    // in order, must get what a parser that starts at that "(" gets.
    const char* const texts[] = {
        "( ( a ) = 1 )",
        "( ( ( a = 1 ) ) )",
        "( ( ( a ) ) ) = ( ( b = 1 ) )",
        "( case when ( a = 1 ) then ( b ) end = ( c ) )",
        "( case ( a ) when 1 then 2 end ) = ( case when ( b = 1 ) then 1 end )",
        "( iif ( ( a = 1 ) , ( 1 ) , 0 ) )",
        "( iif ( ( a ) , 1 , 0 ) = ( b ) )",
        "( ( select a from t where ( a = 1 ) ) + ( b ) )",
        "( ( select ( a ) ) ( b = 1 ) )",
        "( end ( a = 1 ) ( b ) )",
        "( ( a ) ( b = 1 ) )",
        "( ( a = 1 )",
        "( ( ( a )",
    };
    for (const char* text : texts) {
        Fixture f(text);
        const std::string whole = text;
        while (f.g.LA(1) != +T::EndOfFile) {
            if (f.g.LA(1) == +T::LeftParenthesis) {
                const std::size_t at = static_cast<std::size_t>(f.g.LToken(1).Offset());
                Fixture fresh(whole.substr(at));
                EXPECT_EQ(f.g.IsNextRuleBooleanParenthesis(), fresh.g.IsNextRuleBooleanParenthesis())
                    << text << " at " << at;
            }
            f.g.consume();
        }
    }
}

}  // namespace
}  // namespace kelvra::tsql::test
