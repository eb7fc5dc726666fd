// A search for the next of a few code units in UTF-16 text, eight code units
// at a time where the machine has vector compares: the long runs of strings
// and comments, and the bodies of string literals, are scanned with it.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvra::text {

// The first position from p on (p <= len) whose code unit is one of Units,
// or len when none is.
template <char16_t... Units>
[[gnu::always_inline]] inline std::size_t SkipToAny(const char16_t* buf, std::size_t p, std::size_t len) {
#if defined(__SSE2__)
    while (len - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + p));
        __m128i hit = _mm_setzero_si128();
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(Units))))), ...);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0) return p + static_cast<std::size_t>(__builtin_ctz(mask) >> 1);
        p += 8;
    }
#endif
    while (p < len && ((buf[p] != Units) && ...)) ++p;
    return p;
}

// The first position of `text` whose code unit `unit` holds for, or its
// length when none is: tested a block of units at a time (a loop the
// compiler turns into vector compares), for a test no short list of units
// says.
template <class Unit>
std::size_t FirstUnitWhere(std::u16string_view text, Unit unit) {
    constexpr std::size_t kBlock = 32;
    const char16_t* p = text.data();
    std::size_t at = 0;
    for (; at + kBlock <= text.size(); at += kBlock) {
        unsigned hit = 0;
        for (std::size_t k = 0; k < kBlock; ++k) hit |= static_cast<unsigned>(unit(p[at + k]));
        if (hit != 0) break;
    }
    while (at < text.size() && !unit(p[at])) ++at;
    return at;
}

}  // namespace kelvra::text
