// Baselines written and honoured, and in-place rewrites, through the built
// executable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "EndToEnd.h"
#include "cli/AtomicFile.h"
#include "cli/Baseline.h"

namespace kelvra::test {
namespace {

namespace fs = std::filesystem;

TEST(Baselines, WrittenThenHonouredUntilFilesChange) {
    TempDir dir;
    dir.Write("src/a.sql", "select 1");
    dir.Write("src/b.sql", "SELECT 2");
    dir.Write("src/c.sql", "PARSEFAIL");
    dir.Write("other/d.sql", "select 4");
    ProcessResult w = RunFakeIn(dir, {"--write-baseline", "src", "other"});
    std::string root = dir.Path().string() + "/";
    EXPECT_EQ(w.Exit, 0);
    EXPECT_EQ(w.Err, "kelvra: " + root + "src/c.sql: could not be parsed, so it was left unchanged. 1:1: Incorrect "
                     "syntax near 'PARSEFAIL'. (error 46010)\n"
                     "kelvra: .kelvra-baseline written with 3 file(s). Check them from now on with --check --baseline.\n");
    std::string baseline = dir.Read(".kelvra-baseline");
    EXPECT_NE(baseline.find(cli::Baseline::Sha256Hex("select 1") + "  src/a.sql\n"), std::string::npos);
    EXPECT_EQ(baseline.find("b.sql"), std::string::npos);
    EXPECT_EQ(baseline.find("/tmp"), std::string::npos);

    // Forgiven: the parse failure is still reported but does not fail.
    ProcessResult c = RunFakeIn(dir, {"--check", "--baseline", ".kelvra-baseline", "src"});
    EXPECT_EQ(c.Exit, 0);
    EXPECT_EQ(c.Err.substr(c.Err.find('\n') + 1),
              "kelvra: 2 file(s) still unformatted, allowed by the baseline.\n"
              "kelvra: 1 baseline entry is no longer needed and can be deleted.\n");

    // Edited: no longer forgiven, and its entry still counts as used.
    dir.Write("src/a.sql", "select 1 -- edited");
    c = RunFakeIn(dir, {"--check", "--baseline", ".kelvra-baseline", "src/a.sql"});
    EXPECT_EQ(c.Exit, 1);
    EXPECT_EQ(c.Err, "kelvra: src/a.sql would be reformatted\n"
                     "kelvra: 2 baseline entries are no longer needed and can be deleted.\n");

    // Entries are relative to the baseline's own folder.
    ProcessOptions o;
    o.WorkingDirectory = dir.Path() / "other";
    c = RunFake({"--check", "--baseline", "../.kelvra-baseline", "d.sql"}, o);
    EXPECT_EQ(c.Exit, 0);
    EXPECT_EQ(c.Err, "kelvra: 1 file(s) still unformatted, allowed by the baseline.\n"
                     "kelvra: 2 baseline entries are no longer needed and can be deleted.\n");
}

TEST(Baselines, AllFormattedWritesTheHeaderAloneAndMissingIsEmpty) {
    TempDir dir;
    dir.Write("a.sql", "SELECT");
    ProcessResult w = RunFakeIn(dir, {"--write-baseline", "--baseline", "bl", "a.sql"});
    EXPECT_EQ(w.Exit, 0);
    EXPECT_EQ(w.Err, "kelvra: bl written with 0 file(s). Check them from now on with --check --baseline.\n");
    const std::string written = dir.Read("bl");
    EXPECT_EQ(cli::Baseline::Text(dir.Path() / "bl", {}), written);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4);

    ProcessResult c = RunFakeIn(dir, {"--check", "--baseline", "none", "a.sql"});
    EXPECT_EQ(c.Exit, 0);
    EXPECT_EQ(c.Err, "");
}

TEST(Baselines, BadBaselineEndsTheCheckBeforeAnyFile) {
    TempDir dir;
    dir.Write("a.sql", "select");
    dir.Write("bl", "# h\n\nabc\n");
    ProcessResult c = RunFakeIn(dir, {"--check", "--baseline", "bl", "a.sql"});
    EXPECT_EQ(c.Exit, 2);
    EXPECT_EQ(c.Err, "kelvra: bl: line 3 is not \"<hash>  <path>\".\n");
}

TEST(Baselines, UndecodableFilesAreNotRecordedAndTheRunSaysSo) {
    TempDir dir;
    dir.Write("a.sql", "select");
    dir.Write("legacy.sql", "select '\xE9'");
    ProcessResult w = RunFakeIn(dir, {"--write-baseline", "."});
    EXPECT_EQ(w.Exit, 1);
    EXPECT_NE(w.Err.find("legacy.sql: cannot be read as UTF-8 without changing its bytes"), std::string::npos);
    EXPECT_NE(w.Err.find("kelvra: .kelvra-baseline written with 1 file(s)."), std::string::npos);
    EXPECT_NE(w.Err.find("kelvra: 1 file(s) could not be recorded, so --check --baseline will still fail on them.\n"),
              std::string::npos);
    EXPECT_EQ(RunFakeIn(dir, {"--check", "--baseline", ".kelvra-baseline", "."}).Exit, 1);
}

TEST(Baselines, NamesALineCannotHoldAreLeftOutAndTheRunSaysSo) {
    TempDir dir;
    dir.Write("ok.sql", "select");
    dir.Write("two\nlines.sql", "select");
    dir.Write(" padded.sql", "select");
    ProcessResult w = RunFakeIn(dir, {"--write-baseline", "ok.sql", "two\nlines.sql", " padded.sql"});
    EXPECT_EQ(w.Exit, 1);
    EXPECT_EQ(w.Err, "kelvra:  padded.sql: its name cannot be stored in a baseline line, so it was left out.\n"
                     "kelvra: two\\nlines.sql: its name cannot be stored in a baseline line, so it was left out.\n"
                     "kelvra: .kelvra-baseline written with 1 file(s). Check them from now on with --check --baseline.\n"
                     "kelvra: 2 file(s) could not be recorded, so --check --baseline will still fail on them.\n");
    ProcessResult c = RunFakeIn(dir, {"--check", "--baseline", ".kelvra-baseline", "ok.sql"});
    EXPECT_EQ(c.Exit, 0);
}

TEST(Baselines, WriteFailureIsReported) {
    TempDir dir;
    dir.Write("a.sql", "select");
    ProcessResult w = RunFakeIn(dir, {"--write-baseline", "--baseline", "no/such/dir/bl", "a.sql"});
    EXPECT_EQ(w.Exit, 2);
    EXPECT_EQ(w.Err, "kelvra: no/such/dir/bl: could not write — No such file or directory.\n");
}

TEST(Baselines, NeverWrittenThroughALink) {
    // A checkout may hold a .kelvra-baseline that leads to a file of the
    // user's; that file is not touched, and no file of the run is formatted.
    TempDir dir;
    dir.Write("a.sql", "select");
    dir.Write("mine", "precious\n");
    fs::create_symlink(dir.Path() / "mine", dir.Path() / ".kelvra-baseline");
    fs::create_symlink(dir.Path() / "none", dir.Path() / "dangling");
    for (const char* name : {".kelvra-baseline", "dangling"}) {
        std::vector<std::string> args = {"--write-baseline", "a.sql"};
        if (std::string(name) == "dangling") args = {"--write-baseline", "--baseline", name, "a.sql"};
        ProcessResult w = RunFakeIn(dir, args);
        EXPECT_EQ(w.Exit, 2) << name;
        EXPECT_EQ(w.Err, std::string("kelvra: ") + name +
                             ": could not write — it is a symbolic link, and a baseline is never written through one, "
                             "so it was left as it is.\n")
            << name;
    }
    EXPECT_EQ(dir.Read("mine"), "precious\n");
    EXPECT_FALSE(fs::exists(dir.Path() / "none"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / ".kelvra-baseline"));
    // Replacing the file by name is what a write does.
    EXPECT_FALSE(cli::AtomicFile::Write((dir.Path() / "plain").string(), "x", nullptr, nullptr, false));
    EXPECT_EQ(cli::AtomicFile::Write((dir.Path() / ".kelvra-baseline").string(), "x", nullptr, nullptr, false),
              cli::AtomicFile::Error(cli::AtomicFile::Refusal::SymbolicLink));
    EXPECT_EQ(dir.Read("mine"), "precious\n");
}

std::string Utf16LE(const std::string& ascii) {
    std::string out;
    for (char c : ascii) { out += c; out += '\0'; }
    return out;
}
std::string Utf16BE(const std::string& ascii) {
    std::string out;
    for (char c : ascii) { out += '\0'; out += c; }
    return out;
}
std::string Utf32LE(const std::string& ascii) {
    std::string out;
    for (char c : ascii) { out += c; out += std::string(3, '\0'); }
    return out;
}
std::string Utf32BE(const std::string& ascii) {
    std::string out;
    for (char c : ascii) { out += std::string(3, '\0'); out += c; }
    return out;
}

TEST(Rewrite, KeepsEncodingMarkAndLineBreaks) {
    const std::string in = "select 1\r\nfrom t\r\n", out = "SELECT 1\r\nFROM T\r\n";
    struct Case {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"UTF-8", in, out},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + in, "\xEF\xBB\xBF" + out},
        {"UTF-16 LE", "\xFF\xFE" + Utf16LE(in), "\xFF\xFE" + Utf16LE(out)},
        {"UTF-16 BE", "\xFE\xFF" + Utf16BE(in), "\xFE\xFF" + Utf16BE(out)},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0", 4) + Utf32LE(in), std::string("\xFF\xFE\0\0", 4) + Utf32LE(out)},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF", 4) + Utf32BE(in), std::string("\0\0\xFE\xFF", 4) + Utf32BE(out)},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.Write("f.sql", c.before);
        ProcessResult r = RunFakeIn(dir, {"-w", "f.sql"});
        EXPECT_EQ(r.Exit, 0) << c.name;
        EXPECT_EQ(r.Err, "kelvra: f.sql formatted\n") << c.name;
        EXPECT_EQ(dir.Read("f.sql"), c.after) << c.name;
    }
}

TEST(Rewrite, KeepsPermissionsOwnerAndLinks) {
    TempDir dir;
    fs::path shared = dir.Write("shared.sql", "select");
    chmod(shared.c_str(), 0640);
    if (RunningAsRoot()) {
        ASSERT_EQ(chown(shared.c_str(), kNobody, kNobody), 0);
    }
    fs::path real = dir.Write("real/t.sql", "select");
    fs::create_symlink("real/t.sql", dir.Path() / "link.sql");

    ProcessResult r = RunFakeIn(dir, {"--write", "shared.sql", "link.sql"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(ModeOf(shared), 0640u);
    if (RunningAsRoot()) {
        struct stat st;
        ASSERT_EQ(stat(shared.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, kNobody);
    }
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.sql"));
    EXPECT_EQ(dir.Read("real/t.sql"), "SELECT");
    for (const auto& e : fs::recursive_directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find(".kelvra-"), std::string::npos) << e.path();
}

TEST(Rewrite, FolderThatRefusesNewFilesLeavesEverythingAsItWas) {
    TempDir dir;
    fs::path file = dir.Write("locked/f.sql", "select");
    dir.Write("open/g.sql", "select");
    ASSERT_EQ(chmod((dir.Path() / "open").c_str(), 0777), 0);
    ASSERT_EQ(chmod((dir.Path() / "locked").c_str(), 0555), 0);
    ProcessOptions o;
    o.WorkingDirectory = dir.Path();
    if (RunningAsRoot()) o.User = kNobody;  // root may write anywhere
    if (!RunningAsRoot()) chmod((dir.Path() / "open/g.sql").c_str(), 0666);
    if (RunningAsRoot()) {
        ASSERT_EQ(chown((dir.Path() / "open/g.sql").c_str(), kNobody, kNobody), 0);
    }
    ProcessResult r = RunFake({"--write", "locked/f.sql", "open/g.sql"}, o);
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err, "kelvra: locked/f.sql: could not write — Permission denied.\nkelvra: open/g.sql formatted\n");
    EXPECT_EQ(dir.Read("locked/f.sql"), "select");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "locked"), fs::directory_iterator()), 1);
    EXPECT_EQ(dir.Read("open/g.sql"), "SELECT");
}

TEST(Rewrite, UnreadableFileIsAnError) {
    TempDir dir;
    fs::path f = dir.Write("secret.sql", "select");
    chmod(f.c_str(), 0);
    ProcessOptions o;
    o.WorkingDirectory = dir.Path();
    if (RunningAsRoot()) o.User = kNobody;
    ProcessResult r = RunFake({"--check", "secret.sql"}, o);
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err, "kelvra: secret.sql: Permission denied.\n");
}

}  // namespace
}  // namespace kelvra::test
