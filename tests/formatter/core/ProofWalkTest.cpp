// The proof's one-walk answer (RoundTripVerifier::Agrees) must be exactly
// the answer of its two checks run one after the other: the token check and
// the comment check.  Each case compares them on a recorded input and a
// parsed output, including scripts longer than one block of the token list.
#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "formatter/proof/RoundTripVerifier.h"
#include "formatter/syntax/SqlTokens.h"

using namespace kelvra::test;
using namespace kelvra::formatter;

namespace {

// The record the formatter keeps of an input: its significant tokens and its
// comments, trimmed.
ProofTokens RecordOf(const Parsed& in) {
    ProofTokens record(in.Tokens(), in.Tokens().SourceText());
    for (const kelvra::tsql::TSqlParserToken* t : in.Tokens())
        if (SqlTokens::IsComment(t)) record.AddComment(kelvra::text::TrimWhiteSpace(t->Text()));
    return record;
}

// Both checks, as the formatter ran them before the walk.
bool BothChecks(const ProofTokens& record, const Parsed& out, const KeywordPositionSet& positions) {
    std::u16string message;
    return RoundTripVerifier::Verify(record.Significant(), out.Tokens(), message, positions) &&
           OutputProof::CommentsSurvived(record.Comments(), &out.Tokens(), message);
}

struct WalkCase {
    std::string input;
    std::string printed;
    const char* keywordToken;  // text of an input token recorded as a keyword position, or null
    bool agrees;
};

void ExpectSameAnswer(const WalkCase& c) {
    Parsed in = ParseOk(c.input), out = ParseOk(c.printed);
    KeywordPositionSet positions;
    if (c.keywordToken != nullptr) positions.insert(in.IndexOf(U(c.keywordToken)));
    const ProofTokens record = RecordOf(in);
    const std::string label = c.input.substr(0, 60) + " => " + c.printed.substr(0, 60);
    EXPECT_EQ(BothChecks(record, out, positions), c.agrees) << label;
    EXPECT_EQ(RoundTripVerifier::Agrees(record, out.Tokens(), positions), c.agrees) << label;
}

}  // namespace

TEST(ProofWalk, AgreesExactlyWhenBothChecksPass) {
    const WalkCase cases[] = {
        {"select a from t", "SELECT a\nFROM t", nullptr, true},
        // Keywords and punctuation fold; values fold only at keyword positions.
        {"select a from t", "SELECT A FROM t", nullptr, false},
        {"select a from t", "SELECT A FROM t", "a", true},
        {"print 'a'", "PRINT 'A'", nullptr, false},
        {"print N'\xC3\xA4'", "PRINT N'\xC3\x84'", nullptr, false},
        // Case folding beyond ASCII, at a keyword position and off it.
        {"select \xC3\xA4x from t", "SELECT \xC3\x84X FROM t", "\xC3\xA4x", true},
        {"select \xC3\xA4x from t", "SELECT \xC3\x84X FROM t", nullptr, false},
        {"select \xC3\xA4x from t", "SELECT \xC3\xA4y FROM t", "\xC3\xA4x", false},
        // Only identifiers and global variables may be keyword positions.
        {"print 1", "PRINT 1", "print", false},
        {"print @@rowcount", "PRINT @@ROWCOUNT", "@@rowcount", true},
        {"print @x", "PRINT @x", "@x", false},
        // Types, counts and texts of the same length.
        {"print 1", "print 'a'", nullptr, false},
        {"print 1;", "print 1", nullptr, false},
        {"print 1", "print 1;", nullptr, false},
        {"print 12345678", "print 12345679", nullptr, false},
        {"print 123456789", "print 123456789", nullptr, true},
        // Comments: trimmed texts in order, none lost, none added.
        {"print 1 -- a\n", "PRINT 1 -- a", nullptr, true},
        {"print /* a */ 1 -- b\n", "PRINT /* a */ 1 -- b\n", nullptr, true},
        {"print /* a */ 1 -- b\n", "PRINT 1 -- b\n /* a */", nullptr, false},
        {"print /* a */ 1", "PRINT 1", nullptr, false},
        {"print 1", "PRINT 1 /* a */", nullptr, false},
        {"print 1 /* a */", "PRINT 1 /* b */", nullptr, false},
        {"print 1 -- a\n", "PRINT 1 --  a", nullptr, false},
        {"", "", nullptr, true},
        {"-- only\n", "-- only", nullptr, true},
    };
    for (const WalkCase& c : cases) ExpectSameAnswer(c);
}

// The list keeps its tokens in blocks: a difference is found in any block,
// at the first token of a block and at the last, in tokens and in comments.
TEST(ProofWalk, ScriptsLongerThanOneBlockOfTokens) {
    // Each statement is "print N;" and white space: four tokens.
    auto script = [](int statements, int changed, const char* comment) {
        std::string s;
        for (int i = 0; i < statements; ++i) {
            s += "print " + std::to_string(i == changed ? 100000 + i : i) + ";\n";
            if (i == statements / 2 && comment != nullptr) s += std::string(comment) + "\n";
        }
        return s;
    };
    const int n = 3000;  // past 2048 tokens, and past 4096 with white space
    const std::string base = script(n, -2, "-- middle");
    ExpectSameAnswer({base, base, nullptr, true});
    for (int changed : {0, 511, 512, 1023, 1024, 2047, n - 1})
        ExpectSameAnswer({base, script(n, changed, "-- middle"), nullptr, false});
    ExpectSameAnswer({base, script(n, -2, "-- moved"), nullptr, false});
    ExpectSameAnswer({base, script(n, -2, nullptr), nullptr, false});
    ExpectSameAnswer({base, script(n + 1, -2, "-- middle"), nullptr, false});
}

// The proof made as the output is parsed (its tokens lexed as read and given
// back statement by statement, a long output a piece at a time) passes
// exactly where the whole output's parse and walk pass, and where it does
// not, the whole proof gives the verdict and its message: here failures
// placed late, behind token blocks already given back.
TEST(ProofWalk, ProofAsParsedGivesTheWholeProofsVerdict) {
    // Long enough to be lexed as parsed (shorter texts are held whole).
    std::string front;
    for (int i = 0; i < 45000; ++i) front += "PRINT " + std::to_string(i) + ";\n";
    const std::string tail = "SELECT a /* kept */ FROM t WHERE b = 1\n";
    const std::string input = front + tail;
    // Long enough to be parsed in pieces (GO lines at the cuts).
    std::string batches;
    for (int i = 0; i < 3; ++i) batches += front + "GO\n";
    struct Case {
        const char* name;
        std::string input;
        std::string printed;
        FormatStatus status;
        const char* message;  // how the refusal's message begins
    };
    const Case cases[] = {
        {"agrees", input, front + "SELECT a /* kept */\nFROM t\nWHERE b = 1\n", FormatStatus::Formatted, ""},
        {"late token differs", input, front + "SELECT a /* kept */ FROM t WHERE b = 2\n", FormatStatus::Refused,
         "round-trip verification failed near input line 45001, column 38: token text changed"},
        {"late token missing", input, front + "SELECT a /* kept */ FROM t WHERE b =\n", FormatStatus::Refused,
         "formatted output no longer parses (45002:1: Unexpected end of file occurred.)"},
        {"late lexing error", input, front + "SELECT a /* kept */ FROM t WHERE b = '1\n", FormatStatus::Refused,
         "formatted output no longer parses (45001:38:"},
        {"late comment lost", input, front + "SELECT a FROM t WHERE b = 1\n", FormatStatus::Refused,
         "comment count changed from 1 to 0"},
        {"late parse error", input, front + "SELECT a /* kept */ FROM t WHERE b = = 1\n" + front,
         FormatStatus::Refused, "formatted output no longer parses (45001:"},
        {"short, held whole", "select a from t", "SELECT a\nFROM t", FormatStatus::Formatted, ""},
        {"short, token differs", "select a from t", "SELECT a\nFROM u", FormatStatus::Refused,
         "round-trip verification failed near input line 1, column 15: token text changed"},
        {"GO lines agree", batches, batches, FormatStatus::Formatted, ""},
        {"GO lines, late token differs", batches, batches + "PRINT 1\n", FormatStatus::Refused,
         "round-trip verification failed near input line 135003, column 1: output has 2 extra token(s)"},
    };
    for (const Case& c : cases) {
        Parsed in = ParseOk(c.input);
        ASSERT_FALSE(in.result.HasErrors()) << c.name;
        const ProofTokens record = RecordOf(in);
        const KeywordPositionSet none;
        const FormatOptions& options = FormatOptions::Default();
        const std::u16string printed = U(c.printed);
        Parsed whole = ParseOk(c.printed);
        const bool wholePasses =
            !whole.result.HasErrors() && RoundTripVerifier::Agrees(record, whole.Tokens(), none);
        EXPECT_EQ(OutputProof::AgreesAsParsed(printed, record, options, none), wholePasses) << c.name;
        EXPECT_EQ(wholePasses, c.status == FormatStatus::Formatted) << c.name;
        const FormatResult r = OutputProof::VerifyOrRefuse(U(c.input), printed, record, options, none);
        EXPECT_EQ(r.Status, c.status) << c.name;
        if (c.status == FormatStatus::Formatted) continue;
        ASSERT_EQ(r.Diagnostics.size(), 1u) << c.name;
        EXPECT_EQ(N(r.Diagnostics[0]).rfind(c.message, 0), 0u) << c.name << ": " << N(r.Diagnostics[0]);
    }
}
