// CountLineBreaks counts eight units at a time and reads one unit past each
// block to pair a CR with the LF after it: every split of CR LF across a
// block's end, lone CRs and LFs at every position, and views that end on a
// CR whose LF lies outside them must count as a unit-by-unit scan does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formatter/comments/LineBreaks.h"

namespace kelvra::formatter {
namespace {

// The lexer's rule, one unit at a time: CR LF, a lone CR and a lone LF are
// one line break each.
std::int32_t CountOneByOne(std::u16string_view text) {
    std::int32_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ++n;
        } else if (text[i] == u'\r') {
            ++n;
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        }
    }
    return n;
}

TEST(CountLineBreaks, BreaksAtEveryPositionOfEveryLength) {
    const std::u16string breaks[] = {u"\n", u"\r", u"\r\n", u"\n\r", u"\r\r\n", u"\r\n\n", u"\r\n\r\n"};
    for (const std::u16string& brk : breaks) {
        for (std::size_t n = brk.size(); n <= 34; ++n) {
            for (std::size_t at = 0; at + brk.size() <= n; ++at) {
                std::u16string text(n, u'x');
                text.replace(at, brk.size(), brk);
                EXPECT_EQ(CountLineBreaks(text), CountOneByOne(text)) << "length " << n << ", break at " << at;
            }
        }
    }
}

TEST(CountLineBreaks, MixedTextsAgreeWithAUnitByUnitScan) {
    // Texts of CR, LF and other units (some sharing a byte with CR or LF),
    // from a fixed sequence of pseudo-random numbers.
    const char16_t units[] = {u'\r', u'\n', u'a', u'\u0A0D', u'\u0D0A', u'\t'};
    std::uint32_t state = 12345;
    for (int round = 0; round < 3000; ++round) {
        state = state * 1103515245u + 12345u;
        std::u16string text((state >> 16) % 45, u' ');
        for (char16_t& u : text) {
            state = state * 1103515245u + 12345u;
            u = units[(state >> 16) % 6];
        }
        EXPECT_EQ(CountLineBreaks(text), CountOneByOne(text)) << "round " << round;
    }
    EXPECT_EQ(CountLineBreaks(std::u16string_view()), 0);
}

TEST(CountLineBreaks, ReadsOnlyTheView) {
    // A view ending on a CR whose LF lies just past it, and one starting on
    // the LF of a CR just before it: each is one break of its own.
    for (std::size_t n = 1; n <= 24; ++n) {
        std::u16string text(n + 2, u'a');
        text[n - 1] = u'\r';
        text[n] = u'\n';
        EXPECT_EQ(CountLineBreaks(std::u16string_view(text).substr(0, n)), 1) << "ending on CR, length " << n;
        EXPECT_EQ(CountLineBreaks(std::u16string_view(text).substr(n, 2)), 1) << "starting on LF, at " << n;
    }
}

}  // namespace
}  // namespace kelvra::formatter
