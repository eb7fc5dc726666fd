// Scripts formatted batch by batch, through the built executable: messages
// give the file's own lines and columns, and the file keeps one kind of line
// break.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace kelvra::test {
namespace {

TEST(BatchReport, PositionsAreTheFilesAndTheMessageSaysOnceWhatHappened) {
    struct Case {
        const char* name;
        const char* mode;
        std::string input;
        std::string err;
        std::string after;  // the file afterwards
    } cases[] = {
        {"a later batch fails", "--check", "SELECT 1\nGO\nselect 2\nGO\n\nSELECT 1 FROM WHERE",
         Lines({"kelvra: f.sql: formatted 2 of 3 batches; 1 left unchanged because they do not parse.",
                "kelvra:   6:15: Incorrect syntax near 'WHERE'. (error 46010)", "kelvra: f.sql would be reformatted"}),
         "SELECT 1\nGO\nselect 2\nGO\n\nSELECT 1 FROM WHERE"},
        {"the batches that parse need no change", "--check", "SELECT 1\nGO\nSELECT 2\nGO\n\nSELECT 1 FROM WHERE\n",
         Lines({"kelvra: f.sql: could not be parsed, so it was left unchanged. 6:15: Incorrect syntax near 'WHERE'. "
                "(error 46010)"}),
         "SELECT 1\nGO\nSELECT 2\nGO\n\nSELECT 1 FROM WHERE\n"},
        {"the failing batch starts inside the GO line", "--write", "print 1\nGO /* x */ select from\n",
         Lines({"kelvra: f.sql: formatted 1 of 2 batches; 1 left unchanged because they do not parse.",
                "kelvra:   2:19: Incorrect syntax near 'from'. (error 46010)", "kelvra: f.sql formatted"}),
         "PRINT 1\nGO /* x */ select from\n"},
        {"two batches fail, each at its own line", "--write", "print 1\ngo\nselect from\nGO\n-- c\nselect from x where",
         Lines({"kelvra: f.sql: formatted 1 of 3 batches; 2 left unchanged because they do not parse.",
                "kelvra:   3:8: Incorrect syntax near 'from'. (error 46010)",
                "kelvra:   6:8: Incorrect syntax near 'from'. (error 46010)", "kelvra: f.sql formatted"}),
         "PRINT 1\nGO\nselect from\nGO\n-- c\nselect from x where"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("f.sql", c.input);
        ProcessOptions o;
        o.WorkingDirectory = dir.Path();
        ProcessResult r = RunKelvra({c.mode, "f.sql"}, o);
        EXPECT_EQ(r.Exit, 1) << c.name;
        EXPECT_EQ(r.Err, c.err) << c.name;
        EXPECT_EQ(dir.Read("f.sql"), c.after) << c.name;
    }
}

TEST(BatchReport, ABatchWithoutALineBreakTakesTheFiles) {
    for (std::string br : {"\r\n", "\r"}) {
        TempDir dir;
        dir.Write("f.sql", "CREATE TABLE t (a int, b int)" + br + "GO 5" + br + "select from" + br);
        ProcessOptions o;
        o.WorkingDirectory = dir.Path();
        ProcessResult r = RunKelvra({"--write", "f.sql"}, o);
        EXPECT_EQ(r.Exit, 1) << r.Err;
        std::string after = dir.Read("f.sql");
        std::string lf = after;
        for (std::size_t at = 0; (at = lf.find(br, at)) != std::string::npos;) lf.replace(at, br.size(), "\n");
        EXPECT_EQ(lf, "CREATE TABLE t (\n    a INT,\n    b INT\n)\nGO 5\nselect from\n");
        // Nothing but the file's own line break is left.
        EXPECT_EQ(lf.size() + (br.size() - 1) * 6, after.size()) << after;
        EXPECT_EQ(after.find(br == "\r" ? "\n" : "\n\n"), std::string::npos) << after;
    }
}

TEST(BatchReport, AnUnfinishedStringOrNameIsQuotedShort) {
    // It runs to the end of the script: the message quotes its start, as the
    // message of an overlong identifier does, and a pair is never cut.
    const std::string run(1 << 20, 'x');
    const std::string smile = "\xF0\x9F\x98\x80";
    const std::string cut = std::string(127, 'x') + "\u2026";
    struct Case {
        std::string input, err;
    } cases[] = {
        {"select '" + run, "1:8: Expected but did not find a closing quotation mark after the character string '" + cut + ". (error 46030)"},
        {"select [" + run, "1:8: Expected but did not find a closing square bracket after the identifier [" + cut + ". (error 46031)"},
        {"select $(" + run, "1:8: Expected but did not find a closing parenthesis after the identifier $(" +
                                cut.substr(1) + ". (error 46033)"},
        {"select '" + std::string(126, 'x') + smile + run, "1:8: Expected but did not find a closing quotation mark "
                                                           "after the character string '" + std::string(126, 'x') +
                                                           "\u2026. (error 46030)"},
        {"select 'short", "1:8: Expected but did not find a closing quotation mark after the character string "
                          "'short. (error 46030)"},
    };
    for (const Case& c : cases) {
        ProcessOptions o;
        o.Stdin = c.input;
        ProcessResult r = RunKelvra({}, o);
        EXPECT_EQ(r.Exit, 1);
        EXPECT_EQ(r.Err, "kelvra: <stdin>: could not be parsed, so it was left unchanged. " + c.err + "\n");
        EXPECT_EQ(r.Out, c.input);
    }
}

}  // namespace
}  // namespace kelvra::test
