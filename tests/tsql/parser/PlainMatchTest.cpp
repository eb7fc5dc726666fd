// Matching a token without a proxy: MatchTokenPlain names the same token and
// index MatchToken's proxy would, fails the same way, and wraps nothing.
#include <gtest/gtest.h>

#include "MiniGrammar.h"

namespace kelvra::tsql::test {
namespace {

using T = TSqlTokenType;

// The index in the full list of the n-th token that is no blank or comment.
std::int32_t Significant(const TSqlTokenList& tokens, int n) {
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!IsWhiteSpaceOrComment(tokens[i]->TokenType) && n-- == 0) return static_cast<std::int32_t>(i);
    return -1;
}

TEST(PlainMatch, NamesTheTokenAndIndexAndWrapsNothing) {
    MiniGrammarOn f("select  a -- note\n , 1");
    const std::size_t before = f.Proxies();
    const TSqlParserRuntime::MatchedToken select = f.g.MatchTokenPlain(T::Select);
    const TSqlParserRuntime::MatchedToken a = f.g.MatchTokenPlain(T::Identifier);
    EXPECT_EQ(select.token, f.tokens[0]);
    EXPECT_EQ(select.index, 0);
    EXPECT_EQ(a.index, Significant(f.tokens, 1));
    EXPECT_EQ(a.token, f.tokens[static_cast<std::size_t>(a.index)]);
    // Under a mark too: the rewind finds the position again.  The comma comes
    // after a blank, the comment and a line break.
    const unsigned m = f.g.mark();
    const TSqlParserRuntime::MatchedToken comma = f.g.MatchTokenPlain(T::Comma);
    EXPECT_EQ(comma.index, Significant(f.tokens, 2));
    EXPECT_EQ(comma.token->TokenType, T::Comma);
    f.g.rewind(m);
    EXPECT_EQ(f.g.LTIndex(1), comma.index);
    EXPECT_EQ(f.Proxies(), before);
}

TEST(PlainMatch, AMismatchThrowsLikeMatchTokenAndMovesNothing) {
    MiniGrammarOn f("select 1");
    try {
        f.g.MatchTokenPlain(T::Integer);
        FAIL() << "no mismatch";
    } catch (const antlr::MismatchedTokenException& e) {
        EXPECT_EQ(e.expecting, +T::Integer);
        EXPECT_EQ(TSqlParserRuntime::AsProxy(e.token.get()).Token, f.tokens[0]);
    }
    EXPECT_EQ(f.g.LTIndex(1), 0);
    EXPECT_EQ(f.g.LA(1), +T::Select);
}

TEST(PlainMatch, PastTheListsEndOfFileTheIndexIsMinusOne) {
    MiniGrammarOn f("select");
    f.g.ConsumeToken(T::Select);
    const TSqlParserRuntime::MatchedToken end = f.g.MatchTokenPlain(T::EndOfFile);
    EXPECT_EQ(end.token, f.tokens[f.tokens.size() - 1]);
    EXPECT_GE(end.index, 0);
    const TSqlParserRuntime::MatchedToken synthetic = f.g.MatchTokenPlain(T::EndOfFile);
    EXPECT_EQ(synthetic.index, -1);
    EXPECT_EQ(synthetic.token->ParserType(), T::EndOfFile);
}

}  // namespace
}  // namespace kelvra::tsql::test
