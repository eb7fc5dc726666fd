// Helpers of the DROP, bulk load and DBCC tests: whole scripts compared with
// their tree dump (or their errors).
#pragma once

#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::drop {

using names::Case;
using names::ParseScript;

template <std::size_t N>
void ExpectScripts(const Case (&cases)[N], bool ranges = false) {
    for (const Case& c : cases) EXPECT_EQ(ParseScript(c.sql, true, ranges), c.expected) << c.sql;
}

}  // namespace kelvra::tsql::test::drop
