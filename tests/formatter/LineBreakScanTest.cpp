// HasLineBreak tests eight units at a time with a last, overlapping block:
// a break must be found at every position of texts around those block
// sizes, and units that only share a byte with CR or LF must not count.
#include <gtest/gtest.h>

#include <string>

#include "formatter/comments/LineBreaks.h"

namespace kelvra::formatter {
namespace {

TEST(HasLineBreak, FindsABreakAtEveryPositionOfEveryLength) {
    for (char16_t brk : {u'\n', u'\r'}) {
        for (std::size_t n = 1; n <= 26; ++n) {
            for (std::size_t at = 0; at < n; ++at) {
                std::u16string text(n, u'x');
                text[at] = brk;
                EXPECT_TRUE(HasLineBreak(text)) << "length " << n << ", break at " << at;
            }
        }
    }
}

TEST(HasLineBreak, IgnoresUnitsThatAreNotCrOrLf) {
    // Control units beside CR and LF, and units whose low or high byte is
    // one of theirs.
    const std::u16string near = u"\t\v\f\x0B\x0C\x0E\x1F \u0A00\u0D00\u010A\u0A0D\u0D0A\u200B\u2028\u0085";
    for (std::size_t n = 0; n <= near.size(); ++n) {
        EXPECT_FALSE(HasLineBreak(std::u16string_view(near).substr(0, n))) << "length " << n;
        EXPECT_FALSE(HasLineBreak(std::u16string_view(near).substr(near.size() - n))) << "suffix " << n;
    }
    EXPECT_FALSE(HasLineBreak(std::u16string_view()));
}

TEST(HasLineBreak, ReadsOnlyTheViewNotTheTextAroundIt) {
    // Breaks just outside the view, on both sides, for views long enough
    // to take the blocked path and short ones.
    for (std::size_t n = 0; n <= 20; ++n) {
        std::u16string text(n + 2, u'a');
        text.front() = u'\n';
        text.back() = u'\r';
        EXPECT_FALSE(HasLineBreak(std::u16string_view(text).substr(1, n))) << "length " << n;
    }
}

}  // namespace
}  // namespace kelvra::formatter
