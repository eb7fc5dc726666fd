#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "formatter/proof/RoundTripVerifier.h"
#include "formatter/syntax/SqlTokens.h"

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
        // The formatter's own path: a record of the input against the output's list.
        ProofTokens record(in.Tokens(), in.Tokens().SourceText());
        std::u16string fromRecord;
        EXPECT_EQ(RoundTripVerifier::Verify(record.Significant(), out.Tokens(), fromRecord, positions), ok) << c.input;
        EXPECT_EQ(fromRecord, message) << c.input;
    }
}

TEST(RoundTripVerifier, NullTreesAreArgumentErrors) {
    Parsed p = ParseOk("print 1");
    std::u16string message;
    EXPECT_THROW(RoundTripVerifier::Verify(nullptr, p.Root(), message, {}), std::invalid_argument);
    EXPECT_THROW(RoundTripVerifier::Verify(p.Root(), nullptr, message, {}), std::invalid_argument);
}

TEST(RoundTripVerifier, Quote) {
    EXPECT_EQ(Quote(std::u16string(45, u'x'), kTokenQuote), u"\"" + std::u16string(40, u'x') + u"\u2026\"");
    EXPECT_EQ(Quote(u"a\r\nb", kTokenQuote), u"\"a\\r\\nb\"");
    EXPECT_EQ(Quote(u"", kTokenQuote), u"\"\"");
}

// The formatter keeps only this record of the input once it has printed it.
TEST(ProofTokens, ViewTheSourceAndOutliveTheirParse) {
    const std::u16string source = u"print /* a */ 1 -- b\n;";
    ProofTokens record;
    std::vector<std::int32_t> indexes;
    {
        kelvra::tsql::TSqlParseResult parsed = SqlFormatter::Parse(source, FormatOptions::Default());
        record = ProofTokens(parsed.Tokens(), source);
        for (const kelvra::tsql::TSqlParserToken* t : parsed.Tokens())
            if (t->TokenType == kelvra::tsql::TSqlTokenType::MultilineComment) record.AddComment(t->Text());
        RoundTripVerifier::Significant(parsed.Root(), indexes);
        // A text outside the list's copy of the script is copied.
        record.AddComment(std::u16string(u"/* elsewhere */"));
    }
    const auto& significant = record.Significant();
    ASSERT_EQ(significant.size(), 3u);
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < significant.size(); ++i) {
        const ProofToken& t = significant[i];
        texts.emplace_back(t.Text);
        EXPECT_EQ(t.Index, indexes[i]);
        EXPECT_GE(t.Text.data(), source.data());
        EXPECT_LE(t.Text.data() + t.Text.size(), source.data() + source.size());
    }
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"print", u"1", u";"}));
    EXPECT_EQ(significant[2].Line, 2);
    EXPECT_EQ(significant[2].Column, 1);
    ASSERT_EQ(record.Comments().size(), 2u);
    EXPECT_EQ(record.Comments()[0], u"/* a */");
    EXPECT_EQ(record.Comments()[0].data(), source.data() + 6);
    EXPECT_EQ(record.Comments()[1], u"/* elsewhere */");

    // Moving keeps every view valid.
    ProofTokens moved = std::move(record);
    EXPECT_EQ(moved.Comments()[1], u"/* elsewhere */");
    std::u16string message;
    EXPECT_TRUE(RoundTripVerifier::Verify(moved.Significant(), moved.Significant(), message, {}));
}

// A token whose text is not in the list's copy of the script (one the parser
// set) is copied into the record; the others keep viewing the source.
TEST(ProofTokens, KeepTextsFromOutsideTheScript) {
    const std::u16string source = u"print x";
    kelvra::tsql::TSqlTokenList list(source);
    const std::u16string_view own = list.SourceText();
    using kelvra::tsql::TSqlTokenType;
    list.Add(TSqlTokenType::Print, own.substr(0, 5), 0, 1, 1);
    list.Add(TSqlTokenType::WhiteSpace, own.substr(5, 1), 5, 1, 6);
    list.Add(TSqlTokenType::Identifier, u"[x]", 6, 1, 7);  // not a view of the script
    list.AddEndOfFile(7, 1, 8);
    ProofTokens record(list, source);
    const ProofTokenRange significant = record.Significant();
    ASSERT_EQ(significant.size(), 2u);
    EXPECT_EQ(significant[0].Text, u"print");
    EXPECT_EQ(significant[0].Text.data(), source.data());
    EXPECT_EQ(significant[1].Text, u"[x]");
    EXPECT_EQ(significant[1].Index, 2);
    EXPECT_EQ(significant[1].Column, 7);
    EXPECT_EQ(significant[1].TokenType, TSqlTokenType::Identifier);
    // The record agrees with a plain vector of the same tokens, and tells a
    // changed copied text.
    std::vector<ProofToken> plain{significant[0], significant[1]};
    std::u16string message;
    EXPECT_TRUE(RoundTripVerifier::Verify(record.Significant(), plain, message, {}));
    plain[1].Text = u"[y]";
    EXPECT_FALSE(RoundTripVerifier::Verify(record.Significant(), plain, message, {}));
    EXPECT_NE(N(message).find("\"[x]\", got \"[y]\""), std::string::npos) << N(message);
}

// The keyword positions are a bitmap over token indexes: indexes at word
// edges, out of order, repeated and negative; equality does not depend on
// how far the bitmap grew, and iteration is ascending.
TEST(KeywordPositionSet, SetOperationsAcrossWordEdges) {
    KeywordPositionSet set;
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.count(0), 0u);
    EXPECT_EQ(set.count(1000000), 0u);
    const std::int32_t positions[] = {64, 0, 63, 65, 127, 128, 5000, -1, -70, 1};
    for (std::int32_t p : positions) EXPECT_TRUE(set.insert(p)) << p;
    for (std::int32_t p : positions) EXPECT_FALSE(set.insert(p)) << p;
    EXPECT_EQ(set.size(), std::size(positions));
    for (std::int32_t p : positions) EXPECT_EQ(set.count(p), 1u) << p;
    for (std::int32_t p : {2, 62, 66, 126, 129, 4999, 5001, -2, -69}) EXPECT_EQ(set.count(p), 0u) << p;
    EXPECT_EQ(std::vector<std::int32_t>(set.begin(), set.end()),
              (std::vector<std::int32_t>{-70, -1, 0, 1, 63, 64, 65, 127, 128, 5000}));

    KeywordPositionSet small{0, 1, 63, 64, 65, 127, 128, 5000, -1, -70};
    EXPECT_EQ(small, set);
    KeywordPositionSet grown{100000};
    EXPECT_NE(grown, set);
    KeywordPositionSet copy = set;
    copy.insert(100000);  // grows the bitmap well past the other's
    EXPECT_NE(copy, set);
    KeywordPositionSet shrunk{100000, 0, 1, 63, 64, 65, 127, 128, 5000, -1, -70};
    EXPECT_EQ(copy, shrunk);
    KeywordPositionSet empty;
    EXPECT_EQ(std::vector<std::int32_t>(empty.begin(), empty.end()), std::vector<std::int32_t>{});
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set, empty);
    EXPECT_EQ(set.count(64), 0u);
}

// A record of several chunks, made while its list is given back, is the
// record made from the list kept whole; the proof's one walk reads it across
// its chunks to the last token.
TEST(ProofTokens, ARecordMadeReleasingItsListIsTheSameRecord) {
    std::u16string source = u"select 0";
    // 2 * 2048 + 1 significant tokens with the end: chunks full and one more.
    for (int i = 1; i < 2048; ++i) source += u", " + U(std::to_string(i));
    source += u";";
    kelvra::tsql::TSqlParseResult kept = SqlFormatter::Parse(source, FormatOptions::Default());
    kelvra::tsql::TSqlParseResult released = SqlFormatter::Parse(source, FormatOptions::Default());
    ASSERT_FALSE(kept.HasErrors());
    const ProofTokens whole(kept.Tokens(), source);
    const ProofTokens record(released.MutableTokens(), source, ProofTokens::ReleasingTokens{});
    EXPECT_EQ(released.Tokens().size(), 0u);
    const ProofTokenRange a = whole.Significant(), b = record.Significant();
    ASSERT_EQ(a.size(), 2u * 2048 + 1);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(b[i].Text, a[i].Text) << i;
        ASSERT_EQ(b[i].Text.data(), a[i].Text.data()) << i;
        ASSERT_EQ(b[i].Index, a[i].Index) << i;
        ASSERT_EQ(b[i].Column, a[i].Column) << i;
        ASSERT_EQ(b[i].TokenType, a[i].TokenType) << i;
    }
    struct Case {
        const char* what;
        std::u16string output;
        bool agrees;
    } cases[] = {
        {"the same script", source, true},
        {"the last token gone", source.substr(0, source.size() - 1), false},
        {"one token more", source + u";", false},
        {"the last token of a full chunk changed",
         source.substr(0, source.size() - 1 - std::u16string(u", 2047").size()) + u", 2046;", false},
    };
    for (const Case& c : cases) {
        kelvra::tsql::TSqlParseResult out = SqlFormatter::Parse(c.output, FormatOptions::Default());
        ASSERT_FALSE(out.HasErrors()) << c.what;
        EXPECT_EQ(RoundTripVerifier::Agrees(record, out.Tokens(), {}), c.agrees) << c.what;
    }
}

namespace {

// Every field of every significant token, and the comments, of two records.
void ExpectSameRecord(const ProofTokens& whole, const ProofTokens& record, const std::string& what) {
    const ProofTokenRange a = whole.Significant(), b = record.Significant();
    ASSERT_EQ(b.size(), a.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(b[i].Text, a[i].Text) << what << " #" << i;
        ASSERT_EQ(b[i].Text.data() == nullptr, a[i].Text.data() == nullptr) << what << " #" << i;
        ASSERT_EQ(b[i].Line, a[i].Line) << what << " #" << i;
        ASSERT_EQ(b[i].Column, a[i].Column) << what << " #" << i;
        ASSERT_EQ(b[i].Index, a[i].Index) << what << " #" << i;
        ASSERT_EQ(b[i].TokenType, a[i].TokenType) << what << " #" << i;
    }
    EXPECT_EQ(record.Comments(), whole.Comments()) << what;
}

// A record made in two stretches, cut at each index of the list in turn,
// and one made giving the list back from a cut on, are the whole list's
// record.
void ExpectStretchesMakeTheWholeRecord(kelvra::tsql::TSqlTokenList& list, std::u16string_view source,
                                       const std::string& what) {
    ProofTokens whole(list, source);
    std::size_t k = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const kelvra::tsql::TSqlParserToken* t = list[i];
        if (SqlTokens::IsComment(t)) whole.AddComment(kelvra::text::TrimWhiteSpace(t->Text()));
        if (t->TokenType == kelvra::tsql::TSqlTokenType::EndOfFile || kelvra::tsql::IsWhiteSpaceOrComment(t->TokenType))
            continue;
        ASSERT_LT(k, whole.Significant().size()) << what;
        const ProofToken p = whole.Significant()[k++];
        EXPECT_EQ(p.Text, t->Text()) << what << " #" << i;
        EXPECT_EQ(p.Line, t->Line()) << what << " #" << i;
        EXPECT_EQ(p.Column, t->Column()) << what << " #" << i;
        EXPECT_EQ(p.Index, static_cast<std::int32_t>(i)) << what;
        EXPECT_EQ(p.TokenType, t->TokenType) << what << " #" << i;
    }
    EXPECT_EQ(k, whole.Significant().size()) << what;
    for (std::size_t cut = 0; cut <= list.size(); ++cut) {
        ProofTokens record(list, source, ProofTokens::InStretches{});
        record.AddTokens(list, 0, cut);
        record.AddTokens(list, cut, list.size());
        for (const std::u16string_view c : whole.Comments()) record.AddComment(c);
        ExpectSameRecord(whole, record, what + ", cut at " + std::to_string(cut));
    }
    ProofTokens released(list, source, ProofTokens::InStretches{});
    released.AddTokens(list, 0, list.size() / 2);
    released.AddTokensReleasing(list, list.size() / 2);
    for (const std::u16string_view c : whole.Comments()) released.AddComment(c);
    EXPECT_EQ(list.size(), 0u) << what;
    ExpectSameRecord(whole, released, what + ", released");
}

}  // namespace

// Lines and columns come back from the record as the tokens had them: on
// lines of every kind of break, past a first line that starts before the
// text, for texts the parser set, and for tokens moved off the place the
// lines give them.
TEST(ProofTokens, ARecordMadeInStretchesIsTheWholeRecord) {
    const std::string longText = "select 1, '" + std::string(20000, 'x') + "', 2";
    struct Script {
        const char* what;
        std::string sql;
        std::int32_t line = 1, column = 1;
    } scripts[] = {
        {"a text longer than a place in the source holds", longText},
        {"comments and statements", "select a, /* x */ b -- y\nfrom t;\n\n-- z\nprint 'q'\r\nprint\r\r2"},
        {"a long first line", "   select      1\n", 1, 1},
        {"a text that starts inside a line", "select 1\nprint 2 /* a\nb */ print 3", 7, 40},
        {"only comments", "-- a\n/* b */"},
    };
    for (const Script& s : scripts) {
        const std::u16string source = U(s.sql);
        auto parser = SqlFormatter::NewParser(FormatOptions::Default());
        kelvra::tsql::TSqlParseResult parsed = parser->Parse(source, 0, s.line, s.column);
        ASSERT_FALSE(parsed.HasErrors()) << s.what;
        ExpectStretchesMakeTheWholeRecord(parsed.MutableTokens(), source, s.what);
    }
    {
        // The long text is proved as any other: the same text agrees, one
        // changed unit does not.
        const std::u16string source = U(longText);
        kelvra::tsql::TSqlParseResult parsed = SqlFormatter::Parse(source, FormatOptions::Default());
        const ProofTokens record(parsed.Tokens(), source);
        std::u16string changed = source;
        changed[15000] = u'y';
        for (const auto& [output, agrees] : {std::pair{source, true}, std::pair{changed, false}}) {
            kelvra::tsql::TSqlParseResult out = SqlFormatter::Parse(output, FormatOptions::Default());
            EXPECT_EQ(RoundTripVerifier::Agrees(record, out.Tokens(), {}), agrees);
        }
    }

    // Set texts, lines and columns.
    using kelvra::tsql::TSqlTokenType;
    const std::u16string source = u"print x\nprint y, z";
    kelvra::tsql::TSqlTokenList list(source);
    const std::u16string_view own = list.SourceText();
    list.Add(TSqlTokenType::Print, own.substr(0, 5), 0, 1, 1);
    list.Add(TSqlTokenType::WhiteSpace, own.substr(5, 1), 5, 1, 6);
    list.Add(TSqlTokenType::Identifier, own.substr(6, 1), 6, 1, 7)->SetText(u"[x]");
    list.Add(TSqlTokenType::WhiteSpace, own.substr(7, 1), 7, 1, 8);
    list.AddLineStart(8);
    list.Add(TSqlTokenType::Print, own.substr(8, 5), 8, 2, 1)->SetLine(5);
    list.Add(TSqlTokenType::Identifier, own.substr(14, 1), 14, 2, 7)->SetColumn(3);
    list.Add(TSqlTokenType::Comma, own.substr(15, 1), 15, 2, 8);
    list.Add(TSqlTokenType::Identifier, own.substr(17, 1), 17, 2, 12);  // not where the lines place it
    list.AddEndOfFile(18, 2, 11);
    ExpectStretchesMakeTheWholeRecord(list, source, "set texts and places");
}
