// The house layout of SELECT statements, query expressions and their clauses.
#include "LayoutCases.h"

using namespace kelvra::test;
using kelvra::formatter::FormatOptions;

namespace {

FormatOptions BreakList() {
    return Options([](FormatOptions& o) { o.AlwaysBreakSelectList = true; });
}
FormatOptions Leading() {
    return Options([](FormatOptions& o) { o.LeadingCommas = true; });
}

}  // namespace

TEST(QueryLayout, SelectStatements) {
    const LayoutCase cases[] = {
        {"one line, keywords re-cased", "select distinct top 5 a,b from t where a = 1",
         "SELECT DISTINCT TOP 5 a, b FROM t WHERE a = 1"},
    };
    ExpectLayouts(cases);
}
