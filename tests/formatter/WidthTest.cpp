// A text without a unit at or above U+8000 is as wide as it is long (the
// fast answer); units from U+8000 up that are no low surrogate still count
// one each, wherever they stand in texts of every length up to three words.
#include <gtest/gtest.h>

#include <string>

#include "formatter/printing/Doc.h"

using kelvra::formatter::StringWidth;

TEST(TextWidth, UnitsAroundTheFastAnswersEdge) {
    const char16_t units[] = {0x7FFF, 0x8000, 0xD7FF, 0xDBFF, 0xDC00, 0xDFFF, 0xE000};
    for (std::size_t length = 1; length <= 12; ++length) {
        EXPECT_EQ(StringWidth(std::u16string(length, u'\x7F')), static_cast<std::int32_t>(length));
        for (std::size_t at = 0; at < length; ++at) {
            for (char16_t unit : units) {
                std::u16string text(length, u'x');
                text[at] = unit;
                const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
                EXPECT_EQ(StringWidth(text), static_cast<std::int32_t>(length) - (low ? 1 : 0))
                    << "length " << length << " at " << at << " unit " << static_cast<int>(unit);
            }
        }
    }
    EXPECT_EQ(StringWidth(std::u16string(4001, u'a')), 4001);
}
