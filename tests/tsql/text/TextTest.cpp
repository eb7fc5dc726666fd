#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tsql/text/Text.h"

using namespace kelvra::text;
using kelvra::test::U;

TEST(CaseMapping, AsciiAndCommonLetters) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"select", "SELECT", "select"},
        {"SeLeCt_1@#", "SELECT_1@#", "select_1@#"},
        {"", "", ""},
        {"straße", "STRAßE", "straße"},    // simple mapping: ß has no 1:1 upper case
        {"Ärger", "ÄRGER", "ärger"},
        {"Σίσυφος", "ΣΊΣΥΦΟΣ", "σίσυφος"},
        {"ǅ", "Ǆ", "ǆ"},                  // title case letter
        {"µ", "Μ", "µ"},                  // micro sign upper-cases to Greek capital mu
        {"𐐨𐐀", "𐐀𐐀", "𐐨𐐨"},              // Deseret, outside the BMP
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUpperInvariant(U(c.in)), U(c.upper)) << c.in;
        EXPECT_EQ(ToLowerInvariant(U(c.in)), U(c.lower)) << c.in;
    }
}

// Letters that a full Unicode mapping would fold onto ASCII keep their
// identity, so they never match keywords or option words.
TEST(CaseMapping, NonAsciiNeverFoldsOntoAscii) {
    const char16_t specials[] = {0x017F, 0x0131, 0x0130, 0x212A};
    for (char16_t c : specials) {
        EXPECT_EQ(ToUpperInvariant(c), c);
        EXPECT_EQ(ToLowerInvariant(c), c);
    }
    EXPECT_FALSE(EqualsIgnoreCase(U("ſelect"), U("SELECT")));   // U+017F long s
    EXPECT_FALSE(EqualsIgnoreCase(U("ınsert"), U("INSERT")));   // U+0131 dotless i
    EXPECT_FALSE(EqualsIgnoreCase(U("İnsert"), U("insert")));   // U+0130 dotted capital I
    EXPECT_FALSE(EqualsIgnoreCase(U("\u212Aill"), U("KILL")));  // U+212A Kelvin sign
    EXPECT_FALSE(EqualsIgnoreCaseAscii(U("ſelect"), "select"));
    EXPECT_FALSE(EqualsIgnoreCaseAscii(U("\u212Aill"), "kill"));
}

TEST(IgnoreCase, ComparisonAndHashAgree) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"select", "SELECT", true},   {"Select", "sElEcT", true}, {"select", "selec", false},
        {"ärger", "ÄRGER", true},     {"σ", "Σ", true},           {"𐐨", "𐐀", true},
        {"a", "b", false},            {"", "", true},             {"_", "_", true},
        {"[x]", "[X]", true},
        // ASCII first, then the full comparison from the first non-ASCII unit.
        {"ab𐐨", "AB𐐀", true},        {"ab𐐨c", "AB𐐀D", false},   {"aé", "Aé", true},
        {"xé", "XÉ", true},           {"xéa", "XÉB", false},       {"a@", "A`", false},
        {"a[", "A{", false},
    };
    for (const auto& c : cases) {
        auto a = U(c.a), b = U(c.b);
        EXPECT_EQ(EqualsIgnoreCase(a, b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(CompareIgnoreCase(a, b) == 0, c.equal) << c.a << " / " << c.b;
        if (c.equal) {
            EXPECT_EQ(HashIgnoreCase(a), HashIgnoreCase(b)) << c.a;
        }
    }
    EXPECT_LT(CompareIgnoreCase(U("abc"), U("ABD")), 0);
    EXPECT_GT(CompareIgnoreCase(U("abcd"), U("ABC")), 0);
    EXPECT_TRUE(EqualsIgnoreCaseAscii(U("Go"), "GO"));
    EXPECT_TRUE(StartsWithIgnoreCaseAscii(U("Sp_Executesql"), "SP_"));
    EXPECT_FALSE(StartsWithIgnoreCaseAscii(U("S"), "SP_"));
}

TEST(IgnoreCase, LoneSurrogatesCompareAsThemselves) {
    std::u16string lone = {u'a', static_cast<char16_t>(0xD800)};
    std::u16string upperLone = {u'A', static_cast<char16_t>(0xD800)};
    EXPECT_TRUE(EqualsIgnoreCase(lone, upperLone));
    EXPECT_EQ(ToUpperInvariant(lone), upperLone);
}

TEST(Utf8, StrictDecodingRejectsWithOffset) {
    struct Case {
        std::string bytes;
        bool ok;
        std::size_t offset;
    } cases[] = {
        {"plain ascii", true, 0},
        {"caf\xC3\xA9", true, 0},
        {"\xF0\x9F\x98\x80", true, 0},           // U+1F600
        {"ab\xC0\xAF", false, 2},                // overlong '/'
        {"ab\xE0\x80\xAF", false, 2},            // overlong, three bytes
        {"x\xED\xA0\x80", false, 1},             // encoded surrogate
        {"\xF4\x90\x80\x80", false, 0},          // above U+10FFFF
        {"abc\xE2\x82", false, 3},               // truncated at the end
        {"a\x80", false, 1},                     // stray continuation byte
        {"a\xC3z", false, 1},                    // missing continuation byte
        {"\xFF", false, 0},
    };
    for (const auto& c : cases) {
        String out;
        std::size_t off = 99;
        EXPECT_EQ(TryUtf8ToUtf16(c.bytes, out, off), c.ok) << c.bytes;
        if (!c.ok) {
            EXPECT_EQ(off, c.offset) << c.bytes;
        }
    }
}

TEST(Utf8, RoundTripAndSurrogates) {
    const std::string samples[] = {"", "select 1", "naïve", "\xF0\x9F\x98\x80 smile", "\xEF\xBF\xBF"};
    for (const auto& s : samples) {
        String u16;
        std::size_t off = 0;
        ASSERT_TRUE(TryUtf8ToUtf16(s, u16, off));
        std::string back;
        std::size_t idx = 0;
        ASSERT_TRUE(TryUtf16ToUtf8(u16, back, idx));
        EXPECT_EQ(back, s);
    }
    String smile;
    std::size_t off = 0;
    ASSERT_TRUE(TryUtf8ToUtf16("\xF0\x9F\x98\x80", smile, off));
    ASSERT_EQ(smile.size(), 2u);  // a surrogate pair: two code units
    EXPECT_TRUE(IsHighSurrogate(smile[0]));
    EXPECT_TRUE(IsLowSurrogate(smile[1]));

    String lone = {u'a', static_cast<char16_t>(0xDC00), u'b'};
    std::string out;
    std::size_t idx = 0;
    EXPECT_FALSE(TryUtf16ToUtf8(lone, out, idx));
    EXPECT_EQ(idx, 1u);
    EXPECT_EQ(ToUtf8(lone), "a\xEF\xBF\xBD" "b");
}

// ASCII runs are passed over many units at a time: a non-ASCII character
// (or a bad byte) at every position of texts longer than a few such steps
// must still be decoded, encoded or reported where it is.
TEST(Utf8, NonAsciiAtEveryPositionOfLongRuns) {
    const std::string inserts[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x7F"};
    for (std::size_t length = 0; length <= 40; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const std::string& insert : inserts) {
                std::string bytes(length, 'x');
                bytes.insert(at, insert);
                String u16;
                std::size_t off = 0;
                ASSERT_TRUE(TryUtf8ToUtf16(bytes, u16, off)) << length << " " << at;
                EXPECT_EQ(u16.size(), length + (insert.size() == 4 ? 2 : 1)) << length << " " << at;
                EXPECT_EQ(u16[at], insert.size() == 1 ? u'\x7F' : insert.size() == 2 ? u'\xE9' : insert.size() == 3 ? u'\x20AC' : u'\xD83D')
                    << length << " " << at;
                std::string back;
                std::size_t idx = 0;
                ASSERT_TRUE(TryUtf16ToUtf8(u16, back, idx)) << length << " " << at;
                EXPECT_EQ(back, bytes) << length << " " << at;
            }
            std::string bad(length, 'x');
            bad.insert(at, "\xFF");
            String u16;
            std::size_t off = 99;
            EXPECT_FALSE(TryUtf8ToUtf16(bad, u16, off));
            EXPECT_EQ(off, at);
            String lone(length, u'x');
            lone.insert(at, 1, static_cast<char16_t>(0xDC00));
            std::string out;
            std::size_t idx = 99;
            EXPECT_FALSE(TryUtf16ToUtf8(lone, out, idx));
            EXPECT_EQ(idx, at);
        }
    }
}

// Surrogates are looked for a block of code units at a time: a lone one at
// every position, pairs across block edges and units just outside the
// surrogate range.
TEST(Utf16, FirstLoneSurrogateAtEveryPosition) {
    const char16_t lones[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF};
    for (std::size_t length = 1; length <= 100; ++length) {
        EXPECT_EQ(FirstLoneSurrogate(String(length, u'\xD7FF')), StringView::npos);
        EXPECT_EQ(FirstLoneSurrogate(String(length, u'\xE000')), StringView::npos);
        for (std::size_t at = 0; at < length; ++at) {
            for (char16_t unit : lones) {
                String text(length, u'a');
                text[at] = unit;
                EXPECT_EQ(FirstLoneSurrogate(text), at) << length << " " << at << " " << static_cast<int>(unit);
            }
            if (at + 1 < length) {
                String paired(length, u'a');
                paired[at] = 0xD83D;
                paired[at + 1] = 0xDE00;
                EXPECT_EQ(FirstLoneSurrogate(paired), StringView::npos) << length << " " << at;
                paired.back() = 0xDC00;  // a lone one after the pair
                if (at + 2 < length) { EXPECT_EQ(FirstLoneSurrogate(paired), length - 1) << length << " " << at; }
            }
        }
    }
    String pairs;
    for (int i = 0; i < 40; ++i) pairs += u"\U0001F600";
    EXPECT_EQ(FirstLoneSurrogate(pairs), StringView::npos);
    EXPECT_EQ(FirstLoneSurrogate(StringView(pairs).substr(1)), 0u);
    EXPECT_EQ(FirstLoneSurrogate(StringView(pairs).substr(0, 63)), 62u);  // a high half at the very end
}

TEST(Utf16, SafePrefixNeverSplitsAPair) {
    String s = U("ab\xF0\x9F\x98\x80" "c");  // a b <hi> <lo> c
    EXPECT_EQ(SafePrefixLength(s, 2), 2u);
    EXPECT_EQ(SafePrefixLength(s, 3), 2u);  // would end between the halves
    EXPECT_EQ(SafePrefixLength(s, 4), 4u);
    EXPECT_EQ(SafePrefixLength(s, 100), 5u);
    EXPECT_EQ(SafePrefixLength(s, 0), 0u);
}

TEST(Numbers, Int32) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"0", true, 0},           {"42", true, 42},         {" 17 ", true, 17},
        {"\t-5\n", true, -5},     {"+8", true, 8},          {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},                   {"2147483648", false, 0},
        {"", false, 0},           {"  ", false, 0},         {"1.5", false, 0},
        {"1,000", false, 0},      {"--1", false, 0},        {"+-1", false, 0},
        {"0x10", false, 0},       {"١٢", false, 0},        // Arabic-Indic digits are not decimal digits here
        {"00012", true, 12},
    };
    for (const auto& c : cases) {
        std::int32_t v = -1;
        EXPECT_EQ(TryParseInt32(U(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    std::int32_t v = 0;
    EXPECT_FALSE(TryParseInt32(U(" 1"), v, {.allowSurroundingWhiteSpace = false}));
    EXPECT_FALSE(TryParseInt32(U("-1"), v, {.allowSurroundingWhiteSpace = true, .allowSign = false}));
    std::int64_t big = 0;
    EXPECT_TRUE(TryParseInt64(U("9223372036854775807"), big));
    EXPECT_FALSE(TryParseInt64(U("9223372036854775808"), big));
}

TEST(Numbers, Double) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"0", true, 0},       {"1.5", true, 1.5},    {" -2.25 ", true, -2.25}, {"1e3", true, 1000},
        {"1E-2", true, 0.01}, {".5", true, 0.5},     {"5.", true, 5},          {"+100", true, 100},
        {"inf", false, 0},    {"nan", false, 0},     {"1,5", false, 0},        {"", false, 0},
        {"e5", false, 0},     {"1e999", false, 0},   {"0x1p3", false, 0},
    };
    for (const auto& c : cases) {
        double v = -1;
        EXPECT_EQ(TryParseDouble(U(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(ToString(-1234567890123), U("-1234567890123"));
}

TEST(CaseTables, NamedUnicodeVersion) { EXPECT_STREQ(CaseTablesUnicodeVersion(), "15.0.0"); }
