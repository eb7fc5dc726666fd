#include "cli/Program.h"

#include <cstdio>

namespace kelvra::cli {

int Program::Run(int, char**) {
    std::fputs("usage: kelvra [options] [path ...]  (the formatter is not built yet)\n", stderr);
    return 2;
}

}  // namespace kelvra::cli
