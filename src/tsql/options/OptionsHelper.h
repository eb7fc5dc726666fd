// Option-keyword tables.
//
// Most option words of T-SQL are not reserved: the lexer returns AUTO_CLOSE,
// NOLOCK or ONLINE as an ordinary identifier, and the grammar rule that
// expects an option word translates the identifier's text into a member of an
// option enumeration through one of these tables.  Each table maps a word to
// one member and records the grammars that accept the word; a word whose mask
// lacks every bit asked for is treated exactly like a word the table lacks.
//
// `OptionTable` holds the mappings with 32-bit values; `OptionsHelper<T>` is
// the typed face the grammar uses.  Each table class fills itself in its
// constructor and keeps one shared instance (`Instance()`, built on first use,
// thread-safe, read-only afterwards).  Look-ups compare ordinally ignoring
// case, use the key text unchanged (no trimming, brackets and quotes are part
// of the text) and allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tsql/errors/TSqlParseErrorException.h"
#include "tsql/options/SqlVersionFlags.h"
#include "tsql/text/Text.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace antlr {
class Token;
}  // namespace antlr

namespace kelvra::tsql {

// One mapping; never changed after creation.
struct OptionInfo {
    // The word given to AddOptionMapping; null (HasKeyword false) for a
    // mapping made by token type.
    text::StringView Keyword;
    bool HasKeyword = false;
    std::int32_t Value = 0;
    // The token type of a mapping made by token type, None otherwise.
    TSqlTokenType TokenType = TSqlTokenType::None;
    SqlVersionFlags VersionFlags = SqlVersionFlags::None;
    // The text the mapping is found by: the keyword, or the token type's fixed text.
    text::StringView Key;
};

class OptionTable {
public:
    OptionTable(const OptionTable&) = delete;
    OptionTable& operator=(const OptionTable&) = delete;
    virtual ~OptionTable() = default;

    // The mapping of `key` whatever its mask, or null.
    const OptionInfo* Find(text::StringView key) const;
    // True and the mapping's value when `key` is in the table and its mask
    // shares a bit with `versionMask`; otherwise false and 0.
    bool TryMatchValue(text::StringView key, SqlVersionFlags versionMask, std::int32_t& value) const;
    bool TryMatchValue(const antlr::Token& token, SqlVersionFlags versionMask, std::int32_t& value) const;
    // The value, or throws the exception GetMatchingException gives for the token.
    std::int32_t MatchValue(const antlr::Token& token, SqlVersionFlags versionMask) const;
    // The same with the mask as a grammar profile gives it (its version bit).
    bool TryMatchValue(const antlr::Token& token, std::uint32_t versionMask, std::int32_t& value) const {
        return TryMatchValue(token, static_cast<SqlVersionFlags>(versionMask), value);
    }
    std::int32_t MatchValue(const antlr::Token& token, std::uint32_t versionMask) const {
        return MatchValue(token, static_cast<SqlVersionFlags>(versionMask));
    }

    // The exception a failed MatchOption throws (returned, not thrown): the
    // unexpected-token error of the token (SQL46029 at the end of the input,
    // else SQL46010 naming its text).  Some tables give an error of their own.
    virtual TSqlParseErrorException GetMatchingException(const antlr::Token& token) const;

    // The text a look-up uses for a token: a parser token's own text, or the
    // text of the token a filter proxy stands for; the whole text, unchanged.
    static text::StringView TokenKey(const antlr::Token& token);

    // The mappings in the order they were added.
    const std::deque<OptionInfo>& Mappings() const { return mappings_; }
    std::size_t Count() const { return mappings_.size(); }

protected:
    OptionTable() = default;
    // For tables with an error of their own: the error `identifier` with the
    // template filled with the token's text, placed at the token.
    static TSqlParseErrorException OwnMatchingException(std::string_view identifier, text::StringView messageTemplate,
                                                        const antlr::Token& token);
    // Both raise std::invalid_argument for a value or a key (ignoring case)
    // that the table already holds; `keyword` must outlive the table (the
    // tables pass string literals).  A mapping by token type is keyed by the
    // token type's fixed lower-case text (std::logic_error for a type without).
    void AddMapping(std::int32_t value, text::StringView keyword, SqlVersionFlags versionFlags);
    void AddMapping(std::int32_t value, TSqlTokenType tokenType, SqlVersionFlags versionFlags);

private:
    void Insert(OptionInfo info);

    std::deque<OptionInfo> mappings_;     // stable addresses for the maps
    std::unordered_map<text::StringView, const OptionInfo*, text::IgnoreCaseHash, text::IgnoreCaseEqual> byKeyword_;
    std::unordered_map<std::int32_t, const OptionInfo*> byValue_;
};

template <class T>
class OptionsHelper : public OptionTable {
public:
    using OptionType = T;

    bool TryMatchOption(text::StringView key, SqlVersionFlags versionMask, T& value) const {
        std::int32_t v = 0;
        bool found = TryMatchValue(key, versionMask, v);
        value = static_cast<T>(v);
        return found;
    }
    bool TryMatchOption(const antlr::Token& token, SqlVersionFlags versionMask, T& value) const {
        return TryMatchOption(TokenKey(token), versionMask, value);
    }
    T MatchOption(const antlr::Token& token, SqlVersionFlags versionMask) const {
        return static_cast<T>(MatchValue(token, versionMask));
    }
    bool TryMatchOption(const antlr::Token& token, std::uint32_t versionMask, T& value) const {
        return TryMatchOption(TokenKey(token), static_cast<SqlVersionFlags>(versionMask), value);
    }
    T MatchOption(const antlr::Token& token, std::uint32_t versionMask) const {
        return static_cast<T>(MatchValue(token, static_cast<SqlVersionFlags>(versionMask)));
    }

protected:
    OptionsHelper() = default;
    void AddOptionMapping(T value, text::StringView keyword, SqlVersionFlags versionFlags) {
        AddMapping(static_cast<std::int32_t>(value), keyword, versionFlags);
    }
    void AddOptionMapping(T value, TSqlTokenType tokenType, SqlVersionFlags versionFlags) {
        AddMapping(static_cast<std::int32_t>(value), tokenType, versionFlags);
    }
};

}  // namespace kelvra::tsql
