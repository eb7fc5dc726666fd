#include <gtest/gtest.h>

#include "TestSupport.h"
#include "formatter/text/SourceEncoding.h"

using namespace kelvra::formatter;
using namespace std::string_literals;
using kelvra::test::U;

namespace {

// "a", "é", U+1F600 (a surrogate pair) in each encoding, without mark.
const std::u16string kSample = U("a\u00e9\U0001F600");
const std::string kUtf8 = "a\xC3\xA9\xF0\x9F\x98\x80"s;
const std::string kUtf16LE = "a\0\xE9\0\x3D\xD8\x00\xDE"s;
const std::string kUtf16BE = "\0a\0\xE9\xD8\x3D\xDE\x00"s;
const std::string kUtf32LE = "a\0\0\0\xE9\0\0\0\x00\xF6\x01\x00"s;
const std::string kUtf32BE = "\0\0\0a\0\0\0\xE9\x00\x01\xF6\x00"s;

}  // namespace

TEST(SourceEncoding, DetectsByMarkInOrder) {
    struct Case {
        std::string bytes;
        const char* name;
        TextCodec codec;
        std::string preamble;
    } cases[] = {
        {"\xFF\xFE\0\0"s + kUtf32LE, "UTF-32 LE with BOM", TextCodec::Utf32LE, "\xFF\xFE\0\0"s},
        // UTF-16 LE text that starts with U+0000 reads as UTF-32 LE: the longer mark wins.
        {"\xFF\xFE\0\0a\0"s, "UTF-32 LE with BOM", TextCodec::Utf32LE, "\xFF\xFE\0\0"s},
        {"\0\0\xFE\xFF"s + kUtf32BE, "UTF-32 BE with BOM", TextCodec::Utf32BE, "\0\0\xFE\xFF"s},
        {"\xEF\xBB\xBF"s + kUtf8, "UTF-8 with BOM", TextCodec::Utf8, "\xEF\xBB\xBF"s},
        {"\xFF\xFE"s + kUtf16LE, "UTF-16 LE with BOM", TextCodec::Utf16LE, "\xFF\xFE"s},
        {"\xFE\xFF"s + kUtf16BE, "UTF-16 BE with BOM", TextCodec::Utf16BE, "\xFE\xFF"s},
        {kUtf8, "UTF-8", TextCodec::Utf8, ""},
        {"", "UTF-8", TextCodec::Utf8, ""},
        {"\xFF"s, "UTF-8", TextCodec::Utf8, ""},
        {"\xEF\xBB"s, "UTF-8", TextCodec::Utf8, ""},
        {"\0\0\xFE"s, "UTF-8", TextCodec::Utf8, ""},
    };
    for (const auto& c : cases) {
        SourceEncoding e = SourceEncoding::Detect(c.bytes);
        EXPECT_EQ(e.Name(), c.name);
        EXPECT_EQ(e.Encoding(), c.codec) << c.name;
        EXPECT_EQ(e.Preamble(), c.preamble) << c.name;
    }
    EXPECT_EQ(SourceEncoding::Detect(kUtf8), SourceEncoding::Utf8());
}

TEST(SourceEncoding, DecodesAndEncodesEveryCodec) {
    struct Case {
        std::string mark;
        std::string body;
    } cases[] = {
        {"", kUtf8}, {"\xEF\xBB\xBF"s, kUtf8}, {"\xFF\xFE"s, kUtf16LE},
        {"\xFE\xFF"s, kUtf16BE}, {"\xFF\xFE\0\0"s, kUtf32LE}, {"\0\0\xFE\xFF"s, kUtf32BE},
    };
    for (const auto& c : cases) {
        std::string bytes = c.mark + c.body;
        SourceEncoding e = SourceEncoding::Detect(bytes);
        EXPECT_EQ(e.Decode(bytes), kSample) << e.Name();
        std::string encoded = e.Encode(kSample);
        EXPECT_EQ(encoded, bytes) << e.Name();  // starts with the same mark
        EXPECT_TRUE(e.CanRoundTrip(bytes)) << e.Name();
        // The mark alone is the empty text and encodes back to the mark.
        EXPECT_EQ(e.Decode(c.mark), u"") << e.Name();
        EXPECT_EQ(e.Encode(u""), c.mark) << e.Name();
        EXPECT_TRUE(e.CanRoundTrip(c.mark)) << e.Name();
    }
}

// Byte runs that no strict decoder accepts: each fails to round-trip and
// Decode throws with the offset of the bad sequence.
TEST(SourceEncoding, RejectsInvalidBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t offset;
    } cases[] = {
        {"lone lead byte at the end", "ab\xC3"s, 2},
        {"overlong slash", "\xC0\xAF"s, 0},
        {"overlong three-byte", "\xE0\x80\x80"s, 0},
        {"encoded surrogate", "\xED\xA0\x80"s, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80"s, 0},
        {"stray continuation", "a\x80"s, 1},
        {"Windows-1252 e-acute", "caf\xE9"s, 3},
        {"UTF-8 with mark, bad byte", "\xEF\xBB\xBF" "a\xFF"s, 4},
        {"UTF-16 LE odd length", "\xFF\xFE" "a\0b"s, 4},
        {"UTF-16 LE lone high surrogate", "\xFF\xFE" "\x3D\xD8" "a\0"s, 2},
        {"UTF-16 LE lone low surrogate", "\xFF\xFE" "a\0\x00\xDE"s, 4},
        {"UTF-16 BE high surrogate at end", "\xFE\xFF" "\0a\xD8\x3D"s, 4},
        {"UTF-16 BE reversed pair", "\xFE\xFF" "\xDE\x00\xD8\x3D"s, 2},
        {"UTF-32 LE length not a multiple of 4", "\xFF\xFE\0\0" "a\0\0"s, 4},
        {"UTF-32 LE above U+10FFFF", "\xFF\xFE\0\0" "\0\0\x11\0"s, 4},
        {"UTF-32 LE surrogate value", "\xFF\xFE\0\0" "\0\xD8\0\0"s, 4},
        {"UTF-32 BE above U+10FFFF", "\0\0\xFE\xFF" "\x80\0\0\0"s, 4},
    };
    for (const auto& c : cases) {
        SourceEncoding e = SourceEncoding::Detect(c.bytes);
        EXPECT_FALSE(e.CanRoundTrip(c.bytes)) << c.what;
        try {
            e.Decode(c.bytes);
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const EncodingError& err) {
            EXPECT_EQ(err.Offset(), c.offset) << c.what;
        }
        std::u16string text;
        std::string message;
        EXPECT_FALSE(e.TryDecode(c.bytes, text, message)) << c.what;
        EXPECT_FALSE(message.empty()) << c.what;
    }
}

// What TryDecodeRoundTrip relies on: whatever a decoder accepts encodes back
// to the same bytes.  Every UTF-8 sequence of up to two bytes, every three-
// byte one that starts a multi-byte form, and every four-byte lead with two
// continuation patterns; UTF-16 code unit pairs, densely around the surrogates.
TEST(SourceEncoding, WhatDecodesEncodesBackToTheSameBytes) {
    std::size_t decoded = 0;
    auto check = [&](const SourceEncoding& e, const std::string& bytes) {
        std::u16string text;
        if (!e.TryDecodeRoundTrip(bytes, text)) return;
        ++decoded;
        std::string again, message;
        ASSERT_TRUE(e.TryEncode(text, again, message)) << e.Name() << " " << testing::PrintToString(bytes);
        ASSERT_EQ(again, bytes) << e.Name();
    };
    const SourceEncoding& utf8 = SourceEncoding::Utf8();
    std::string b;
    for (int x = 0; x < 256; ++x) {
        check(utf8, std::string(1, static_cast<char>(x)));
        for (int y = 0; y < 256; ++y) {
            b = {static_cast<char>(x), static_cast<char>(y)};
            check(utf8, b);
            if (x < 0xE0) continue;
            for (int z = 0; z < 256; ++z) {
                check(utf8, b + static_cast<char>(z));
                if (x >= 0xF0) check(utf8, b + static_cast<char>(z) + (z & 1 ? '\x80' : '\xBF'));
            }
        }
    }
    for (const char* mark : {"\xFF\xFE", "\xFE\xFF"}) {
        SourceEncoding e = SourceEncoding::Detect(mark);
        for (std::uint32_t u = 0; u < 0x10000; u += (u >= 0xD800 && u < 0xE000) ? 0x10 : 0x400) {
            for (std::uint32_t v = 0; v < 0x10000; v += (v >= 0xD800 && v < 0xE000) ? 1 : 0x101) {
                b = std::string(mark) + static_cast<char>(u & 0xFF) + static_cast<char>(u >> 8) +
                    static_cast<char>(v & 0xFF) + static_cast<char>(v >> 8);
                check(e, b);
            }
        }
    }
    EXPECT_GT(decoded, 500000u);
}

TEST(SourceEncoding, RejectsTextItCannotEncode) {
    const std::u16string lone[] = {u"a\xD83D", u"\xDE00z", u"\xDE00\xD83D"};
    for (const char* name : {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        std::string mark = name;
        SourceEncoding e = SourceEncoding::Detect(mark);
        for (const auto& t : lone) {
            EXPECT_THROW(e.Encode(t), EncodingError) << e.Name();
            std::string bytes = "untouched", message;
            EXPECT_FALSE(e.TryEncode(t, bytes, message));
            EXPECT_EQ(bytes, "untouched");
        }
    }
    SourceEncoding utf32 = SourceEncoding::Detect("\0\0\xFE\xFF"s);
    EXPECT_THROW(utf32.Encode(u"\xD83D"), EncodingError);
}

TEST(SourceEncoding, DecodeNeedsTheMark) {
    SourceEncoding utf16 = SourceEncoding::Detect("\xFF\xFE"s);
    EXPECT_THROW(utf16.Decode("\xFF"s), std::invalid_argument);
    EXPECT_THROW(utf16.Decode("ab"s), std::invalid_argument);
    EXPECT_FALSE(utf16.CanRoundTrip("\xFF"s));
}

// Every corpus file either round-trips exactly or is refused before it is
// decoded; none is decoded lossily.  The corpus holds UTF-16 LE files with
// a mark and Windows-1252 files, which must not pass as UTF-8.
TEST(SourceEncoding, CorpusFilesRoundTripOrAreRefused) {
    auto files = kelvra::test::CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus";
    int utf16 = 0, refused = 0;
    for (const auto& f : files) {
        std::string bytes = kelvra::test::ReadFileBytes(f);
        SourceEncoding e = SourceEncoding::Detect(bytes);
        if (e.CanRoundTrip(bytes)) {
            EXPECT_EQ(e.Encode(e.Decode(bytes)), bytes) << f;
            utf16 += e.Encoding() == TextCodec::Utf16LE;
        } else {
            ++refused;
            EXPECT_THROW(e.Decode(bytes), EncodingError) << f;
        }
    }
    EXPECT_GT(utf16, 0);
    EXPECT_GT(refused, 0);
}
