// Line breaks as the lexer counts them: CR LF, a lone CR and a lone LF are
// one line break each.
#pragma once

#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvra::formatter {

// The line breaks in `text`: every CR and every LF, less the LFs that
// follow a CR.  With SSE2 eight units are counted at once (each block also
// reads the unit after it, to see which of its CRs an LF follows); the
// units after the last whole block one at a time.
inline std::int32_t CountLineBreaks(std::u16string_view text) {
    const char16_t* p = text.data();
    const std::size_t n = text.size();
    std::int32_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi16(0x0A), cr = _mm_set1_epi16(0x0D);
    for (; i + 9 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        const __m128i isCr = _mm_cmpeq_epi16(v, cr);
        const int breaks = _mm_movemask_epi8(_mm_or_si128(isCr, _mm_cmpeq_epi16(v, lf)));
        if (breaks == 0) continue;
        const int pairs = _mm_movemask_epi8(_mm_and_si128(isCr, _mm_cmpeq_epi16(after, lf)));
        // Two mask bits per unit.
        count += (__builtin_popcount(static_cast<unsigned>(breaks)) - __builtin_popcount(static_cast<unsigned>(pairs))) /
                 2;
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == u'\n') {
            ++count;
        } else if (p[i] == u'\r') {
            ++count;
            if (i + 1 < n && p[i + 1] == u'\n') --count;
        }
    }
    return count;
}

// Whether `text` holds a CR or an LF.  Called on every token and every
// passed-through text, most of them a few units long and without a break:
// with SSE2 eight units are tested at once, the last eight overlapping the
// ones before them; shorter texts are tested a unit at a time.
inline bool HasLineBreak(std::u16string_view text) {
    const char16_t* p = text.data();
    const std::size_t n = text.size();
#if defined(__SSE2__)
    if (n >= 8) {
        const __m128i lf = _mm_set1_epi16(0x0A), cr = _mm_set1_epi16(0x0D);
        auto hit = [&](const char16_t* at) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr))) != 0;
        };
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            if (hit(p + i)) return true;
        }
        return (n & 7) != 0 && hit(p + n - 8);
    }
#endif
    for (std::size_t i = 0; i < n; ++i) {
        // (CR and LF are the only units of interest below 14.)
        if (p[i] < 14 && (p[i] == u'\n' || p[i] == u'\r')) return true;
    }
    return false;
}

inline bool EndsWithLineBreak(std::u16string_view text) {
    return !text.empty() && (text.back() == u'\n' || text.back() == u'\r');
}

}  // namespace kelvra::formatter
