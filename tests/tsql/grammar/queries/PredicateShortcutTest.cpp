// The look-ahead tests that settle a predicate before it runs must give the
// predicate's answer and hand out from the filter the tokens the predicate
// would have read, no more and no fewer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tsql/grammar/GuessSupport.h"
#include "tsql/lexers/TSqlLexer.h"

namespace kelvra::tsql::test {
namespace {

using Check = std::function<bool(TSqlGrammar&)>;
using Predicate = std::function<void(TSqlGrammar&)>;

void ExpectSameAnswerAndReads(const char* sql, const Check& check, const Predicate& predicate) {
    SCOPED_TRACE(sql);
    text::String source = text::FromUtf8(sql);
    TSqlTokenizeResult lexed = Tokenize(TSqlGrammarVersion::Sql180, source);
    ASSERT_TRUE(lexed.Errors.empty());
    TreeArena arena;
    std::vector<ParseError> errors;
    TSqlGrammar g(GrammarProfile::For(TSqlGrammarVersion::Sql180), true);
    g.InitializeForNewInput(lexed.Tokens, errors, arena);
    const TSqlWhitespaceTokenFilter& filter = *g.WhitespaceTokenFilter();

    const bool quick = check(g);
    const std::int32_t readByCheck = filter.CurrentIndex();
    const bool guessed = g.Guess([&] { predicate(g); });
    EXPECT_EQ(quick, guessed);
    EXPECT_EQ(filter.CurrentIndex(), readByCheck);
    EXPECT_EQ(g.LTIndex(1), 0);
    EXPECT_TRUE(errors.empty());
}

TEST(PredicateShortcuts, StarExpressionAhead) {
    for (const char* sql : {"*", "t.*", "a.b.c.*", ".t.*", "..t.*", "a..b.*", "[t].*", "\"t\".*", "t . *",
                            "t.*.*", "t.c", "t.c + 1", "t.", "t.c.", "t..*", ". *", "t.$IDENTITY", "1", "",
                            "t.c.d.e.f.*", "t.[c].*", "t.'c'.*"}) {
        ExpectSameAnswerAndReads(sql, guess::StarExpressionAhead, [](TSqlGrammar& g) { g.selectStarExpression(); });
    }
}

TEST(PredicateShortcuts, DottedNameAndArgumentsAhead) {
    const TokenSet integers{TSqlTokenType::Integer};
    for (const char* sql : {"f()", "f(1)", "a.b.c.f(1)", ".f(1)", "f(x)", "f", "f(", "a.b(c", "f (  )", "a..f(1)",
                            "t(a, b)", "a.b.c.d.e(1)", "a.(1)", "'f'(1)", ""}) {
        ExpectSameAnswerAndReads(
            sql, [&](TSqlGrammar& g) { return guess::DottedNameAndArgumentsAhead(g, integers); },
            [&](TSqlGrammar& g) {
                g.schemaObjectFourPartName();
                g.MatchToken(TSqlTokenType::LeftParenthesis);
                if (!g.LAIs(1, TSqlTokenType::RightParenthesis) && !integers.member(g.LA(1))) g.ThrowNoViableAlt();
            });
    }
}

TEST(PredicateShortcuts, TwoPartNameAndDoubleColonAhead) {
    for (const char* sql : {"a::b", "a.b::c", ".a::b", "[a].[b]::c", "a :: b", "a.b.c::d", "a.b", "a", "a.::b",
                            "..a::b", ".::b", "1::b", "a.1::b", "a::", ""}) {
        ExpectSameAnswerAndReads(sql, guess::TwoPartNameAndDoubleColonAhead, [](TSqlGrammar& g) {
            g.schemaObjectTwoPartName();
            g.MatchToken(TSqlTokenType::DoubleColon);
        });
    }
}

}  // namespace
}  // namespace kelvra::tsql::test
