// Pairs whose two versions are given in each row: a form read under the
// version that has it and refused (or read otherwise) under the nearest
// version that does not, where one table holds pairs of several versions.
#pragma once

#include <string>
#include <string_view>

#include "../modules/ModulesTestSupport.h"

namespace kelvra::tsql::test::versions {

// The dump of a script's statements under `version`, or its errors.
inline std::string ParseUnder(TSqlGrammarVersion version, std::string_view sql) {
    return modules::ParseWithParser(*CreateParser(version, true), sql);
}

struct CrossPair {
    std::string_view sql;
    TSqlGrammarVersion has;
    std::string_view dump;  // a fragment of the dump under `has`
    TSqlGrammarVersion lacks;
    std::string_view error;  // the start of the error text (or a dump fragment) under `lacks`
};

template <std::size_t N>
void ExpectCrossPairs(const CrossPair (&pairs)[N]) {
    for (const CrossPair& p : pairs) {
        const std::string has = ParseUnder(p.has, p.sql);
        EXPECT_NE(has.find(p.dump), std::string::npos) << p.sql << "\n" << has;
        const std::string lacks = ParseUnder(p.lacks, p.sql);
        if (p.error.rfind("SQL46", 0) == 0)
            EXPECT_EQ(lacks.rfind(p.error, 0), 0u) << p.sql << "\n" << lacks;
        else
            EXPECT_NE(lacks.find(p.error), std::string::npos) << p.sql << "\n" << lacks;
    }
}

}  // namespace kelvra::tsql::test::versions
