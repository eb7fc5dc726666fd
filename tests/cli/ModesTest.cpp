// Every mode against every formatter status, through the built executables.
#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "cli/Baseline.h"
#include "cli/Program.h"
#include "formatter/api/ParserFactory.h"

namespace kelvra::test {
namespace {

TEST(Program, HelpAndVersion) {
    ProcessResult help = RunKelvra({"--help"});
    EXPECT_EQ(help.Exit, 0);
    EXPECT_EQ(help.Out, std::string(cli::Program::UsageText()) + "\n");
    EXPECT_EQ(help.Out.substr(0, help.Out.find('\n')), "kelvra — Kept Even Layout for your T-SQL");
    EXPECT_EQ(std::count(help.Out.begin(), help.Out.end(), '\n'), 65);
    EXPECT_EQ(help.Err, "");
    EXPECT_EQ(RunKelvra({"a.sql", "-h", "--bogus"}).Exit, 0);

    ProcessResult version = RunKelvra({"--write", "--check", "--version"});
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Out, Lines({"kelvra " + cli::Program::Version(),
                                  "T-SQL grammar 180, overridable with --parser-version"}));
    EXPECT_EQ(cli::Program::VersionFrom(""), "0.0.0-dev");
    EXPECT_EQ(cli::Program::VersionFrom("1.2.3+abc.4"), "1.2.3");
    EXPECT_EQ(cli::Program::VersionFrom("1.2.3"), "1.2.3");
}

// Every word the usage text offers for --parser-version formats with the real
// parser of its version; the line itself is the one the table gives.
TEST(Program, EveryOfferedParserVersionWordFormats) {
    const std::string usage = cli::Program::UsageText();
    const std::string line =
        "      --parser-version <v>  2008|2012|2014|2016|2017|2019|2022|2025|fabricdw, or 80\u2026180\n";
    EXPECT_NE(usage.find(line), std::string::npos);
    std::vector<std::string> words = {"80", "180", "latest", "2000", "2005", "fabric"};
    const formatter::OfferedVersionWords& offered = formatter::ParserFactory::OfferedWords();
    for (const auto* list : {&offered.Years, &offered.Dialects}) words.insert(words.end(), list->begin(), list->end());
    for (const std::string& word : words) {
        ProcessOptions o;
        o.Stdin = "select 1\n";
        ProcessResult r = RunKelvra({"--parser-version", word}, o);
        EXPECT_EQ(r.Exit, 0) << word << ": " << r.Err;
        EXPECT_EQ(r.Out, "SELECT 1\n") << word;
    }
}

TEST(Program, CommandLineErrorsSayHowToGetHelp) {
    ProcessResult r = RunKelvra({"--bogus", "--help"});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "kelvra: unknown option: --bogus\nTry 'kelvra --help'.\n");
    // A value quoted in a message cannot break its line.
    r = RunKelvra({"--parser-version", "x\ny\x1b"});
    EXPECT_EQ(r.Err,
              "kelvra: --parser-version: \"x\\ny\\x1b\" is not recognised. Use a product year (2016, 2019, "
              "2022, 2025), a compatibility level (80…180), or fabricdw.\nTry 'kelvra --help'.\n");
}

TEST(Program, EveryModeRunsTheFormatter) {
    // The program formats with the syntax-tree formatter: stdin keeps its
    // line breaks, --check finds the file and writes nothing, --write rewrites
    // it and says so, and a second --check is content.
    TempDir dir;
    dir.Write("a.sql", "select 1\n");
    ProcessOptions o;
    o.Stdin = "select 1\r\n";
    EXPECT_EQ(RunKelvra({}, o).Out, "SELECT 1\r\n");
    o.WorkingDirectory = dir.Path();
    EXPECT_NE(RunKelvra({"--check", "."}, o).Exit, 0);
    EXPECT_EQ(dir.Read("a.sql"), "select 1\n");
    ProcessResult w = RunKelvra({"--write", "a.sql"}, o);
    EXPECT_EQ(w.Exit, 0);
    EXPECT_EQ(w.Err, "kelvra: a.sql formatted\n");
    EXPECT_EQ(dir.Read("a.sql"), "SELECT 1\n");
    EXPECT_EQ(RunKelvra({"--check", "."}, o).Exit, 0);
}

struct StatusCase {
    const char* name;
    std::string input;
    int exit;
    std::string output;  // standard output for stdin
    std::string err;     // with LABEL for the input's name
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

const std::string kParseFailed = "kelvra: LABEL: could not be parsed, so it was left unchanged. ";
const std::string kRefused =
    "kelvra: LABEL: formatted output failed verification, so the file was left unchanged. This is a kelvra bug — "
    "please report it. comment 1 changed or moved.\n";

const std::vector<StatusCase>& StatusCases() {
    static const std::vector<StatusCase> cases = {
        {"formatted", "select 1\n", 0, "SELECT 1\n", ""},
        {"unchanged", "SELECT 1\n", 0, "SELECT 1\n", ""},
        {"parse failed", "x PARSEFAIL\n", 1, "x PARSEFAIL\n",
         kParseFailed + "1:1: Incorrect syntax near 'PARSEFAIL'. (error 46010)\n"},
        {"parse failed without diagnostics", "NODIAGFAIL", 1, "NODIAGFAIL", kParseFailed + "\n"},
        {"sqlcmd", "select 1\n  :SetVar x 1\nPARSEFAIL\n", 1, "select 1\n  :SetVar x 1\nPARSEFAIL\n",
         "kelvra: LABEL: contains SQLCMD syntax (:setvar), which is not T-SQL and cannot be parsed. Left "
         "unchanged.\n"},
        {"not a directive", ":rx\nPARSEFAIL\n", 1, ":rx\nPARSEFAIL\n",
         kParseFailed + "1:1: Incorrect syntax near 'PARSEFAIL'. (error 46010)\n"},
        {"partly formatted", "PARTIAL x\n", 1, "PARTIAL X\n",
         "kelvra: LABEL: 2:1: Incorrect syntax near 'x'. (error 46010)\n"
         "kelvra:   5:3: Incorrect syntax near 'y'. (error 46010)\n"},
        {"refused", "REFUSE x\n", 2, "REFUSE x\n", kRefused},
        {"refused, the reason's own closing sentence not repeated", "UNPROVEN x\n", 2, "UNPROVEN x\n",
         "kelvra: LABEL: formatted output failed verification, so the file was left unchanged. This is a kelvra "
         "bug — please report it. formatted output no longer parses (1:1: x).\n"},
        {"refused before printing", "DECLINE x\n", 2, "DECLINE x\n",
         "kelvra: LABEL: left unchanged: the script is nested too deeply to format; the input was left unchanged.\n"},
    };
    return cases;
}

TEST(Modes, StdinAgainstEveryStatus) {
    for (const auto& c : StatusCases()) {
        ProcessOptions o;
        o.Stdin = c.input;
        ProcessResult r = RunFake({}, o);
        EXPECT_EQ(r.Exit, c.exit) << c.name;
        EXPECT_EQ(r.Out, c.output) << c.name;
        EXPECT_EQ(r.Err, Replace(c.err, "LABEL", "<stdin>")) << c.name;
    }
}

TEST(Modes, FileToStdoutAgainstEveryStatus) {
    for (const auto& c : StatusCases()) {
        TempDir dir;
        dir.Write("q.sql", c.input);
        ProcessResult r = RunFakeIn(dir, {"q.sql"});
        EXPECT_EQ(r.Exit, c.exit) << c.name;
        EXPECT_EQ(r.Out, c.output) << c.name;
        EXPECT_EQ(r.Err, Replace(c.err, "LABEL", "q.sql")) << c.name;
        EXPECT_EQ(dir.Read("q.sql"), c.input) << c.name;
    }
}

TEST(Modes, WriteAgainstEveryStatus) {
    for (const auto& c : StatusCases()) {
        TempDir dir;
        dir.Write("q.sql", c.input);
        ProcessResult r = RunFakeIn(dir, {"--write", "q.sql"});
        const bool rewritten = c.output != c.input && c.exit < 2;
        EXPECT_EQ(r.Exit, c.exit) << c.name;
        EXPECT_EQ(r.Out, "") << c.name;
        EXPECT_EQ(r.Err, Replace(c.err, "LABEL", "q.sql") + (rewritten ? "kelvra: q.sql formatted\n" : ""))
            << c.name;
        EXPECT_EQ(dir.Read("q.sql"), rewritten ? c.output : c.input) << c.name;
    }
}

TEST(Modes, CheckAgainstEveryStatus) {
    for (const auto& c : StatusCases()) {
        TempDir dir;
        dir.Write("q.sql", c.input);
        ProcessResult r = RunFakeIn(dir, {"--check", "q.sql"});
        const bool changed = c.output != c.input && c.exit < 2;
        EXPECT_EQ(r.Exit, changed ? 1 : c.exit) << c.name;
        EXPECT_EQ(r.Out, "") << c.name;
        EXPECT_EQ(r.Err, Replace(c.err, "LABEL", "q.sql") + (changed ? "kelvra: q.sql would be reformatted\n" : ""))
            << c.name;
        EXPECT_EQ(dir.Read("q.sql"), c.input) << c.name;

        // With a baseline that lists the file, what would fail is forgiven;
        // a refusal never is, and an entry not looked up is reported unused.
        dir.Write("bl", cli::Baseline::Text(dir.Path() / "bl", {{(dir.Path() / "q.sql").string(), c.input}}));
        r = RunFakeIn(dir, {"--check", "--baseline", "bl", "q.sql"});
        const bool forgiven = changed || c.exit == 1;
        EXPECT_EQ(r.Exit, forgiven ? 0 : c.exit) << c.name;
        EXPECT_EQ(r.Err, Replace(c.err, "LABEL", "q.sql") +
                             (forgiven ? "kelvra: 1 file(s) still unformatted, allowed by the baseline.\n"
                                       : "kelvra: 1 baseline entry is no longer needed and can be deleted.\n"))
            << c.name;
    }
}

TEST(Modes, WriteBaselineAgainstEveryStatus) {
    for (const auto& c : StatusCases()) {
        TempDir dir;
        dir.Write("q.sql", c.input);
        ProcessResult r = RunFakeIn(dir, {"--write-baseline", "q.sql"});
        const bool recorded = (c.output != c.input || c.exit == 1) && c.exit < 2;
        if (c.exit == 2) {
            EXPECT_EQ(r.Exit, 2) << c.name;
            EXPECT_EQ(r.Err, Replace(c.err, "LABEL", "q.sql") +
                                 "kelvra: .kelvra-baseline not written — a file was refused, which is a kelvra bug.\n")
                << c.name;
            EXPECT_FALSE(std::filesystem::exists(dir.Path() / ".kelvra-baseline"));
            continue;
        }
        EXPECT_EQ(r.Exit, 0) << c.name;
        EXPECT_EQ(r.Err, Replace(c.err, "LABEL", "q.sql") + "kelvra: .kelvra-baseline written with " +
                             (recorded ? "1" : "0") + " file(s). Check them from now on with --check --baseline.\n")
            << c.name;
        EXPECT_EQ(dir.Read(".kelvra-baseline").find("  q.sql\n") != std::string::npos, recorded) << c.name;
        EXPECT_EQ(dir.Read("q.sql"), c.input) << c.name;
    }
}

TEST(Modes, InternalErrorIsReportedForItsInputAndTheRunGoesOn) {
    TempDir dir;
    dir.Write("a.sql", "THROW here\n");
    dir.Write("b.sql", "select 1\n");
    ProcessResult r = RunFakeIn(dir, {"--write", "."});
    EXPECT_EQ(r.Exit, 2);
    std::string root = dir.Path().string();
    EXPECT_EQ(r.Err, "kelvra: " + root + "/a.sql: internal error — runtime_error: scripted failure. This is a kelvra "
                     "bug; the input was left unchanged.\nkelvra: " + root + "/b.sql formatted\n");
    EXPECT_EQ(dir.Read("a.sql"), "THROW here\n");
    EXPECT_EQ(dir.Read("b.sql"), "SELECT 1\n");

    // On standard input the text comes back as it was, so an editor that
    // pipes its buffer through kelvra keeps it.
    ProcessResult s = RunFakeIn(dir, {}, "THROW\xC3\xA9\n");
    EXPECT_EQ(s.Exit, 2);
    EXPECT_EQ(s.Out, "THROW\xC3\xA9\n");
}

TEST(Modes, StdinThatDoesNotDecodeComesBackByteForByte) {
    TempDir dir;
    const std::string bad = "select '\xE9t\xE9'\n";
    ProcessResult r = RunFakeIn(dir, {}, bad);
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out, bad);
    EXPECT_EQ(r.Err, "kelvra: <stdin>: cannot be read as UTF-8 without changing its bytes, so it was left alone. If it "
                     "is a legacy code page (Windows-1252 and friends), re-save it as UTF-8 or UTF-16.\n");
    r = RunFakeIn(dir, {"--stdin-filepath", "sub/x.sql"}, "\xFF\xFE" + std::string("a\0\0\xD8", 4));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out, "\xFF\xFE" + std::string("a\0\0\xD8", 4));
    EXPECT_NE(r.Err.find("kelvra: sub/x.sql: cannot be read as UTF-16 LE with BOM without"), std::string::npos);

    // A file with the same fault is reported and left alone.
    dir.Write("bad.sql", bad);
    r = RunFakeIn(dir, {"--write", "bad.sql"});
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Err.substr(0, 52), "kelvra: bad.sql: cannot be read as UTF-8 without cha");
    EXPECT_EQ(dir.Read("bad.sql"), bad);
}

TEST(Modes, StandardOutputIsUtf8WithoutMark) {
    TempDir dir;
    std::string utf16 = std::string("\xFF\xFE", 2) + std::string("s\0e\0l\0\xE9\0\r\0\n\0", 12);
    dir.Write("w.sql", utf16);
    ProcessResult r = RunFakeIn(dir, {"w.sql"});
    EXPECT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Out, "SEL\xC3\x89\r\n");
    r = RunFakeIn(dir, {}, utf16);
    EXPECT_EQ(r.Out, "SEL\xC3\x89\r\n");
    r = RunFakeIn(dir, {}, "\xEF\xBB\xBFselect");
    EXPECT_EQ(r.Out, "SELECT");
}

// Large output is encoded a slice at a time: a pair split across the slices'
// border, or a lone surrogate far from the start, must come out as from one piece.
TEST(Modes, LargeOutputIsWrittenWhole) {
    TempDir dir;
    const std::string smile = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair
    std::string input;
    for (std::size_t slice : {65535u, 65536u, 65535u}) input += std::string(slice, 'x') + smile;
    std::string expected = input;
    for (char& c : expected)
        if (c == 'x') c = 'X';
    ProcessResult r = RunFakeIn(dir, {}, input);
    EXPECT_EQ(r.Exit, 0);
    EXPECT_TRUE(r.Out == expected) << "output differs (" << r.Out.size() << " bytes, " << expected.size() << " expected)";
    r = RunFakeIn(dir, {}, input + "SURROGATE");
    EXPECT_EQ(r.Exit, 2);
    EXPECT_TRUE(r.Out == input + "SURROGATE");
    EXPECT_NE(r.Err.find("lone surrogate at code unit 196621 "), std::string::npos) << r.Err;
}

TEST(Modes, OneFileFoundInADirectoryGoesToStdoutButTwoAreRefused) {
    TempDir dir;
    dir.Write("d/a.sql", "select 1\n");
    ProcessResult r = RunFakeIn(dir, {"d"});
    EXPECT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Out, "SELECT 1\n");
    dir.Write("d/sub/b.sql", "select 2\n");
    r = RunFakeIn(dir, {"d"});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "kelvra: that matched 2 files, and formatting them all to stdout would run them together. Use "
                     "--write to rewrite them, or --check to test them.\n");
}

TEST(Modes, CheckReportsEveryFileInPathOrderAndWritesNothing) {
    TempDir dir;
    dir.Write("b.sql", "select 2\n");
    dir.Write("a.sql", "select 1\n");
    dir.Write("c.sql", "SELECT 3\n");
    ProcessResult r = RunFakeIn(dir, {"--check", "b.sql", "a.sql", "c.sql", "a.sql"});
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Err, "kelvra: a.sql would be reformatted\nkelvra: b.sql would be reformatted\n");
    EXPECT_EQ(dir.Read("a.sql"), "select 1\n");
}

}  // namespace
}  // namespace kelvra::test

namespace kelvra::test {
namespace {

TEST(Modes, FormattedTextThatCannotBeEncodedIsNeverWritten) {
    TempDir dir;
    dir.Write("s.sql", "SURROGATE");
    ProcessResult r = RunFakeIn(dir, {}, "SURROGATE");
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Out, "SURROGATE");
    EXPECT_EQ(r.Err, "kelvra: <stdin>: internal error — the formatted text holds a lone surrogate at code unit 9 and "
                     "cannot be written as UTF-8. This is a kelvra bug; the input was left unchanged.\n");
    r = RunFakeIn(dir, {"s.sql"});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Out, "");
    r = RunFakeIn(dir, {"--write", "s.sql"});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err.rfind("kelvra: s.sql: could not write — ", 0), 0u) << r.Err;
    EXPECT_EQ(dir.Read("s.sql"), "SURROGATE");
}

TEST(Modes, OutputThatCannotBeWrittenIsAnError) {
    TempDir dir;
    dir.Write("a.sql", "select");
    ProcessOptions o;
    o.WorkingDirectory = dir.Path();
    ProcessResult r = RunProcess("/bin/sh", {"-c", std::string(KELVRA_FAKE_EXE) + " a.sql > /dev/full"}, o);
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err, "kelvra: standard output: could not write — No space left on device.\n");
    o.Stdin = "select";
    r = RunProcess("/bin/sh", {"-c", std::string(KELVRA_FAKE_EXE) + " > /dev/full"}, o);
    EXPECT_EQ(r.Exit, 2);
}

}  // namespace
}  // namespace kelvra::test
