// The named grammar features of Features.def and the versions that have each.
//
// Rules, the lexers and the parser bases test a feature by name, never by
// comparing version numbers: Fabric DW is a dialect of its own and takes some
// features of the chain 80 ... 180 and not others.  Adding a feature is one
// row in Features.def.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "tsql/versions/TSqlGrammarVersion.h"
#include "tsql/versions/VersionSets.h"

namespace kelvra::tsql {

// The named features, one per row of Features.def.
enum class GrammarFeature : std::uint16_t {
#define KELVRA_FEATURE(name, versions) name,
#include "tsql/versions/Features.def"
#undef KELVRA_FEATURE
    Count_
};
inline constexpr int kGrammarFeatureCount = static_cast<int>(GrammarFeature::Count_);

namespace features_detail {
using namespace version_sets;

struct FeatureRow {
    std::string_view name;
    std::uint32_t versions;  // `SqlVersionFlags` bits
};

inline constexpr FeatureRow kFeatureRows[] = {
#define KELVRA_FEATURE(name, versions) {#name, (versions)},
#include "tsql/versions/Features.def"
#undef KELVRA_FEATURE
};
static_assert(std::size(kFeatureRows) == kGrammarFeatureCount, "one row per feature");

constexpr bool EveryFeatureHasAVersion() {
    for (const FeatureRow& row : kFeatureRows)
        if (!IsVersionSet(row.versions)) return false;
    return true;
}
static_assert(EveryFeatureHasAVersion(), "a feature row names no version, or a range starts at Fabric DW");
}  // namespace features_detail

// The versions that have a feature, as `SqlVersionFlags` bits.
constexpr std::uint32_t FeatureVersions(GrammarFeature feature) {
    const auto i = static_cast<unsigned>(feature);
    return i < kGrammarFeatureCount ? features_detail::kFeatureRows[i].versions : 0;
}
constexpr std::string_view FeatureName(GrammarFeature feature) {
    const auto i = static_cast<unsigned>(feature);
    return i < kGrammarFeatureCount ? features_detail::kFeatureRows[i].name : std::string_view{};
}
constexpr bool HasFeature(TSqlGrammarVersion version, GrammarFeature feature) {
    return (FeatureVersions(feature) & VersionFlag(version)) != 0;
}

}  // namespace kelvra::tsql
