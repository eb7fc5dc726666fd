// The reserved words of all grammar versions in one table; each word carries
// the versions that reserve it.
#pragma once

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

}  // namespace kelvra::tsql
