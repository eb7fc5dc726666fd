// The layout printer: renders a document (Doc.h) to text.
//
// Group by group from the outside in it decides whether a group's contents
// go on one line (flat) or break at their line nodes, by measuring whether
// the rest of the current line stays within PrintOptions::MaxWidth.  It
// writes indentation with spaces or tabs, holds line suffixes back until the
// line ends and removes blanks left at the ends of lines (not before literal
// lines).  It runs on explicit stacks: document depth is not limited by the
// call stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formatter/printing/Doc.h"
#include "formatter/printing/PrintOptions.h"

namespace kelvra::formatter {

class DocPrinter {
public:
    enum class PrintMode : std::uint8_t { Flat = 0, Break = 1 };

    // Runs BreakPropagator::Propagate on `doc`, then lays it out.  Throws
    // std::invalid_argument("doc") for a null document and std::logic_error
    // "Unhandled doc type {TypeName}." for a node of an unknown kind.
    static std::u16string Print(const Doc* doc, const PrintOptions& options = PrintOptions::Default());

    // Removes the spaces and tabs at the end of `out` (never a line break)
    // and answers how many it removed.
    static std::size_t TrimTrailingBlanks(std::u16string& out);

    static std::int32_t StringWidth(std::u16string_view text) { return formatter::StringWidth(text); }
};

}  // namespace kelvra::formatter
