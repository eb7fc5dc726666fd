// The twelve grammar versions.  Fabric DW is a dialect of its own (it sits
// between 170 and 180), so compare versions through the profiles' named
// features, never with < or >.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvra::tsql {

enum class TSqlGrammarVersion : std::uint8_t {
    Sql80,
    Sql90,
    Sql100,
    Sql110,
    Sql120,
    Sql130,
    Sql140,
    Sql150,
    Sql160,
    Sql170,
    Sql180,
    FabricDW,
};

inline constexpr std::array<TSqlGrammarVersion, 12> kAllGrammarVersions = {
    TSqlGrammarVersion::Sql80,  TSqlGrammarVersion::Sql90,  TSqlGrammarVersion::Sql100, TSqlGrammarVersion::Sql110,
    TSqlGrammarVersion::Sql120, TSqlGrammarVersion::Sql130, TSqlGrammarVersion::Sql140, TSqlGrammarVersion::Sql150,
    TSqlGrammarVersion::Sql160, TSqlGrammarVersion::Sql170, TSqlGrammarVersion::Sql180, TSqlGrammarVersion::FabricDW,
};

// The compatibility level (80 ... 180); 0 for Fabric DW.
constexpr int GrammarVersionNumber(TSqlGrammarVersion v) {
    constexpr int numbers[] = {80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 0};
    return numbers[static_cast<int>(v)];
}

// "TSql80" ... "TSql180", "TSqlFabricDW": the stem of the version's class names.
constexpr std::string_view GrammarVersionName(TSqlGrammarVersion v) {
    constexpr std::string_view names[] = {"TSql80",  "TSql90",  "TSql100", "TSql110", "TSql120", "TSql130",
                                          "TSql140", "TSql150", "TSql160", "TSql170", "TSql180", "TSqlFabricDW"};
    return names[static_cast<int>(v)];
}

}  // namespace kelvra::tsql
