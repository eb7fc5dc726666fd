// One bit per grammar version, as the option tables record which grammars
// accept a word; the bits are the ones of Versions.def.  The bit order is not
// the version order: Fabric DW has the bit between those of 170 and 180.
#pragma once

#include <cstdint>

#include "tsql/versions/TSqlGrammarVersion.h"

namespace kelvra::tsql {

enum class SqlVersionFlags : std::uint32_t {
    None = 0,
#define KELVRA_VERSION(e, number, flag, stem, target, kind, offered, also) stem = flag,
#include "tsql/versions/Versions.def"
#undef KELVRA_VERSION
    All = kAllVersionFlags,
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
