// Questions about a script's token list that several parts of the formatter
// share: the text of a token range, comment and batch-separator tests, which
// token types carry a value, and line-break counts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tsql/tokens/TSqlParserToken.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::formatter {

class SqlText {
public:
    // The texts of tokens first..last (inclusive) run together.  Empty when
    // last < first or first < 0; indexes past the end are lowered to the last
    // token.  A null list throws std::invalid_argument("tokens").
    static std::u16string Slice(const tsql::TSqlTokenList* tokens, std::int64_t first, std::int64_t last);
    static std::u16string Slice(const tsql::TSqlTokenList& tokens, std::int64_t first, std::int64_t last) {
        return Slice(&tokens, first, last);
    }
};

class SqlTokens {
public:
    // A line comment or a block comment; false for null.
    static bool IsComment(const tsql::TSqlParserToken* token) {
        return token != nullptr && (token->TokenType == tsql::TSqlTokenType::SingleLineComment ||
                                    token->TokenType == tsql::TSqlTokenType::MultilineComment);
    }

    // The index of the first token after `index` that is neither white space
    // nor a comment, when that token is GO; otherwise -1.
    static std::int32_t FindBatchTerminator(const tsql::TSqlTokenList& tokens, std::int64_t index);

    // Token types whose text is a value that must survive exactly: labels,
    // numbers, money, strings, identifiers, variables.  Keywords, operators,
    // punctuation, GO, comments and white space carry none.
    static constexpr bool CarriesValue(tsql::TSqlTokenType type) {
        using T = tsql::TSqlTokenType;
        switch (type) {
            case T::Label:
            case T::Integer:
            case T::Numeric:
            case T::Real:
            case T::HexLiteral:
            case T::Money:
            case T::SqlCommandIdentifier:
            case T::AsciiStringOrQuotedIdentifier:
            case T::AsciiStringLiteral:
            case T::UnicodeStringLiteral:
            case T::Identifier:
            case T::QuotedIdentifier:
            case T::Variable: return true;
            default: return false;
        }
    }

    // A Variable token whose text starts with two at-signs (@@ROWCOUNT);
    // false for null.
    static bool IsGlobalVariable(const tsql::TSqlParserToken* token);

    // The LF characters in `text` (CR LF counts once, a lone CR not at all).
    static std::int32_t CountNewLines(std::u16string_view text);

    // Calls `take(index, token)` for tokens first..last (inclusive, clipped
    // to the list) in order, until it answers false; false then.  The tokens
    // of each arena block are stepped through by pointer, not found one by one.
    template <class Take>
    static bool ForEachIn(const tsql::TSqlTokenList& tokens, std::int32_t first, std::int32_t last, Take&& take) {
        if (first < 0) first = 0;
        if (last > tokens.Count() - 1) last = tokens.Count() - 1;
        for (std::int32_t i = first; i <= last;) {
            const std::span<tsql::TSqlParserToken> run = tokens.RunFrom(static_cast<std::size_t>(i));
            const tsql::TSqlParserToken* t = run.data();
            const std::int32_t end = std::min(last + 1, i + static_cast<std::int32_t>(run.size()));
            for (; i < end; ++i, ++t) {
                if (!take(i, t)) return false;
            }
        }
        return true;
    }
};

}  // namespace kelvra::formatter
