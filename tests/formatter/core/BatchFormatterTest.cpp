#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "formatter/formatting/BatchFormatter.h"

using namespace kelvra::test;
using namespace kelvra::formatter;

namespace {

std::vector<BatchFormatter::Piece> SplitText(std::string_view utf8) {
    Parsed p = ParseOk(utf8);
    return BatchFormatter::Split(U(utf8), p.Tokens());
}

}  // namespace

TEST(BatchFormatter, SplitCutsAtSeparatorLines) {
    auto pieces = SplitText("print 1\n  go 5  \n\n-- next\nprint 2\nGO");
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(N(pieces[0].Text), "print 1");
    EXPECT_TRUE(pieces[1].IsSeparator);
    EXPECT_EQ(N(pieces[1].Text), "\n  go 5  \n\n");
    EXPECT_EQ(N(pieces[1].Text.substr(static_cast<std::size_t>(pieces[1].KeywordStart),
                                      static_cast<std::size_t>(pieces[1].KeywordLength))),
              "go");
    EXPECT_EQ(N(pieces[2].Text), "-- next\nprint 2");
    EXPECT_EQ(N(pieces[3].Text), "\nGO");
    EXPECT_EQ(N(pieces[4].Text), "");
    std::u16string joined;
    for (const auto& p : pieces) joined += p.Text;
    EXPECT_EQ(joined, U("print 1\n  go 5  \n\n-- next\nprint 2\nGO"));
    EXPECT_EQ(SplitText("print 1").size(), 1u);
}

TEST(BatchFormatter, FormatsTheBatchesThatParse) {
    FormatResult r = FormatText("PRINT   1\ngo\nPRINT 2\nselect from\ngo\nPRINT   3\n");
    EXPECT_EQ(r.Status, FormatStatus::ParseFailed);
    EXPECT_EQ(N(r.Output), "PRINT 1\nGO\nPRINT 2\nselect from\nGO\nPRINT 3\n");
    EXPECT_TRUE(r.Changed);
    ASSERT_EQ(r.Diagnostics.size(), 2u);
    EXPECT_EQ(N(r.Diagnostics[0]), "formatted 2 of 3 batches; 1 left unchanged because they do not parse.");
    EXPECT_TRUE(N(r.Diagnostics[1]).starts_with("4:")) << N(r.Diagnostics[1]);  // the file's line, not the batch's

    FormatOptions lower;
    lower.KeywordCase = KeywordCase::Lower;
    EXPECT_EQ(N(FormatText("PRINT 1\nGO 5\nselect from\n", lower).Output), "print 1\ngo 5\nselect from\n");
}

TEST(BatchFormatter, EachBatchKeepsItsOwnLineBreaks) {
    // The line break after a batch's last line belongs to the separator, so
    // the second batch is "PRINT 3;\r\nPRINT 4;PRINT 5"; the third has no
    // line break of its own and takes the script's.
    FormatResult r = FormatText(
        "PRINT 1;\nPRINT 2;PRINT 6\nGO\r\nPRINT 3;\r\nPRINT 4;PRINT 5\r\nGO\nPRINT 7;PRINT 8\ngo\nselect from\n");
    EXPECT_EQ(r.Status, FormatStatus::ParseFailed);
    EXPECT_EQ(r.Output, U("PRINT 1;\nPRINT 2;\nPRINT 6\nGO\r\nPRINT 3;\r\nPRINT 4;\r\nPRINT 5\r\nGO\nPRINT 7;\r\nPRINT 8\n"
                          "GO\nselect from\n"));
}

TEST(BatchFormatter, DeclinesWhenNothingCanBeFormatted) {
    // Only a final GO: the one real batch fails again.
    FormatResult onlyGo = FormatText("select from\nGO\n");
    EXPECT_EQ(onlyGo.Status, FormatStatus::ParseFailed);
    EXPECT_EQ(N(onlyGo.Output), "select from\nGO\n");
    EXPECT_FALSE(onlyGo.Diagnostics.empty());
    EXPECT_TRUE(N(onlyGo.Diagnostics[0]).ends_with(")")) << N(onlyGo.Diagnostics[0]);
    EXPECT_FALSE(BatchFormatter::TryFormat(U("select from\nGO\n"), FormatOptions::Default()).has_value());
    // A lexical error: no fallback.
    EXPECT_FALSE(BatchFormatter::TryFormat(U("print 1\nGO\nprint 'open"), FormatOptions::Default()).has_value());
}

TEST(BatchFormatter, SeamsHold) {
    struct Case {
        const char* input;
        const char* output;
        const char* message;
    } cases[] = {
        {"print 1\nGO", "PRINT 1\ngo", ""},
        {"print 1", "print 2", "batch assembly changed a token near line 1: expected Integer \"1\", got Integer \"2\"."},
        {"print 1", "print 1 1", "batch assembly changed the token count from 2 to 3."},
        {"print 1 --c", "print 1", "batch assembly changed the comment count from 1 to 0."},
        {"print 1", "print 'open", "batch-formatted output no longer tokenises."},
    };
    auto parser = SqlFormatter::NewParser(FormatOptions::Default());
    for (const Case& c : cases) {
        Parsed in = ParseOk(c.input);
        std::u16string message;
        bool ok = BatchFormatter::SeamsHold(*parser, U(c.output), in.Tokens(), message);
        EXPECT_EQ(ok, *c.message == 0) << c.input;
        std::string expected =
            *c.message ? std::string(c.message) + " This is a kelvra bug; the input was left unchanged." : "";
        EXPECT_EQ(N(message), expected) << c.input;
    }
}
