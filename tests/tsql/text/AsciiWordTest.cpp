// The comparison with an ASCII word folds case by bit 5 of letters alone:
// it must answer what folding both sides by the case tables answers, for
// every ASCII word unit against units on both sides of every letter, of
// the ASCII range's end and of the letters that fold onto ASCII nowhere.
#include <gtest/gtest.h>

#include <string>

#include "tsql/text/Text.h"

using namespace kelvra::text;

TEST(AsciiWord, EveryUnitAgainstEveryAsciiUnit) {
    std::u16string units;
    for (char16_t c = 0; c < 0x180; ++c) units += c;
    for (char16_t c : {u'\u0130', u'\u0131', u'\u017F', u'\u212A', u'\uFF21', u'\uFF41', u'\xD800', u'\xDC00'})
        units += c;
    for (char16_t c : units) {
        for (unsigned w = 0; w < 0x80; ++w) {
            const bool expected = c < 0x80 && ToUpperInvariant(c) == ToUpperInvariant(static_cast<char16_t>(w));
            const std::string word(1, static_cast<char>(w));
            EXPECT_EQ(EqualsIgnoreCaseAscii(std::u16string_view(&c, 1), word), expected)
                << static_cast<int>(c) << " / " << w;
            // In a longer word, after units that agree and before others.
            const std::u16string text = u"Ab" + std::u16string(1, c) + u"z";
            EXPECT_EQ(EqualsIgnoreCaseAscii(text, "aB" + word + "Z"), expected) << static_cast<int>(c) << " / " << w;
        }
    }
    EXPECT_FALSE(EqualsIgnoreCaseAscii(u"select", "selec"));
    EXPECT_TRUE(EqualsIgnoreCaseAscii(u"", ""));
}
