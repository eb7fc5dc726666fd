// How the look-ahead buffer hands out tokens: matching without a token wraps
// nothing, a token matched with no mark open gets a proxy of its own, and a
// position the parser can still rewind to keeps one proxy.
#include <gtest/gtest.h>

#include "MiniGrammar.h"
#include "TestSupport.h"

namespace kelvra::tsql::test {
namespace {

using T = TSqlTokenType;

std::string LongList(int n) {
    std::string text = "select";
    for (int i = 0; i < n; ++i) text += " 1 ,";
    return text;
}

TEST(LookaheadProxies, ConsumeTokenMatchesLikeMatchTokenButWrapsNothing) {
    MiniGrammarOn f("select  1 , 2");
    EXPECT_THROW(f.g.ConsumeToken(T::Integer), antlr::MismatchedTokenException);
    EXPECT_EQ(f.g.LTIndex(1), 0);  // a mismatch moves nothing
    const std::size_t afterError = f.Proxies();  // the error wrapped the token it names
    f.g.ConsumeToken(T::Select);
    f.g.ConsumeToken(T::Integer);
    f.g.ConsumeToken(T::Comma);
    EXPECT_EQ(f.g.LTIndex(1), 6);
    EXPECT_EQ(f.Proxies(), afterError);
    // Under a mark too, and a rewind finds the tokens again.
    const unsigned m = f.g.mark();
    f.g.ConsumeToken(T::Integer);
    EXPECT_EQ(f.g.LA(1), +T::EndOfFile);
    f.g.rewind(m);
    EXPECT_EQ(f.g.LA(1), +T::Integer);
    EXPECT_EQ(f.Proxies(), afterError);
}

TEST(LookaheadProxies, MatchedTokensWrapTheirOwnTokenWithAndWithoutMarks) {
    MiniGrammarOn f("select a , b , c");
    // No mark: the proxy is the caller's, and names the token and its index.
    antlr::RefToken select = f.g.MatchToken(T::Select);
    EXPECT_EQ(TSqlParserRuntime::AsProxy(select.get()).Token, f.tokens[0]);
    EXPECT_EQ(TSqlParserRuntime::AsProxy(select.get()).TokenIndex, 0);
    // A token looked at first keeps the proxy LT handed out.
    antlr::RefToken seen = f.g.LT(1);
    antlr::RefToken a = f.g.MatchToken(T::Identifier);
    EXPECT_EQ(a.get(), seen.get());
    // Under a mark: the same proxy for the same position after a rewind.
    const unsigned m = f.g.mark();
    antlr::RefToken comma = f.g.MatchToken(T::Comma);
    antlr::RefToken b = f.g.MatchToken(T::Identifier);
    f.g.rewind(m);
    EXPECT_EQ(f.g.LT(1).get(), comma.get());
    EXPECT_EQ(f.g.LT(2).get(), b.get());
    EXPECT_EQ(TSqlParserRuntime::AsProxy(b.get()).TokenIndex, 6);
    // Every proxy still held reads its own token.
    EXPECT_EQ(TSqlParserRuntime::AsProxy(select.get()).Token, f.tokens[0]);
    EXPECT_EQ(TSqlParserRuntime::AsProxy(a.get()).Token, f.tokens[2]);
    EXPECT_EQ(TSqlParserRuntime::AsProxy(comma.get()).Token, f.tokens[4]);
}

TEST(LookaheadProxies, HeldProxiesAreNeverReusedAndFreeOnesAre) {
    MiniGrammarOn f(LongList(3000));
    // Every 100th matched token is kept: the pool grows by a few proxies for
    // each of those, not by the 6,001 tokens dropped as soon as matched.
    std::vector<antlr::RefToken> kept;
    for (int i = 0; f.g.LA(1) != +T::EndOfFile; ++i) {
        antlr::RefToken t = f.g.MatchToken(f.g.LAType(1));
        if (i % 100 == 0) kept.push_back(t);
    }
    ASSERT_EQ(kept.size(), 61u);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const auto& proxy = TSqlParserRuntime::AsProxy(kept[k].get());
        EXPECT_EQ(proxy.TokenIndex, static_cast<std::int32_t>(200 * k)) << k;
        EXPECT_EQ(proxy.Token, f.tokens[200 * k]) << k;
    }
    EXPECT_LT(f.Proxies(), 400u);
}

TEST(LookaheadProxies, AsProxyRefusesOtherTokens) {
    antlr::Token plain(+T::Select);
    EXPECT_THROW(TSqlParserRuntime::AsProxy(&plain), InternalParserError);
    EXPECT_THROW(TSqlParserRuntime::AsProxy(nullptr), InternalParserError);
}

}  // namespace
}  // namespace kelvra::tsql::test
