// The formatter seam of the kelvra executable.
//
// STAND-IN: the syntax-tree formatter is not part of this build yet.  Until it
// is, every input is answered as already formatted (status Formatted, output
// equal to the input, Changed false), so every mode is safe to run: nothing is
// ever rewritten.  Replace the body of DefaultFormatter with a call of
// SqlFormatter::Format when it lands.
#include "cli/Program.h"

namespace kelvra::cli {

FormatFunction Program::DefaultFormatter() {
    return [](std::u16string_view text, const formatter::FormatOptions&) {
        formatter::FormatResult result;
        result.Output = std::u16string(text);
        result.Status = formatter::FormatStatus::Formatted;
        result.Changed = false;
        return result;
    };
}

}  // namespace kelvra::cli
