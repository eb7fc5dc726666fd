#include <gtest/gtest.h>

#include "TestSupport.h"
#include "formatter/api/ParserFactory.h"

#include "tsql/parsers/TSqlParser.h"

using namespace kelvra::formatter;
using kelvra::test::U;

TEST(ParserFactory, SupportedVersionsInOrder) {
    EXPECT_EQ(ParserFactory::SupportedVersions(),
              (std::vector<std::int32_t>{0, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180}));
}

TEST(ParserFactory, TryParseVersion) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t version;  // expected out-value; -1 when it stays untouched
    } cases[] = {
        {"2000", true, 80},      {"2005", true, 90},       {"2008", true, 100},     {"2012", true, 110},
        {"2014", true, 120},     {"2016", true, 130},      {"2017", true, 140},     {"2019", true, 150},
        {"2022", true, 160},     {"2025", true, 170},      {" LATEST ", true, 180}, {"latest", true, 180},
        {"FabricDW", true, 0},   {"fabric", true, 0},      {"\tfabricdw\n", true, 0}, {"0", true, 0},
        {" 150 ", true, 150},    {"+150", true, 150},      {"80", true, 80},        {"180", true, 180},
        {"-0", true, 0},         {"2020", false, 2020},    {"175", false, 175},     {"150.0", false, -1},
        {"", false, -1},         {"   ", false, -1},       {"latest180", false, -1}, {"99999999999", false, -1},
        {"\u00A0latest\u3000", true, 180},  // Unicode blanks trim around words
        {"lat\u0131st", false, -1},         // dotless i is not an i
    };
    for (const auto& c : cases) {
        std::int32_t version = -1;
        EXPECT_EQ(ParserFactory::TryParseVersion(U(c.text), version), c.ok) << c.text;
        EXPECT_EQ(version, c.version) << c.text;
        std::int32_t version8 = -1;
        EXPECT_EQ(ParserFactory::TryParseVersion(std::string_view(c.text), version8), c.ok) << c.text;
        EXPECT_EQ(version8, c.version) << c.text;
    }
    std::int32_t v = -1;
    EXPECT_FALSE(ParserFactory::TryParseVersion(std::string_view("\xC3"), v));  // not UTF-8
}

TEST(ParserFactory, CreateRefusesUnsupportedVersion) {
    try {
        ParserFactory::RequireSupported(175);
        FAIL() << "no error";
    } catch (const UnsupportedParserVersionError& e) {
        EXPECT_STREQ(e.what(), "Unsupported parser version. Supported: 0, 80, 90, 100, 110, 120, 130, 140, 150, "
                               "160, 170, 180.");
        EXPECT_EQ(e.Version(), 175);
        EXPECT_STREQ(e.ParamName(), "options");
    }
}

TEST(ParserFactory, CreatesTheParserOfEachVersion) {
    using kelvra::tsql::GrammarVersionNumber;
    for (std::int32_t version : ParserFactory::SupportedVersions()) {
        for (bool quoted : {false, true}) {
            FormatOptions options;
            options.ParserVersion = version;
            options.InitialQuotedIdentifiers = quoted;
            auto parser = ParserFactory::Create(options);
            ASSERT_NE(parser, nullptr) << version;
            EXPECT_EQ(GrammarVersionNumber(parser->Profile().Version()), version);
            EXPECT_EQ(parser->InitialQuotedIdentifiers, quoted);
            // A new object every time.
            EXPECT_NE(ParserFactory::Create(options).get(), parser.get());
        }
    }
    FormatOptions bad;
    bad.ParserVersion = 175;
    EXPECT_THROW(ParserFactory::Create(bad), UnsupportedParserVersionError);
    bad.ParserVersion = -80;
    EXPECT_THROW(ParserFactory::Create(bad), UnsupportedParserVersionError);
}

// The words offered to users are the ones the table accepts, each for its version.
TEST(ParserFactory, OfferedWordsAreAccepted) {
    const OfferedVersionWords& w = ParserFactory::OfferedWords();
    EXPECT_EQ(w.Years, (std::vector<std::string>{"2008", "2012", "2014", "2016", "2017", "2019", "2022", "2025"}));
    EXPECT_EQ(w.Dialects, (std::vector<std::string>{"fabricdw"}));
    EXPECT_EQ(w.LowestLevel, 80);
    EXPECT_EQ(w.HighestLevel, 180);
    for (const auto* list : {&w.Years, &w.Dialects}) {
        for (const std::string& word : *list) {
            std::int32_t version = -1;
            EXPECT_TRUE(ParserFactory::TryParseVersion(std::string_view(word), version)) << word;
            EXPECT_TRUE(ParserFactory::IsSupported(version)) << word;
        }
    }
}
