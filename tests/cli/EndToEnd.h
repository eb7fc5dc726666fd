// Shared helpers of the end-to-end tests: they run the built executables.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Process.h"

namespace kelvra::test {

// The real program (its formatter seam is the build's own).
inline ProcessResult RunKelvra(const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    return RunProcess(KELVRA_EXE, args, options);
}

// The program over the scripted formatter of fake/FakeFormatterMain.cpp.
inline ProcessResult RunFake(const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    return RunProcess(KELVRA_FAKE_EXE, args, options);
}

// Runs the scripted program in `dir`.
inline ProcessResult RunFakeIn(const TempDir& dir, const std::vector<std::string>& args, std::string input = {}) {
    ProcessOptions o;
    o.WorkingDirectory = dir.Path();
    o.Stdin = std::move(input);
    return RunFake(args, o);
}

inline std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

inline unsigned ModeOf(const std::filesystem::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace kelvra::test
