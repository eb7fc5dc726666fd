// Baselines, atomic rewrites, file lists and the smaller helpers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "Process.h"
#include "cli/AtomicFile.h"
#include "cli/Baseline.h"
#include "cli/FileList.h"
#include "cli/SqlcmdDirectives.h"
#include "cli/Streams.h"

namespace kelvra::cli {
namespace {

namespace fs = std::filesystem;

const std::string kEmptySha = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

TEST(Baseline, ParsesCommentsBlanksCrLfAndBom) {
    test::TempDir dir;
    std::string root = dir.Path().string();
    std::string text = "\xEF\xBB\xBF# header\r\n\r\n  # indented comment\r\n" + kEmptySha + "  a.sql\r\n" +
                       "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855  sub\\b.sql\r" +
                       "xx  c.sql\n" + "yy  c.sql";
    Baseline b;
    std::string message;
    ASSERT_TRUE(Baseline::TryParse(root + "/.kelvra-baseline", text, b, message)) << message;
    EXPECT_EQ(b.Entries().size(), 3u);
    EXPECT_EQ(b.Entries().at("c.sql"), "yy");
    EXPECT_TRUE(b.Covers(root + "/a.sql", ""));
    EXPECT_TRUE(b.Covers(root + "/sub/b.sql", ""));  // upper-case digest, "\" separators
    EXPECT_FALSE(b.Covers(root + "/c.sql", ""));     // digest no longer matches, but the entry is used
    EXPECT_FALSE(b.Covers(root + "/d.sql", ""));
    EXPECT_TRUE(b.Untouched().empty());
}

TEST(Baseline, BadLineIsNamedByNumber) {
    Baseline b;
    std::string message;
    std::string text = "# 1\n# 2\n# 3\n# 4\n" + kEmptySha + "  a.sql\n\nnot-a-pair x\n";
    EXPECT_FALSE(Baseline::TryParse("bl", text, b, message));
    EXPECT_EQ(message, "bl: line 7 is not \"<hash>  <path>\".");
}

TEST(Baseline, WrittenSortedRelativeAndReproducible) {
    test::TempDir dir;
    std::string root = dir.Path().string();
    std::vector<std::pair<std::string, std::string>> files{{root + "/z/b.sql", "b"}, {root + "/a.sql", ""}};
    std::string path = root + "/.kelvra-baseline";
    std::string message;
    ASSERT_TRUE(Baseline::TryWrite(path, files, message)) << message;
    std::string first = dir.Read(".kelvra-baseline");
    EXPECT_EQ(first,
              "# kelvra baseline — files allowed to stay unformatted, newest format wins.\n"
              "# Each line is the SHA-256 of the file's current, unformatted bytes. Editing a file changes\n"
              "# its hash, which removes it from this list and requires it to be formatted. Regenerate with\n"
              "# `kelvra --write-baseline`. Entries only ever need deleting, never adding by hand.\n" +
                  kEmptySha + "  a.sql\n" + Baseline::Sha256Hex("b") + "  z/b.sql\n");
    ASSERT_TRUE(Baseline::TryWrite(path, files, message));
    EXPECT_EQ(dir.Read(".kelvra-baseline"), first);

    Baseline loaded;
    ASSERT_TRUE(Baseline::TryLoad(path, loaded, message)) << message;
    EXPECT_EQ(loaded.Untouched().size(), 2u);
    EXPECT_TRUE(loaded.Covers(root + "/z/../z/b.sql", "b"));

    Baseline missing;
    ASSERT_TRUE(Baseline::TryLoad(root + "/none", missing, message));
    EXPECT_TRUE(missing.Entries().empty());
}

TEST(AtomicFile, KeepsModeAndOwnerAndWritesThroughLinks) {
    test::TempDir dir;
    fs::path target = dir.Write("real/t.sql", "old");
    chmod(target.c_str(), 0640);
    if (test::RunningAsRoot()) {
        ASSERT_EQ(chown(target.c_str(), test::kNobody, test::kNobody), 0);
    }
    fs::create_symlink(target, dir.Path() / "link.sql");
    fs::create_symlink(dir.Path() / "link.sql", dir.Path() / "link2.sql");

    ASSERT_FALSE(AtomicFile::Write((dir.Path() / "link2.sql").string(), "new"));
    EXPECT_EQ(dir.Read("real/t.sql"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link2.sql"));
    EXPECT_EQ(fs::read_symlink(dir.Path() / "link.sql"), target);
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (test::RunningAsRoot()) {
        EXPECT_EQ(st.st_uid, test::kNobody);
        EXPECT_EQ(st.st_gid, test::kNobody);
    }
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "real"), fs::directory_iterator()), 1);
}

TEST(AtomicFile, NewFileGetsTheUsualModeAndTempNamesDiffer) {
    test::TempDir dir;
    std::string path = (dir.Path() / "fresh").string();
    mode_t old = umask(022);
    ASSERT_FALSE(AtomicFile::Write(path, "x"));
    umask(old);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        std::string temp = AtomicFile::TempBeside(path);
        std::string name = fs::path(temp).filename().string();
        ASSERT_EQ(name.size(), std::string(".fresh.kelvra-").size() + 11 + 4) << name;
        EXPECT_EQ(name.substr(0, 14), ".fresh.kelvra-");
        EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
        EXPECT_EQ(fs::path(temp).parent_path(), dir.Path());
        names.insert(temp);
    }
    EXPECT_EQ(names.size(), 50u);
}

TEST(AtomicFile, RefusesToReplaceWhatIsNotARegularFile) {
    test::TempDir dir;
    fs::path fifo = dir.Path() / "pipe.sql";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_TRUE(AtomicFile::Write(fifo.string(), "x"));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(AtomicFile::Write((dir.Path() / "missing-dir" / "f").string(), "x"));
}

TEST(FileList, SplitsAtNulExactlyOrAtLinesTrimmed) {
    EXPECT_EQ(FileList::Split("a.sql\r\n  b.sql \n\n\t\nc d.sql"),
              (std::vector<std::string>{"a.sql", "b.sql", "c d.sql"}));
    EXPECT_EQ(FileList::Split(std::string(" a.sql \0line\nfeed.sql\0\0 \0", 24)),
              (std::vector<std::string>{" a.sql ", "line\nfeed.sql", " "}));
    EXPECT_EQ(FileList::Split("\xEF\xBB\xBFx.sql\n\xff.sql"), (std::vector<std::string>{"x.sql", "\xff.sql"}));

    std::vector<std::string> paths;
    std::string message;
    EXPECT_FALSE(FileList::TryRead("/nonexistent/list", paths, message));
    EXPECT_EQ(message, "--files-from /nonexistent/list: No such file or directory.");
}

TEST(SqlcmdDirectives, FindsLineStartingDirectives) {
    struct Case {
        const char16_t* text;
        const char* found;
    } cases[] = {
        {u"select 1\n:setvar x 1\n", ":setvar"},
        {u"  \t:SETVAR x", ":setvar"},
        {u":r file.sql", ":r"},
        {u":rx", nullptr},
        {u"x :setvar", nullptr},
        {u":", nullptr},
        {u": setvar", nullptr},
        {u"\u3000:connect srv", ":connect"},
        {u"a\r\n:On Error exit", ":on"},
    };
    for (const auto& c : cases) {
        auto found = SqlcmdDirectives::Find(c.text);
        EXPECT_EQ(found.has_value(), c.found != nullptr);
        if (found && c.found) {
            EXPECT_EQ(*found, c.found);
        }
    }
}

TEST(Streams, MessagesEscapeControlsAndStrayBytes) {
    EXPECT_EQ(EscapeForMessage("a\nb\rc\td\x1b[31m\x7f"), "a\\nb\\rc\\td\\x1b[31m\\x7f");
    EXPECT_EQ(EscapeForMessage("caf\xC3\xA9 — \xE2\x80\xA6"), "caf\xC3\xA9 — \xE2\x80\xA6");
    EXPECT_EQ(EscapeForMessage("\xff\xC3"), "\\xff\\xc3");
    EXPECT_EQ(EscapeForMessage("\xC2\x85"), "\\u0085");
    EXPECT_EQ(EscapeForMessage("\xED\xA0\x80"), "\\xed\\xa0\\x80");  // an encoded surrogate
    EXPECT_EQ(TypeNameOf(std::runtime_error("x")), "runtime_error");
    EXPECT_EQ(TypeNameOf(std::bad_alloc()), "bad_alloc");
}

}  // namespace
}  // namespace kelvra::cli
