// kelvra's entry point: runs the program on one worker thread with a deep
// stack (the parser and the tree printer are recursive) and returns its exit
// code.  The code stays 2 unless the program sets it.
#include <cstdio>
#include <exception>

#include "cli/AtomicFile.h"
#include "cli/FormattingThread.h"
#include "cli/Program.h"

namespace {

struct Invocation {
    int argc;
    char** argv;
    int exitCode = 2;
};

void RunProgram(Invocation* inv) {
    try {
        inv->exitCode = kelvra::cli::Program::Run(inv->argc, inv->argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvra: internal error: %s. This is a kelvra bug.\n", e.what());
        inv->exitCode = 2;
    } catch (...) {
        std::fprintf(stderr, "kelvra: internal error. This is a kelvra bug.\n");
        inv->exitCode = 2;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Invocation inv{argc, argv};
    // Before any other thread starts, so that every thread leaves the two
    // signals to the one that removes the temporary files first.
    kelvra::cli::AtomicFile::RemoveTemporaryFilesOnSignals();
    kelvra::cli::FormattingThread worker;
    if (!worker.Start([&inv] { RunProgram(&inv); })) {
        std::fprintf(stderr, "kelvra: cannot start the worker thread.\n");
        return 2;
    }
    worker.Join();
    return inv.exitCode;
}
