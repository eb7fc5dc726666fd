// The reserved words of all grammar versions in one table; each word carries
// the versions that reserve it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "tsql/lexers/LexerProfile.h"
#include "tsql/text/Text.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql {

struct KeywordEntry {
    const char* word;  // lower case
    TSqlTokenType type;
    std::uint32_t versions;  // `SqlVersionFlags` bits of the versions that reserve the word
};

std::span<const KeywordEntry> AllKeywords();
// The entry whose word equals `text` ignoring ASCII case, whatever its versions;
// null when none.  Words are ASCII letters and "_", so no other letter can
// ever match.
const KeywordEntry* FindKeyword(text::StringView text);

// For each first code unit of a word (bit 0x20 set, then its low five bits):
// bit n is set when some reserved word of n letters begins with a letter of
// that class.  A word whose bit is clear is no keyword in any version, so the
// look-up can be left out; a set bit decides nothing.
extern const std::array<std::uint32_t, 32> kKeywordLengthsByFirstUnit;
inline bool MayBeKeyword(text::StringView text) {
    const std::size_t n = text.size();
    return n != 0 && n < 32 && ((kKeywordLengthsByFirstUnit[(text[0] | 0x20u) & 0x1Fu] >> n) & 1u) != 0;
}

}  // namespace kelvra::tsql
