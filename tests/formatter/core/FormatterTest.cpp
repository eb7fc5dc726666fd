// The pipeline end to end, over what the grammar parses today (PRINT, USE,
// CHECKPOINT, RECONFIGURE), and its small helpers.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "formatter/comments/CommentAttacher.h"

using namespace kelvra::test;
using namespace kelvra::formatter;

namespace {

FormatOptions WithBlankLines(int n) {
    FormatOptions o;
    o.MaxBlankLines = n;
    return o;
}

FormatOptions Lower() {
    FormatOptions o;
    o.KeywordCase = KeywordCase::Lower;
    return o;
}

}  // namespace

TEST(SqlFormatter, EmptyTextIsFormattedWithoutParsing) {
    FormatResult r = SqlFormatter::Format(u"");
    EXPECT_EQ(r.Status, FormatStatus::Formatted);
    EXPECT_EQ(r.Output, u"");
    EXPECT_FALSE(r.Changed);
    EXPECT_TRUE(r.Diagnostics.empty());
    FormatResult blank = SqlFormatter::Format(u" ");
    EXPECT_EQ(blank.Status, FormatStatus::Formatted);
}

struct LayoutCase {
    const char* name;
    const char* input;
    const char* expected;
    FormatOptions options = FormatOptions::Default();
};

TEST(SqlFormatter, Layout) {
    const LayoutCase cases[] = {
        {"white space collapsed", "PRINT   'a'  ;", "PRINT 'a';"},
        {"blank lines kept up to the maximum", "PRINT 1\n\n\n\nPRINT 2", "PRINT 1\n\nPRINT 2"},
        {"no blank lines with maximum 0", "PRINT 1\n\n\nPRINT 2", "PRINT 1\nPRINT 2", WithBlankLines(0)},
        {"statements on one line", "PRINT 1; PRINT 2", "PRINT 1;\nPRINT 2"},
        {"semicolon on its own line", "PRINT 1;\n;", "PRINT 1;\n;"},
        {"two semicolons on one line", "PRINT 1;;", "PRINT 1;;"},
        {"end-of-line comment before the semicolon", "PRINT 1 -- c\n;", "PRINT 1 -- c\n;"},
        {"comment after blank lines leading a statement", "PRINT 1\n\n\n-- c\n\n\nPRINT 2",
         "PRINT 1\n\n-- c\nPRINT 2"},
        {"comments only", "-- a\n/* b */\n", "-- a\n/* b */\n"},
        {"batches", "PRINT 1\n\n\ngo\n\n\nPRINT 2", "PRINT 1\nGO\n\nPRINT 2"},
        {"GO in lower case", "PRINT 1\nGO\nPRINT 2", "print 1\ngo\nprint 2", Lower()},
        {"GO with a count", "PRINT 1\ngo 5\nPRINT 2", "PRINT 1\nGO 5\nPRINT 2"},
        {"comment before GO", "PRINT 1\n-- c\nGO\nPRINT 2", "PRINT 1\n-- c\nGO\nPRINT 2"},
        {"comment after GO", "PRINT 1\nGO\n-- c\nPRINT 2", "PRINT 1\nGO\n-- c\nPRINT 2"},
        {"multi-line comment", "checkpoint\n   /* x\n      y */\nreconfigure", "CHECKPOINT\n/* x\n      y */\nRECONFIGURE"},
        {"final line break added once", "PRINT 1\n\n\n", "PRINT 1\n"},
        {"no final line break", "PRINT 1", "PRINT 1"},
    };
    for (const LayoutCase& c : cases) {
        FormatResult r = FormatText(c.input, c.options);
        EXPECT_EQ(r.Status, FormatStatus::Formatted) << c.name << ": " << (r.Diagnostics.empty() ? "" : N(r.Diagnostics[0]));
        EXPECT_EQ(N(r.Output), c.expected) << c.name;
        EXPECT_EQ(r.Changed, std::string(c.input) != c.expected) << c.name;
        // Formatting the result again changes nothing.
        EXPECT_EQ(N(FormatText(N(r.Output), c.options).Output), c.expected) << c.name;
    }
}

TEST(SqlFormatter, LineBreaksFollowTheInput) {
    // One CR LF anywhere: every layout break is CR LF.
    EXPECT_EQ(FormatText("PRINT 1\nPRINT 2\r\n").Output, u"PRINT 1\r\nPRINT 2\r\n");
    EXPECT_EQ(FormatText("PRINT 1\nPRINT 2\n").Output, u"PRINT 1\nPRINT 2\n");
    // CR alone stays CR alone.
    EXPECT_EQ(FormatText("PRINT 1\r\rPRINT   2\r").Output, u"PRINT 1\r\rPRINT 2\r");
    // The options' line break is not used.
    FormatOptions crlf;
    crlf.Print.NewLine = u"\r\n";
    EXPECT_EQ(FormatText("PRINT 1;PRINT 2", crlf).Output, u"PRINT 1;\nPRINT 2");
}

TEST(SqlFormatter, VerbatimTextKeepsItsOwnLineBreaks) {
    // A comment with LF breaks in a CR LF file is written byte for byte.
    FormatResult r = FormatText("PRINT 1\r\n/* a\n   b */\r\nPRINT 2\r\n");
    ASSERT_EQ(r.Status, FormatStatus::Formatted) << N(r.Diagnostics.at(0));
    EXPECT_EQ(r.Output, u"PRINT 1\r\n/* a\n   b */\r\nPRINT 2\r\n");
    // A string spanning lines with a lone CR is not re-indented.
    FormatResult s = FormatText("PRINT 'a\r    b'\nPRINT   1\n");
    ASSERT_EQ(s.Status, FormatStatus::Formatted);
    EXPECT_EQ(s.Output, u"PRINT 'a\r    b'\nPRINT 1\n");
}

TEST(SqlFormatter, ParseErrorsWithoutGoAreReported) {
    FormatResult r = FormatText("print 1\nselect from");
    EXPECT_EQ(r.Status, FormatStatus::ParseFailed);
    EXPECT_EQ(r.Output, U("print 1\nselect from"));
    ASSERT_FALSE(r.Diagnostics.empty());
    EXPECT_TRUE(N(r.Diagnostics[0]).starts_with("2:")) << N(r.Diagnostics[0]);
    EXPECT_TRUE(N(r.Diagnostics[0]).ends_with("(error 46010)")) << N(r.Diagnostics[0]);
}

TEST(SqlFormatter, DeepNestingNeverCrashes) {
    // Either too deep to parse (left as it is) or laid out to the printer's
    // depth with the rest kept: never a crash, and stable either way.
    std::string deep = "print " + std::string(3000, '(') + "1" + std::string(3000, ')');
    FormatResult r = FormatText(deep);
    if (r.Status == FormatStatus::Formatted)
        EXPECT_TRUE(SqlFormatter::Format(r.Output).Output == r.Output);
    else
        EXPECT_EQ(r.Output, U(deep));
    // Deeper than the printer goes: the outer levels are laid out, the inner
    // ones keep their source text, and the result is stable.
    std::string nested = "print " + std::string(250, '(') + "1" + std::string(250, ')') + "\n";
    FormatResult n = FormatText(nested);
    EXPECT_EQ(n.Status, FormatStatus::Formatted);
    EXPECT_NE(N(n.Output).find(std::string(40, '(') + "1" + std::string(40, ')')), std::string::npos);
    EXPECT_TRUE(SqlFormatter::Format(n.Output).Output == n.Output);
}

TEST(SqlFormatter, VerifyOrRefuse) {
    Parsed input = ParseOk("print 1");
    CommentMap comments = CommentAttacher::Attach(input.Root());
    FormatResult changed = OutputProof::VerifyOrRefuse(u"print 1", u"print 2", input.Root(), comments,
                                                        FormatOptions::Default(), {});
    EXPECT_EQ(changed.Status, FormatStatus::Refused);
    EXPECT_EQ(changed.Output, u"print 1");
    EXPECT_EQ(changed.RejectedOutput, std::u16string(u"print 2"));
    EXPECT_FALSE(changed.Changed);
    EXPECT_NE(N(changed.Diagnostics.at(0)).find("token text changed"), std::string::npos);

    FormatResult broken = OutputProof::VerifyOrRefuse(u"print 1", u"print", input.Root(), comments,
                                                       FormatOptions::Default(), {});
    EXPECT_EQ(broken.Status, FormatStatus::Refused);
    EXPECT_TRUE(N(broken.Diagnostics.at(0)).starts_with("formatted output no longer parses (1:")) << N(broken.Diagnostics[0]);
    EXPECT_TRUE(N(broken.Diagnostics.at(0)).ends_with("). This is a kelvra bug; the input was left unchanged."));

    FormatResult fine = OutputProof::VerifyOrRefuse(u"print 1", u"PRINT 1", input.Root(), comments,
                                                     FormatOptions::Default(), {});
    EXPECT_EQ(fine.Status, FormatStatus::Formatted);
    EXPECT_TRUE(fine.Changed);
    EXPECT_FALSE(fine.RejectedOutput.has_value());
}

TEST(SqlFormatter, VerifyOrRefuseReadsEveryBatch) {
    // The output's parse keeps no batch: its errors, tokens and comments must
    // still be those of every batch, the middle and the last ones too.
    const char* sql = "print 1\ngo\nprint 2 /*two*/\ngo\nprint 3\n";
    Parsed input = ParseOk(sql);
    CommentMap comments = CommentAttacher::Attach(input.Root());
    struct Case {
        const char* printed;
        const char* diagnostic;  // a part of the refusal; empty: formatted
    } cases[] = {
        {"PRINT 1\nGO\nPRINT 2 /*two*/\nGO\nPRINT 3\n", ""},
        {"PRINT 1\nGO\nPRINT /*two*/\nGO\nPRINT 3\n", "formatted output no longer parses (4:1: Incorrect syntax near 'GO'.)"},
        {"PRINT 1\nGO\nPRINT 2 /*two*/\nGO\nPRINT 4\n", "token text changed"},
        {"PRINT 1\nGO\nPRINT 2\nGO\nPRINT 3\n", "comment count changed from 1 to 0"},
    };
    for (const Case& c : cases) {
        FormatResult r = OutputProof::VerifyOrRefuse(U(sql), U(c.printed), input.Root(), comments,
                                                      FormatOptions::Default(), {});
        if (*c.diagnostic == '\0') {
            EXPECT_EQ(r.Status, FormatStatus::Formatted) << c.printed;
            EXPECT_EQ(r.Output, U(c.printed));
            continue;
        }
        EXPECT_EQ(r.Status, FormatStatus::Refused) << c.printed;
        ASSERT_EQ(r.Diagnostics.size(), 1u) << c.printed;
        EXPECT_NE(N(r.Diagnostics[0]).find(c.diagnostic), std::string::npos) << N(r.Diagnostics[0]);
    }
}

// A long output is parsed a piece at a time, each piece ending after a line
// GO: the verdict and the message must be those of the whole output, also
// where a line GO stands inside a comment or a string (not a batch's end) and
// where the piece that fails is far from the first.
TEST(SqlFormatter, VerifyOrRefuseInPiecesAsOverTheWholeOutput) {
    // Batch i is "print i /*c i*/" on line 2i + 1, its GO on the line after.
    constexpr int kBatches = 12000;
    auto script = [](auto&& batch) {
        std::string out;
        for (int i = 0; i < kBatches; ++i) out += batch(i) + "\nGO\n";
        return out;
    };
    auto plain = [](int i) { return "print " + std::to_string(i) + " /*c" + std::to_string(i) + "*/"; };
    auto upper = [&](int i) { return "PRINT" + plain(i).substr(5); };
    const std::string sql = script(plain);
    ASSERT_GT(sql.size(), 200'000u);
    const int late = kBatches - 7;
    struct Case {
        const char* what;
        std::string input;
        std::string printed;
        std::string diagnostic;  // a part of the refusal; empty: formatted
    } cases[] = {
        {"re-cased", sql, script(upper), ""},
        {"a value changed late", sql,
         script([&](int i) { return i == late ? std::string("PRINT 1 /*c") + std::to_string(i) + "*/" : upper(i); }),
         "near input line " + std::to_string(2 * late + 1) + ", column 7: token text changed"},
        {"a late batch that does not parse", sql,
         script([&](int i) { return i == late ? std::string("PRINT /*c") + std::to_string(i) + "*/" : upper(i); }),
         "formatted output no longer parses (" + std::to_string(2 * late + 2) + ":1: "},
        {"a late comment lost", sql,
         script([&](int i) { return i == late ? std::string("PRINT ") + std::to_string(i) : upper(i); }),
         "comment count changed from " + std::to_string(kBatches) + " to " + std::to_string(kBatches - 1)},
        // (In every batch, so that most pieces end at such a line first.)
        {"lines GO inside comments", script([&](int i) { return plain(i) + " /* x\nGO\ny */"; }),
         script([&](int i) { return upper(i) + " /* x\nGO\ny */"; }), ""},
        {"lines GO inside strings", script([&](int i) { return plain(i) + " + 'x\nGO\ny'"; }),
         script([&](int i) { return upper(i) + " + 'x\nGO\ny'"; }), ""},
        // Double-quoted texts read as strings up to the GO after the SET.
        {"quoted identifiers off in one batch",
         script([&](int i) { return i == late ? "SET QUOTED_IDENTIFIER OFF print \"a\"" : plain(i) + " + \"b\""; }),
         script([&](int i) { return i == late ? "SET QUOTED_IDENTIFIER OFF PRINT \"a\"" : upper(i) + " + \"b\""; }),
         ""},
    };
    for (const Case& c : cases) {
        Parsed input = ParseOk(c.input);
        ASSERT_FALSE(input.result.HasErrors()) << c.what;
        CommentMap comments = CommentAttacher::Attach(input.Root());
        FormatResult r = OutputProof::VerifyOrRefuse(U(c.input), U(c.printed), input.Root(), comments,
                                                      FormatOptions::Default(), {});
        if (c.diagnostic.empty()) {
            EXPECT_EQ(r.Status, FormatStatus::Formatted) << c.what;
            EXPECT_TRUE(r.Output == U(c.printed)) << c.what;
            continue;
        }
        EXPECT_EQ(r.Status, FormatStatus::Refused) << c.what;
        ASSERT_EQ(r.Diagnostics.size(), 1u) << c.what;
        EXPECT_NE(N(r.Diagnostics[0]).find(c.diagnostic), std::string::npos) << c.what << ": " << N(r.Diagnostics[0]);
    }
}

TEST(SqlFormatter, CommentsSurvived) {
    struct Case {
        const char* input;
        const char* printed;
        const char* message;  // empty: survived
    } cases[] = {
        {"/*a*/ print 1 /*b*/ /*c*/", "/*a*/ print 1 /*c*/",
         "comment count changed from 3 to 2; first missing near comment 2: \"/*b*/\"."},
        {"/*a*/ print 1 /*b*/", "/*a*/ print 1 /*b*/ /*x*/", "comment count changed from 2 to 3."},
        {"print 1 /* a  b */", "print 1 /* a b */",
         "comment 1 changed or moved: expected \"/* a  b */\", found \"/* a b */\"."},
        {"print 1 --a   \n", "print 1 --a\n", ""},
    };
    for (const Case& c : cases) {
        Parsed in = ParseOk(c.input), out = ParseOk(c.printed);
        CommentMap map = CommentAttacher::Attach(in.Root());
        std::u16string message;
        EXPECT_EQ(OutputProof::CommentsSurvived(map, out.Root(), message), *c.message == 0) << c.input;
        EXPECT_EQ(N(message), c.message) << c.input;
    }
}

TEST(SqlFormatter, Helpers) {
    EXPECT_EQ(Quote(u"a\nb\r", kCommentQuote), u"\"a\\nb\r\"");
    std::u16string longText(61, u'x');
    EXPECT_EQ(Quote(longText, kCommentQuote), u"\"" + std::u16string(60, u'x') + u"\u2026\"");

    EXPECT_EQ(SqlFormatter::DetectNewLine(u"a\nb\r\nc"), u"\r\n");
    EXPECT_EQ(SqlFormatter::DetectNewLine(u"a\nb"), u"\n");
    EXPECT_EQ(SqlFormatter::DetectNewLine(u"a\rb\r"), u"\r");
    EXPECT_EQ(SqlFormatter::DetectNewLine(u"ab"), u"\n");

    EXPECT_EQ(SqlFormatter::MatchTrailingNewLine(u"x", u"y\n", u"\r\n"), u"x\r\n");
    EXPECT_EQ(SqlFormatter::MatchTrailingNewLine(u"x\n\r\n", u"y", u"\n"), u"x");
    EXPECT_EQ(SqlFormatter::MatchTrailingNewLine(u"x\n", u"y\n", u"\n"), u"x\n");
    EXPECT_EQ(SqlFormatter::MatchTrailingNewLine(u"x", u"y\r", u"\r"), u"x\r");
}

// Comments beside punctuation: where the first run puts them, the second run
// leaves them (each of these once moved again on the second run).
TEST(SqlFormatter, CommentsBesidePunctuationStayWhereTheFirstRunPutsThem) {
    const char* cases[] = {
        "ALTER FUNCTION dbo.f\n  /* c */\n  (@x int)\nRETURNS int\nAS\nBEGIN\n  RETURN 1\nEND\n",
        "CREATE TABLE t (\n    -- first\n    a int, b int)\n",
        "WITH Obj /* c */\n  AS (SELECT a FROM t)\nSELECT * FROM Obj\n",
        "SET @x = -- c\n  CASE WHEN @y = 1 THEN 2 ELSE 3 END\n",
        "PRINT 1\n/* a */ --\nSET ANSI_NULLS ON\n",  // the second comment may not trail PRINT past the first
        "IF 1 <> (SELECT COUNT(*) FROM t)\n OR 2 <> (SELECT SUM(1) FROM master.sys.master_files WHERE database_id = "
        "DB_ID('tempdb') AND type = 0 /* data */)\n  PRINT 1\n",
    };
    for (const char* input : cases) {
        for (int width : {40, 100}) {
            FormatOptions options;
            options.Print.MaxWidth = width;
            FormatResult once = SqlFormatter::Format(U(input), options);
            ASSERT_EQ(once.Status, FormatStatus::Formatted) << input;
            FormatResult twice = SqlFormatter::Format(once.Output, options);
            EXPECT_EQ(N(twice.Output), N(once.Output)) << input << " at width " << width;
        }
    }
}
