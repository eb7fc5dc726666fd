#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "formatter/formatting/RoundTripVerifier.h"

using namespace kelvra::test;
using namespace kelvra::formatter;

namespace {

struct VerifyCase {
    const char* input;
    const char* printed;
    const char* keywordToken;  // text of an input token recorded as a keyword position, or null
    const char* message;       // empty: passes
};

}  // namespace

TEST(RoundTripVerifier, Verify) {
    const char* tail = ". This is a kelvra bug; the input was left unchanged.";
    const VerifyCase cases[] = {
        {"print 'a'", "PRINT 'a'", nullptr, ""},
        {"print 'a'", "print 'A'", nullptr,
         "round-trip verification failed near input line 1, column 7: token text changed (expected \"'a'\", got "
         "\"'A'\")"},
        {"use master", "use MASTER", "master", ""},
        {"use master", "use MASTER", nullptr,
         "round-trip verification failed near input line 1, column 5: token text changed (expected \"master\", got "
         "\"MASTER\")"},
        {"print 1", "print 1", "print",
         "round-trip verification failed near input line 1, column 1: printer claimed a Print token as a keyword "
         "position (expected \"print\", got \"print\")"},
        {"print 1;", "print 1", nullptr,
         "round-trip verification failed near input line 1, column 8: output is missing 1 token(s) (expected \";\", "
         "got <end of output>)"},
        {"print 1", "print 1;", nullptr,
         "round-trip verification failed near input line 1, column 7: output has 1 extra token(s) (expected <end of "
         "input>, got \";\")"},
        {"print 1", "print 'a'", nullptr,
         "round-trip verification failed near input line 1, column 7: token type changed (expected Integer \"1\", got "
         "AsciiStringLiteral \"'a'\")"},
        // Comments and white space take no part.
        {"print /* x */ 1", "print\n\n1 -- y", nullptr, ""},
    };
    for (const VerifyCase& c : cases) {
        Parsed in = ParseOk(c.input), out = ParseOk(c.printed);
        KeywordPositionSet positions;
        if (c.keywordToken != nullptr) positions.insert(in.IndexOf(U(c.keywordToken)));
        std::u16string message;
        bool ok = RoundTripVerifier::Verify(in.Root(), out.Root(), message, positions);
        std::string expected = *c.message ? std::string(c.message) + tail : "";
        EXPECT_EQ(ok, expected.empty()) << c.input;
        EXPECT_EQ(N(message), expected) << c.input;
    }
}

TEST(RoundTripVerifier, NullTreesAreArgumentErrors) {
    Parsed p = ParseOk("print 1");
    std::u16string message;
    EXPECT_THROW(RoundTripVerifier::Verify(nullptr, p.Root(), message, {}), std::invalid_argument);
    EXPECT_THROW(RoundTripVerifier::Verify(p.Root(), nullptr, message, {}), std::invalid_argument);
}

TEST(RoundTripVerifier, Quote) {
    EXPECT_EQ(RoundTripVerifier::Quote(std::u16string(45, u'x')), u"\"" + std::u16string(40, u'x') + u"\u2026\"");
    EXPECT_EQ(RoundTripVerifier::Quote(u"a\r\nb"), u"\"a\\r\\nb\"");
    EXPECT_EQ(RoundTripVerifier::Quote(u""), u"\"\"");
}
