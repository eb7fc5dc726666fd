// Sets of grammar versions, as the definitions files write them: the versions
// that have a feature (Features.def), that reserve a word or declare a token
// name (tsql/tokens/TokenKinds.def).  A set is a mask of `SqlVersionFlags`
// bits, built from these terms joined by |:
//
//   Only(V)             the one version V (Sql80 ... Sql180, FabricDW)
//   Since(V, fabric)    V and every later version of the chain 80 ... 180
//   Through(V, fabric)  every version of the chain from 80 up to V
//   AllVersions         every version, Fabric DW too
//
// where `fabric` is WithFabricDW or NoFabricDW.  Fabric DW is a dialect of its
// own, not a point in the chain, so every range says whether it holds it; a
// range that starts or ends at Fabric DW is the empty set, which the tables
// refuse at compile time.
#pragma once

#include <cstdint>
#include <iterator>

#include "tsql/versions/TSqlGrammarVersion.h"

namespace kelvra::tsql::version_sets {

using enum TSqlGrammarVersion;

enum FabricDW_ : bool { NoFabricDW = false, WithFabricDW = true };

namespace detail {
constexpr int ChainPosition(TSqlGrammarVersion v) {
    for (int i = 0; i < kGrammarChainLength; ++i)
        if (kGrammarVersionChain[i] == v) return i;
    return -1;
}
constexpr std::uint32_t ChainSpan(int from, int to, FabricDW_ fabric) {
    std::uint32_t mask = fabric ? VersionFlag(FabricDW) : 0;
    for (int i = from; i <= to; ++i) mask |= VersionFlag(kGrammarVersionChain[i]);
    return mask;
}
}  // namespace detail

constexpr std::uint32_t Only(TSqlGrammarVersion v) { return VersionFlag(v); }
constexpr std::uint32_t Since(TSqlGrammarVersion v, FabricDW_ fabric) {
    const int at = detail::ChainPosition(v);
    return at < 0 ? 0 : detail::ChainSpan(at, kGrammarChainLength - 1, fabric);
}
constexpr std::uint32_t Through(TSqlGrammarVersion v, FabricDW_ fabric) {
    const int at = detail::ChainPosition(v);
    return at < 0 ? 0 : detail::ChainSpan(0, at, fabric);
}
inline constexpr std::uint32_t AllVersions = kAllVersionFlags;

// A set as a table may hold it: not empty, and only versions that exist.
constexpr bool IsVersionSet(std::uint32_t versions) {
    return versions != 0 && (versions & ~kAllVersionFlags) == 0;
}

}  // namespace kelvra::tsql::version_sets
