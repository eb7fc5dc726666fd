// --write leaves alone what the user may not write and what changed while it
// was being formatted, through the built executable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "EndToEnd.h"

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
        if (e.path().filename().string().find(".kelvra-") != std::string::npos) return false;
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

}  // namespace
}  // namespace kelvra::test
