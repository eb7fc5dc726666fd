#pragma once

namespace kelvra::cli {

// The command-line program.  Run parses the arguments, does the work and
// returns the process exit code (0, 1 or 2).
class Program {
public:
    static int Run(int argc, char** argv);
};

}  // namespace kelvra::cli
