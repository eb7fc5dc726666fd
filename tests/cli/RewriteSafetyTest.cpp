// --write leaves alone what the user may not write and what changed while it
// was being formatted, through the built executable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <filesystem>
#include <functional>

#include "EndToEnd.h"
#include "cli/AtomicFile.h"

namespace kelvra::test {
namespace {

namespace fs = std::filesystem;

struct Owner {
    unsigned Uid, Gid;
};

Owner OwnerOf(const fs::path& p) {
    struct stat st{};
    ::stat(p.c_str(), &st);
    return {st.st_uid, st.st_gid};
}

bool NoTemporaryFileIn(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (cli::AtomicFile::IsTemporaryName(e.path().filename().string())) return false;
    return true;
}

TEST(Rewrite, LeavesFilesTheUserMayNotWrite) {
    // Root may write anything: the program runs as an unprivileged user then,
    // in a folder open to everyone, so every case turns on the file alone.
    const bool root = RunningAsRoot();
    const Owner user = root ? Owner{kNobody, kNobody} : Owner{::getuid(), ::getgid()};
    struct Case {
        const char* name;
        bool needsRoot;    // the file belongs to someone else: root sets it up
        unsigned mode;
        const char* reason;
    } cases[] = {
        {"a read-only file of the user's own", false, 0444, "Permission denied."},
        {"another user's file the user may only read", true, 0644, "Permission denied."},
        {"another user's file the user may write, but not give back to its owner", true, 0666,
         "a new copy could not keep its owner and group, so it was left as it is."},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && !root) continue;
        TempDir dir;
        fs::path open = dir.Mkdir("open");
        ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
        fs::path f = dir.Write("open/f.sql", "select 1");
        fs::path g = dir.Write("open/g.sql", "select 2");
        if (root) {
            ASSERT_EQ(::chown(g.c_str(), user.Uid, user.Gid), 0);
            if (!c.needsRoot) {
                ASSERT_EQ(::chown(f.c_str(), user.Uid, user.Gid), 0);
            }
        }
        ASSERT_EQ(::chmod(f.c_str(), c.mode), 0);
        const Owner before = OwnerOf(f);

        ProcessOptions o;
        o.WorkingDirectory = open;
        if (root) o.User = kNobody;
        ProcessResult r = RunFake({"--write", "f.sql", "g.sql"}, o);
        EXPECT_EQ(r.Exit, 2) << c.name;
        EXPECT_EQ(r.Err, std::string("kelvra: f.sql: could not write — ") + c.reason + "\nkelvra: g.sql formatted\n")
            << c.name;
        EXPECT_EQ(dir.Read("open/f.sql"), "select 1") << c.name;
        EXPECT_EQ(ModeOf(f), c.mode) << c.name;
        EXPECT_EQ(OwnerOf(f).Uid, before.Uid) << c.name;
        EXPECT_EQ(OwnerOf(f).Gid, before.Gid) << c.name;
        EXPECT_EQ(dir.Read("open/g.sql"), "SELECT 2") << c.name;
        EXPECT_TRUE(NoTemporaryFileIn(open)) << c.name;
    }
}

TEST(Rewrite, LeavesAFileThatChangedWhileItWasFormatted) {
    // The scripted formatter edits f.sql between the program's read and its
    // rename: once so that its size changes, once keeping size and time.
    struct Case {
        const char* before;
        const char* edited;
    } cases[] = {
        {"select GROW\n", "select GROW\n-- added\n"},
        {"select SWAP\n", "SELECT swap\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("f.sql", c.before);
        ProcessResult r = RunFakeIn(dir, {"--write", "f.sql"});
        EXPECT_EQ(r.Exit, 2) << c.before;
        EXPECT_EQ(r.Err, "kelvra: f.sql: could not write — it changed after it was read, so it was left as it is; "
                         "run kelvra on it again.\n")
            << c.before;
        EXPECT_EQ(dir.Read("f.sql"), c.edited) << c.before;
        EXPECT_TRUE(NoTemporaryFileIn(dir.Path())) << c.before;
    }
}

TEST(Rewrite, KeepsAnEditThatLandsOnTheOldFileAroundTheRename) {
    // The last check before the rename passes; the scripted program then puts
    // an edit on the file read: by its name just before the rename, or through
    // a descriptor opened before it and written just after.  The edit ends in
    // place and the formatted text beside it; when yet another file has
    // meanwhile been renamed over it, that file stays and the edit goes beside.
    struct Case {
        const char* before;
        const char* inPlace;
        const char* besideName;
        const char* beside;
        const char* message;
    } cases[] = {
        {"select LATE\n", "select LATE\n-- late\n", "f.sql.kelvra-formatted", "SELECT LATE\n",
         "kelvra: f.sql: it changed while it was being rewritten, so its new content was put back; the formatted "
         "text is in f.sql.kelvra-formatted. Run kelvra on it again.\n"},
        {"select LATER\n", "select LATER\n-- later\n", "f.sql.kelvra-formatted", "SELECT LATER\n",
         "kelvra: f.sql: it changed while it was being rewritten, so its new content was put back; the formatted "
         "text is in f.sql.kelvra-formatted. Run kelvra on it again.\n"},
        {"select REPLACED\n", "other\n", "f.sql.kelvra-edited", "select REPLACED\n-- later\n",
         "kelvra: f.sql: it changed while it was being rewritten, and its new content could not be put back; it "
         "was kept in f.sql.kelvra-edited.\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::path f = dir.Write("f.sql", c.before);
        ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
        ProcessResult r = RunFakeIn(dir, {"--write", "f.sql"});
        EXPECT_EQ(r.Exit, 2) << c.before;
        EXPECT_EQ(r.Err, c.message) << c.before;
        EXPECT_EQ(dir.Read("f.sql"), c.inPlace) << c.before;
        EXPECT_EQ(dir.Read(c.besideName), c.beside) << c.before;
        EXPECT_EQ(ModeOf(dir.Path() / c.besideName), 0640u) << c.before;
        EXPECT_TRUE(NoTemporaryFileIn(dir.Path())) << c.before;
    }
}

TEST(Rewrite, NothingOutsideTheNamedPathsIsWrittenThroughALinkSwappedIn) {
    // A file the folder's walk found is replaced by a link to a file outside
    // the folder: before it is read, while it is formatted, or just before
    // the rename.  The file outside is never written; a link met before the
    // rename leaves the file alone, and one that takes its place after the
    // last check is itself what the rename replaces.
    struct Case {
        const char* mode;
        const char* stage;
        int exit;
        const char* message;  // for db/f.sql, its folder's path left out
        bool linkStays;
    } cases[] = {
        {"--write", "read", 2,
         "f.sql: it was replaced after its folder was searched, so it was left as it is; run kelvra on it again.", true},
        {"--check", "read", 2,
         "f.sql: it was replaced after its folder was searched, so it was left as it is; run kelvra on it again.", true},
        {"--write", "format", 2,
         "f.sql: could not write — it changed after it was read, so it was left as it is; run kelvra on it again.",
         true},
        {"--write", "rename", 0, "f.sql formatted", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path outside = dir.Write("outside.sql", "select outside\n");
        const fs::path db = dir.Mkdir("db");
        dir.Write("db/f.sql", "select f\n");
        dir.Write("db/f.sql.swap", std::string(c.stage) + " " + outside.string() + "\n");
        dir.Write("db/g.sql", "select g\n");
        ProcessResult r = RunFakeIn(dir, {c.mode, "db"});
        const std::string at = "kelvra: " + db.string() + "/";
        EXPECT_EQ(r.Exit, c.exit) << c.mode << " " << c.stage;
        EXPECT_EQ(r.Err, at + c.message + "\n" + at + (std::string(c.mode) == "--write" ? "g.sql formatted\n" : "g.sql would be reformatted\n"))
            << c.mode << " " << c.stage;
        EXPECT_EQ(dir.Read("outside.sql"), "select outside\n") << c.mode << " " << c.stage;
        EXPECT_EQ(fs::is_symlink(db / "f.sql"), c.linkStays) << c.mode << " " << c.stage;
        if (!c.linkStays) {
            EXPECT_EQ(dir.Read("db/f.sql"), "SELECT F\n") << c.stage;
        }
        EXPECT_TRUE(NoTemporaryFileIn(db)) << c.mode << " " << c.stage;
    }
}

TEST(Rewrite, UnderALowLimitOnOpenFilesNamesTheErrorOrRunsFewerWorkers) {
    // Ten descriptors are enough for one worker; four are not enough to write,
    // and the files are then reported with that error, not as changed.
    for (unsigned long limit : {10ul, 4ul}) {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizers' own runtime needs descriptors of its own: with four
        // it cannot start the program's threads, which is not what this tests.
        if (limit == 4) continue;
#endif
        TempDir dir;
        for (int i = 0; i < 40; ++i) dir.Write("f" + std::to_string(i) + ".sql", "select 1\n");
        ProcessOptions o;
        o.WorkingDirectory = dir.Path();
        o.OpenFiles = limit;
        ProcessResult r = RunFake({"--write", "."}, o);
        const std::string expected = limit == 10 ? " formatted\n" : ": could not write — Too many open files.\n";
        EXPECT_EQ(r.Exit, limit == 10 ? 0 : 2) << limit;
        std::size_t lines = 0;
        for (std::size_t at = 0; (at = r.Err.find(expected, at)) != std::string::npos; at += expected.size()) ++lines;
        EXPECT_EQ(lines, 40u) << limit << ": " << r.Err;
        EXPECT_EQ(dir.Read("f0.sql"), limit == 10 ? "SELECT 1\n" : "select 1\n") << limit;
    }
}

TEST(Rewrite, AFileTooLargeForMemoryIsNamedLeftAndTheRestRun) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    TempDir dir;
    dir.Write("a.sql", "select 1\n");
    dir.Write("z.sql", "select 2\n");
    fs::path big = dir.Write("m.sql", "");
    fs::resize_file(big, std::uintmax_t{3} << 30);  // sparse: no room on disk needed
    for (const char* mode : {"--write", "--check"}) {
        ProcessOptions o;
        o.WorkingDirectory = dir.Path();
        o.AddressSpace = 2000000ul << 10;
        ProcessResult r = RunFake({mode, "."}, o);
        EXPECT_EQ(r.Exit, 2) << mode;
        const std::string root = dir.Path().string();
        const std::string left = "kelvra: " + root + "/m.sql: there is not enough memory to format it, so it was left "
                                 "as it is.\n";
        EXPECT_EQ(r.Err, std::string(mode) == "--write"
                             ? "kelvra: " + root + "/a.sql formatted\n" + left + "kelvra: " + root + "/z.sql formatted\n"
                             : left)
            << mode;
    }
    EXPECT_EQ(dir.Read("z.sql"), "SELECT 2\n");
    EXPECT_EQ(fs::file_size(big), std::uintmax_t{3} << 30);
}

TEST(Rewrite, RemovesItsTemporaryFileWhenStopped) {
    // The scripted rewrite waits before its rename, its temporary file
    // complete, and says so in ./stalled; the test then stops the program.
    for (int signal : {SIGTERM, SIGINT}) {
        TempDir dir;
        dir.Write("f.sql", "select STALL\n");
        bool sawTemporary = false;
        ProcessOptions o;
        o.WorkingDirectory = dir.Path();
        o.Meanwhile = [&](int pid) {
            for (int i = 0; i < 1000 && !fs::exists(dir.Path() / "stalled"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            sawTemporary = !NoTemporaryFileIn(dir.Path());
            ::kill(pid, signal);
        };
        ProcessResult r = RunFake({"--write", "f.sql"}, o);
        EXPECT_TRUE(sawTemporary) << signal;
        EXPECT_EQ(r.Exit, 128 + signal);
        EXPECT_EQ(dir.Read("f.sql"), "select STALL\n");
        EXPECT_TRUE(NoTemporaryFileIn(dir.Path())) << signal;
    }
}

TEST(Rewrite, ReportsTemporaryFilesLeftByAStoppedRun) {
    // Beside the files it rewrites, a run removes the temporary files of its
    // own kind made before it began, and names those made since (a run going
    // on now) without touching them; other names are not its own.
    TempDir dir;
    dir.Write("a.sql", "select 1\n");
    fs::path sub = dir.Mkdir("sub");
    dir.Write("sub/b.sql", "select 2\n");
    const std::string old = (dir.Path() / ".a.sql.kelvra-0123456789a.tmp").string();
    const std::string deeper = (sub / ".b.sql.kelvra-zzzzzzzzzzz.tmp").string();
    const std::string fresh = (dir.Path() / ".a.sql.kelvra-bbbbbbbbbbb.tmp").string();
    const std::string held = (dir.Path() / ".a.sql.kelvra-ccccccccccc.tmp").string();
    for (const std::string& p : {old, deeper, fresh, held}) dir.Write(fs::path(p).filename().string(), "x");
    fs::rename(dir.Path() / fs::path(deeper).filename(), deeper);
    const std::vector<std::string> notOurs = {".a.sql.kelvra-short.tmp", ".a.sql.kelvra-UPPERCASE00.tmp",
                                              "a.sql.kelvra-0123456789a.tmp", ".kelvra-0123456789a.tmp"};
    for (const std::string& name : notOurs) dir.Write(name, "x");
    fs::create_symlink(dir.Path() / "a.sql", dir.Path() / ".l.sql.kelvra-0123456789a.tmp");
    auto age = [](const std::string& p, int seconds) {
        struct timespec t[2];
        ::clock_gettime(CLOCK_REALTIME, &t[0]);
        t[0].tv_sec += seconds;
        t[1] = t[0];
        ::utimensat(AT_FDCWD, p.c_str(), t, 0);
    };
    age(old, -3600);
    age(deeper, -3600);
    age(fresh, 3600);
    age(held, -3600);
    // Old, but a run writing it holds its lock.
    const int lock = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    ProcessResult r = RunFakeIn(dir, {"--write", "."});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Err.find("kelvra: " + old + ": a temporary file left by an earlier kelvra run that was stopped; "
                                            "removed.\n"),
              std::string::npos)
        << r.Err;
    EXPECT_NE(r.Err.find("kelvra: " + deeper + ": a temporary file left by an earlier kelvra run"), std::string::npos)
        << r.Err;
    EXPECT_NE(r.Err.find("kelvra: " + fresh + ": a temporary file of another kelvra run going on now; left alone.\n"),
              std::string::npos)
        << r.Err;
    EXPECT_NE(r.Err.find("kelvra: " + held + ": a temporary file of another kelvra run going on now; left alone.\n"),
              std::string::npos)
        << r.Err;
    ::close(lock);
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 6) << r.Err;  // and the two files formatted
    EXPECT_FALSE(fs::exists(old));
    EXPECT_FALSE(fs::exists(deeper));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(held));
    for (const std::string& name : notOurs) EXPECT_TRUE(fs::exists(dir.Path() / name)) << name;
    EXPECT_TRUE(fs::is_symlink(dir.Path() / ".l.sql.kelvra-0123456789a.tmp"));
}

}  // namespace
}  // namespace kelvra::test
