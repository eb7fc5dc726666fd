// Pair tables of the version tests: a construct read under the version that
// has it and under the nearest one that lacks it, and the neighbours that
// both must read to the same tree.
#pragma once

#include <initializer_list>
#include <string>

#include "../modules/ModulesTestSupport.h"

namespace kelvra::tsql::test::versions {

struct VersionPair {
    const char* sql;
    const char* with;     // a fragment of the dump under the version that has the construct
    const char* without;  // a fragment of the dump, or of the error, under the one that lacks it
};

template <class With, class Without>
void ExpectPairs(std::initializer_list<VersionPair> pairs) {
    for (const VersionPair& p : pairs) {
        const std::string with = modules::ParseWith<With>(p.sql);
        EXPECT_NE(with.find(p.with), std::string::npos) << "with: " << p.sql << "\n" << with;
        const std::string without = modules::ParseWith<Without>(p.sql);
        EXPECT_NE(without.find(p.without), std::string::npos) << "without: " << p.sql << "\n" << without;
    }
}

template <class Older, class Newer>
void ExpectSameTrees(std::initializer_list<const char*> sqls) {
    for (const char* sql : sqls) {
        const std::string dump = modules::ParseWith<Older>(sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, modules::ParseWith<Newer>(sql)) << sql;
    }
}

}  // namespace kelvra::tsql::test::versions
