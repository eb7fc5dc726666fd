// Runs over many files on a pool of workers read exactly as runs on one.
#include <gtest/gtest.h>

#include <filesystem>

#include "EndToEnd.h"

namespace kelvra::test {
namespace {

namespace fs = std::filesystem;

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
        // The messages name files by their full path: compare them relative.
        auto relative = [](std::string err, const fs::path& root) {
            const std::string prefix = root.string() + "/";
            for (std::size_t at; (at = err.find(prefix)) != std::string::npos;) err.erase(at, prefix.size());
            return err;
        };
        const std::string err = relative(r.Err, many.Path());
        EXPECT_EQ(err, relative(expected.Err, one.Path())) << mode;
        EXPECT_EQ(err.rfind("kelvra: f00.sql", 0), 0u) << err;
        EXPECT_LT(err.find("f58.sql"), err.find("f59.sql")) << err;
        for (const auto& e : fs::directory_iterator(one.Path())) {
            std::string name = e.path().filename().string();
            EXPECT_EQ(many.Read(name), one.Read(name)) << mode << " " << name;
        }
    }
}

}  // namespace
}  // namespace kelvra::test
