#include "tsql/text/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace kelvra::text {
namespace {

struct CasePair {
    char32_t from;
    char32_t to;
};

#include "tsql/text/CaseTables.inc"

template <std::size_t N>
char32_t MapSupplementary(const CasePair (&pairs)[N], char32_t c) {
    auto it = std::lower_bound(std::begin(pairs), std::end(pairs), c,
                               [](const CasePair& p, char32_t v) { return p.from < v; });
    return it != std::end(pairs) && it->from == c ? it->to : c;
}

inline char16_t UpperBmp(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    unsigned page = kUpperIndex[c >> 8];
    return page == 0 ? c : kUpperPages[page][c & 0xFF];
}

inline char16_t LowerBmp(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    unsigned page = kLowerIndex[c >> 8];
    return page == 0 ? c : kLowerPages[page][c & 0xFF];
}

template <char16_t (*Bmp)(char16_t), char32_t (*Full)(char32_t)>
String MapString(StringView s) {
    String out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char16_t c = out[i];
        if (IsHighSurrogate(c) && i + 1 < out.size() && IsLowSurrogate(out[i + 1])) {
            char32_t m = Full(CombineSurrogates(c, out[i + 1]));
            m -= 0x10000;
            out[i] = static_cast<char16_t>(0xD800 + (m >> 10));
            out[i + 1] = static_cast<char16_t>(0xDC00 + (m & 0x3FF));
            ++i;
        } else {
            out[i] = Bmp(c);
        }
    }
    return out;
}

// Reads the code point at s[i] (a lone surrogate stands for itself) and
// advances i.
inline char32_t NextCodePoint(StringView s, std::size_t& i) {
    char16_t c = s[i++];
    if (IsHighSurrogate(c) && i < s.size() && IsLowSurrogate(s[i])) return CombineSurrogates(c, s[i++]);
    return c;
}

// The length of the run of ASCII at the start of p[0, n) (bytes or code
// units): sixteen bytes at a time, then one by one.
template <class Unit>
inline std::size_t AsciiRun(const Unit* p, std::size_t n) {
    // A unit is ASCII when no bit above its low seven is set.
    constexpr std::uint64_t kHigh = sizeof(Unit) == 1 ? 0x8080808080808080ull : 0xFF80FF80FF80FF80ull;
    constexpr std::size_t kPerWord = 8 / sizeof(Unit);
    std::size_t j = 0;
    for (; j + 2 * kPerWord <= n; j += 2 * kPerWord) {
        std::uint64_t a, b;
        std::memcpy(&a, p + j, 8);
        std::memcpy(&b, p + j + kPerWord, 8);
        if (((a | b) & kHigh) != 0) break;
    }
    while (j < n && p[j] < 0x80) ++j;
    return j;
}

constexpr std::size_t kSurrogateBlock = 32;

// Whether any of the kSurrogateBlock code units at p is a surrogate (a loop
// the compiler turns into vector compares).
inline bool AnySurrogate(const char16_t* p) {
    // Most blocks have no unit at or above U+8000 at all: one OR of their
    // words says so.
    std::uint64_t any = 0;
    for (std::size_t k = 0; k < kSurrogateBlock; k += 4) {
        std::uint64_t units;
        std::memcpy(&units, p + k, sizeof units);
        any |= units;
    }
    if ((any & 0x8000800080008000ull) == 0) return false;
    unsigned hit = 0;
    for (std::size_t k = 0; k < kSurrogateBlock; ++k) hit |= static_cast<unsigned>((p[k] & 0xF800) == 0xD800);
    return hit != 0;
}

}  // namespace

const char* CaseTablesUnicodeVersion() { return KELVRA_CASE_TABLES_UNICODE_VERSION; }

std::size_t SafePrefixLength(StringView s, std::size_t maxUnits) {
    if (maxUnits >= s.size()) return s.size();
    if (maxUnits > 0 && IsHighSurrogate(s[maxUnits - 1]) && IsLowSurrogate(s[maxUnits])) return maxUnits - 1;
    return maxUnits;
}

std::size_t FirstLoneSurrogate(StringView s) {
    const char16_t* p = s.data();
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        // Whole blocks without a surrogate are passed over at once.
        if (n - i >= kSurrogateBlock && !AnySurrogate(p + i)) {
            i += kSurrogateBlock;
            continue;
        }
        // One block unit by unit; a pair may end just past the block.
        const std::size_t end = std::min(n, i + kSurrogateBlock);
        while (i < end) {
            if (!IsSurrogate(p[i])) {
                ++i;
                continue;
            }
            if (!IsHighSurrogate(p[i]) || i + 1 == n || !IsLowSurrogate(p[i + 1])) return i;
            i += 2;
        }
    }
    return StringView::npos;
}

char16_t ToUpperInvariant(char16_t c) { return UpperBmp(c); }
char16_t ToLowerInvariant(char16_t c) { return LowerBmp(c); }
char32_t ToUpperInvariant(char32_t c) {
    return c <= 0xFFFF ? UpperBmp(static_cast<char16_t>(c)) : MapSupplementary(kUpperSupplementary, c);
}
char32_t ToLowerInvariant(char32_t c) {
    return c <= 0xFFFF ? LowerBmp(static_cast<char16_t>(c)) : MapSupplementary(kLowerSupplementary, c);
}
String ToUpperInvariant(StringView s) {
    return MapString<UpperBmp, static_cast<char32_t (*)(char32_t)>(ToUpperInvariant)>(s);
}
String ToLowerInvariant(StringView s) {
    return MapString<LowerBmp, static_cast<char32_t (*)(char32_t)>(ToLowerInvariant)>(s);
}

int CompareIgnoreCase(StringView a, StringView b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char16_t ca = a[i], cb = b[j];
        if (ca < 0x80 && cb < 0x80) {
            ca = UpperBmp(ca);
            cb = UpperBmp(cb);
            if (ca != cb) return ca < cb ? -1 : 1;
            ++i, ++j;
            continue;
        }
        char32_t pa = ToUpperInvariant(NextCodePoint(a, i));
        char32_t pb = ToUpperInvariant(NextCodePoint(b, j));
        if (pa != pb) return pa < pb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool EqualsIgnoreCase(StringView a, StringView b) {
    // Mapping never changes a length in code units, so unequal lengths differ.
    if (a.size() != b.size()) return false;
    // ASCII, nearly every word compared, folds by itself; from the first
    // non-ASCII unit on (a code point boundary, as all before it are
    // ASCII) the full comparison decides.
    for (std::size_t i = 0, n = a.size(); i < n; ++i) {
        const char16_t ca = a[i], cb = b[i];
        if ((ca | cb) >= 0x80) return CompareIgnoreCase(a.substr(i), b.substr(i)) == 0;
        if (ca != cb && UpperBmp(ca) != UpperBmp(cb)) return false;
    }
    return true;
}

bool EqualsIgnoreCaseAscii(StringView a, std::string_view ascii) {
    if (a.size() != ascii.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned c = a[i];
        const unsigned w = static_cast<unsigned char>(ascii[i]);
        if (c == w) continue;
        // Otherwise only the two cases of one letter agree: they differ in
        // bit 5 alone.  (A unit at or above U+0080 differs from the ASCII
        // one above bit 5: nothing non-ASCII folds onto ASCII.)
        if ((c ^ w) != 0x20) return false;
        const unsigned lower = w | 0x20;
        if (lower < 'a' || lower > 'z') return false;
    }
    return true;
}

bool StartsWithIgnoreCaseAscii(StringView a, std::string_view ascii) {
    return a.size() >= ascii.size() && EqualsIgnoreCaseAscii(a.substr(0, ascii.size()), ascii);
}

std::size_t HashIgnoreCase(StringView s) {
    // FNV-1a over the upper-case code points.
    std::uint64_t h = 1469598103934665603ull;
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t p = s[i] < 0x80 ? UpperBmp(s[i++]) : ToUpperInvariant(NextCodePoint(s, i));
        h ^= p;
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

bool TryUtf8ToUtf16(std::string_view bytes, String& out, std::size_t& errorOffset) {
    // A byte gives at most one code unit, so the output is sized for every
    // byte at once and written through a pointer (one fill of the room, not
    // one per run of ASCII), then cut to what was written, on failure too:
    // the units decoded before the bad sequence stay.
    out.clear();
    out.resize(bytes.size());
    char16_t* const first = out.data();
    char16_t* d = first;
    auto finish = [&](bool ok) {
        out.resize(static_cast<std::size_t>(d - first));
        return ok;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char b = p[i];
        if (b < 0x80) {
            // A run of ASCII at once (most scripts are nearly all ASCII).
            const std::size_t j = i + 1 + AsciiRun(p + i + 1, n - i - 1);
            for (std::size_t k = i; k < j; ++k) *d++ = p[k];
            i = j;
            continue;
        }
        std::size_t len;
        char32_t cp, min;
        if ((b & 0xE0) == 0xC0) len = 2, cp = b & 0x1F, min = 0x80;
        else if ((b & 0xF0) == 0xE0) len = 3, cp = b & 0x0F, min = 0x800;
        else if ((b & 0xF8) == 0xF0) len = 4, cp = b & 0x07, min = 0x10000;
        else {
            errorOffset = i;
            return finish(false);
        }
        if (i + len > n) {
            errorOffset = i;
            return finish(false);
        }
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char c = p[i + k];
            if ((c & 0xC0) != 0x80) {
                errorOffset = i;
                return finish(false);
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            errorOffset = i;
            return finish(false);
        }
        if (cp >= 0x10000) {
            // Four bytes, two units.
            cp -= 0x10000;
            *d++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *d++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *d++ = static_cast<char16_t>(cp);
        }
        i += len;
    }
    return finish(true);
}

namespace {
// Writes the UTF-8 of `cp` at `d` (room for four bytes) and answers the end.
char* PutUtf8(char* d, char32_t cp) {
    if (cp < 0x80) {
        *d++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *d++ = static_cast<char>(0xC0 | (cp >> 6));
        *d++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *d++ = static_cast<char>(0xE0 | (cp >> 12));
        *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *d++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *d++ = static_cast<char>(0xF0 | (cp >> 18));
        *d++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *d++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return d;
}

template <bool Strict>
bool EncodeUtf8(StringView text, std::string& out, std::size_t* errorIndex) {
    // Every unit gives at least one byte: the output is sized for one byte a
    // unit at once and written through a pointer (one fill of the room, not
    // one per run of ASCII); a code point past the room makes room for it
    // and for one byte of every unit after it.  Cut to what was written at
    // the end, on failure too.
    out.clear();
    out.resize(text.size());
    std::size_t written = 0;
    char* d = out.data();
    auto room = [&](std::size_t at, std::size_t bytes) {
        written = static_cast<std::size_t>(d - out.data());
        const std::size_t need = written + bytes + (text.size() - at - 1);
        if (need > out.size()) {
            out.resize(std::max(need, out.size() + out.size() / 2));
            d = out.data() + written;
        }
    };
    bool ok = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c < 0x80) {
            // A run of ASCII at once (the room holds it: a byte a unit).
            const std::size_t j = i + 1 + AsciiRun(text.data() + i + 1, text.size() - i - 1);
            for (std::size_t k = i; k < j; ++k) *d++ = static_cast<char>(text[k]);
            i = j - 1;
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Two units, four bytes.
            room(i + 1, 4);
            d = PutUtf8(d, CombineSurrogates(c, text[i + 1]));
            ++i;
        } else if (IsSurrogate(c)) {
            if constexpr (Strict) {
                *errorIndex = i;
                ok = false;
                break;
            }
            room(i, 3);
            d = PutUtf8(d, 0xFFFD);
        } else {
            room(i, 3);
            d = PutUtf8(d, c);
        }
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
    return ok;
}
}  // namespace

bool TryUtf16ToUtf8(StringView text, std::string& out, std::size_t& errorIndex) {
    return EncodeUtf8<true>(text, out, &errorIndex);
}

std::string ToUtf8(StringView text) {
    std::string out;
    EncodeUtf8<false>(text, out, nullptr);
    return out;
}

String FromUtf8(std::string_view utf8) {
    String out;
    std::size_t bad = 0;
    if (TryUtf8ToUtf16(utf8, out, bad)) return out;
    // Lenient path for literals: decode piecewise, replacing bad bytes.
    out.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        String part;
        std::size_t err = 0;
        if (TryUtf8ToUtf16(utf8.substr(pos), part, err)) {
            out += part;
            break;
        }
        String good;
        std::size_t ignored = 0;
        TryUtf8ToUtf16(utf8.substr(pos, err), good, ignored);
        out += good;
        out.push_back(0xFFFD);
        pos += err + 1;
    }
    return out;
}

String FromAscii(std::string_view ascii) {
    String out(ascii.size(), u'\0');
    for (std::size_t i = 0; i < ascii.size(); ++i) out[i] = static_cast<unsigned char>(ascii[i]);
    return out;
}

namespace {
// Copies a trimmed ASCII number into `buf`; false when any code unit is not
// ASCII or the text is too long to be a number we accept.
bool PrepareNumber(StringView s, NumberStyle style, std::string& buf, bool& negative) {
    std::size_t b = 0, e = s.size();
    if (style.allowSurroundingWhiteSpace) {
        while (b < e && IsNumberWhiteSpace(s[b])) ++b;
        while (e > b && IsNumberWhiteSpace(s[e - 1])) --e;
    }
    negative = false;
    if (b < e && style.allowSign && (s[b] == u'+' || s[b] == u'-')) {
        negative = s[b] == u'-';
        ++b;
    }
    if (b == e) return false;
    buf.clear();
    buf.reserve(e - b + 1);
    for (std::size_t i = b; i < e; ++i) {
        if (s[i] >= 0x80) return false;
        buf.push_back(static_cast<char>(s[i]));
    }
    return true;
}

template <typename Int>
bool ParseInteger(StringView s, Int& value, NumberStyle style) {
    std::string buf;
    bool negative = false;
    if (!PrepareNumber(s, style, buf, negative)) return false;
    if (buf[0] < '0' || buf[0] > '9') return false;  // from_chars would accept a second sign
    if (negative) buf.insert(buf.begin(), '-');
    Int v{};
    auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v, 10);
    if (ec != std::errc() || ptr != buf.data() + buf.size()) return false;
    value = v;
    return true;
}
}  // namespace

bool TryParseInt32(StringView s, std::int32_t& value, NumberStyle style) { return ParseInteger(s, value, style); }
bool TryParseInt64(StringView s, std::int64_t& value, NumberStyle style) { return ParseInteger(s, value, style); }

bool TryParseDouble(StringView s, double& value, NumberStyle style) {
    std::string buf;
    bool negative = false;
    if (!PrepareNumber(s, style, buf, negative)) return false;
    // Only digits, one point and an exponent: reject inf, nan and hex forms.
    bool digits = false;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        char c = buf[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.') {
        } else if ((c == 'e' || c == 'E') && digits) {
            if (i + 1 < buf.size() && (buf[i + 1] == '+' || buf[i + 1] == '-')) ++i;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    double v = 0;
    auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general);
    if (ec != std::errc() || ptr != buf.data() + buf.size()) return false;
    value = negative ? -v : v;
    return true;
}

String ToString(std::int64_t value) {
    char buf[24];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return FromAscii(std::string_view(buf, static_cast<std::size_t>(ptr - buf)));
}

}  // namespace kelvra::text
