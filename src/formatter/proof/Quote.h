// A text quoted for a message of the proof: cut to a length, line breaks
// escaped, in double quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvra::formatter {

struct QuoteStyle {
    // Longer texts are cut to this many characters, then "…" (U+2026).
    std::size_t Limit;
    // CR written as backslash and r; LF is always written as backslash and n.
    bool EscapeCarriageReturn;
};

// The token comparison quotes token texts; the comment check quotes comments.
inline constexpr QuoteStyle kTokenQuote{40, true};
inline constexpr QuoteStyle kCommentQuote{60, false};

std::u16string Quote(std::u16string_view text, QuoteStyle style);

}  // namespace kelvra::formatter
