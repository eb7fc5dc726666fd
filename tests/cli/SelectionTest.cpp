// File selection, exclude globs, --files-from and configuration discovery,
// through the built executable over fixture trees.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "EndToEnd.h"

namespace kelvra::test {
namespace {

namespace fs = std::filesystem;

std::string WouldChange(std::initializer_list<std::string> paths) {
    std::string out;
    for (const auto& p : paths) out += "kelvra: " + p + " would be reformatted\n";
    return out;
}

TEST(Selection, DirectorySearchSkipsDotsLinksAndOtherNames) {
    TempDir dir;
    dir.Write("t/a.sql", "x");
    dir.Write("t/b.SQL", "x");
    dir.Write("t/c.Sql", "x");
    dir.Write("t/.hidden.sql", "x");
    dir.Write("t/notes.sql.bak", "x");
    dir.Write("t/.sql", "x");
    dir.Write("t/.git/c.sql", "x");
    dir.Write("t/sub/d.sql", "x");
    dir.Write("elsewhere/e.sql", "x");
    dir.Mkdir("t/sub/deeper/still");
    fs::create_symlink(dir.Path() / "elsewhere/e.sql", dir.Path() / "t/e.sql");
    fs::create_directory_symlink(dir.Path() / "elsewhere", dir.Path() / "t/linked");
    ASSERT_EQ(mkfifo((dir.Path() / "t/pipe.sql").c_str(), 0644), 0);

    ProcessResult r = RunFakeIn(dir, {"--check", "t"});
    std::string t = dir.Path().string() + "/t/";
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Err, WouldChange({t + "a.sql", t + "b.SQL", t + "c.Sql", t + "sub/d.sql"}));
}

TEST(Selection, NamedFilesAreTakenWhateverTheirNameAndOnlyOnce) {
    TempDir dir;
    dir.Write("notes.txt", "x");
    dir.Write(".hidden.sql", "x");
    dir.Write("d/a.sql", "x");
    dir.Write("caf\xE9.sql", "x");  // a name that is not UTF-8 still names its file
    fs::create_symlink(dir.Path() / "notes.txt", dir.Path() / "link.sql");
    ProcessResult r = RunFakeIn(
        dir, {"--check", "notes.txt", ".hidden.sql", "d/a.sql", "d", "./d/a.sql", "link.sql", "caf\xE9.sql"});
    EXPECT_EQ(r.Err, WouldChange({".hidden.sql", "caf\\xe9.sql", "d/a.sql", "link.sql", "notes.txt"}));
    EXPECT_EQ(RunFakeIn(dir, {"--write", "caf\xE9.sql"}).Exit, 0);
    EXPECT_EQ(dir.Read("caf\xE9.sql"), "X");
}

TEST(Selection, PathsThatNameNoFileEndTheRun) {
    TempDir dir;
    dir.Write("a.sql", "x");
    ASSERT_EQ(mkfifo((dir.Path() / "pipe.sql").c_str(), 0644), 0);
    struct Case {
        std::string path, err;
    } cases[] = {
        {"nope.sql", "kelvra: nope.sql: no such file or directory.\n"},
        {"pipe.sql", "kelvra: pipe.sql: not a regular file or directory.\n"},
        {"/dev/null", "kelvra: /dev/null: not a regular file or directory.\n"},
        {"bad\nname\x07.sql", "kelvra: bad\\nname\\x07.sql: no such file or directory.\n"},
    };
    for (const auto& c : cases) {
        ProcessResult r = RunFakeIn(dir, {"--write", "a.sql", c.path});
        EXPECT_EQ(r.Exit, 2) << c.path;
        EXPECT_EQ(r.Err, c.err) << c.path;
        EXPECT_EQ(dir.Read("a.sql"), "x") << c.path;
    }
}

TEST(Selection, ExcludeGlobsOfTheGoverningConfiguration) {
    TempDir dir;
    dir.Write(".kelvra.json", R"({ "exclude": ["vendor/", " *.gen.sql ", "db/generated/**"] })");
    for (const char* f : {"vendor/x.sql", "lib/vendor/y.sql", "a.gen.sql", "deep/b.GEN.sql", "db/generated/z.sql",
                          "DB/Generated/w.sql", "lib/db/generated/z.sql", "keep.sql"})
        dir.Write(f, "x");
    ProcessResult r = RunFakeIn(dir, {"--check", "."});
    std::string root = dir.Path().string() + "/";
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Err, "kelvra: 6 file(s) excluded by .kelvra.json\n" +
                         WouldChange({root + "keep.sql", root + "lib/db/generated/z.sql"}));

    // Named on the command line it is reported; listed, it is skipped quietly.
    dir.Write("list", "a.gen.sql\n");
    r = RunFakeIn(dir, {"--check", "vendor/x.sql", "--files-from", "list"});
    EXPECT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Err, "kelvra: vendor/x.sql: skipped — excluded by .kelvra.json\n"
                     "kelvra: 2 file(s) excluded by .kelvra.json\nkelvra: no .sql files to check.\n");

    // A nearer configuration governs its folder alone.
    dir.Write("vendor/.kelvra.json", "{}");
    r = RunFakeIn(dir, {"--check", "vendor"});
    EXPECT_EQ(r.Err, WouldChange({root + "vendor/x.sql"}));
}

TEST(Selection, ConfigFromAnotherTreeExcludesNothingOutsideIt) {
    TempDir dir;
    dir.Write("conf/.kelvra.json", R"({"exclude": ["*"]})");
    dir.Write("conf/in.sql", "x");
    dir.Write("src/out.sql", "x");
    ProcessResult r = RunFakeIn(dir, {"--check", "--config", "conf/.kelvra.json", "conf", "src"});
    EXPECT_EQ(r.Err, "kelvra: 1 file(s) excluded by .kelvra.json\n" +
                         WouldChange({dir.Path().string() + "/src/out.sql"}));
}

TEST(Selection, NothingToCheck) {
    TempDir dir;
    dir.Mkdir("empty");
    ProcessResult r = RunFakeIn(dir, {"--write", "empty"});
    EXPECT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Err, "kelvra: no .sql files to check.\n");
}

TEST(Selection, FilesFromLinesNulsAndStdin) {
    TempDir dir;
    dir.Write("a.sql", "x");
    dir.Write(" b.sql", "x");
    dir.Write("c\nd.sql", "x");
    dir.Write("list.txt", "a.sql\r\n\r\n  a.sql  \n");
    ProcessResult r = RunFakeIn(dir, {"--check", "--files-from", "list.txt"});
    EXPECT_EQ(r.Err, WouldChange({"a.sql"}));

    // Separated by NUL, entries are taken exactly: " b.sql" is not "b.sql".
    dir.Write("b.sql", "SELECT");
    r = RunFakeIn(dir, {"--check", "--files-from", "-"}, std::string(" b.sql\0c\nd.sql\0", 15));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Err, WouldChange({" b.sql", "c\\nd.sql"}));

    r = RunFakeIn(dir, {"--check", "--files-from", "missing.txt"});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err, "kelvra: --files-from missing.txt: No such file or directory.\n");
    r = RunFakeIn(dir, {"--check", "--files-from", "list.txt", "--files-from", "-"}, "gone.sql\n");
    EXPECT_EQ(r.Err, "kelvra: gone.sql: no such file or directory.\n");
    // A source without end is not read on for ever.
    r = RunFakeIn(dir, {"--check", "--files-from", "/dev/zero"});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err, "kelvra: --files-from /dev/zero: the list is longer than 64 MiB, so it was not read. Hand the "
                     "paths over in parts.\n");
}

TEST(Selection, UnreadableFolderIsReportedAndTheRunDoesNotSucceed) {
    TempDir dir;
    dir.Write("t/ok.sql", "SELECT");
    dir.Write("t/locked/hidden.sql", "x");
    ASSERT_EQ(chmod((dir.Path() / "t/locked").c_str(), 0), 0);
    // Root reads every folder whatever its mode, so the program runs as an
    // unprivileged user then.
    ProcessOptions o;
    o.WorkingDirectory = dir.Path();
    if (RunningAsRoot()) o.User = kNobody;
    for (const char* mode : {"--check", "--write", "--write-baseline"}) {
        ProcessResult r = RunFake({mode, "t"}, o);
        std::string locked = dir.Path().string() + "/t/locked";
        EXPECT_EQ(r.Exit, 2) << mode;
        EXPECT_EQ(r.Err.substr(0, r.Err.find('\n')),
                  "kelvra: " + locked + ": could not be searched — Permission denied.")
            << mode;
    }
    ProcessResult r = RunFake({"--write-baseline", "t"}, o);
    EXPECT_EQ(r.Err.substr(r.Err.find('\n') + 1),
              "kelvra: .kelvra-baseline not written — a folder could not be searched, so the baseline would miss "
              "its files.\n");
    EXPECT_FALSE(fs::exists(dir.Path() / ".kelvra-baseline"));
}

TEST(Selection, APathUnderAFolderThatMayNotBeSearchedIsNotCalledMissing) {
    TempDir dir;
    dir.Write("ok.sql", "select");
    dir.Write("locked/a.sql", "x");
    dir.Write("locked/bl", "");
    dir.Write("locked/c.json", "{}");
    ASSERT_EQ(chmod((dir.Path() / "locked").c_str(), 0), 0);
    ProcessOptions o;
    o.WorkingDirectory = dir.Path();
    if (RunningAsRoot()) o.User = kNobody;
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--check", "locked/a.sql"}, "kelvra: locked/a.sql: Permission denied.\n"},
        {{"--check", "--files-from", "-"}, "kelvra: locked/a.sql: Permission denied.\n"},
        {{"--check", "--baseline", "locked/bl", "ok.sql"}, "kelvra: locked/bl: Permission denied.\n"},
        {{"--config", "locked/c.json"}, "kelvra: --config: locked/c.json: Permission denied.\n"},
    };
    for (Case& c : cases) {
        o.Stdin = "locked/a.sql\n";
        ProcessResult r = RunFake(c.args, o);
        EXPECT_EQ(r.Exit, 2) << c.args[1];
        EXPECT_EQ(r.Err, c.err) << c.args[1];
    }
}

TEST(Configuration, DiscoveredPerFolderWithParserVersionOnTop) {
    TempDir dir;
    dir.Write(".kelvra.json", "// root\n{ \"KeywordCase\": \"lower\", /* c */ \"parserVersion\": \"2016\", }");
    dir.Write("a/q.sql", "SELECT X");
    dir.Write("b/.kelvra.json", R"({"maxWidth": 80})");
    dir.Write("b/q.sql", "select x");
    ProcessResult r = RunFakeIn(dir, {"--write", "a", "b"});
    EXPECT_EQ(r.Exit, 0);
    EXPECT_EQ(dir.Read("a/q.sql"), "select x");
    EXPECT_EQ(dir.Read("b/q.sql"), "SELECT X");  // the nearer file applies alone

    ProcessResult s = RunFakeIn(dir, {"--stdin-filepath", "a/new.sql"}, "SHOWOPTIONS");
    EXPECT_NE(s.Out.find("KeywordCase = Lower"), std::string::npos) << s.Out;
    EXPECT_NE(s.Out.find("ParserVersion = 130"), std::string::npos) << s.Out;
    s = RunFakeIn(dir, {"--stdin-filepath", "a/new.sql", "--parser-version", "fabricdw"}, "SHOWOPTIONS");
    EXPECT_NE(s.Out.find("ParserVersion = 0"), std::string::npos) << s.Out;
    s = RunFakeIn(dir, {"--stdin-filepath", "b/x.sql"}, "SHOWOPTIONS");
    EXPECT_NE(s.Out.find("MaxWidth = 80"), std::string::npos) << s.Out;
    // Without --stdin-filepath nothing is discovered.
    s = RunFakeIn(dir, {}, "SHOWOPTIONS");
    EXPECT_NE(s.Out.find("KeywordCase = Upper"), std::string::npos) << s.Out;
    EXPECT_NE(s.Out.find("ParserVersion = 180"), std::string::npos) << s.Out;
}

TEST(Configuration, ErrorsEndTheFileOrTheRun) {
    TempDir dir;
    std::string root = dir.Path().string();
    dir.Write("bad/.kelvra.json", R"({"keywordCase": "title", "parserVersion": "1"})");
    dir.Write("bad/x.sql", "select");
    dir.Write("bad/y.sql", "select");
    dir.Write("good/z.sql", "select");
    ProcessResult r = RunFakeIn(dir, {"--write", "bad", "good"});
    EXPECT_EQ(r.Exit, 2);
    std::string m = "kelvra: " + root + "/bad/.kelvra.json: keywordCase must be \"upper\" or \"lower\", not \"title\".\n";
    EXPECT_EQ(r.Err, m + m + "kelvra: " + root + "/good/z.sql formatted\n");
    EXPECT_EQ(dir.Read("bad/x.sql"), "select");

    // --parser-version does not hide a bad parserVersion.
    dir.Write("pv/.kelvra.json", R"({"parserVersion": "2020"})");
    r = RunFakeIn(dir, {"--stdin-filepath", "pv/x.sql", "--parser-version", "150"}, "select");
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "kelvra: " + root + "/pv/.kelvra.json: parserVersion \"2020\" is not recognised.\n");

    // Too large to lay out.
    dir.Write("big/.kelvra.json", R"({"indentSize": 2147483647})");
    r = RunFakeIn(dir, {"--stdin-filepath", "big/x.sql"}, "select");
    EXPECT_EQ(r.Err, "kelvra: " + root + "/big/.kelvra.json: indentSize cannot be more than 100.\n");

    // A JSON error ends a file run while the files are being found.
    dir.Write("syntax/.kelvra.json", "{ \"maxWidth\": }");
    dir.Write("syntax/x.sql", "select");
    r = RunFakeIn(dir, {"--write", "good", "syntax"});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err.rfind("kelvra: " + root + "/syntax/.kelvra.json: not valid JSON — ", 0), 0u) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1);
    EXPECT_EQ(dir.Read("syntax/x.sql"), "select");

    r = RunFakeIn(dir, {"--config", "missing.json"}, "select");
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err, "kelvra: --config: missing.json does not exist.\n");
    r = RunFakeIn(dir, {"--check", "--config", "missing.json", "good"});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err, "kelvra: missing.json: No such file or directory.\n");
    dir.Write("null.json", "null");
    r = RunFakeIn(dir, {"--config", "null.json"}, "select");
    EXPECT_EQ(r.Err, "kelvra: null.json: config file is empty.\n");
}

}  // namespace
}  // namespace kelvra::test
