// The formatter the kelvra executable runs: the syntax-tree formatter with
// its proof.  Tests substitute their own through Program::Run's seam.
#include "cli/Program.h"
#include "formatter/formatting/SqlFormatter.h"

namespace kelvra::cli {

FormatFunction Program::DefaultFormatter() {
    return [](std::u16string_view text, const formatter::FormatOptions& options) {
        return formatter::SqlFormatter::Format(text, options);
    };
}

}  // namespace kelvra::cli
