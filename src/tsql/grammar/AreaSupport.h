// Small helpers that the administration rule files share: look-ahead tests,
// fixed-word checks, token-range widening, option-table look-ups and
// duplicate-option checks.
//
// Use them with `using namespace area;` (inside namespace kelvra::tsql) or
// with using-declarations of the names a file needs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/parsers/errors/ParseErrorMessages.h"
#include "tsql/parsers/options/OptionTableClasses.h"
#include "tsql/parsers/options/tables/OptionTables.h"

namespace kelvra::tsql::area {

using T = TSqlTokenType;
using expr::TextOf;

// ---- look-ahead -----------------------------------------------------------------------

// LA(i) is an Identifier or a QuotedIdentifier.
inline bool IsName(TSqlGrammar& p, unsigned i) { return p.LAIs(i, T::Identifier) || p.LAIs(i, T::QuotedIdentifier); }

// LA(i) is a plain or a Unicode string literal.
inline bool IsString(TSqlGrammar& p, unsigned i) {
    return p.LAIs(i, T::AsciiStringLiteral) || p.LAIs(i, T::UnicodeStringLiteral);
}

// LA(i) may follow a complete statement.
inline bool IsStatementFollow(TSqlGrammar& p, unsigned i) {
    return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(i));
}

// LA(i) ends an item of an option list: a comma or what may follow a statement.
inline bool IsListBoundary(TSqlGrammar& p, unsigned i) { return p.LAIs(i, T::Comma) || IsStatementFollow(p, i); }

// ---- words ----------------------------------------------------------------------------

// The token's text is `word`, ignoring case (false for a missing token).
inline bool WordIs(const antlr::RefToken& token, std::string_view word) {
    return token && text::EqualsIgnoreCaseAscii(TextOf(token), word);
}

// Matches a non-reserved word that must read `word` (SQL46005 otherwise,
// checked outside guessing only).
inline antlr::RefToken Word(TSqlGrammar& p, std::string_view word) {
    antlr::RefToken token = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) TSqlGrammar::Match(token.get(), word);
    return token;
}

// Outside guessing: the already matched word must read `word` (SQL46005).
inline void CheckWord(TSqlGrammar& p, const antlr::RefToken& token, std::string_view word) {
    if (!p.IsGuessing()) TSqlGrammar::Match(token.get(), word);
}

// Matches one Identifier per word first and checks them in order afterwards,
// so that a misspelt word is reported only once the whole run is read.
inline void Words(TSqlGrammar& p, std::initializer_list<const char*> words) {
    std::vector<antlr::RefToken> tokens;
    tokens.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) tokens.push_back(p.MatchToken(T::Identifier));
    if (p.IsGuessing()) return;
    std::size_t i = 0;
    for (const char* word : words) TSqlGrammar::Match(tokens[i++].get(), word);
}

// ---- token ranges ---------------------------------------------------------------------

// Outside guessing: widens `node` over `token`.
inline void Widen(TSqlGrammar& p, TSqlFragment* node, const antlr::RefToken& token) {
    if (!p.IsGuessing()) p.UpdateTokenInfo(node, token.get());
}

// Runs `store` (a setter call) and puts the node's range back: for children
// that are kept but do not widen their parent.
template <class F>
void StoreWithoutWidening(TSqlFragment* node, F&& store) {
    const std::int32_t first = node->FirstTokenIndex(), last = node->LastTokenIndex();
    store();
    node->SetFirstTokenIndex(first);
    node->SetLastTokenIndex(last);
}

// ---- option tables --------------------------------------------------------------------

// The option-table mask of the version being parsed.
inline SqlVersionFlags Versions(TSqlGrammar& p) { return static_cast<SqlVersionFlags>(p.Profile().VersionFlags()); }

// The value of an option word in `Helper`, or the unexpected-token error at the word.
template <class Helper>
typename Helper::OptionType LookUp(TSqlGrammar& p, const antlr::RefToken& word) {
    return Helper::Instance().MatchOption(*word, Versions(p));
}

// ---- repeated options -----------------------------------------------------------------

// SQL46049 at the option's first token when its kind is already in `seen`;
// otherwise the kind joins `seen`.
inline void CheckDuplicate(std::uint64_t& seen, std::int32_t kind, const TSqlFragment* option) {
    TSqlGrammar::CheckOptionDuplication(seen, kind, TSqlGrammar::GetFirstToken(option));
}

// SQL46049 at `token` when `kind` is already in `seen`; otherwise it joins `seen`.
inline void CheckDuplicateAt(std::uint64_t& seen, std::int32_t kind, const antlr::RefToken& token) {
    TSqlGrammar::CheckOptionDuplication(seen, kind, token.get());
}

}  // namespace kelvra::tsql::area
