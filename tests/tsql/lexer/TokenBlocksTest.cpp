// Token lists and arenas larger than one block: indexes, iteration, the
// stability of token addresses, moving, releasing and texts set later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tsql/tokens/TSqlParserToken.h"

using namespace kelvra;
using namespace kelvra::tsql;

namespace {

using T = TSqlTokenType;
constexpr std::size_t kBlock = TSqlTokenArena::kBlockTokens;
// Three whole blocks and a few tokens of a fourth.
constexpr std::size_t kLong = 3 * kBlock + 5;

// A list of `n` one-character identifiers (offset i, column i + 1), viewing
// its own source text, and the address Add gave for each.
struct LongList {
    std::u16string source;
    TSqlTokenList list;
    std::vector<TSqlParserToken*> made;

    explicit LongList(std::size_t n) : source(n, u'x'), list(source) {
        const text::StringView view = list.SourceText();
        for (std::size_t i = 0; i < n; ++i) {
            const auto at = static_cast<std::int32_t>(i);
            made.push_back(list.Add(T::Identifier, view.substr(i, 1), at, 1, at + 1));
        }
    }
};

// Every token is where Add put it, in order, with its own fields.
void ExpectTokens(const TSqlTokenList& list, const std::vector<TSqlParserToken*>& made) {
    ASSERT_EQ(list.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_EQ(list[i], made[i]) << i;
        ASSERT_EQ(list[i]->Offset(), static_cast<std::int32_t>(i)) << i;
        ASSERT_EQ(list[i]->Column(), static_cast<std::int32_t>(i) + 1) << i;
    }
}

}  // namespace

TEST(TokenBlocks, IndexesAndIterationAcrossBlocks) {
    LongList l(kLong);
    const TSqlTokenList& list = l.list;
    ExpectTokens(list, l.made);  // the addresses of the first tokens held while the list grew
    EXPECT_EQ(list.Count(), static_cast<std::int32_t>(kLong));
    EXPECT_FALSE(list.empty());
    EXPECT_EQ(list.back(), l.made.back());

    for (std::size_t i : {std::size_t(0), kBlock - 1, kBlock, kBlock + 1, 2 * kBlock, kLong - 1}) {
        EXPECT_EQ(list.at(i), l.made[i]) << i;
        EXPECT_EQ(list.TryGet(static_cast<std::int64_t>(i)), l.made[i]) << i;
    }
    EXPECT_EQ(list.TryGet(-1), nullptr);
    EXPECT_EQ(list.TryGet(static_cast<std::int64_t>(kLong)), nullptr);
    EXPECT_THROW(list.at(kLong), std::out_of_range);

    // Tokens of one block lie side by side; the next block is elsewhere.
    EXPECT_EQ(list[kBlock - 1] - list[kBlock - 2], 1);
    EXPECT_EQ(list[kBlock + 1] - list[kBlock], 1);

    // Iteration, forward and random access.
    std::vector<TSqlParserToken*> walked(list.begin(), list.end());
    EXPECT_EQ(walked, l.made);
    EXPECT_EQ(std::distance(list.begin(), list.end()), static_cast<std::ptrdiff_t>(kLong));
    auto it = list.begin() + static_cast<std::ptrdiff_t>(kBlock);
    EXPECT_EQ(*it, l.made[kBlock]);
    EXPECT_EQ(*--it, l.made[kBlock - 1]);
    EXPECT_EQ(it[2], l.made[kBlock + 1]);
    EXPECT_EQ(*(list.end() - 1), list.back());
    auto found = std::lower_bound(list.begin(), list.end(), static_cast<std::int32_t>(2 * kBlock + 3),
                                  [](const TSqlParserToken* t, std::int32_t offset) { return t->Offset() < offset; });
    ASSERT_NE(found, list.end());
    EXPECT_EQ(found - list.begin(), static_cast<std::ptrdiff_t>(2 * kBlock + 3));
}

TEST(TokenBlocks, ReserveDoesNotChangeWhatTheListHolds) {
    for (std::size_t reserved : {std::size_t(0), std::size_t(1), kBlock, 10 * kBlock}) {
        std::u16string source(kBlock + 2, u'y');
        TSqlTokenList list(source);
        list.reserve(reserved);
        EXPECT_EQ(list.size(), 0u);
        EXPECT_EQ(list.begin(), list.end());
        std::vector<TSqlParserToken*> made;
        for (std::size_t i = 0; i < source.size(); ++i) {
            const auto at = static_cast<std::int32_t>(i);
            made.push_back(list.Add(T::Identifier, list.SourceText().substr(i, 1), at, 1, at + 1));
            if (i == kBlock / 2) list.reserve(reserved);  // a second reservation mid-way
        }
        ExpectTokens(list, made);
    }
}

TEST(TokenBlocks, MovingAMultiBlockList) {
    LongList l(kLong);
    l.made.back()->SetText(u"last");
    TSqlTokenList moved(std::move(l.list));
    ExpectTokens(moved, l.made);
    EXPECT_EQ(moved.back()->Text(), u"last");
    EXPECT_EQ(moved.SourceText().size(), kLong);

    // The moved-from list is empty and takes tokens again.
    EXPECT_EQ(l.list.size(), 0u);
    EXPECT_TRUE(l.list.empty());
    EXPECT_EQ(l.list.begin(), l.list.end());
    EXPECT_EQ(l.list.TryGet(0), nullptr);
    TSqlParserToken* fresh = l.list.Add(T::Identifier, u"z", 0, 1, 1);
    EXPECT_EQ(l.list.size(), 1u);
    EXPECT_EQ(l.list[0], fresh);
    EXPECT_EQ(fresh->Text(), u"z");

    // Move assignment over a list that has tokens of its own.
    TSqlTokenList target;
    target.Add(T::Identifier, u"old", 0, 1, 1);
    target = std::move(moved);
    ExpectTokens(target, l.made);
}

// Texts set on tokens of any block, and the script's text, stay readable
// through views taken before the tokens are released.
TEST(TokenBlocks, SetTextInLaterBlocksAndReleaseTokens) {
    LongList l(kLong);
    TSqlTokenList& list = l.list;
    const std::size_t late = 2 * kBlock + 3;
    list[late]->SetText(u"later block");
    list[kBlock]->SetText(u"second block's first");
    list[0]->setText("first");
    EXPECT_EQ(list[late]->Text(), u"later block");
    EXPECT_EQ(list[late]->getText(), "later block");
    EXPECT_EQ(list[kBlock]->Text(), u"second block's first");
    EXPECT_EQ(list[0]->Text(), u"first");
    // Neighbours are untouched.
    EXPECT_EQ(list[late - 1]->Text(), u"x");
    EXPECT_EQ(list[late + 1]->Text(), u"x");

    const text::StringView set = list[late]->Text();
    const text::StringView lexed = list[kLong - 1]->Text();
    list.ReleaseTokens();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
    EXPECT_EQ(list.TryGet(static_cast<std::int64_t>(late)), nullptr);
    EXPECT_EQ(set, u"later block");
    EXPECT_EQ(lexed, u"x");

    // The list fills again across blocks, and SetText finds the new arena.
    std::vector<TSqlParserToken*> again;
    for (std::size_t i = 0; i < kBlock + 1; ++i) {
        const auto at = static_cast<std::int32_t>(i);
        again.push_back(list.Add(T::Identifier, list.SourceText().substr(i, 1), at, 1, at + 1));
    }
    ExpectTokens(list, again);
    list.back()->SetText(u"again");
    EXPECT_EQ(list.back()->Text(), u"again");
    EXPECT_EQ(set, u"later block");
}

// An arena used without a list (as the whitespace filter does for its
// synthetic EndOfFile tokens).
TEST(TokenBlocks, ArenaOnItsOwn) {
    TSqlTokenArena arena;
    std::vector<TSqlParserToken*> made;
    for (std::size_t i = 0; i < kBlock + 2; ++i)
        made.push_back(arena.Make(T::EndOfFile, {}, static_cast<std::int32_t>(i), 1, 1));
    ASSERT_EQ(arena.TokenCount(), kBlock + 2);
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_EQ(arena.At(i), made[i]);
        ASSERT_EQ(made[i]->Offset(), static_cast<std::int32_t>(i));
        ASSERT_FALSE(made[i]->HasText());
    }
    made[kBlock + 1]->SetText(u"kept");
    EXPECT_EQ(made[kBlock + 1]->Text(), u"kept");
    EXPECT_FALSE(made[kBlock]->HasText());
}
