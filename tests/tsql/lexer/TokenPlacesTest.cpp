// Where a token finds what it does not hold itself: its text and arena
// through its block's header, its column through the list's line starts,
// and the texts and positions set on single tokens.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LexerTestSupport.h"
#include "tsql/tokens/TSqlWhitespaceTokenFilter.h"

using namespace kelvra;
using namespace kelvra::tsql;

namespace {

using T = TSqlTokenType;
constexpr std::size_t kBlock = TSqlTokenArena::kBlockTokens;

struct Place {
    std::int32_t line, column;
};

// The line and column of every code unit (and of the end), counted the
// plain way: CR, LF and CR LF each end a line; columns count code units.
std::vector<Place> PlacesOf(std::u16string_view text, std::int32_t line, std::int32_t column) {
    std::vector<Place> places;
    for (std::size_t i = 0; i < text.size(); ++i) {
        places.push_back({line, column});
        const bool ends = text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'));
        if (ends) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    places.push_back({line, column});
    return places;
}

// A script of many lines and several token blocks: every kind of line
// break, breaks inside strings and comments, and surrogate pairs before
// tokens.
std::u16string ManyLines() {
    std::u16string s;
    const std::u16string_view pieces[] = {u"select a,\tb from t\r\n", u"where x = N'two\nlines' --c\r",
                                          u"/* a\r\ncomment */ go\n", u"print '\U0001F600' + y\n\n",
                                          u"set @v = 0x1F;\r\n"};
    for (std::size_t i = 0; s.size() < 16 * kBlock; ++i) s += pieces[i % std::size(pieces)];
    return s;
}

}  // namespace

// Each token's text, line and column, from the start given, against a plain
// count over the text, across every block of a long list.
TEST(TokenPlaces, LinesAndColumnsAcrossBlocks) {
    const std::u16string script = ManyLines();
    struct Start {
        std::int32_t offset, line, column;
    };
    for (Start start : {Start{0, 1, 1}, Start{500, 40, 7}}) {
        auto r = Tokenize(TSqlGrammarVersion::Sql180, script, start.offset, start.line, start.column);
        ASSERT_TRUE(r.Errors.empty());
        ASSERT_GT(r.Tokens.size(), 3 * kBlock);
        const std::vector<Place> places = PlacesOf(script, start.line, start.column);
        for (const TSqlParserToken* t : r.Tokens) {
            const auto at = static_cast<std::size_t>(t->Offset() - start.offset);
            ASSERT_EQ(t->Line(), places[at].line) << at;
            ASSERT_EQ(t->Column(), places[at].column) << at;
            ASSERT_EQ(t->LineAndColumn().line, places[at].line) << at;
            ASSERT_EQ(t->LineAndColumn().column, places[at].column) << at;
            if (t->TokenType == T::EndOfFile) {
                EXPECT_EQ(at, script.size());
                EXPECT_FALSE(t->HasText());
                EXPECT_EQ(t->Text().data(), nullptr);
            } else {
                ASSERT_EQ(t->Text(), std::u16string_view(script).substr(at, static_cast<std::size_t>(t->Length())));
            }
            ASSERT_EQ(&t->Arena(), &r.Tokens.Arena());
        }
    }
}

// A list of the lexer's moved elsewhere, and one that gave its tokens back
// and takes new ones over the same text: the tokens still find their text
// and lines.
TEST(TokenPlaces, MovedAndRefilledLists) {
    const std::u16string script = u"a\r\nbb\n\ncc";
    TSqlTokenList list = Tokenize(TSqlGrammarVersion::Sql180, script, 10, 3, 5).Tokens;
    TSqlTokenList moved = std::move(list);
    const TSqlParserToken* cc = moved[5];
    EXPECT_EQ(cc->Text(), u"cc");
    EXPECT_EQ(cc->Line(), 6);
    EXPECT_EQ(cc->Column(), 1);
    EXPECT_EQ(moved[0]->Column(), 5);

    moved.ReleaseTokens();
    const text::StringView source = moved.SourceText();
    TSqlParserToken* again = moved.Add(T::Identifier, source.substr(3, 2), 13, 4, 1);
    EXPECT_EQ(again->Text(), u"bb");
    EXPECT_EQ(again->Text().data(), source.data() + 3);
    EXPECT_EQ(again->Column(), 1);
}

// Texts not at their own offset in the list's text, texts set later, and
// positions the list's lines would place elsewhere are kept as given; the
// neighbours are untouched.
TEST(TokenPlaces, TextsAndPositionsKeptApart) {
    const std::u16string script = u"ab\ncd";
    TSqlTokenList list(script);
    const text::StringView source = list.SourceText();
    TSqlParserToken* placed = list.Add(T::Identifier, source.substr(0, 2), 0, 1, 1);
    TSqlParserToken* elsewhere = list.Add(T::Identifier, source.substr(0, 2), 3, 2, 1);  // "ab" at cd's place
    TSqlParserToken* foreign = list.Add(T::Identifier, u"zz", 3, 9, 4);
    TSqlParserToken* empty = list.Add(T::Identifier, u"", 5, 1, 6);
    TSqlParserToken* end = list.AddEndOfFile(5, 2, 3);

    EXPECT_EQ(placed->Text().data(), source.data());
    EXPECT_EQ(elsewhere->Text().data(), source.data());  // viewed, not copied
    EXPECT_EQ(elsewhere->Line(), 2);
    EXPECT_EQ(elsewhere->Column(), 1);
    EXPECT_EQ(foreign->Text(), u"zz");
    EXPECT_NE(foreign->Text().data(), nullptr);
    EXPECT_EQ(foreign->Line(), 9);
    EXPECT_EQ(foreign->Column(), 4);
    EXPECT_TRUE(empty->HasText());
    EXPECT_EQ(empty->Text(), u"");
    EXPECT_EQ(empty->Column(), 6);
    EXPECT_FALSE(end->HasText());
    EXPECT_EQ(end->Length(), 0);
    EXPECT_EQ(end->Column(), 3);

    placed->SetText(u"longer");
    EXPECT_EQ(placed->Text(), u"longer");
    EXPECT_EQ(placed->Length(), 6);
    EXPECT_EQ(placed->EndOffset(), 6);
    EXPECT_EQ(placed->Offset(), 0);
    end->SetText(u"now");
    EXPECT_TRUE(end->HasText());
    EXPECT_EQ(end->Text(), u"now");
    foreign->SetText(text::StringView());
    EXPECT_FALSE(foreign->HasText());
    EXPECT_EQ(foreign->Length(), 0);
    EXPECT_EQ(elsewhere->Text(), u"ab");
}

// Moving a token to another line keeps its column, and the other way
// round; through a parser proxy as well.
TEST(TokenPlaces, SetLineAndColumn) {
    auto r = Tokenize(TSqlGrammarVersion::Sql180, u"select\r\n  x, y");
    TSqlParserToken* x = r.Tokens[3];
    ASSERT_EQ(x->Text(), u"x");
    ASSERT_EQ(x->Line(), 2);
    ASSERT_EQ(x->Column(), 3);
    x->SetLine(9);
    EXPECT_EQ(x->Line(), 9);
    EXPECT_EQ(x->Column(), 3);
    x->SetColumn(40);
    EXPECT_EQ(x->Line(), 9);
    EXPECT_EQ(x->Column(), 40);
    EXPECT_EQ(x->Text(), u"x");

    TSqlParserToken* y = r.Tokens[6];
    TSqlParserTokenProxyWithIndex proxy(y, 6);
    proxy.setColumn(2);
    EXPECT_EQ(y->Line(), 2);
    EXPECT_EQ(proxy.getColumn(), 2);
    proxy.setLine(1);
    EXPECT_EQ(y->Column(), 2);
    EXPECT_EQ(proxy.getLine(), 1);
    EXPECT_EQ(r.Tokens[5]->Column(), 5);  // the neighbour keeps its own
}

// The whitespace filter's EndOfFile past the list sits just past its last
// token, on that token's line.
TEST(TokenPlaces, SyntheticEndOfFile) {
    TSqlTokenList list(u"a\nbc");
    list.Add(T::Identifier, list.SourceText().substr(0, 1), 0, 1, 1);
    list.Add(T::WhiteSpace, list.SourceText().substr(1, 1), 1, 1, 2);
    list.Add(T::Identifier, list.SourceText().substr(2, 2), 2, 2, 1);
    TSqlWhitespaceTokenFilter filter(true, list);
    std::int32_t index = 0;
    filter.NextSignificant(index);
    filter.NextSignificant(index);
    const TSqlParserToken* end = filter.NextSignificant(index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(end->TokenType, T::EndOfFile);
    EXPECT_EQ(end->Offset(), 4);
    EXPECT_EQ(end->Line(), 2);
    EXPECT_EQ(end->Column(), 3);
    EXPECT_FALSE(end->HasText());
}

// A token's line is found from the list's line starts, starting from where
// the last reader on the thread stood: readers that go backwards, jump
// ahead by many lines, or alternate between two lists find the same places
// as one that walks in order.
TEST(TokenPlaces, LinesFoundInAnyOrder) {
    const std::u16string script = ManyLines();
    auto first = Tokenize(TSqlGrammarVersion::Sql180, script, 0, 1, 1);
    auto second = Tokenize(TSqlGrammarVersion::Sql180, script, 500, 40, 7);
    ASSERT_TRUE(first.Errors.empty());
    ASSERT_TRUE(second.Errors.empty());
    const std::vector<Place> places = PlacesOf(script, 1, 1);
    const std::vector<Place> shifted = PlacesOf(script, 40, 7);
    const std::size_t n = first.Tokens.size();
    ASSERT_EQ(second.Tokens.size(), n);
    for (std::size_t stride : {std::size_t(1), std::size_t(7), std::size_t(977)}) {
        for (std::size_t k = 0; k < n; ++k) {
            // Backwards through one list, forwards by the stride through the other.
            const TSqlParserToken* back = first.Tokens[n - 1 - k];
            const TSqlParserToken* ahead = second.Tokens[(k * stride) % n];
            const auto b = static_cast<std::size_t>(back->Offset());
            const auto a = static_cast<std::size_t>(ahead->Offset() - 500);
            ASSERT_EQ(back->Line(), places[b].line) << b;
            ASSERT_EQ(back->Column(), places[b].column) << b;
            ASSERT_EQ(ahead->Line(), shifted[a].line) << a;
            ASSERT_EQ(ahead->Column(), shifted[a].column) << a;
        }
    }
}
