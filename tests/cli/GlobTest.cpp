#include <gtest/gtest.h>

#include "cli/Glob.h"
#include "tsql/text/Text.h"

namespace kelvra::cli {
namespace {

std::u16string U(std::string_view s) { return text::FromUtf8(s); }

TEST(Glob, PatternTable) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    } cases[] = {
        {"vendor/", "vendor/x.sql", true},
        {"vendor/", "lib/vendor/y.sql", true},
        {"vendor/", "vendors/y.sql", false},
        {"/vendor", "vendor/x.sql", true},
        {"/vendor", "lib/vendor/y.sql", false},
        {"*.gen.sql", "a.gen.sql", true},
        {"*.gen.sql", "deep/er/a.gen.sql", true},
        {"*.gen.sql", "a.sql", false},
        {"db/generated/**", "db/generated/z.sql", true},
        {"db/generated/**", "db/generated/x/y/z.sql", true},
        {"db/generated/**", "lib/db/generated/z.sql", false},
        {"db/generated/**", "DB/Generated/z.sql", true},
        {"**/generated", "lib/db/generated/z.sql", true},
        {"a/**/b.sql", "a/b.sql", true},
        {"a/**/b.sql", "a/x/y/b.sql", true},
        {"a/**/b.sql", "a/x/y/c.sql", false},
        {"a?c.sql", "abc.sql", true},
        {"a?c.sql", "ac.sql", false},
        {"a*c.sql", "ac.sql", true},
        {"a*b*c", "axxbyybzc", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxcyy", false},
        {"*", "x/y.sql", true},
        {"**", "x/y.sql", true},
        {"  *.gen.sql\t", "a.gen.sql", true},
        {"", "a.sql", false},
        {"/", "a.sql", false},
        {"   ", "a.sql", false},
        {"a//b/", "a/b/c.sql", true},
        {"db\\generated\\**", "db/generated/z.sql", true},
        {"x.sql", "sub\\x.sql", true},
        {"ÄBC.sql", "äbc.sql", true},
        {"*.SQL", "a.sql", true},
        {"a*", "b/a", true},
        {"b", "b/a", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Glob::Matches(U(c.pattern), U(c.path)), c.matches) << c.pattern << " vs " << c.path;
}

TEST(Glob, MatchesAnyAndSplit) {
    std::vector<std::u16string> patterns{u"vendor/", u"*.gen.sql"};
    EXPECT_TRUE(Glob::MatchesAny(patterns, u"a/b.gen.sql"));
    EXPECT_FALSE(Glob::MatchesAny(patterns, u"a/b.sql"));
    EXPECT_FALSE(Glob::MatchesAny({}, u"a/b.sql"));

    Glob::Segments s = Glob::Split(u"\\a//b/");
    EXPECT_TRUE(s.Anchored);
    EXPECT_EQ(s.Parts, (std::vector<std::u16string>{u"a", u"b"}));
}

TEST(Glob, HostilePatternsFinish) {
    // One remembered star within a segment, and a memo across "**" segments,
    // keep both kinds of wildcard from backtracking exponentially.
    EXPECT_FALSE(Glob::MatchSegment(u"*a*a*a*a*a*a*a*a*b", std::u16string(5000, u'a')));
    std::u16string deep;
    for (int i = 0; i < 300; ++i) deep += u"a/";
    EXPECT_FALSE(Glob::Matches(u"**/a/**/a/**/a/**/a/**/a/**/a/**/b", deep + u"c.sql"));
    EXPECT_TRUE(Glob::Matches(u"**/a/**/a/**/a/**/a/**/a/**/a/**/c.sql", deep + u"c.sql"));
}

}  // namespace
}  // namespace kelvra::cli
