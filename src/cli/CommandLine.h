// The process arguments as one record: the mode and the option values.
//
// Paths are kept as the bytes they were given in: on Linux a file name is a
// byte string, and replacing bytes that are not UTF-8 would name another file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvra::cli {

enum class Mode {
    Stdin = 0,          // no mode option and no path: stdin to stdout
    ToStdout = 1,       // no mode option and one path: that file to stdout
    Write = 2,          // -w, --write
    Check = 3,          // --check
    WriteBaseline = 4,  // --write-baseline
    Help = 5,           // -h, --help
    Version = 6,        // --version
};

struct CommandLine {
    cli::Mode Mode = cli::Mode::Stdin;
    std::vector<std::string> Paths;
    std::optional<std::string> ConfigPath;
    std::optional<std::string> StdinFilePath;
    std::optional<std::int32_t> ParserVersion;
    std::optional<std::string> FilesFrom;
    std::optional<std::string> BaselinePath;  // ".kelvra-baseline" by default with --write-baseline

    bool operator==(const CommandLine&) const = default;

    // Never throws for bad input: false with one message (to be printed after
    // "kelvra: ") and `result` untouched.
    static bool TryParse(const std::vector<std::string>& args, CommandLine& result, std::string& message);
};

}  // namespace kelvra::cli
