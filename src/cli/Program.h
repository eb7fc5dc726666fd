#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/Baseline.h"
#include "cli/CommandLine.h"
#include "cli/FormatRunner.h"
#include "cli/RunOutcome.h"

namespace kelvra::cli {

// The command-line program.
class Program {
public:
    // Parses the arguments (argv[0] is the program name), does the work and
    // returns the process exit status (0, 1 or 2).  Never throws.
    static int Run(int argc, char** argv);
    // The same with the arguments after the program name and the formatter
    // to use.
    static int Run(const std::vector<std::string>& args, const FormatFunction& format);

    // The file run of the modes ToStdout, Write, Check and WriteBaseline.
    static RunOutcome RunOverFiles(const CommandLine& commandLine, const FormatFunction& format);

    // Ends a write-baseline run: writes the baseline unless a file was refused.
    static RunOutcome WriteBaseline(const std::string& baselinePath, const FormatRunner& runner, RunOutcome outcome);
    // Ends a check run: how the baseline was used.
    static void ReportBaselineUse(const FormatRunner& runner, const Baseline* baseline);

    // The version shown by --version: the build's version text up to any
    // "+" (build metadata), or "0.0.0-dev" when the build has none.
    static std::string Version();
    static std::string VersionFrom(std::string_view informational);

    static const char* UsageText();

    // The formatter of this build.
    static FormatFunction DefaultFormatter();
};

}  // namespace kelvra::cli
