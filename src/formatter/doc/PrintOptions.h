// Settings of the layout printer (DocPrinter).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvra::formatter {

// An immutable value: derive a changed copy with the With* helpers or by
// copying and assigning.  Equality and hashing compare every field.
struct PrintOptions {
    // The column the layout printer tries not to pass, in code points.
    std::int32_t MaxWidth = 100;
    // Spaces per indentation level when UseTabs is false.
    std::int32_t IndentSize = 4;
    // Each indentation level is one tab character.
    bool UseTabs = false;
    // Columns one tab counts for when UseTabs is true.
    std::int32_t TabWidth = 4;
    // The line break written for layout breaks.
    std::u16string NewLine = u"\n";
    // Text other than blanks and closing punctuation ("," ")" ";") ends the
    // line when a suffix is held back: the suffix is written and the line
    // broken before the text.  The formatter sets it so that a comment never
    // moves past a word to the end of its line.
    bool BreakSuffixBeforeWords = false;

    static const PrintOptions& Default();

    PrintOptions WithNewLine(std::u16string newLine) const {
        PrintOptions copy = *this;
        copy.NewLine = std::move(newLine);
        return copy;
    }

    bool operator==(const PrintOptions&) const = default;

    // "PrintOptions { MaxWidth = 100, ... }" (UTF-8); for messages and tests.
    std::string ToString() const;
    std::size_t Hash() const;
};

}  // namespace kelvra::formatter

template <>
struct std::hash<kelvra::formatter::PrintOptions> {
    std::size_t operator()(const kelvra::formatter::PrintOptions& o) const { return o.Hash(); }
};
