#include <gtest/gtest.h>

#include <sstream>

#include "cli/CommandLine.h"

namespace kelvra::cli {
namespace {

std::vector<std::string> Args(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string a; in >> a;) out.push_back(a);
    return out;
}

const std::string kNeedsPath =
    " needs at least one file or directory. Reading stdin cannot rewrite anything; drop the flag to format "
    "stdin to stdout.";
const std::string kBothModes = "--write and --check are mutually exclusive: one rewrites files, the other promises not to.";
const std::string kBaselineJoins =
    "--write-baseline replaces --check rather than joining it: it records what would change instead of failing "
    "on it. Run it on its own, then use --check --baseline afterwards.";
const std::string kBaselineWrite =
    "--baseline applies to --check, not --write. It records which files may stay unformatted; --write formats "
    "whatever it is given. Use exclude in .kelvra.json to skip files entirely.";

TEST(CommandLine, RefusalsCarryTheirMessage) {
    struct Case {
        std::string args, message;
    } cases[] = {
        {"--check", "--check" + kNeedsPath},
        {"-w", "--write" + kNeedsPath},
        {"--write-baseline", "--write-baseline" + kNeedsPath},
        {"--write --check a.sql", kBothModes},
        {"--write-baseline --check a.sql", kBaselineJoins},
        {"--write-baseline --write --baseline b a.sql", kBaselineJoins},
        {"--baseline b --write a.sql", kBaselineWrite},
        {"--baseline b a.sql", "--baseline needs --check or --write-baseline."},
        {"--config", "--config needs a value."},
        {"--check a.sql --parser-version", "--parser-version needs a value."},
        {"--parser-version 2020",
         "--parser-version: \"2020\" is not recognised. Use a product year (2016, 2019, 2022, "
         "2025), a compatibility level (80…180), or fabricdw."},
        {"--", "unknown option: --"},
        {"-x", "unknown option: -x"},
        {"--config=x", "unknown option: --config=x"},
        {"-wh", "unknown option: -wh"},
        {"a.sql b.sql",
         "several files given without --write or --check. Formatting them all to stdout would run them "
         "together; say what to do with the output."},
        {"--files-from list.txt",
         "--files-from needs --write, --check or --write-baseline: a list of files has nowhere to go when the "
         "output is stdout."},
        {"--bogus --help", "unknown option: --bogus"},
        {"--range 1:2 --help",
         "--range is reserved and not implemented yet. Range formatting needs the layout engine to reason about "
         "a partial document; formatting the whole file instead would silently overwrite text outside the "
         "range."},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        std::string message;
        EXPECT_FALSE(CommandLine::TryParse(Args(c.args), cl, message)) << c.args;
        EXPECT_EQ(message, c.message) << c.args;
        EXPECT_EQ(cl, CommandLine{}) << c.args;
    }
}

TEST(CommandLine, AcceptedLinesGiveTheirRecord) {
    auto parse = [](const std::string& line) {
        CommandLine cl;
        std::string message;
        EXPECT_TRUE(CommandLine::TryParse(Args(line), cl, message)) << line << ": " << message;
        return cl;
    };
    EXPECT_EQ(parse("").Mode, Mode::Stdin);
    EXPECT_EQ(parse("-").Mode, Mode::ToStdout);
    EXPECT_EQ(parse("-").Paths, std::vector<std::string>{"-"});
    EXPECT_EQ(parse("--help --bogus").Mode, Mode::Help);
    EXPECT_EQ(parse("--write --check --version").Mode, Mode::Version);
    EXPECT_EQ(parse("a.sql -h").Paths, std::vector<std::string>{});

    CommandLine check = parse("--check --baseline x src/");
    EXPECT_EQ(check.Mode, Mode::Check);
    EXPECT_EQ(check.BaselinePath, "x");
    EXPECT_EQ(check.Paths, std::vector<std::string>{"src/"});
    EXPECT_EQ(parse("--check src/").BaselinePath, std::nullopt);
    EXPECT_EQ(parse("--write-baseline src/").BaselinePath, ".kelvra-baseline");
    EXPECT_EQ(parse("--write-baseline --baseline b src/").BaselinePath, "b");

    CommandLine taken = parse("--config --write a.sql");
    EXPECT_EQ(taken.Mode, Mode::ToStdout);
    EXPECT_EQ(taken.ConfigPath, "--write");

    CommandLine listed = parse("--check --files-from -");
    EXPECT_EQ(listed.FilesFrom, "-");
    EXPECT_TRUE(listed.Paths.empty());

    CommandLine repeated = parse("-w --write --config a --config b --parser-version 2019 --parser-version latest x");
    EXPECT_EQ(repeated.Mode, Mode::Write);
    EXPECT_EQ(repeated.ConfigPath, "b");
    EXPECT_EQ(repeated.ParserVersion, 180);
    EXPECT_EQ(parse("--stdin-filepath sub/x.sql").StdinFilePath, "sub/x.sql");
}

}  // namespace
}  // namespace kelvra::cli
