// Cases of the principal, key, audit and server statements: a script and a
// piece its dump (or its error text) must hold.
#pragma once

#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::security {

struct Holds {
    const char* sql;
    const char* expected;  // a line (or lines) of the dump, or the whole error text
};

template <std::size_t N>
void ExpectHolds(const Holds (&cases)[N], bool ranges = false) {
    for (const Holds& c : cases) {
        const std::string out = names::ParseScript(c.sql, true, ranges);
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.sql << "\nexpected: " << c.expected << "\ngot:\n"
                                                         << out;
    }
}

}  // namespace kelvra::tsql::test::security
