// The twelve grammar versions, expanded from Versions.def.  Fabric DW is a
// dialect of its own, outside the chain 80 ... 180, so compare versions
// through the profiles' named features, never with < or >.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvra::tsql {

enum class TSqlGrammarVersion : std::uint8_t {
#define KELVRA_VERSION(e, number, flag, stem, target, kind, offered, also) e,
#include "tsql/versions/Versions.def"
#undef KELVRA_VERSION
};

// A point of the chain of compatibility levels, or a dialect outside it.
enum class GrammarVersionKind : std::uint8_t { Level, Dialect };

// One row of Versions.def.
struct GrammarVersionRow {
    TSqlGrammarVersion version;
    int number;             // 80 ... 180; 0 for Fabric DW
    std::uint32_t flag;     // the `SqlVersionFlags` bit
    std::string_view name;  // "TSql80" ... "TSql180", "TSqlFabricDW": the stem of the class names
    int target;             // the version check's target number, -1 for none
    GrammarVersionKind kind;
    std::string_view offered;  // the year or word offered to users, "" for none
    std::string_view also;     // a further accepted word, "" for none
};

inline constexpr GrammarVersionRow kGrammarVersionRows[] = {
#define KELVRA_VERSION(e, number, flag, stem, target, kind, offered, also) \
    {TSqlGrammarVersion::e, number, flag, #stem, target, GrammarVersionKind::kind, offered, also},
#include "tsql/versions/Versions.def"
#undef KELVRA_VERSION
};

inline constexpr int kGrammarVersionCount = static_cast<int>(std::size(kGrammarVersionRows));

inline constexpr std::array<TSqlGrammarVersion, kGrammarVersionCount> kAllGrammarVersions = [] {
    std::array<TSqlGrammarVersion, kGrammarVersionCount> all{};
    for (int i = 0; i < kGrammarVersionCount; ++i) all[i] = kGrammarVersionRows[i].version;
    return all;
}();

// The levels of the chain 80 ... 180, in order.
inline constexpr int kGrammarChainLength = [] {
    int n = 0;
    for (const auto& row : kGrammarVersionRows) n += row.kind == GrammarVersionKind::Level;
    return n;
}();
inline constexpr std::array<TSqlGrammarVersion, kGrammarChainLength> kGrammarVersionChain = [] {
    std::array<TSqlGrammarVersion, kGrammarChainLength> chain{};
    int n = 0;
    for (const auto& row : kGrammarVersionRows)
        if (row.kind == GrammarVersionKind::Level) chain[n++] = row.version;
    return chain;
}();

// The newest version: the last level of the chain.
inline constexpr TSqlGrammarVersion kNewestGrammarVersion = kGrammarVersionChain[kGrammarChainLength - 1];

constexpr const GrammarVersionRow& GrammarVersionRowOf(TSqlGrammarVersion v) {
    return kGrammarVersionRows[static_cast<int>(v)];
}

// The compatibility level (80 ... 180); 0 for Fabric DW.
constexpr int GrammarVersionNumber(TSqlGrammarVersion v) { return GrammarVersionRowOf(v).number; }

// "TSql80" ... "TSql180", "TSqlFabricDW": the stem of the version's class names.
constexpr std::string_view GrammarVersionName(TSqlGrammarVersion v) { return GrammarVersionRowOf(v).name; }

// The `SqlVersionFlags` bit of a version.
constexpr std::uint32_t VersionFlag(TSqlGrammarVersion v) { return GrammarVersionRowOf(v).flag; }

inline constexpr std::uint32_t kAllVersionFlags = [] {
    std::uint32_t all = 0;
    for (const auto& row : kGrammarVersionRows) all |= row.flag;
    return all;
}();

// The version whose number (0, 80 ... 180) this is.
constexpr std::optional<TSqlGrammarVersion> GrammarVersionFromNumber(int number) {
    for (const auto& row : kGrammarVersionRows)
        if (row.number == number) return row.version;
    return std::nullopt;
}

namespace versions_detail {
constexpr bool RowsAreSound() {
    std::uint32_t seen = 0;
    int lastLevel = -1;
    for (int i = 0; i < kGrammarVersionCount; ++i) {
        const auto& row = kGrammarVersionRows[i];
        if (static_cast<int>(row.version) != i) return false;                        // rows follow the enumeration
        if (row.flag == 0 || (row.flag & (row.flag - 1)) != 0 || (seen & row.flag)) return false;  // one bit each
        seen |= row.flag;
        if (GrammarVersionFromNumber(row.number) != row.version) return false;       // numbers unique
        if (row.kind == GrammarVersionKind::Level) {
            if (row.number <= lastLevel) return false;                               // the chain in order
            lastLevel = row.number;
        }
    }
    return true;
}
static_assert(RowsAreSound(), "Versions.def: one row per enumerator, one flag bit and one number each, levels in order");
}  // namespace versions_detail

}  // namespace kelvra::tsql
