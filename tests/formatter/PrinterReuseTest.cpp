// The printer's state kept from call to call and batch to batch: its
// pointer sets, cleared after every batch; keyword casing, which answers
// already-cased words without a copy; and the comment look-up, which starts
// where the last one did.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "formatter/comments/CommentAttacher.h"
#include "formatter/comments/CommentMap.h"
#include "formatter/formatting/SqlFormatter.h"
#include "formatter/printer/SqlPrinter.h"
#include "formatter/syntax/PointerSet.h"
#include "tsql/text/Text.h"

using namespace kelvra::formatter;
using kelvra::test::U;

namespace {

// Holds exactly values[from, to).
void ExpectHolds(const PointerSet<int>& set, const std::vector<int>& values, std::size_t from, std::size_t to) {
    EXPECT_EQ(set.size(), to - from);
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(set.count(&values[i]), i >= from && i < to ? 1u : 0u) << i;
    std::set<const int*> seen(set.begin(), set.end());
    EXPECT_EQ(seen.size(), to - from);
}

}  // namespace

// A set cleared after holding many elements may give its large table up for
// a small one: every size of what it held and of what comes after must find
// the same elements (a table whose hash shift or mask does not match its
// size loses them).
TEST(PointerSetClear, WorksAfterEverySizeHeld) {
    std::vector<int> values(6000);
    for (std::size_t held : {0u, 1u, 11u, 12u, 13u, 47u, 48u, 700u, 5000u}) {
        for (std::size_t after : {0u, 1u, 12u, 13u, 300u, 6000u}) {
            PointerSet<int> set;
            for (std::size_t i = 0; i < held; ++i) set.insert(&values[i]);
            set.clear();
            ExpectHolds(set, values, 0, 0);
            for (std::size_t i = 0; i < after; ++i) ASSERT_TRUE(set.insert(&values[values.size() - 1 - i]).second);
            ExpectHolds(set, values, values.size() - after, values.size());
        }
    }
}

// The cycle a printer goes through: a large batch, then many small ones.
TEST(PointerSetClear, LargeThenSmallCycles) {
    std::vector<int> values(4096);
    PointerSet<int> set;
    for (int round = 0; round < 3; ++round) {
        for (int& v : values) set.insert(&v);
        ExpectHolds(set, values, 0, values.size());
        set.clear();
        for (int k = 0; k < 5; ++k) {
            set.insert(&values[10]);
            set.insert(&values[11]);
            EXPECT_FALSE(set.insert(&values[10]).second);
            ExpectHolds(set, values, 10, 12);
            set.clear();
        }
    }
}

TEST(PrinterRecase, MatchesInvariantCasingAndKeepsCasedWords) {
    auto parsed = SqlFormatter::Parse(U("SELECT 1"), FormatOptions::Default());
    ASSERT_NE(parsed.Root(), nullptr);
    CommentMap comments;
    DocArena docs;
    FormatOptions lower = FormatOptions::Default();
    lower.KeywordCase = KeywordCase::Lower;
    SqlPrinter upperPrinter(parsed.Root(), &comments, FormatOptions::Default(), docs);
    SqlPrinter lowerPrinter(parsed.Root(), &comments, lower, docs);
    // The letters' neighbours in ASCII (@ [ ` {) stay as they are; words
    // beyond ASCII take the invariant mapping.
    const std::u16string words[] = {u"",       u"select", u"SELECT", u"Select", u"sELECT", u"@@rowcount",
                                    u"a@[`{z", u"A@[`{Z", u"_x1",    u"caf\u00e9", u"CAF\u00c9", u"x\u00e9Y",
                                    u"\u00e9a", u"zZ"};
    for (const std::u16string& w : words) {
        EXPECT_EQ(upperPrinter.Recase(w), kelvra::text::ToUpperInvariant(w));
        EXPECT_EQ(lowerPrinter.Recase(w), kelvra::text::ToLowerInvariant(w));
        std::u16string out;
        std::u16string_view cased = upperPrinter.RecaseInto(w, out);
        EXPECT_EQ(cased, kelvra::text::ToUpperInvariant(w));
        // An ASCII word in the case asked for already is answered by itself.
        bool ascii = std::all_of(w.begin(), w.end(), [](char16_t c) { return c < 0x80; });
        if (ascii && cased == w) {
            EXPECT_EQ(cased.data(), w.data());
        }
    }
}

// CommentsIn starts its search where the last range started: ranges asked
// for in any order, empty, reversed or past either end, must give what a
// plain filter of all comments gives.
TEST(PrinterCommentsIn, AnyOrderOfRangesGivesTheCommentsInside) {
    auto parsed = SqlFormatter::Parse(U("-- a\nSELECT /* b */ 1, -- c\n 2 /* d */ FROM t -- e\n/* f */"),
                                      FormatOptions::Default());
    ASSERT_NE(parsed.Root(), nullptr);
    CommentMap comments = CommentAttacher::Attach(parsed.Root());
    ASSERT_EQ(comments.All().size(), 6u);
    DocArena docs;
    SqlPrinter printer(parsed.Root(), &comments, FormatOptions::Default(), docs);
    const std::int32_t count = parsed.Tokens().Count();
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    for (std::int32_t a = -2; a <= count + 1; ++a) {
        for (std::int32_t b = a - 1; b <= count + 1; b += 3) ranges.push_back({a, b});
    }
    // Forward, backward and interleaved.
    std::vector<std::pair<std::int32_t, std::int32_t>> asked = ranges;
    asked.insert(asked.end(), ranges.rbegin(), ranges.rend());
    for (std::size_t i = 0; i < ranges.size(); i += 7) asked.push_back(ranges[(i * 31) % ranges.size()]);
    for (auto [first, last] : asked) {
        std::vector<const Comment*> expected;
        for (const Comment* c : comments.All()) {
            if (c->TokenIndex >= first && c->TokenIndex <= last) expected.push_back(c);
        }
        auto got = printer.CommentsIn(first, last);
        ASSERT_EQ(std::vector<const Comment*>(got.begin(), got.end()), expected) << first << ".." << last;
    }
}
