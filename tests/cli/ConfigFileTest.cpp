#include <gtest/gtest.h>

#include "Process.h"
#include "cli/ConfigFile.h"

namespace kelvra::cli {
namespace {

using formatter::FormatOptions;
using formatter::KeywordCase;

KelvraConfig Parse(std::string_view json) {
    KelvraConfig c;
    std::string message;
    EXPECT_TRUE(ConfigFile::TryParse("c.json", json, c, message)) << json << ": " << message;
    return c;
}

std::string ParseError(std::string_view json) {
    KelvraConfig c;
    std::string message;
    EXPECT_FALSE(ConfigFile::TryParse("c.json", json, c, message)) << json;
    return message;
}

std::string ApplyError(std::string_view json) {
    FormatOptions options;
    std::string message;
    EXPECT_FALSE(Parse(json).TryApply(FormatOptions::Default(), options, message)) << json;
    EXPECT_EQ(options, FormatOptions::Default());
    return message;
}

FormatOptions Apply(std::string_view json) {
    FormatOptions options;
    std::string message;
    EXPECT_TRUE(Parse(json).TryApply(FormatOptions::Default(), options, message)) << json << ": " << message;
    return options;
}

TEST(ConfigFile, ReadsCommentsTrailingCommasAndKeysInAnyCase) {
    KelvraConfig c = Parse(
        "\xEF\xBB\xBF// line comment\n"
        "{ /* block */ \"MAXWIDTH\": 80, \"indentsize\": 2, \"UseTabs\": true, \"keywordCase\": \"Lower\",\n"
        "  \"leadingCommas\": true, \"recaseBuiltInFunctions\": false, \"alwaysBreakSelectList\": true,\n"
        "  \"alwaysBreakWhere\": true, \"maxBlankLines\": 0, \"parserVersion\": \"2019\",\n"
        "  \"initialQuotedIdentifiers\": true, \"exclude\": [\"a/\", null, \"*.gen.sql\",], \"other\": [1],\n"
        "}");
    EXPECT_EQ(c.MaxWidth, 80);
    EXPECT_EQ(c.Exclude, (std::vector<std::u16string>{u"a/", u"*.gen.sql"}));
    FormatOptions o;
    std::string message;
    ASSERT_TRUE(c.TryApply(FormatOptions::Default(), o, message)) << message;
    EXPECT_EQ(o.Print.MaxWidth, 80);
    EXPECT_EQ(o.Print.IndentSize, 2);
    EXPECT_TRUE(o.Print.UseTabs);
    EXPECT_EQ(o.Print.TabWidth, 4);
    EXPECT_EQ(o.KeywordCase, KeywordCase::Lower);
    EXPECT_TRUE(o.LeadingCommas);
    EXPECT_FALSE(o.RecaseBuiltInFunctions);
    EXPECT_TRUE(o.AlwaysBreakSelectList);
    EXPECT_TRUE(o.AlwaysBreakWhere);
    EXPECT_EQ(o.MaxBlankLines, 0);
    EXPECT_EQ(o.ParserVersion, 150);
    EXPECT_TRUE(o.InitialQuotedIdentifiers);
}

TEST(ConfigFile, TheLaterOfTwoKeysWinsWhateverTheirCase) {
    EXPECT_EQ(Parse(R"({"maxWidth": 80, "MaxWidth": 90})").MaxWidth, 90);
    EXPECT_EQ(Parse(R"({"MaxWidth": 90, "maxWidth": 80})").MaxWidth, 80);
    EXPECT_EQ(Parse(R"({"maxWidth": 80, "MAXWIDTH": null})").MaxWidth, std::nullopt);
    EXPECT_EQ(Parse(R"({"maxWidth": null})"), KelvraConfig{});
}

TEST(ConfigFile, JsonErrors) {
    const std::string prefix = "c.json: not valid JSON — ";
    for (const char* json : {"", "{", "{} x", R"({"maxWidth": })"}) {
        std::string m = ParseError(json);
        EXPECT_EQ(m.substr(0, prefix.size()), prefix) << json << " -> " << m;
    }
    // Valid JSON of the wrong shape is not called invalid JSON.
    const std::string whole = "c.json: \"maxWidth\" must be a whole number (a JSON number without a fraction, from "
                              "-2147483648 to 2147483647).";
    struct Case {
        const char* json;
        std::string message;
    } cases[] = {
        {R"({"maxWidth": "80"})", whole},
        {R"({"maxWidth": 80.5})", whole},
        {R"({"maxWidth": 2147483648})", whole},
        {R"({"parserVersion": 150})", "c.json: \"parserVersion\" must be a string."},
        {R"({"UseTabs": 1})", "c.json: \"UseTabs\" must be true or false."},
        {R"({"exclude": "a"})", "c.json: \"exclude\" must be an array of strings."},
        {R"({"exclude": [1]})", "c.json: \"exclude\" must be an array of strings."},
        {"[1]", "c.json: the settings must be a JSON object."},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseError(c.json), c.message) << c.json;
    EXPECT_EQ(ParseError("null"), "c.json: config file is empty.");
    EXPECT_EQ(ParseError(" /* only */ null "), "c.json: config file is empty.");
}

TEST(ConfigFile, ValidationMessagesInOrder) {
    EXPECT_EQ(ApplyError(R"({"keywordCase": " upper"})"), "keywordCase must be \"upper\" or \"lower\", not \" upper\".");
    EXPECT_EQ(ApplyError(R"({"keywordCase": "title", "maxWidth": 0})"),
              "keywordCase must be \"upper\" or \"lower\", not \"title\".");
    EXPECT_EQ(ApplyError(R"({"parserVersion": "175", "maxWidth": 0})"), "parserVersion \"175\" is not recognised.");
    EXPECT_EQ(ApplyError(R"({"maxWidth": 0})"), "maxWidth must be greater than zero.");
    EXPECT_EQ(ApplyError(R"({"maxWidth": 10001})"), "maxWidth cannot be more than 10000.");
    EXPECT_EQ(ApplyError(R"({"maxWidth": 2147483647})"), "maxWidth cannot be more than 10000.");
    EXPECT_EQ(ApplyError(R"({"indentSize": -1})"), "indentSize cannot be negative.");
    EXPECT_EQ(ApplyError(R"({"indentSize": 101})"), "indentSize cannot be more than 100.");
    EXPECT_EQ(ApplyError(R"({"maxBlankLines": -1})"), "maxBlankLines cannot be negative.");

    FormatOptions edge = Apply(R"({"indentSize": 0, "maxBlankLines": 0, "maxWidth": 1})");
    EXPECT_EQ(edge.Print.MaxWidth, 1);
    EXPECT_EQ(edge.Print.IndentSize, 0);
    FormatOptions top = Apply(R"({"indentSize": 100, "maxWidth": 10000, "maxBlankLines": 2147483647})");
    EXPECT_EQ(top.Print.MaxWidth, 10000);
    EXPECT_EQ(Apply("{}"), FormatOptions::Default());
}

TEST(ConfigFile, DiscoverWalksUpAndTryLoadNamesTheFile) {
    test::TempDir dir;
    dir.Write(".kelvra.json", R"({"keywordCase": "lower"})");
    dir.Write("a/b/.kelvra.json", R"({"keywordCase": "bad"})");
    dir.Mkdir("a/c/d");
    const std::string root = dir.Path().string();
    EXPECT_EQ(ConfigFile::Discover(root + "/a/c/d"), root + "/.kelvra.json");
    EXPECT_EQ(ConfigFile::Discover(root + "/a/b"), root + "/a/b/.kelvra.json");
    EXPECT_EQ(ConfigFile::Discover(std::nullopt), std::nullopt);

    FormatOptions o;
    std::string message;
    EXPECT_FALSE(ConfigFile::TryLoad(root + "/a/b/.kelvra.json", FormatOptions::Default(), o, message));
    EXPECT_EQ(message, root + "/a/b/.kelvra.json: keywordCase must be \"upper\" or \"lower\", not \"bad\".");
    EXPECT_FALSE(ConfigFile::TryLoad(root + "/missing.json", FormatOptions::Default(), o, message));
    EXPECT_EQ(message, root + "/missing.json: No such file or directory.");
    ASSERT_TRUE(ConfigFile::TryLoad(root + "/.kelvra.json", FormatOptions::Default(), o, message));
    EXPECT_EQ(o.KeywordCase, KeywordCase::Lower);
}

}  // namespace
}  // namespace kelvra::cli
