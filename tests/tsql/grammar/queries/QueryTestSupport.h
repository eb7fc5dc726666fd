// Fragment tables of the query, DML and row-set tests: each case's script
// goes through TSql180Parser and its dump (or its errors) is searched for
// the case's fragment.
#pragma once

#include <initializer_list>
#include <string>

#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::queries {

using names::Case;
using names::ParseScript;

// The dump or the errors of every case hold its fragment.
inline void ExpectContains(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::string out = ParseScript(c.sql);
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.sql << "\n" << out;
    }
}

// Every case parses without errors and its dump lacks the fragment.
inline void ExpectLacks(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::string out = ParseScript(c.sql);
        EXPECT_EQ(out.find("SQL46"), std::string::npos) << c.sql << "\n" << out;
        EXPECT_EQ(out.find(c.expected), std::string::npos) << c.sql << "\n" << out;
    }
}

}  // namespace kelvra::tsql::test::queries
