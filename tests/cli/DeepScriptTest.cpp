// A script nested near or past the limits of the parser and of the tree's
// walks gets one answer from the built program, whatever else the run holds
// and however it is run, and a limit met is told as that limit.
#include <gtest/gtest.h>

#include <string>

#include "EndToEnd.h"

namespace kelvra::test {
namespace {

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

std::string NestedIn(std::size_t depth) {
    return Repeat("SELECT a FROM t WHERE a IN (", depth) + "1" + Repeat(")", depth) + "\n";
}

TEST(DeepScripts, OneAnswerInEveryKindOfRunAndALimitToldAsOne) {
    const std::string refusal = "left unchanged: the script is nested too deeply to format; the input was left unchanged.";
    struct Case {
        const char* name;
        std::string text;
        bool tooDeep;
    } cases[] = {
        // Deeper than a walk of its tree may go (nested on its left).
        {"a 600,000-term expression", "SELECT 0" + Repeat(" + 1", 600'000) + "\n", true},
        // Within the limits (it once failed when a second file ran beside it).
        {"IN nested 10,000 deep", NestedIn(10'000), false},
        // Deeper than the parser's rules may go.
        {"IN nested 20,000 deep", NestedIn(20'000), true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("deep.sql", c.text);
        for (const char* other : {"a.sql", "b.sql", "c.sql"}) dir.Write(other, "select 1\n");
        ProcessOptions in;
        in.WorkingDirectory = dir.Path();

        in.Stdin = c.text;
        ProcessResult piped = RunKelvra({}, in);
        bool tooDeep = c.tooDeep;
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's larger frames may meet the limit sooner; the answer
        // must still be the same in every kind of run.
        if (piped.Exit == 2) tooDeep = true;
#endif
        EXPECT_EQ(piped.Exit, tooDeep ? 2 : 0) << c.name;
        if (tooDeep) {
            EXPECT_EQ(piped.Err, "kelvra: <stdin>: " + refusal + "\n") << c.name;
            EXPECT_TRUE(piped.Out == c.text) << c.name << ": the input did not come back as it was";
        }
        in.Stdin.clear();

        // Alone, the file runs on the program's own thread; beside others,
        // on a worker.
        const std::string checked = tooDeep ? "kelvra: deep.sql: " + refusal : "kelvra: deep.sql would be reformatted";
        ProcessResult alone = RunKelvra({"--check", "deep.sql"}, in);
        EXPECT_EQ(alone.Exit, tooDeep ? 2 : 1) << c.name;
        EXPECT_EQ(alone.Err, checked + "\n") << c.name;
        ProcessResult beside = RunKelvra({"--check", "a.sql", "b.sql", "c.sql", "deep.sql"}, in);
        EXPECT_EQ(beside.Exit, tooDeep ? 2 : 1) << c.name;
        EXPECT_NE(beside.Err.find(checked + "\n"), std::string::npos) << c.name << "\n" << beside.Err;

        ProcessResult written = RunKelvra({"--write", "a.sql", "b.sql", "c.sql", "deep.sql"}, in);
        EXPECT_EQ(written.Exit, tooDeep ? 2 : 0) << c.name;
        EXPECT_NE(written.Err.find(tooDeep ? "kelvra: deep.sql: " + refusal + "\n" : "kelvra: deep.sql formatted\n"),
                  std::string::npos)
            << c.name << "\n" << written.Err;
        EXPECT_EQ(dir.Read("deep.sql") == c.text, tooDeep) << c.name;
    }
}

}  // namespace
}  // namespace kelvra::test
