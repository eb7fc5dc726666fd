#include <gtest/gtest.h>

#include "LexerTestSupport.h"

using namespace kelvra;
using namespace kelvra::tsql;
using kelvra::test::Describe;

TEST(Smoke, SelectOne) {
    EXPECT_EQ(Describe(TSqlGrammarVersion::Sql180, "select 1"), "Select:select WhiteSpace:  Integer:1");
}
