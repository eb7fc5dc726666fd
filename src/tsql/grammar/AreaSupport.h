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
#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/options/OptionTableClasses.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql::area {

using T = TSqlTokenType;
// What the expression rule files share (TextOf, NoFlags ...) comes along.
using namespace expr;

// ---- look-ahead -----------------------------------------------------------------------

// LA(i) is an Identifier or a QuotedIdentifier.
inline bool IsName(TSqlGrammar& p, unsigned i) { return p.LAIs(i, T::Identifier) || p.LAIs(i, T::QuotedIdentifier); }

// Some statement begins with a word.  Where none does, a word after a clause
// cannot start the next statement, so the first token alone decides what it is.
inline bool WordsBeginStatements(TSqlGrammar& p) {
    return p.Profile().Set(GrammarSet::StatementFollow1).member(T::Identifier);
}

// After CREATE or DROP SERVER: the word AUDIT opens an audit; where the
// grammar has no server roles, every word there does, and the caller checks
// it as AUDIT.
inline bool ServerAuditAhead(TSqlGrammar& p) {
    if (!p.Has(GrammarFeature::ServerAudits)) return false;
    if (p.NextTokenMatches("AUDIT") && IsName(p, 2)) return true;
    return !p.Has(GrammarFeature::ServerRoles) && p.LAIs(1, T::Identifier);
}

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

// One row of a word table: a fixed word and what it stands for.
template <class K>
struct WordRow {
    std::string_view word;
    K value;
};

// The value of the first row whose word `token` reads (ignoring case); when
// none does, the token must read the last row's word (SQL46005 otherwise)
// and gives that row's value.
template <class K>
K ValueOfWord(const antlr::RefToken& token, std::initializer_list<WordRow<K>> rows) {
    const WordRow<K>* last = nullptr;
    for (const WordRow<K>& row : rows) {
        if (WordIs(token, row.word)) return row.value;
        last = &row;
    }
    TSqlGrammar::Match(token.get(), last->word);
    return last->value;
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

// ---- statement heads ------------------------------------------------------------------

// WORD name: matches the word and the name; outside guessing checks the word
// (SQL46005) and stores the name in `statement`.
template <class S>
Identifier* WordAndName(TSqlGrammar& p, S* statement, std::string_view word) {
    antlr::RefToken token = p.MatchToken(T::Identifier);
    Identifier* name = p.identifier();
    if (p.IsGuessing()) return name;
    TSqlGrammar::Match(token.get(), word);
    statement->SetName(name);
    return name;
}

// WORD WORD ... name: the same for a run of words, checked in order once the
// name is read.
template <class S>
Identifier* WordsAndName(TSqlGrammar& p, S* statement, std::initializer_list<const char*> words) {
    std::vector<antlr::RefToken> tokens;
    tokens.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) tokens.push_back(p.MatchToken(T::Identifier));
    Identifier* name = p.identifier();
    if (p.IsGuessing()) return name;
    std::size_t i = 0;
    for (const char* word : words) TSqlGrammar::Match(tokens[i++].get(), word);
    statement->SetName(name);
    return name;
}

// ---- option tables --------------------------------------------------------------------

// The option-table mask of the version being parsed.
inline SqlVersionFlags Versions(TSqlGrammar& p) { return static_cast<SqlVersionFlags>(p.Profile().VersionFlags()); }

// The value of an option word in `Helper`, or the unexpected-token error at the word.
template <class Helper>
typename Helper::OptionType LookUp(TSqlGrammar& p, const antlr::RefToken& word) {
    return Helper::Instance().MatchOption(*word, Versions(p));
}

// ---- values -------------------------------------------------------------------------

// Matches a token of `type` and widens `node` over it (outside guessing).
inline antlr::RefToken WidenedToken(TSqlGrammar& p, TSqlFragment* node, TSqlTokenType type) {
    antlr::RefToken token = p.MatchToken(type);
    if (!p.IsGuessing()) p.UpdateTokenInfo(node, token.get());
    return token;
}

// A value word looked up in `Helper` (the unexpected-token error when it is
// not there), widening `node`; the default value while guessing.
template <class Helper>
typename Helper::OptionType WordValue(TSqlGrammar& p, TSqlFragment* node) {
    antlr::RefToken word = p.MatchToken(T::Identifier);
    if (p.IsGuessing()) return {};
    const auto value = Helper::Instance().MatchOption(*word, Versions(p));
    p.UpdateTokenInfo(node, word.get());
    return value;
}

// A value word that reads `first` (true) or else must read `second` (false,
// SQL46005 otherwise), widening `node`; false while guessing.
inline bool EitherWord(TSqlGrammar& p, TSqlFragment* node, std::string_view first, std::string_view second) {
    antlr::RefToken word = p.MatchToken(T::Identifier);
    if (p.IsGuessing()) return false;
    const bool isFirst = WordIs(word, first);
    if (!isFirst) TSqlGrammar::Match(word.get(), second);
    p.UpdateTokenInfo(node, word.get());
    return isFirst;
}

// A literal or a name as the value of a node that holds either: a number
// (signed when `Signed`), a hexadecimal literal (when `Binary`) or a string
// go through `setValue`, a name into SetIdentifier; anything else is no
// viable alternative.
template <bool Signed, bool Binary, class N, class V>
void LiteralOrIdentifier(TSqlGrammar& p, N* node, void (N::*setValue)(V*)) {
    V* value = nullptr;
    if (p.LAIs(1, T::Integer) || (Signed && p.LAIs(1, T::Minus))) {
        if constexpr (Signed)
            value = p.signedInteger();
        else
            value = p.integer();
    } else if (Binary && p.LAIs(1, T::HexLiteral)) {
        value = p.binary();
    } else if (IsString(p, 1)) {
        value = p.stringLiteral();
    } else if (IsName(p, 1)) {
        Identifier* name = p.identifier();
        if (!p.IsGuessing()) node->SetIdentifier(name);
        return;
    } else {
        p.ThrowNoViableAlt();
    }
    if (!p.IsGuessing()) (node->*setValue)(value);
}

// ---- lists ----------------------------------------------------------------------------

// item { , item }: runs `item` once, then again after each comma.
template <class Item>
void CommaList(TSqlGrammar& p, Item&& item) {
    item();
    while (p.LAIs(1, T::Comma)) {
        p.ConsumeToken(T::Comma);
        item();
    }
}

// ( item { , item } ), widening `node` over the closing parenthesis.
template <class Item>
void ParenthesizedList(TSqlGrammar& p, TSqlFragment* node, Item&& item) {
    p.ConsumeToken(T::LeftParenthesis);
    CommaList(p, item);
    WidenedToken(p, node, T::RightParenthesis);
}

// ---- repeated options -----------------------------------------------------------------

// SQL46049 at the option's first token when its kind is already in `seen`;
// otherwise the kind joins `seen`.
inline void CheckDuplicate(std::uint64_t& seen, std::int32_t kind, const TSqlFragment* option) {
    TSqlGrammar::CheckOptionDuplication(seen, kind, TSqlGrammar::GetFirstToken(option));
}

inline void CheckDuplicate(TSqlGrammar::WideOptionKinds& seen, std::int32_t kind, const TSqlFragment* option) {
    TSqlGrammar::CheckOptionDuplication(seen, kind, TSqlGrammar::GetFirstToken(option));
}

// SQL46049 at `token` when `kind` is already in `seen`; otherwise it joins `seen`.
inline void CheckDuplicateAt(std::uint64_t& seen, std::int32_t kind, const antlr::RefToken& token) {
    TSqlGrammar::CheckOptionDuplication(seen, kind, token.get());
}

}  // namespace kelvra::tsql::area
