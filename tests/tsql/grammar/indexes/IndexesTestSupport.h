// Helpers of the index and statistics statement tests: whole scripts through
// the 180 parser, compared with a full error text or with fragments of the
// tree dump.
#pragma once

#include <string>

#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::indexes {

using names::Case;
using names::ParseScript;

// Scripts that must fail: the whole error text.
template <std::size_t N>
void ExpectErrors(const Case (&cases)[N]) {
    for (const Case& c : cases) EXPECT_EQ(ParseScript(c.sql), c.expected) << c.sql;
}

// Scripts that must parse: the dump holds the fragment (lines of the dump,
// indentation included), and no error.
template <std::size_t N>
void ExpectFragments(const Case (&cases)[N], bool ranges = false) {
    for (const Case& c : cases) {
        const std::string dump = ParseScript(c.sql, true, ranges);
        EXPECT_EQ(dump.rfind("SQL4", 0), std::string::npos) << c.sql << "\n" << dump;
        EXPECT_NE(dump.find(c.expected), std::string::npos) << c.sql << "\n" << dump;
    }
}

}  // namespace kelvra::tsql::test::indexes
