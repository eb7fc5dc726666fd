// Shared by the fuzz targets: the input as script text, and the grammar
// version a leading byte picks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tsql/text/Text.h"

namespace kelvra::fuzz {

// Valid UTF-8 is read as such; anything else as raw UTF-16 code units, so
// unpaired surrogates, U+FFFF and NUL reach the lexer too.
inline std::u16string TextOf(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    std::size_t bad = 0;
    if (text::TryUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size), text, bad)) return text;
    text.assign(size / 2, u'\0');
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    return text;
}

// The parser version numbers the formatter accepts (0 is Fabric DW).
inline constexpr int kVersions[] = {80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 0};

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

}  // namespace kelvra::fuzz
