// The formatter's scan for a script's line break looks at blocks of code
// units at once: these tests put the CR that decides at every place around
// the block edges.  They also check the refusal of control characters
// between tokens in long scripts, and the proof's counts at the ends of both
// scripts.
#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "formatter/proof/RoundTripVerifier.h"

using namespace kelvra::test;
using namespace kelvra::formatter;

namespace {

// What DetectNewLine answers, one unit at a time.
std::u16string ReferenceNewLine(std::u16string_view text) {
    std::size_t lf = 0, cr = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') ++lf;
        if (text[i] == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') return u"\r\n";
            ++cr;
        }
    }
    return cr > lf ? u"\r" : u"\n";
}

}  // namespace

TEST(DriverScan, NewLineWhereverTheFirstCarriageReturnIs) {
    // Each text is `length` letters with a CR at `at`, followed by an LF or
    // not, and LFs or lone CRs after it in some texts.
    const char16_t* tails[] = {u"", u"\n", u"x\n", u"\r", u"\rx\r", u"x\r\n", u"\n\n"};
    for (std::size_t length = 0; length <= 70; ++length) {
        EXPECT_EQ(SqlFormatter::DetectNewLine(std::u16string(length, u'a')), u"\n") << length;
        for (std::size_t at = 0; at <= length; ++at) {
            for (const char16_t* tail : tails) {
                for (bool lf : {false, true}) {
                    std::u16string text(length, u'a');
                    text.insert(at, lf ? u"\r\n" : u"\r");
                    text += tail;
                    EXPECT_EQ(SqlFormatter::DetectNewLine(text), ReferenceNewLine(text))
                        << length << " " << at << " " << N(tail) << " " << lf;
                }
            }
        }
    }
}

TEST(DriverScan, ControlCharactersBetweenTokensAnywhere) {
    // Long scripts put the character past the first blocks of the script.
    for (std::size_t pad = 0; pad <= 70; pad += 7) {
        const std::u16string spaces(pad, u' ');
        // Between tokens: refused, the script left as it was.
        for (char16_t control : {u'\x01', u'\x08', u'\x0E', u'\x1F'}) {
            std::u16string text = u"SELECT 1," + spaces + control + u" 2\n";
            FormatResult r = SqlFormatter::Format(text);
            EXPECT_EQ(r.Status, FormatStatus::Refused) << pad << " " << int(control);
            EXPECT_TRUE(r.Output == text) << pad;
        }
        // Inside a string or a comment: formatted, the character kept.
        struct Kept {
            std::u16string text;
            char16_t control;
        };
        for (const Kept& k : {Kept{u"SELECT 1,\t'a" + spaces + u"\x01" u"b'\n", u'\x01'},
                              Kept{u"SELECT 1 /*" + spaces + u"\x02 */\n", u'\x02'}}) {
            FormatResult r = SqlFormatter::Format(k.text);
            EXPECT_EQ(r.Status, FormatStatus::Formatted) << pad << " " << N(k.text);
            EXPECT_NE(r.Output.find(k.control), std::u16string::npos) << pad << " " << N(k.text);
        }
    }
}

TEST(DriverScan, ProofCountsAtTheEndsOfBothScripts) {
    const char* tail = ". This is a kelvra bug; the input was left unchanged.";
    struct Case {
        const char* input;
        const char* printed;
        const char* message;  // empty: passes
    };
    const Case cases[] = {
        {"-- only a comment", "-- only a comment\n", ""},
        {"-- nothing", "print 1", "output has 2 extra token(s) (expected <end of input>, got \"print\")"},
        {"print 1", "print 1; print 2;", "output has 4 extra token(s) (expected <end of input>, got \";\")"},
        {"print 1; print 2;", "print 1", "output is missing 4 token(s) (expected \";\", got <end of output>)"},
        {"print 1; print 2", "print 1; print 3; print 4",
         "token text changed (expected \"2\", got \"3\")"},
    };
    for (const Case& c : cases) {
        Parsed in = ParseOk(c.input), out = ParseOk(c.printed);
        ProofTokens record(in.Tokens(), in.Tokens().SourceText());
        std::u16string fromList, fromRanges;
        ProofTokens printed(out.Tokens(), out.Tokens().SourceText());
        const bool ok = RoundTripVerifier::Verify(record.Significant(), out.Tokens(), fromList, {});
        EXPECT_EQ(RoundTripVerifier::Verify(record.Significant(), printed.Significant(), fromRanges, {}), ok)
            << c.input;
        EXPECT_EQ(ok, *c.message == 0) << c.input;
        EXPECT_EQ(N(fromList), N(fromRanges)) << c.input;
        if (*c.message != 0) {
            EXPECT_NE(N(fromList).find(std::string(c.message) + tail), std::string::npos) << N(fromList);
        }
    }
}
