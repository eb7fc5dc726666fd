// The outcome of one input and of a whole run; its value is the process exit
// status.  Outcomes of several inputs combine by taking the largest.
#pragma once

#include <algorithm>

namespace kelvra::cli {

enum class RunOutcome : int {
    Ok = 0,      // formatted, nothing to change, or nothing to do
    Failed = 1,  // does not parse, cannot be decoded losslessly, or would change under --check
    Error = 2,   // a refusal, bad arguments, configuration or I/O error, internal error
};

constexpr RunOutcome Worst(RunOutcome a, RunOutcome b) { return std::max(a, b); }
constexpr int ExitCode(RunOutcome o) { return static_cast<int>(o); }

}  // namespace kelvra::cli
