// The formatter's settings for one input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "formatter/doc/PrintOptions.h"
#include "tsql/versions/TSqlGrammarVersion.h"

namespace kelvra::formatter {

// Case in which keywords (and the batch separator GO) are written.
enum class KeywordCase : std::uint8_t { Upper = 0, Lower = 1 };

// An immutable value with value equality; the caller builds one per input
// from FormatOptions::Default(), the configuration and the command line.
struct FormatOptions {
    // Layout settings.  The formatter replaces Print.NewLine by the line
    // break the input uses, so the value given here is never used.
    PrintOptions Print;
    formatter::KeywordCase KeywordCase = formatter::KeywordCase::Upper;
    // The most blank lines written between statements (fewer when the input
    // had fewer).
    std::int32_t MaxBlankLines = 1;
    // List separators start the next line (", x") instead of ending the line.
    bool LeadingCommas = false;
    // Unquoted names of built-in functions and @@ variables take keyword case.
    bool RecaseBuiltInFunctions = true;
    // A SELECT list of more than one item always breaks.
    bool AlwaysBreakSelectList = false;
    // WHERE and HAVING conditions always use the aligned predicate layout.
    bool AlwaysBreakWhere = false;
    // Grammar version: 0 for Fabric DW, else 80 to 180 in steps of 10; the
    // newest by default.
    std::int32_t ParserVersion = tsql::GrammarVersionNumber(tsql::kNewestGrammarVersion);
    // Whether double-quoted text starts out as a quoted identifier.
    bool InitialQuotedIdentifiers = false;

    static const FormatOptions& Default();

    bool operator==(const FormatOptions&) const = default;

    // "FormatOptions { Print = PrintOptions { ... }, KeywordCase = Upper, ... }".
    std::string ToString() const;
    std::size_t Hash() const;
};

const char* ToString(KeywordCase value);

}  // namespace kelvra::formatter

template <>
struct std::hash<kelvra::formatter::FormatOptions> {
    std::size_t operator()(const kelvra::formatter::FormatOptions& o) const { return o.Hash(); }
};
