// What the database, file, option and backup rule files share: small
// look-ahead tests, the option-table version mask and a few helpers.
#pragma once

#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql::db {

using T = TSqlTokenType;
using expr::TextOf;
// Every shared helper (IsName, LookUp, CheckDuplicate, WordValue ...).
using namespace area;

// The token's text is `word`, ignoring case (false for a missing token).
inline bool TextIs(const antlr::RefToken& token, std::string_view word) { return area::WordIs(token, word); }

// CONTAINS { FILESTREAM | MEMORY_OPTIMIZED_DATA } of a file group, widening it.
template <class N>
void ContainsClause(TSqlGrammar& p, N* fileGroup) {
    p.ConsumeToken(T::Contains);
    // Before memory-optimized tables FILESTREAM is the only word.
    const bool memoryOptimized = p.Has(GrammarFeature::MemoryOptimizedTables);
    const bool fileStream =
        EitherWord(p, fileGroup, "FILESTREAM", memoryOptimized ? "MEMORY_OPTIMIZED_DATA" : "FILESTREAM");
    if (p.IsGuessing()) return;
    if (fileStream)
        fileGroup->SetContainsFileStream(true);
    else
        fileGroup->SetContainsMemoryOptimizedData(true);
}

// ( action specification | action group ) of a database audit specification,
// stored in `part`, which the closing parenthesis widens.
inline void AuditDetailBody(TSqlGrammar& p, AuditSpecificationPart* part) {
    static constexpr TokenSet kActions{T::Delete, T::Execute, T::Insert, T::References, T::Select, T::Update,
                                       T::Identifier};
    p.ConsumeToken(T::LeftParenthesis);
    AuditSpecificationDetail* detail = nullptr;
    if (kActions.member(p.LA(1)) && (p.LAIs(2, T::On) || p.LAIs(2, T::Comma)))
        detail = p.auditActionSpecification();
    else if (p.LAIs(1, T::Identifier) && p.LAIs(2, T::RightParenthesis))
        detail = p.databaseAuditActionGroup();
    else
        p.ThrowNoViableAlt();
    antlr::RefToken close = p.MatchToken(T::RightParenthesis);
    if (p.IsGuessing()) return;
    part->SetDetail(detail);
    p.UpdateTokenInfo(part, close.get());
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
