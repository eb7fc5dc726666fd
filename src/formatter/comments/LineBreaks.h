// Line breaks as the lexer counts them: CR LF, a lone CR and a lone LF are
// one line break each.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvra::formatter {

// The line breaks in `text`.
inline std::int32_t CountLineBreaks(std::u16string_view text) {
    std::int32_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ++n;
        } else if (text[i] == u'\r') {
            ++n;
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        }
    }
    return n;
}

inline bool HasLineBreak(std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u'\n' || c == u'\r') return true;
    }
    return false;
}

inline bool EndsWithLineBreak(std::u16string_view text) {
    return !text.empty() && (text.back() == u'\n' || text.back() == u'\r');
}

}  // namespace kelvra::formatter
