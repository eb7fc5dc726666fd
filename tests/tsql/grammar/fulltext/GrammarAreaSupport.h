// What the full-text, external, governor and availability group tests share:
// a script's dump checked for the lines a case is about, or its errors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::areas {

// A script and what its parse must show: every line of `expected` found in
// the dump (with token ranges when `ranges`), or, when `expected` starts
// with "SQL", exactly these errors.
struct Probe {
    std::string_view sql;
    std::string_view expected;
    bool ranges = false;
};

inline void ExpectProbe(const Probe& probe) {
    const std::string dump = names::ParseScript(probe.sql, true, probe.ranges);
    const std::string_view expected = probe.expected;
    if (expected.substr(0, 3) == "SQL") {
        EXPECT_EQ(dump, expected) << probe.sql;
        return;
    }
    EXPECT_EQ(dump.rfind("SQL", 0), std::string::npos) << probe.sql << "\n" << dump;
    std::size_t start = 0;
    while (start < expected.size()) {
        std::size_t end = expected.find('\n', start);
        if (end == std::string_view::npos) end = expected.size();
        const std::string line(expected.substr(start, end - start));
        if (!line.empty()) {
            EXPECT_NE(dump.find(line), std::string::npos) << probe.sql << "\nmissing: " << line << "\n" << dump;
        }
        start = end + 1;
    }
}

template <std::size_t N>
void ExpectProbes(const Probe (&probes)[N]) {
    for (const Probe& probe : probes) ExpectProbe(probe);
}

}  // namespace kelvra::tsql::test::areas
