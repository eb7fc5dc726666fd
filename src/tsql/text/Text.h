// UTF-16 text helpers shared by every part of kelvra.
//
// Script text is UTF-16 code units throughout; bytes are decoded and encoded
// only at the edges.  Case mapping is culture-invariant and simple (one code
// point to one code point).  Non-ASCII code points never map onto ASCII ones
// (U+017F, U+0131, U+0130 and U+212A keep their identity), so a keyword or an
// option word can only be spelt with ASCII letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra::text {

using String = std::u16string;
using StringView = std::u16string_view;

// Unicode version the case tables were generated from.
const char* CaseTablesUnicodeVersion();

// ---- code units and code points ----------------------------------------

constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
constexpr char32_t CombineSurrogates(char16_t hi, char16_t lo) {
    return 0x10000 + ((static_cast<char32_t>(hi) - 0xD800) << 10) + (static_cast<char32_t>(lo) - 0xDC00);
}

// Length of the prefix of `s` of at most `maxUnits` code units that does not
// end between the two halves of a surrogate pair.
std::size_t SafePrefixLength(StringView s, std::size_t maxUnits);
// The index of the first code unit that is half of no surrogate pair, or npos.
std::size_t FirstLoneSurrogate(StringView s);

// The Unicode White_Space characters of the BMP.
constexpr bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}
// `s` without leading and trailing White_Space characters.
constexpr StringView TrimWhiteSpace(StringView s) {
    while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
    return s;
}

// ---- case mapping ---------------------------------------------------------

char16_t ToUpperInvariant(char16_t c);
char16_t ToLowerInvariant(char16_t c);
char32_t ToUpperInvariant(char32_t c);
char32_t ToLowerInvariant(char32_t c);
// Whole strings: surrogate pairs are mapped as code points; the length in
// code units never changes.
String ToUpperInvariant(StringView s);
String ToLowerInvariant(StringView s);

// Ordinal comparison ignoring case: code points compared after simple
// upper-case mapping.
bool EqualsIgnoreCase(StringView a, StringView b);
int CompareIgnoreCase(StringView a, StringView b);
// Fast form for the very common comparison with an ASCII word (keywords,
// option words).  `ascii` must hold ASCII only.
bool EqualsIgnoreCaseAscii(StringView a, std::string_view ascii);
bool StartsWithIgnoreCaseAscii(StringView a, std::string_view ascii);

std::size_t HashIgnoreCase(StringView s);

struct IgnoreCaseHash {
    using is_transparent = void;
    std::size_t operator()(StringView s) const { return HashIgnoreCase(s); }
};
struct IgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(StringView a, StringView b) const { return EqualsIgnoreCase(a, b); }
};
struct IgnoreCaseLess {
    using is_transparent = void;
    bool operator()(StringView a, StringView b) const { return CompareIgnoreCase(a, b) < 0; }
};

// ---- UTF-8 at the edges ---------------------------------------------------

// Strict UTF-8 decoding: overlong forms, surrogates, code points above
// U+10FFFF and truncated sequences are rejected.  On failure returns false
// and sets `errorOffset` to the byte offset of the first bad sequence.
bool TryUtf8ToUtf16(std::string_view bytes, String& out, std::size_t& errorOffset);
// Strict encoding: a lone surrogate fails, with `errorIndex` its code unit index.
bool TryUtf16ToUtf8(StringView text, std::string& out, std::size_t& errorIndex);
// For messages and diagnostics: lone surrogates become U+FFFD.
std::string ToUtf8(StringView text);
// For literals in code and tests: the input must be valid UTF-8 (invalid
// sequences become U+FFFD).
String FromUtf8(std::string_view utf8);
// ASCII only (each byte one code unit); for fixed words.
String FromAscii(std::string_view ascii);

// ---- numbers, culture-invariant --------------------------------------------

// White space as number parsing allows it around a number: U+0009-U+000D, U+0020.
constexpr bool IsNumberWhiteSpace(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }

struct NumberStyle {
    bool allowSurroundingWhiteSpace = true;
    bool allowSign = true;
};

// Decimal integers; false when empty, not a number or out of range.
bool TryParseInt32(StringView s, std::int32_t& value, NumberStyle style = {});
bool TryParseInt64(StringView s, std::int64_t& value, NumberStyle style = {});
// Decimal floating point: digits, an optional decimal point and exponent, an
// optional sign; no thousands separators, no "inf"/"nan".  A value beyond the
// range of double is rejected.
bool TryParseDouble(StringView s, double& value, NumberStyle style = {});

// Invariant decimal text of an integer.
String ToString(std::int64_t value);

}  // namespace kelvra::text
