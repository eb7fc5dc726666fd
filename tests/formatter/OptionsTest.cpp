#include <gtest/gtest.h>

#include <unordered_set>

#include "TestSupport.h"
#include "formatter/api/FormatOptions.h"
#include "formatter/api/FormatResult.h"
#include "formatter/doc/PrintOptions.h"

using namespace kelvra::formatter;

TEST(FormatOptions, Defaults) {
    const FormatOptions& d = FormatOptions::Default();
    EXPECT_EQ(d.ParserVersion, 180);
    EXPECT_EQ(d.MaxBlankLines, 1);
    EXPECT_TRUE(d.RecaseBuiltInFunctions);
    EXPECT_FALSE(d.LeadingCommas);
    EXPECT_FALSE(d.AlwaysBreakSelectList);
    EXPECT_FALSE(d.AlwaysBreakWhere);
    EXPECT_FALSE(d.InitialQuotedIdentifiers);
    EXPECT_EQ(d.KeywordCase, KeywordCase::Upper);
    EXPECT_EQ(d.Print, PrintOptions::Default());

    const PrintOptions& p = PrintOptions::Default();
    EXPECT_EQ(p.MaxWidth, 100);
    EXPECT_EQ(p.IndentSize, 4);
    EXPECT_FALSE(p.UseTabs);
    EXPECT_EQ(p.TabWidth, 4);
    EXPECT_EQ(p.NewLine, u"\n");
}

TEST(FormatOptions, ValueEqualityAndHash) {
    FormatOptions a;
    a.Print.MaxWidth = 80;
    a.KeywordCase = KeywordCase::Lower;
    a.ParserVersion = 160;
    FormatOptions b;
    b.Print = PrintOptions{80, 4, false, 4, u"\n"};  // a distinct record, equal values
    b.KeywordCase = KeywordCase::Lower;
    b.ParserVersion = 160;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<FormatOptions>{}(a), std::hash<FormatOptions>{}(b));

    // Every field takes part in equality.
    std::vector<FormatOptions> variants(10, a);
    variants[0].Print.NewLine = u"\r\n";
    variants[1].KeywordCase = KeywordCase::Upper;
    variants[2].MaxBlankLines = 2;
    variants[3].LeadingCommas = true;
    variants[4].RecaseBuiltInFunctions = false;
    variants[5].AlwaysBreakSelectList = true;
    variants[6].AlwaysBreakWhere = true;
    variants[7].ParserVersion = 0;
    variants[8].InitialQuotedIdentifiers = true;
    variants[9].Print.TabWidth = 8;
    for (const auto& v : variants) EXPECT_NE(v, a) << v.ToString();

    PrintOptions crlf = a.Print.WithNewLine(u"\r\n");
    EXPECT_EQ(crlf.NewLine, u"\r\n");
    EXPECT_EQ(crlf.MaxWidth, 80);
    EXPECT_EQ(a.Print.NewLine, u"\n");
}

TEST(FormatOptions, TextualForm) {
    EXPECT_EQ(PrintOptions::Default().ToString(),
              "PrintOptions { MaxWidth = 100, IndentSize = 4, UseTabs = False, TabWidth = 4, NewLine = \n, BreakSuffixBeforeWords = False }");
    std::string s = FormatOptions::Default().ToString();
    EXPECT_EQ(s.rfind("FormatOptions { Print = PrintOptions {", 0), 0u) << s;
    EXPECT_NE(s.find("KeywordCase = Upper"), std::string::npos);
    EXPECT_NE(s.find("ParserVersion = 180"), std::string::npos);
}

TEST(FormatResult, ValueEquality) {
    FormatResult a{u"select 1", FormatStatus::Refused, {u"refused"}, false, u"SELECT 1"};
    FormatResult b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<FormatResult>{}(a), std::hash<FormatResult>{}(b));
    b.RejectedOutput.reset();
    EXPECT_NE(a, b);
    b = a;
    b.Diagnostics.push_back(u"more");
    EXPECT_NE(a, b);
    b = a;
    b.Status = FormatStatus::ParseFailed;
    EXPECT_NE(a, b);
    EXPECT_NE(a.ToString().find("Status = Refused"), std::string::npos);
}
