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
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "formatter/doc/Doc.h"
#include "formatter/doc/PrintOptions.h"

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

    // Lays out a document handed over in parts, one after the other: the
    // parts of a top-level concatenation, so that a part's nodes may die once
    // it is laid out, before the next part is built.  The text is the one
    // Print writes for the concatenation of all parts when every part but the
    // first starts with a line break (at the top level every line breaks, so
    // no group measures past the end of a part), and no if-break refers to a
    // group of an earlier part.  Add throws std::logic_error for a part that
    // does not start with a line break (and what Print throws for a bad
    // document).  One layout: Finish ends it.
    class Stream {
    public:
        // `expectedUnits`: the output's size as far as it is known (room is
        // made for it at once).
        explicit Stream(const PrintOptions& options = PrintOptions::Default(), std::size_t expectedUnits = 0);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        // Lays out the documents (the next top-level parts, in order), line
        // suffixes held to the end of the last line included: once it
        // returns, the layout holds no node of them.
        void Add(std::span<const Doc* const> parts);
        void Add(const Doc* part) { Add(std::span<const Doc* const>(&part, 1)); }
        // The whole text.
        std::u16string Finish();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };
};

}  // namespace kelvra::formatter
