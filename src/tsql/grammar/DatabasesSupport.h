// What the database, file, option and backup rule files share: small
// look-ahead tests, the option-table version mask and a few helpers.
#pragma once

#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql::db {

using T = TSqlTokenType;
using expr::TextOf;
using area::CheckDuplicate;
using area::IsListBoundary;
using area::IsName;
using area::IsStatementFollow;
using area::IsString;
using area::LookUp;
using area::StoreWithoutWidening;
using area::Versions;

// The token's text is `word`, ignoring case (false for a missing token).
inline bool TextIs(const antlr::RefToken& token, std::string_view word) { return area::WordIs(token, word); }

// A unit word KB, MB, GB or TB, widening `node`.
inline MemoryUnit MemoryUnitWord(TSqlGrammar& p, TSqlFragment* node) {
    antlr::RefToken unit = p.MatchToken(T::Identifier);
    if (p.IsGuessing()) return MemoryUnit::Unspecified;
    const MemoryUnit result = LookUp<MemoryUnitsHelper>(p, unit);
    p.UpdateTokenInfo(node, unit.get());
    return result;
}

}  // namespace kelvra::tsql::db
