// The UTF-8 conversions size their output once and write through a pointer:
// what they leave in the output must not depend on that room, on success
// (every kind of code point, however many) and on failure (the text before
// the bad place, nothing after it).
#include <gtest/gtest.h>

#include <string>

#include "tsql/text/Text.h"

using namespace kelvra::text;

TEST(Utf8Room, ManyWideCodePointsInARow) {
    // Whole texts of two-, three- and four-byte characters (the encoder's
    // room of a byte a unit is passed at once), and mixtures with ASCII.
    const std::string wide[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    for (std::size_t count : {1u, 2u, 17u, 300u}) {
        for (const std::string& w : wide) {
            for (const char* between : {"", "x", "ab"}) {
                std::string bytes;
                for (std::size_t i = 0; i < count; ++i) bytes += w + between;
                String u16;
                std::size_t off = 0;
                ASSERT_TRUE(TryUtf8ToUtf16(bytes, u16, off)) << count;
                EXPECT_EQ(u16.size(), count * ((w.size() == 4 ? 2 : 1) + std::string(between).size())) << count;
                std::string back = "left over";
                std::size_t idx = 0;
                ASSERT_TRUE(TryUtf16ToUtf8(u16, back, idx)) << count;
                EXPECT_EQ(back, bytes) << count << " " << w.size() << " " << between;
                EXPECT_EQ(ToUtf8(u16), bytes);
            }
        }
    }
}

TEST(Utf8Room, FailuresKeepWhatCameBefore) {
    String out = u"left over";
    std::size_t off = 0;
    EXPECT_FALSE(TryUtf8ToUtf16("ab\xC3\xA9" "cd\xFF" "ef", out, off));
    EXPECT_EQ(off, 6u);
    EXPECT_EQ(out, u"ab\u00E9cd");
    EXPECT_FALSE(TryUtf8ToUtf16("\xE2\x82", out, off));
    EXPECT_EQ(out, u"");

    String lone = u"a\u20ACb";
    lone += static_cast<char16_t>(0xD800);
    lone += u"tail";
    std::string bytes = "left over";
    std::size_t idx = 0;
    EXPECT_FALSE(TryUtf16ToUtf8(lone, bytes, idx));
    EXPECT_EQ(idx, 3u);
    EXPECT_EQ(bytes, "a\xE2\x82\xAC" "b");
    // Lenient: a lone surrogate becomes U+FFFD, three bytes in the room of one.
    String lones(50, static_cast<char16_t>(0xDC00));
    std::string replaced;
    for (int i = 0; i < 50; ++i) replaced += "\xEF\xBF\xBD";
    EXPECT_EQ(ToUtf8(lones), replaced);
}
