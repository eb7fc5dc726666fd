// Offsets, lines and columns of tokens, and the position and text of the
// lexing errors.
#include <gtest/gtest.h>

#include <tuple>

#include "LexerTestSupport.h"

using namespace kelvra;
using namespace kelvra::tsql;

namespace {

constexpr auto V180 = TSqlGrammarVersion::Sql180;

struct Pos {
    TSqlTokenType type;
    int offset, line, column;
};

void ExpectPositions(std::u16string_view input, std::vector<Pos> expected, int startOffset = 0, int startLine = 1,
                     int startColumn = 1) {
    for (TSqlGrammarVersion v : kAllGrammarVersions) {
        auto r = Tokenize(v, input, startOffset, startLine, startColumn);
        ASSERT_TRUE(r.Errors.empty()) << test::Escape(input);
        ASSERT_EQ(r.Tokens.size(), expected.size()) << test::Escape(input) << " " << test::Describe(r);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const TSqlParserToken& t = *r.Tokens[i];
            EXPECT_EQ(t.TokenType, expected[i].type) << i;
            EXPECT_EQ(t.Offset(), expected[i].offset) << test::Escape(input) << " token " << i;
            EXPECT_EQ(t.Line(), expected[i].line) << test::Escape(input) << " token " << i;
            EXPECT_EQ(t.Column(), expected[i].column) << test::Escape(input) << " token " << i;
        }
    }
}

using T = TSqlTokenType;

}  // namespace

TEST(LexerPositions, Tokens) {
    ExpectPositions(u"select 1", {{T::Select, 0, 1, 1}, {T::WhiteSpace, 6, 1, 7}, {T::Integer, 7, 1, 8}, {T::EndOfFile, 8, 1, 9}});
    ExpectPositions(u"", {{T::EndOfFile, 0, 1, 1}});
    ExpectPositions(u"", {{T::EndOfFile, 100, 5, 3}}, 100, 5, 3);
    ExpectPositions(u"x", {{T::Identifier, 100, 5, 3}, {T::EndOfFile, 101, 5, 4}}, 100, 5, 3);
    ExpectPositions(u"\tx", {{T::WhiteSpace, 0, 1, 1}, {T::Identifier, 1, 1, 2}, {T::EndOfFile, 2, 1, 3}});
    ExpectPositions(u"  \r\n  ", {{T::WhiteSpace, 0, 1, 1}, {T::WhiteSpace, 2, 1, 3}, {T::WhiteSpace, 4, 2, 1}, {T::EndOfFile, 6, 2, 3}});
    ExpectPositions(u"\n\rx", {{T::WhiteSpace, 0, 1, 1}, {T::WhiteSpace, 1, 2, 1}, {T::Identifier, 2, 3, 1}, {T::EndOfFile, 3, 3, 2}});
    ExpectPositions(u"\r\r\nx", {{T::WhiteSpace, 0, 1, 1}, {T::WhiteSpace, 1, 2, 1}, {T::Identifier, 3, 3, 1}, {T::EndOfFile, 4, 3, 2}});
    ExpectPositions(u"'a\r\nb' x", {{T::AsciiStringLiteral, 0, 1, 1}, {T::WhiteSpace, 6, 2, 3}, {T::Identifier, 7, 2, 4}, {T::EndOfFile, 8, 2, 5}});
    ExpectPositions(u"/*\n\nab*/x", {{T::MultilineComment, 0, 1, 1}, {T::Identifier, 8, 3, 5}, {T::EndOfFile, 9, 3, 6}});
    ExpectPositions(u"0x1\\\n2 y", {{T::HexLiteral, 0, 1, 1}, {T::WhiteSpace, 6, 2, 2}, {T::Identifier, 7, 2, 3}, {T::EndOfFile, 8, 2, 4}});
    ExpectPositions(u"a\U0001F600b c", {{T::Identifier, 0, 1, 1}, {T::WhiteSpace, 4, 1, 5}, {T::Identifier, 5, 1, 6}, {T::EndOfFile, 6, 1, 7}});
    ExpectPositions(u"-- c\nx", {{T::SingleLineComment, 0, 1, 1}, {T::WhiteSpace, 4, 1, 5}, {T::Identifier, 5, 2, 1}, {T::EndOfFile, 6, 2, 2}});
    ExpectPositions(u"\x0B\x0C\n", {{T::WhiteSpace, 0, 1, 1}, {T::WhiteSpace, 2, 1, 3}, {T::EndOfFile, 3, 2, 1}});
}

TEST(LexerPositions, LexerState) {
    TSql180LexerInternal lexer;
    lexer.InitializeForNewInput(100, 5, 3, u"x");
    EXPECT_EQ(lexer.LineStartOffset(), 98);
    EXPECT_EQ(lexer.CurrentOffset(), 100);
    EXPECT_EQ(lexer.AcceptableGoOffset(), 100);
    lexer.nextToken();
    EXPECT_EQ(lexer.CurrentOffset(), 101);
    // Every call at the end gives another EndOfFile.
    EXPECT_EQ(lexer.nextToken()->TokenType, TSqlTokenType::EndOfFile);
    EXPECT_EQ(lexer.nextToken()->TokenType, TSqlTokenType::EndOfFile);
    EXPECT_EQ(lexer.Tokens().size(), 3u);
}

TEST(LexerPositions, StartPositionsThatDoNotFitAreRefused) {
    TSql180LexerInternal lexer;
    EXPECT_THROW(lexer.InitializeForNewInput(std::numeric_limits<std::int32_t>::max(), 1, 1, u"ab"), std::length_error);
    EXPECT_THROW(lexer.InitializeForNewInput(0, std::numeric_limits<std::int32_t>::max(), 1, u"\n\n"), std::length_error);
    EXPECT_THROW(lexer.InitializeForNewInput(-1, 1, 1, u"a"), std::invalid_argument);
    EXPECT_THROW(lexer.InitializeForNewInput(0, 0, 1, u"a"), std::invalid_argument);
}

TEST(LexerErrors, PositionsAndMessages) {
    struct Case {
        std::u16string_view input;
        int tokens;  // tokens in the list, EndOfFile included
        int number, offset, line, column;
        const char* message;
    } cases[] = {
        {u"select 'abc", 3, 46030, 7, 1, 8, "Expected but did not find a closing quotation mark after the character string 'abc."},
        {u"x\n  N'a\nb", 4, 46030, 4, 2, 3, "Expected but did not find a closing quotation mark after the character string N'a\nb."},
        {u"[a", 0, 46031, 0, 1, 1, "Expected but did not find a closing square bracket after the identifier [a."},
        {u"x \"ab", 3, 46031, 2, 1, 3, "Expected but did not find a closing square bracket after the identifier \"ab."},
        {u"$(MyVar", 0, 46033, 0, 1, 1, "Expected but did not find a closing parenthesis after the identifier $(MyVar."},
        {u"$(", 0, 46033, 0, 1, 1, "Expected but did not find a closing parenthesis after the identifier $(."},
        {u"/* a\n /* b */", 0, 46032, 13, 2, 9, "Expected but did not find an end comment mark '*/'."},
        {u"x /*", 3, 46032, 4, 1, 5, "Expected but did not find an end comment mark '*/'."},
        {u"select `", 2, 46010, 7, 1, 8, "Incorrect syntax near '`'."},
        {u"a\n ?", 3, 46010, 3, 2, 2, "Incorrect syntax near '?'."},
        {u"$ X", 0, 46010, 2, 1, 3, "Incorrect syntax near 'x'."},  // named as the scanner saw it
        {u"x $", 2, 46010, 2, 1, 3, "Incorrect syntax near '$'."},
        {u"$()", 0, 46010, 2, 1, 3, "Incorrect syntax near ')'."},
        {u"[]", 0, 46010, 1, 1, 2, "Incorrect syntax near ']'."},
        {u"0x1\\z", 0, 46010, 4, 1, 5, "Incorrect syntax near 'z'."},
        // The end of the input is no character: it is named by nothing.
        {u"$ ", 0, 46010, 2, 1, 3, "Incorrect syntax near ''."},
        {u"\uFFFF", 0, 46010, 0, 1, 1, "Incorrect syntax near '\uFFFF'."},
        // A character outside the BMP is named whole, never half a pair.
        {u"$ \U0001F600", 0, 46010, 2, 1, 3, "Incorrect syntax near '\U0001F600'."},
        {u"0x\\\U00010400", 0, 46010, 3, 1, 4, "Incorrect syntax near '\U00010400'."},
    };
    for (const Case& c : cases) {
        auto r = Tokenize(V180, c.input);
        SCOPED_TRACE(test::Escape(c.input));
        ASSERT_EQ(r.Errors.size(), 1u);
        const ParseError& e = r.Errors[0];
        EXPECT_EQ(static_cast<int>(r.Tokens.size()), c.tokens);
        EXPECT_EQ(e.Number, c.number);
        EXPECT_EQ(e.Offset, c.offset);
        EXPECT_EQ(e.Line, c.line);
        EXPECT_EQ(e.Column, c.column);
        EXPECT_EQ(test::N(e.Message), c.message);
        // The list ends with EndOfFile exactly when the error is an unclosed
        // construct after other tokens.
        bool endsWithEof = !r.Tokens.empty() && r.Tokens.back()->TokenType == TSqlTokenType::EndOfFile;
        EXPECT_EQ(endsWithEof, c.number != 46010 && c.tokens > 0);
    }
}

// A token's column is worked out from where its line began, so a text that
// starts inside a line (offset 100, line 5, column 7) places the errors of
// unclosed constructs and the EndOfFile token on its first line from that
// column, and on later lines from the line's start.
TEST(LexerErrors, ColumnsOfAScriptStartedInsideALine) {
    struct Case {
        std::u16string_view input;
        int number, offset, line, column;
    } cases[] = {
        {u"ab 'c", 46030, 103, 5, 10},
        {u"a\n  [b\nc", 46031, 104, 6, 3},
        {u"$(x\n", 46033, 100, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Escape(c.input));
        auto r = Tokenize(V180, c.input, 100, 5, 7);
        ASSERT_EQ(r.Errors.size(), 1u);
        EXPECT_EQ(r.Errors[0].Number, c.number);
        EXPECT_EQ(r.Errors[0].Offset, c.offset);
        EXPECT_EQ(r.Errors[0].Line, c.line);
        EXPECT_EQ(r.Errors[0].Column, c.column);
    }
    for (auto [input, line, column] : {std::tuple{u"ab", 5, 9}, std::tuple{u"ab\n c", 6, 3}}) {
        auto r = Tokenize(V180, input, 100, 5, 7);
        ASSERT_TRUE(r.Errors.empty());
        const TSqlParserToken& eof = *r.Tokens.back();
        EXPECT_EQ(eof.TokenType, TSqlTokenType::EndOfFile);
        EXPECT_EQ(eof.Line(), line);
        EXPECT_EQ(eof.Column(), column);
    }
}

TEST(LexerErrors, EndOfFileAfterAnUnclosedConstructIsAtTheEnd) {
    auto r = Tokenize(V180, u"select 'a\nbc");
    ASSERT_EQ(r.Tokens.size(), 3u);
    const TSqlParserToken& eof = *r.Tokens[2];
    EXPECT_EQ(eof.TokenType, TSqlTokenType::EndOfFile);
    EXPECT_FALSE(eof.HasText());
    EXPECT_EQ(eof.Offset(), 12);
    EXPECT_EQ(eof.Line(), 2);
    EXPECT_EQ(eof.Column(), 3);
}

// Nesting is counted, not recursed: any depth scans.
TEST(LexerErrors, DeeplyNestedCommentsScan) {
    constexpr int kDepth = 200000;
    std::u16string open, close;
    for (int i = 0; i < kDepth; ++i) {
        open += u"/*";
        close += u"*/";
    }
    auto r = Tokenize(V180, open + u"\n" + close + u"x");
    ASSERT_TRUE(r.Errors.empty());
    ASSERT_EQ(r.Tokens.size(), 3u);
    EXPECT_EQ(r.Tokens[0]->TokenType, TSqlTokenType::MultilineComment);
    EXPECT_EQ(r.Tokens[0]->Length(), 4 * kDepth + 1);
    EXPECT_EQ(r.Tokens[1]->Line(), 2);

    auto unclosed = Tokenize(V180, open + close.substr(2));
    ASSERT_EQ(unclosed.Errors.size(), 1u);
    EXPECT_EQ(unclosed.Errors[0].Number, 46032);
    EXPECT_TRUE(unclosed.Tokens.empty());
}

TEST(LexerErrors, IsValueTooLargeForTokenInteger) {
    struct {
        const char16_t* digits;
        bool tooLarge;
    } cases[] = {{u"2147483647", false}, {u"2147483648", true},   {u"999999999", false},
                 {u"00000000001", false}, {u"000000000001", true}, {u"99999999999", true}};
    for (auto c : cases) EXPECT_EQ(TSqlLexerBaseInternal::IsValueTooLargeForTokenInteger(c.digits), c.tooLarge);
}
