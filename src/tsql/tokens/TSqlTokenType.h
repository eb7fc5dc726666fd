// The token types shared by every grammar version, expanded from
// TokenKinds.def.
//
// The numbering is fixed: the lexers, the grammars, the option tables and the
// syntax tree all use these values.  Values 2 and 3 are unused; newer grammars
// declare a few internal token numbers above WhiteSpace, which no lexer makes.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

namespace kelvra::tsql {

// Two bytes: a token stores its type beside its other small fields.
enum class TSqlTokenType : std::int16_t {
#define KELVRA_TOKEN(Name, value, grammarName) Name = value,
#include "tsql/tokens/TokenKinds.def"
};

namespace token_kinds_detail {
// Every number of the table, with or without a member, in row order.
inline constexpr int kRowValues[] = {
#define KELVRA_TOKEN(Name, value, grammarName) value,
#define KELVRA_UNUSED_TOKEN(value, grammarName) value,
#include "tsql/tokens/TokenKinds.def"
};
inline constexpr int kKeywordValues[] = {
#define KELVRA_KEYWORD(Name, value, word, reservedBy) value,
#define KELVRA_NAMED_KEYWORD(Name, value, word, reservedBy) value,
#include "tsql/tokens/TokenKinds.def"
};
inline constexpr int kUnusedValueCount = 0
#define KELVRA_UNUSED_TOKEN(value, grammarName) +1
#include "tsql/tokens/TokenKinds.def"
    ;
// The rows number the kinds 0, 1, 2, ... in order, so no number is skipped or
// given twice and moving a row breaks the build; the reserved words stand
// together.
constexpr bool RowsNumberInOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kRowValues)); ++i)
        if (kRowValues[i] != i) return false;
    for (int i = 1; i < static_cast<int>(std::size(kKeywordValues)); ++i)
        if (kKeywordValues[i] != kKeywordValues[i - 1] + 1) return false;
    return true;
}
static_assert(RowsNumberInOrder(), "TokenKinds.def: rows out of order, a number skipped or given twice");
}  // namespace token_kinds_detail

// Number of token-type slots (0 .. 243).
inline constexpr int kTokenTypeCount = static_cast<int>(std::size(token_kinds_detail::kRowValues));
// First and last reserved-keyword type.
inline constexpr TSqlTokenType kFirstKeywordType = static_cast<TSqlTokenType>(token_kinds_detail::kKeywordValues[0]);
inline constexpr TSqlTokenType kLastKeywordType =
    static_cast<TSqlTokenType>(token_kinds_detail::kKeywordValues[std::size(token_kinds_detail::kKeywordValues) - 1]);

// The integer value, for the parser runtime's int-typed token types:
// `+TSqlTokenType::Select` is 140.
constexpr int operator+(TSqlTokenType t) { return static_cast<int>(t); }
constexpr int ToInt(TSqlTokenType t) { return static_cast<int>(t); }

// The numbers other tables were built against.
static_assert(kTokenTypeCount == 244 && token_kinds_detail::kUnusedValueCount == 2);
static_assert(kFirstKeywordType == TSqlTokenType::Add && +kLastKeywordType == 187 &&
              +TSqlTokenType::Select == 140 && +TSqlTokenType::Bang == 188 && +TSqlTokenType::Go == 223 &&
              +TSqlTokenType::Identifier == 236 && +TSqlTokenType::WhiteSpace == 243);

constexpr bool IsKeyword(TSqlTokenType t) {
    return +t >= +kFirstKeywordType && +t <= +kLastKeywordType;
}
// Whitespace and both comment kinds: the tokens the grammars never see.
constexpr bool IsWhiteSpaceOrComment(TSqlTokenType t) {
    return t == TSqlTokenType::WhiteSpace || t == TSqlTokenType::SingleLineComment ||
           t == TSqlTokenType::MultilineComment;
}

// True for the 242 values with a member.
constexpr bool IsNamedTokenType(int value) {
    switch (value) {
#define KELVRA_TOKEN(Name, v, grammarName) case v:
#include "tsql/tokens/TokenKinds.def"
        return true;
        default:
            return false;
    }
}

// The member name ("Select", "WhiteSpace"); empty for a value without a name.
std::string_view TokenTypeName(TSqlTokenType t);
std::string_view TokenTypeName(int value);

}  // namespace kelvra::tsql
