// Tokens and their parser view, token ownership, the whitespace filter, the
// building of parse errors and the two text tables.
#include <gtest/gtest.h>

#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>
#include <antlr/NoViableAltForCharException.hpp>
#include <antlr/SemanticException.hpp>

#include <cstdint>
#include <string>

#include "LexerTestSupport.h"
#include "tsql/errors/ParseErrors.h"
#include "tsql/lexers/ScriptGeneratorSupporter.h"
#include "tsql/tokens/TSqlWhitespaceTokenFilter.h"

using namespace kelvra;
using namespace kelvra::tsql;

namespace {
constexpr auto V180 = TSqlGrammarVersion::Sql180;
using T = TSqlTokenType;
}  // namespace

TEST(TokenType, NumberingAndNames) {
    EXPECT_EQ(+T::None, 0);
    EXPECT_EQ(+T::EndOfFile, 1);
    EXPECT_EQ(+T::Add, 4);
    EXPECT_EQ(+T::TryConvert, 187);
    EXPECT_EQ(+T::Bang, 188);
    EXPECT_EQ(+T::ConcatEquals, 222);
    EXPECT_EQ(+T::Go, 223);
    EXPECT_EQ(+T::WhiteSpace, 243);
    int named = 0;
    for (int i = 0; i < kTokenTypeCount; ++i) named += !TokenTypeName(i).empty();
    EXPECT_EQ(named, 242);
    EXPECT_TRUE(TokenTypeName(2).empty());
    EXPECT_EQ(TokenTypeName(T::RowGuidColumn), "RowGuidColumn");
    // Every member keeps its number: a fingerprint of all "Name=value" pairs,
    // taken from the numbering the grammars and option tables were built on.
    std::uint64_t fingerprint = 0xcbf29ce484222325u;
    for (int i = 0; i < kTokenTypeCount; ++i) {
        if (!IsNamedTokenType(i)) continue;
        for (char c : std::string(TokenTypeName(i)) + "=" + std::to_string(i) + "\n") {
            fingerprint ^= static_cast<unsigned char>(c);
            fingerprint *= 0x100000001b3u;
        }
    }
    EXPECT_EQ(fingerprint, 0x8bf460859cf3a36au) << "a token type was renumbered or renamed (a new one changes the fingerprint too)";
}

TEST(Token, FieldsAndParserView) {
    auto r = Tokenize(V180, u"SELECT \"abc\"");
    ASSERT_EQ(r.Tokens.size(), 4u);
    TSqlParserToken& select = *r.Tokens[0];
    EXPECT_EQ(select.Text(), u"SELECT");
    EXPECT_EQ(select.getText(), "SELECT");
    EXPECT_EQ(select.getType(), +T::Select);
    EXPECT_EQ(select.getLine(), 1);
    EXPECT_EQ(select.getColumn(), 1);
    EXPECT_EQ(select.getFilename(), "");

    // A double-quoted token keeps 233 and reads as 234 or 237.
    TSqlParserToken& quoted = *r.Tokens[2];
    EXPECT_EQ(quoted.TokenType, T::AsciiStringOrQuotedIdentifier);
    EXPECT_EQ(quoted.getType(), +T::AsciiStringLiteral);
    quoted.QuotedIdentifier = true;
    EXPECT_EQ(quoted.getType(), +T::QuotedIdentifier);
    quoted.setType(+T::Identifier);
    EXPECT_EQ(quoted.TokenType, T::AsciiStringOrQuotedIdentifier);
    select.setType(+T::Identifier);
    EXPECT_EQ(select.TokenType, T::Identifier);

    // EndOfFile has no text, which is not the same as empty text.
    TSqlParserToken& eof = *r.Tokens[3];
    EXPECT_FALSE(eof.HasText());
    EXPECT_EQ(eof.getText(), "");
    EXPECT_TRUE(select.HasText());

    // Text written through the runtime's view is kept by the token's arena.
    select.setText("s\xC3\xA9lect");
    EXPECT_EQ(select.Text(), u"s\u00E9lect");
    select.SetText(std::u16string(u"temp"));
    EXPECT_EQ(select.Text(), u"temp");
}

// Moving the list keeps the tokens where they are.
TEST(Token, MovingTheListKeepsItsTokens) {
    auto r = Tokenize(V180, u"a b");
    TSqlParserToken* a = r.Tokens[0];
    TSqlTokenList moved = std::move(r.Tokens);
    EXPECT_EQ(moved[0], a);
    EXPECT_EQ(moved[0]->Text(), u"a");
    EXPECT_EQ(moved.TryGet(-1), nullptr);
    EXPECT_EQ(moved.TryGet(3), moved[3]);
    EXPECT_EQ(moved.TryGet(4), nullptr);
    EXPECT_THROW(moved.at(4), std::out_of_range);
}

TEST(TokenList, TextsOutsideTheSourceAreCopied) {
    TSqlTokenList list(u"abc");
    std::u16string other = u"xyz";
    TSqlParserToken* inside = list.Add(T::Identifier, list.SourceText().substr(1, 1), 1, 1, 2);
    TSqlParserToken* outside = list.Add(T::Identifier, other, 3, 1, 4);
    other = u"---";
    EXPECT_EQ(inside->Text().data(), list.SourceText().data() + 1);
    EXPECT_EQ(outside->Text(), u"xyz");
    EXPECT_FALSE(list.AddEndOfFile(3, 1, 4)->HasText());
}

TEST(TokenList, JoinedTextsGiveBackTheInput) {
    std::u16string input = u"select [a]] b], 'x''y' from t -- c\r\n/* a /* b */ */ go\n$(v) $1 0x1\\\r\n2;1";
    auto r = Tokenize(V180, input);
    ASSERT_TRUE(r.Errors.empty());
    std::u16string joined;
    for (const TSqlParserToken* t : r.Tokens) joined += t->Text();
    EXPECT_EQ(joined, input);
}

// Releasing the tokens keeps every text a view was taken of: the script's
// and the texts set on tokens (what a document printed from the tokens
// still reads).
TEST(TokenList, ReleasedTokensLeaveTheirTextsBehind) {
    auto r = Tokenize(V180, u"select a, b");
    TSqlTokenList& list = r.Tokens;
    const std::u16string_view source = list.SourceText();
    const std::u16string_view lexed = list[0]->Text();
    list[2]->SetText(u"renamed");
    const std::u16string_view set = list[2]->Text();

    list.ReleaseTokens();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.TryGet(0), nullptr);
    EXPECT_EQ(list.SourceText().data(), source.data());
    EXPECT_EQ(source, u"select a, b");
    EXPECT_EQ(lexed, u"select");
    EXPECT_EQ(set, u"renamed");

    // The list takes new tokens afterwards, and a second release keeps the
    // texts of the first.
    TSqlParserToken* again = list.Add(T::Identifier, list.SourceText().substr(7, 1), 7, 1, 8);
    again->SetText(u"second");
    const std::u16string_view secondSet = again->Text();
    list.ReleaseTokens();
    EXPECT_EQ(set, u"renamed");
    EXPECT_EQ(secondSet, u"second");
}

// Lists of every size, one after another and alive together, each keep their
// own tokens while blocks of dead lists are handed on.
TEST(TokenList, BlocksOfDeadListsServeLaterLists) {
    auto script = [](std::size_t words) {
        std::u16string s;
        for (std::size_t i = 0; i < words; ++i) s += u"w" + text::ToString(static_cast<std::int64_t>(i % 10)) + u" ";
        return s;
    };
    std::vector<TSqlTokenizeResult> alive;
    for (std::size_t words : {5u, 40000u, 3u, 60000u, 700u, 20000u, 1u}) {
        const std::u16string input = script(words);
        auto r = Tokenize(V180, input);
        ASSERT_EQ(r.Tokens.size(), words * 2 + 1);
        std::u16string joined;
        for (const TSqlParserToken* t : r.Tokens) joined += t->Text();
        EXPECT_EQ(joined, input);
        if (words % 2 == 0) alive.push_back(std::move(r));
    }
    for (const auto& r : alive) {
        EXPECT_EQ(r.Tokens[0]->Text(), u"w0");
        EXPECT_EQ(r.Tokens[r.Tokens.size() - 2]->Offset() + 1, r.Tokens.back()->Offset());
    }
}

// ---- the whitespace filter ----------------------------------------------------

TEST(WhitespaceFilter, SkipsWhitespaceAndComments) {
    auto r = Tokenize(V180, u"select 1");
    TSqlWhitespaceTokenFilter filter(false, r.Tokens);
    EXPECT_EQ(filter.LastToken(), r.Tokens[0]);
    std::vector<std::int32_t> indexes;
    for (int i = 0; i < 5; ++i) {
        antlr::RefToken t = filter.nextToken();
        auto* proxy = dynamic_cast<TSqlParserTokenProxyWithIndex*>(t.get());
        ASSERT_NE(proxy, nullptr);
        indexes.push_back(proxy->TokenIndex);
        EXPECT_EQ(filter.LastToken(), proxy->Token);
        if (proxy->TokenIndex < 0) {
            EXPECT_EQ(proxy->getType(), +T::EndOfFile);
            EXPECT_EQ(proxy->Token->Offset(), 8);
            EXPECT_EQ(proxy->getLine(), 1);
            EXPECT_EQ(proxy->getColumn(), 9);
        }
    }
    EXPECT_EQ(indexes, (std::vector<std::int32_t>{0, 2, 3, -1, -1}));

    auto c = Tokenize(V180, u"  a /* x */ -- y\n b");
    TSqlWhitespaceTokenFilter f2(false, c.Tokens);
    EXPECT_EQ(f2.LastToken(), c.Tokens[0]);  // the leading whitespace
    std::int32_t i1 = -2, i2 = -2;
    f2.NextSignificant(i1);
    EXPECT_EQ(f2.LastToken()->Text(), u"a");
    f2.NextSignificant(i2);
    EXPECT_EQ(i1, 1);
    EXPECT_EQ(i2, 8);
}

TEST(WhitespaceFilter, EmptyList) {
    TSqlTokenList empty;
    TSqlWhitespaceTokenFilter filter(true, empty);
    const TSqlParserToken* before = filter.LastToken();
    EXPECT_EQ(before->TokenType, T::EndOfFile);
    EXPECT_EQ(before->Offset(), 0);
    EXPECT_EQ(before->Line(), 1);
    EXPECT_EQ(before->Column(), 1);
    antlr::RefToken t = filter.nextToken();
    EXPECT_EQ(static_cast<TSqlParserTokenProxyWithIndex*>(t.get())->TokenIndex, -1);
    EXPECT_EQ(t->getType(), +T::EndOfFile);
}

TEST(WhitespaceFilter, StampsTheQuotedIdentifierSetting) {
    auto r = Tokenize(V180, u"select \"a\"");
    for (bool on : {true, false}) {
        TSqlWhitespaceTokenFilter filter(on, r.Tokens);
        filter.nextToken();
        antlr::RefToken q = filter.nextToken();
        EXPECT_EQ(q->getType(), on ? +T::QuotedIdentifier : +T::AsciiStringLiteral);
        EXPECT_EQ(r.Tokens[2]->QuotedIdentifier, on);
        EXPECT_EQ(r.Tokens[2]->TokenType, T::AsciiStringOrQuotedIdentifier);
        // The proxy keeps no copy: a change of the token shows through.
        r.Tokens[2]->SetLine(7);
        EXPECT_EQ(q->getLine(), 7);
        r.Tokens[2]->SetLine(1);
    }
}

TEST(WhitespaceFilter, ProxiesAreReusedOnlyWhenNothingHoldsThem) {
    auto r = Tokenize(V180, u"select a, b, c, d, e, f from t where x = 1");
    auto proxyOf = [](const antlr::RefToken& t) { return static_cast<TSqlParserTokenProxyWithIndex*>(t.get()); };
    antlr::RefToken outlives;
    {
        TSqlWhitespaceTokenFilter filter(false, r.Tokens);
        antlr::RefToken held = filter.nextToken();
        std::vector<antlr::RefToken> window;
        for (int i = 0; i < 30; ++i) {
            antlr::RefToken t = filter.nextToken();
            EXPECT_NE(t.get(), held.get());
            for (const antlr::RefToken& w : window) EXPECT_NE(t.get(), w.get());
            window.push_back(t);
            if (window.size() > 2) window.erase(window.begin());
        }
        EXPECT_EQ(proxyOf(held)->TokenIndex, 0);
        EXPECT_EQ(proxyOf(held)->Token, r.Tokens[0]);
        // About the held proxy and the window, not one per token.
        EXPECT_LE(filter.ProxyCount(), 8u);
        outlives = held;
    }
    // A reference kept past the filter still reads its token.
    EXPECT_EQ(proxyOf(outlives)->TokenIndex, 0);
    EXPECT_EQ(outlives->getType(), +T::Select);
}

// ---- parse errors -------------------------------------------------------------

TEST(ParseErrors, CreateAtATokenOrAPosition) {
    ParseError e = CreateParseError("SQL46010", nullptr, TSqlParserResource::SQL46010Message, {u"x"});
    EXPECT_EQ(e, ParseError(46010, 0, 1, 1, u"Incorrect syntax near 'x'."));

    auto r = Tokenize(V180, u"a\n  ON \"q\"");
    const TSqlParserToken* on = r.Tokens[3];
    EXPECT_EQ(GetIncorrectSyntaxError(on), ParseError(46010, 4, 2, 3, u"Incorrect syntax near 'ON'."));
    TSqlParserTokenProxyWithIndex proxy(r.Tokens[3], 3);
    EXPECT_EQ(GetIncorrectSyntaxError(&proxy), GetIncorrectSyntaxError(on));
    // A double-quoted token while quoted identifiers are off: its full text.
    EXPECT_EQ(GetUnexpectedTokenError(r.Tokens[5]).Message, u"Incorrect syntax near '\"q\"'.");

    // At the end of the input: 46029 at the position just past the last token.
    TSqlWhitespaceTokenFilter filter(false, r.Tokens);
    for (int i = 0; i < 5; ++i) filter.nextToken();
    EXPECT_EQ(GetUnexpectedTokenError(filter.LastToken()), ParseError(46029, 10, 2, 9, u"Unexpected end of file occurred."));

    try {
        ThrowIncorrectSyntaxErrorException(on);
        FAIL();
    } catch (const TSqlParseErrorException& ex) {
        ASSERT_TRUE(ex.ParseError.has_value());
        EXPECT_EQ(ex.ParseError->Number, 46010);
        EXPECT_FALSE(ex.DoNotLog);
    }
    EXPECT_EQ(GetUnexpectedTokenErrorException(on).ParseError->Number, 46010);
}

TEST(ParseErrors, RecognitionExceptions) {
    auto r = Tokenize(V180, u"x y");
    TSqlWhitespaceTokenFilter filter(false, r.Tokens);
    filter.nextToken();
    antlr::RefToken y = filter.nextToken();
    antlr::NoViableAltException nva(y, "");
    EXPECT_EQ(ProcessRecognitionException(nva, 99), ParseError(46010, 2, 1, 3, u"Incorrect syntax near 'y'."));
    antlr::NoViableAltForCharException ch('?', "", 3, 4);
    EXPECT_EQ(ProcessRecognitionException(ch, 12), ParseError(46010, 12, 3, 4, u"Incorrect syntax near '?'."));
    antlr::SemanticException other("x");
    EXPECT_EQ(ProcessRecognitionException(other, 5).Message, u"An internal parser error occurred.");
    // Without a token: the internal error at the given offset.
    EXPECT_EQ(GetFaultTolerantUnexpectedTokenError(nullptr, other, 7).Number, 46001);
    EXPECT_EQ(GetFaultTolerantUnexpectedTokenError(nullptr, other, 7).Offset, 7);
}

TEST(ParseErrors, MessageFormatting) {
    EXPECT_EQ(FormatMessage(TSqlParserResource::SQL46005Message, {u"A", u"B"}), u"Expected A but encountered B instead.");
    EXPECT_EQ(FormatMessage(u"{{{0}}}", {u"x"}), u"{x}");
    EXPECT_THROW(FormatMessage(u"{1}", {u"x"}), std::logic_error);
    EXPECT_THROW(FormatMessage(u"{x}", {}), std::logic_error);
    EXPECT_THROW(FormatMessage(u"}", {}), std::logic_error);
    EXPECT_EQ(ParseErrorNumber("SQL46145"), 46145);
    EXPECT_THROW(ParseErrorNumber("XYZ46010"), std::logic_error);
    EXPECT_THROW(ParseErrorNumber("SQL46A10"), std::logic_error);
}

TEST(MessageTable, Templates) {
    EXPECT_EQ(TSqlParserResource::Get(46010), u"Incorrect syntax near '{0}'.");
    EXPECT_EQ(TSqlParserResource::Get("SQL46095"),
              u"The Identifier that starts with '{0}' is too long.  Maximum length is 128.");
    EXPECT_EQ(TSqlParserResource::SQL46140Message, TSqlParserResource::SQL46141Message);
    int count = 0;
    for (int n = 46001; n <= 46148; ++n) count += !TSqlParserResource::Get(n).empty();
    EXPECT_EQ(count, 140);
    EXPECT_EQ(TSqlParserResource::Get(46017), u"Count of column names cannot exceed 1024.");
    for (int absent : {46046, 46064, 46068, 46034, 46037, 46052, 46053, 46070})
        EXPECT_TRUE(TSqlParserResource::Get(absent).empty()) << absent;
    EXPECT_TRUE(TSqlParserResource::Get("SQL4601").empty());
    EXPECT_EQ(TSqlParserResource::UserDefined, u"User-defined");
}

TEST(TokenTextTable, GetLowerCase) {
    struct {
        T type;
        std::u16string_view text;
    } cases[] = {{T::HoldLock, u"holdlock"},       {T::PercentSign, u"%"},          {T::RightOuterJoin, u"=*"},
                 {T::Go, u"go"},                   {T::IdentityColumn, u"identitycol"}, {T::RowGuidColumn, u"rowguidcol"},
                 {T::CurrentDate, u"current_date"}, {T::ConcatEquals, u"||="},       {T::Disk, u"disk"}};
    for (auto c : cases) EXPECT_EQ(ScriptGeneratorSupporter::GetLowerCase(c.type), c.text) << TokenTypeName(c.type);
    for (T t : {T::Identifier, T::WhiteSpace, T::None}) {
        try {
            ScriptGeneratorSupporter::GetLowerCase(t);
            FAIL();
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The specified token type does not have a string representation: " + std::string(TokenTypeName(t)));
        }
    }
    EXPECT_THROW(ScriptGeneratorSupporter::GetLowerCase(static_cast<T>(244)), std::out_of_range);
    EXPECT_THROW(ScriptGeneratorSupporter::GetLowerCase(static_cast<T>(-1)), std::out_of_range);
    // Every keyword's text is the word its lexer reserves.
    for (int t = +kFirstKeywordType; t <= +kLastKeywordType; ++t) {
        std::u16string text(ScriptGeneratorSupporter::GetLowerCase(static_cast<T>(t)));
        EXPECT_EQ(TSqlLexerBaseInternal::TestLiteralsTable(GetLexerProfile(TSqlGrammarVersion::Sql80), text, T::Identifier) == static_cast<T>(t) ||
                      TSqlLexerBaseInternal::TestLiteralsTable(GetLexerProfile(V180), text, T::Identifier) == static_cast<T>(t),
                  true)
            << t;
    }
}
