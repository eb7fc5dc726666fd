// One bit per grammar version, as the option tables record which grammars
// accept a word.  The bit order is not the version order at the top: Fabric DW
// (a grammar derived from 160) has the bit between those of 170 and 180.
#pragma once

#include <cstdint>

namespace kelvra::tsql {

enum class SqlVersionFlags : std::uint32_t {
    None = 0,
    TSql80 = 0x1,
    TSql90 = 0x2,
    TSql100 = 0x4,
    TSql110 = 0x8,
    TSql120 = 0x10,
    TSql130 = 0x20,
    TSql140 = 0x40,
    TSql150 = 0x80,
    TSql160 = 0x100,
    TSql170 = 0x200,
    TSqlFabricDW = 0x400,
    TSql180 = 0x800,
    All = 0xFFF,
};

constexpr SqlVersionFlags operator|(SqlVersionFlags a, SqlVersionFlags b) {
    return static_cast<SqlVersionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr SqlVersionFlags operator&(SqlVersionFlags a, SqlVersionFlags b) {
    return static_cast<SqlVersionFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr SqlVersionFlags& operator|=(SqlVersionFlags& a, SqlVersionFlags b) { return a = a | b; }

// True when the two sets share a grammar.
constexpr bool Intersects(SqlVersionFlags a, SqlVersionFlags b) { return (a & b) != SqlVersionFlags::None; }

}  // namespace kelvra::tsql
