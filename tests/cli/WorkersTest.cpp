// Runs over many files on a pool of workers read exactly as runs on one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "EndToEnd.h"

namespace kelvra::test {
namespace {

namespace fs = std::filesystem;

// Messages name files by their full path: `err` with `root`'s left out.
std::string Relative(std::string err, const fs::path& root) {
    const std::string prefix = root.string() + "/";
    for (std::size_t at; (at = err.find(prefix)) != std::string::npos;) err.erase(at, prefix.size());
    return err;
}

// Files of every outcome, named in one order and sized in the other, so that
// workers taking the largest first finish them out of their names' order.
void WriteMixedFiles(const TempDir& dir) {
    const char* kinds[] = {"select 1\n", "SELECT 1\n", "x PARSEFAIL\n", "PARTIAL x\n", "REFUSE x\n", "THROW x\n"};
    for (int i = 0; i < 60; ++i) {
        std::string name = "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".sql";
        dir.Write(name, std::string(kinds[i % 6]) + "--" + std::string(static_cast<std::size_t>(6000 - 100 * i), 'p') + "\n");
    }
}

TEST(Workers, MessagesOutcomeAndFilesAreThoseOfOneWorker) {
    for (const char* mode : {"--check", "--write"}) {
        TempDir one, many;
        WriteMixedFiles(one);
        WriteMixedFiles(many);
        ProcessOptions pinned;
        pinned.WorkingDirectory = one.Path();
        pinned.OneProcessor = true;
        ProcessResult expected = RunFake({mode, "."}, pinned);
        ProcessResult r = RunFakeIn(many, {mode, "."});
        EXPECT_EQ(r.Exit, 2) << mode;
        EXPECT_EQ(r.Exit, expected.Exit) << mode;
        EXPECT_EQ(r.Out, "") << mode;
        const std::string err = Relative(r.Err, many.Path());
        EXPECT_EQ(err, Relative(expected.Err, one.Path())) << mode;
        EXPECT_EQ(err.rfind("kelvra: f00.sql", 0), 0u) << err;
        EXPECT_LT(err.find("f58.sql"), err.find("f59.sql")) << err;
        for (const auto& e : fs::directory_iterator(one.Path())) {
            std::string name = e.path().filename().string();
            EXPECT_EQ(many.Read(name), one.Read(name)) << mode << " " << name;
        }
    }
}

TEST(Workers, AnErrorThatEndsTheRunEndsItAtTheSameFile) {
    TempDir one, many;
    for (const TempDir* dir : {&one, &many}) {
        for (int i = 0; i < 30; ++i)
            dir->Write("f" + std::to_string(10 + i) + ".sql", i == 12 ? "THROWOTHER\n" : "select " + std::to_string(i) + "\n");
        ASSERT_EQ(::link((dir->Path() / "f20.sql").c_str(), (dir->Path() / "g.sql").c_str()), 0);
    }
    ProcessOptions pinned;
    pinned.WorkingDirectory = one.Path();
    pinned.OneProcessor = true;
    ProcessResult expected = RunFake({"--check", "f10.sql", "f20.sql", "g.sql", "."}, pinned);
    ProcessResult r = RunFakeIn(many, {"--check", "f10.sql", "f20.sql", "g.sql", "."});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Exit, expected.Exit);
    EXPECT_EQ(Relative(r.Err, many.Path()), Relative(expected.Err, one.Path()));
    EXPECT_NE(r.Err.find("f21.sql would be reformatted\nkelvra: internal error"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find("f23.sql"), std::string::npos) << r.Err;
}

TEST(Workers, EveryNameOfOneFileIsRewrittenInTurn) {
    // A file under two names is never rewritten by two workers at once: a
    // link's target is formatted once and then found formatted; a second
    // hard link keeps the old file, which the rename took off the first name.
    TempDir dir;
    for (int i = 0; i < 20; ++i) dir.Write("f" + std::to_string(10 + i) + ".sql", "select " + std::to_string(i) + "\n");
    ASSERT_EQ(::link((dir.Path() / "f15.sql").c_str(), (dir.Path() / "g.sql").c_str()), 0);
    fs::create_symlink("f16.sql", dir.Path() / "h.sql");
    ProcessResult r = RunFakeIn(dir, {"--write", "f15.sql", "f16.sql", "g.sql", "h.sql"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "kelvra: f15.sql formatted\nkelvra: f16.sql formatted\nkelvra: g.sql formatted\n");
    EXPECT_EQ(dir.Read("g.sql"), "SELECT 5\n");
    EXPECT_EQ(dir.Read("h.sql"), "SELECT 6\n");
}

}  // namespace
}  // namespace kelvra::test
