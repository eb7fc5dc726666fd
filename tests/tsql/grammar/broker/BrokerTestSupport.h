// Helpers of the Service Broker, endpoint, event, partition and sequence
// grammar tests: fragments a script's dump must hold, and errors placed by
// a marker in the script's text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::broker {

// A script that must parse, and lines (or parts of lines) its dump must hold.
struct Shape {
    const char* sql;
    std::initializer_list<const char*> fragments;
};

inline void ExpectShapes(std::initializer_list<Shape> cases, bool ranges = false) {
    for (const Shape& c : cases) {
        const std::string dump = names::ParseScript(c.sql, true, ranges);
        for (const char* fragment : c.fragments)
            EXPECT_NE(dump.find(fragment), std::string::npos) << c.sql << "\nmissing: " << fragment << "\n" << dump;
    }
}

// A script that must fail with one error, placed at the first character of
// `marker` in the text ("word#2" for the second occurrence of word, "" for
// the end of the text).
struct Failure {
    const char* sql;
    const char* number;  // "SQL46010"
    const char* marker;
    const char* message;
};

inline std::string ExpectedError(const Failure& f) {
    const std::string_view sql = f.sql;
    std::string marker = f.marker;
    int occurrence = 1;
    if (const auto hash = marker.find('#'); hash != std::string::npos) {
        occurrence = std::stoi(marker.substr(hash + 1));
        marker.resize(hash);
    }
    std::size_t at = std::string_view::npos;
    if (marker.empty()) at = sql.size();  // the end of the input
    for (int i = 0; i < occurrence && !marker.empty(); ++i) at = sql.find(marker, at == std::string_view::npos ? 0 : at + 1);
    if (at == std::string_view::npos) return "(marker not in the text)";
    return std::string(f.number) + " 1:" + std::to_string(at + 1) + " " + f.message;
}

inline void ExpectFailures(std::initializer_list<Failure> cases) {
    for (const Failure& f : cases) EXPECT_EQ(names::ParseScript(f.sql), ExpectedError(f)) << f.sql;
}

}  // namespace kelvra::tsql::test::broker
