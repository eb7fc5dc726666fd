// What the database, file, option and backup rule files share: small
// look-ahead tests, the option-table version mask and a few helpers.
#pragma once

#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/parsers/errors/ParseErrorMessages.h"
#include "tsql/parsers/options/OptionTableClasses.h"
#include "tsql/parsers/options/tables/OptionTables.h"

namespace kelvra::tsql::db {

using T = TSqlTokenType;
using expr::TextOf;

// The option-table mask of the version being parsed.
inline SqlVersionFlags Versions(TSqlGrammar& p) { return static_cast<SqlVersionFlags>(p.Profile().VersionFlags()); }

inline bool IsName(TSqlGrammar& p, unsigned i) { return p.LAIs(i, T::Identifier) || p.LAIs(i, T::QuotedIdentifier); }
inline bool IsString(TSqlGrammar& p, unsigned i) {
    return p.LAIs(i, T::AsciiStringLiteral) || p.LAIs(i, T::UnicodeStringLiteral);
}

// The token's text is `word`, ignoring case.
inline bool TextIs(const antlr::RefToken& token, std::string_view word) {
    return token && text::EqualsIgnoreCaseAscii(expr::TextOf(token), word);
}

// LA(i) may follow a complete statement.
inline bool IsStatementFollow(TSqlGrammar& p, unsigned i) {
    return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(i));
}
// LA(i) ends an item of an option list: a comma or what may follow a statement.
inline bool IsListBoundary(TSqlGrammar& p, unsigned i) { return p.LAIs(i, T::Comma) || IsStatementFollow(p, i); }

// The value of an option word in `Helper`, or the unexpected-token error at the word.
template <class Helper>
typename Helper::OptionType LookUp(TSqlGrammar& p, const antlr::RefToken& word) {
    return Helper::Instance().MatchOption(*word, Versions(p));
}

// SQL46049 at the option's first token when its kind is already in `seen`;
// otherwise the kind joins `seen`.
inline void CheckDuplicate(std::uint64_t& seen, std::int32_t kind, const TSqlFragment* option) {
    TSqlGrammar::CheckOptionDuplication(seen, kind, TSqlGrammar::GetFirstToken(option));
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

// A unit word KB, MB, GB or TB, widening `node`.
inline MemoryUnit MemoryUnitWord(TSqlGrammar& p, TSqlFragment* node) {
    antlr::RefToken unit = p.MatchToken(T::Identifier);
    if (p.IsGuessing()) return MemoryUnit::Unspecified;
    const MemoryUnit result = LookUp<MemoryUnitsHelper>(p, unit);
    p.UpdateTokenInfo(node, unit.get());
    return result;
}

}  // namespace kelvra::tsql::db
