// The formatter lays a script out one batch at a time, letting each batch's
// document go before the next is built.  The text must be the one the layout
// of the whole document writes: these tests lay the same script out both
// ways and compare.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "SourceText.h"
#include "formatter/comments/CommentAttacher.h"
#include "formatter/printer/SqlPrinter.h"
#include "formatter/doc/DocPrinter.h"

using namespace kelvra::test;
using namespace kelvra::formatter;
namespace tsql = kelvra::tsql;

namespace {

// One script laid out as the formatter does it, whole or part by part.
struct Layouts {
    std::u16string whole, inParts;
    KeywordPositionSet wholeKeywords, partsKeywords;
    int parts = 0;
    bool parsed = false;
};

PrintOptions LayoutOf(const FormatOptions& options, std::u16string_view sql) {
    PrintOptions layout = options.Print.WithNewLine(SqlFormatter::DetectNewLine(sql));
    layout.BreakSuffixBeforeWords = true;
    return layout;
}

Layouts LayBothWays(std::u16string_view sql, const FormatOptions& options = FormatOptions::Default()) {
    Layouts r;
    PrintOptions layout = LayoutOf(options, sql);
    {
        tsql::TSqlParseResult parsed = SqlFormatter::Parse(sql, options);
        if (parsed.HasErrors() || parsed.Root() == nullptr) return r;
        CommentMap comments = CommentAttacher::Attach(parsed.Root());
        if (!comments.Unplaced().empty()) return r;
        DocArena docs;
        SqlPrinter printer(parsed.Root(), &comments, options, docs);
        r.whole = DocPrinter::Print(printer.Print(parsed.Root()), layout);
        r.wholeKeywords = printer.KeywordPositions();
    }
    tsql::TSqlParseResult parsed = SqlFormatter::Parse(sql, options);
    CommentMap comments = CommentAttacher::Attach(parsed.Root());
    DocArena docs;
    DocPrinter::Stream stream(layout);
    const DocArena::Mark empty = docs.CurrentMark();
    SqlPrinter printer(parsed.Root(), &comments, options, docs);
    printer.PrintInParts(parsed.Root(), [&](std::span<const Doc* const> part) {
        stream.Add(part);
        // What the part was built in goes now: a later part that used any of
        // it would read freed memory (AddressSanitizer reports it).
        docs.Rewind(empty);
        ++r.parts;
    });
    r.inParts = stream.Finish();
    r.partsKeywords = printer.KeywordPositions();
    r.parsed = true;
    return r;
}

// Comments at batch ends and on GO lines, GO in both cases, more blank lines
// than any limit allows, a line that only just fits or just does not near a
// boundary, a comment held to its line's end before GO, text after the last
// batch and a block comment that opens the script.
constexpr std::string_view kBatches = R"(/* opening block
   comment */
-- header line

create table dbo.T (a int, b varchar(10)) -- suffix at the end of the batch
GO
-- before the second batch



select alpha, beta, gamma, delta, epsilon from dbo.T where alpha = 1 and beta = 2 -- held to the end
go -- on the GO line
print 'x'; /* block at the end */
GO




  exec sp_who
GO
set nocount on
select aaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbb, cccccccccccccccccccc, dddddddddddddd from t
GO
-- after the last GO
)";

}  // namespace

TEST(PartLayout, BatchesLayOutAsTheWholeDocumentDoes) {
    struct Case {
        const char* what;
        int width, indent, blanks;
        bool tabs;
        const char* newLine;
    } cases[] = {
        {"defaults", 100, 4, 1, false, "\n"},
        {"narrow with tabs and no blank lines", 40, 4, 0, true, "\n"},
        {"wide, two spaces, three blank lines, CR LF", 200, 2, 3, false, "\r\n"},
        {"the long select just fits", 88, 4, 1, false, "\n"},
        {"the long select just does not fit", 87, 4, 1, false, "\n"},
    };
    for (const Case& c : cases) {
        FormatOptions options;
        options.Print.MaxWidth = c.width;
        options.Print.IndentSize = c.indent;
        options.Print.UseTabs = c.tabs;
        options.MaxBlankLines = c.blanks;
        std::string sql(kBatches);
        if (std::string_view(c.newLine) == "\r\n") {
            std::string crlf;
            for (char ch : sql) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
            sql = crlf;
        }
        Layouts l = LayBothWays(U(sql), options);
        ASSERT_TRUE(l.parsed) << c.what;
        EXPECT_EQ(N(l.inParts), N(l.whole)) << c.what;
        EXPECT_EQ(l.partsKeywords, l.wholeKeywords) << c.what;
        EXPECT_EQ(l.parts, 5) << c.what;  // one per batch
    }
}

TEST(PartLayout, ScriptsOfOnePartLayOutAsTheWholeDocumentDoes) {
    for (std::string_view sql : {"", "-- only a comment\n", "select 1", "select 1\nGO\n", "GO\nGO\n-- x\n"}) {
        Layouts l = LayBothWays(U(sql));
        ASSERT_TRUE(l.parsed) << sql;
        EXPECT_EQ(N(l.inParts), N(l.whole)) << sql;
    }
}

TEST(PartLayout, TheFormatterWritesTheWholeDocumentsLayout) {
    std::u16string sql = U(kBatches);
    FormatResult r = SqlFormatter::Format(sql, FormatOptions::Default());
    ASSERT_EQ(r.Status, FormatStatus::Formatted);
    EXPECT_EQ(N(r.Output), N(SqlFormatter::MatchTrailingNewLine(LayBothWays(sql).whole, sql, u"\n")));
}

// Lays every corpus script that parses out both ways, with the default
// options (only those of more than one part when asked), and compares them.
static void CompareCorpusLayouts(const std::vector<std::filesystem::path>& files, bool severalPartsOnly, int& compared) {
    for (const auto& path : files) {
        std::u16string text;
        if (!ReadSourceText(path, text)) continue;
        Layouts l = LayBothWays(text);
        if (!l.parsed || (severalPartsOnly && l.parts < 2)) continue;
        ++compared;
        ASSERT_EQ(N(l.inParts), N(l.whole)) << path;
        ASSERT_EQ(l.partsKeywords, l.wholeKeywords) << path;
    }
}

// Every corpus script with more than one batch.
TEST(PartLayout, CorpusScriptsLayOutAsTheWholeDocumentDoes) {
    auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    int compared = 0;
    CompareCorpusLayouts(files, true, compared);
    std::printf("%d corpus scripts of more than one batch compared\n", compared);
    EXPECT_GT(compared, 0);
}

// A batch handed over one statement at a time (every batch, here): each
// statement that starts a line starts a part.
struct StatementParts {
    StatementParts() { SqlPrinter::StatementPartsFromTokens = 0; }
    ~StatementParts() { SqlPrinter::StatementPartsFromTokens = saved; }
    std::int32_t saved = SqlPrinter::StatementPartsFromTokens;
};

// One batch: comments before, between, inside and after statements, a
// statement joined to the one before it (a CTE after ";;"), text between
// statements that no statement owns, blocks, a suffix held before the next
// statement, and a last statement with a comment of the batch after it.
constexpr std::string_view kOneBatch = R"(-- leads the batch
set nocount on; -- held to the end of the line
declare @n int = 1 /* block */ ; ;
with c as (select 1 as a) select a from c;;
with d as (select 2 as b) select b from d
if @n > 0 begin update t set a = a + 1 where b = 2 -- inside
  print 'done' end else select aaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbb, cccccccccccccccccccc from t


-- own line before the last
select 1 -- after the last
/* closes the script */
)";

TEST(PartLayout, StatementsOfABatchLayOutAsTheWholeDocumentDoes) {
    StatementParts each;
    for (std::string_view sql : {kOneBatch, kBatches}) {
        for (int width : {100, 40}) {
            FormatOptions options;
            options.Print.MaxWidth = width;
            Layouts l = LayBothWays(U(sql), options);
            ASSERT_TRUE(l.parsed) << sql;
            EXPECT_EQ(N(l.inParts), N(l.whole)) << sql << width;
            EXPECT_EQ(l.partsKeywords, l.wholeKeywords) << sql << width;
            // One batch: SET | DECLARE with the two CTE statements joined
            // to it | IF | SELECT.  The batches: one more than their five,
            // for the SELECT after SET NOCOUNT ON.
            EXPECT_EQ(l.parts, sql == kOneBatch ? 4 : 6) << sql;
        }
    }
    FormatResult streamed = SqlFormatter::Format(U(kOneBatch), FormatOptions::Default());
    ASSERT_EQ(streamed.Status, FormatStatus::Formatted);
    EXPECT_EQ(N(streamed.Output), N(SqlFormatter::MatchTrailingNewLine(LayBothWays(U(kOneBatch)).whole,
                                                                       U(kOneBatch), u"\n")));
}

// Every corpus script that parses, each of its batches statement by statement.
TEST(PartLayout, CorpusStatementsLayOutAsTheWholeDocumentDoes) {
    auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    StatementParts each;
    int compared = 0;
    CompareCorpusLayouts(files, false, compared);
    std::printf("%d corpus scripts compared statement by statement\n", compared);
    EXPECT_GT(compared, 0);
}

// A part must leave the layout as the next part would have met it inside the
// whole document: a suffix held back to the end of the part's last line
// written there, the output's column, indentation and groups done with.
TEST(DocPrinterStream, CarriesTheLayoutStateAcrossParts) {
    DocArena d;
    PrintOptions narrow;
    narrow.MaxWidth = 12;
    narrow.BreakSuffixBeforeWords = true;
    const Doc* fits = d.Group(d.Concat({d.Text(u"aaaa"), Doc::Line, d.Text(u"bbbb")}));
    const Doc* indented = d.Indent(d.Concat({d.Text(u"x"), Doc::HardLine, d.Text(u"y")}));
    struct Case {
        const char* what;
        std::vector<std::vector<const Doc*>> parts;
    } cases[] = {
        {"a suffix ends the part's last line",
         {{d.Text(u"a"), d.LineSuffix(d.Text(u" -- c"))}, {Doc::HardLine, d.Text(u"b")}}},
        {"suffixes end the last lines of two parts",
         {{d.Text(u"a"), d.LineSuffix(d.Text(u" -- c"))}, {Doc::HardLine, d.LineSuffix(d.Text(u" -- d"))},
          {Doc::HardLine, d.Text(u"e")}}},
        {"the column carries on after the part", {{d.Text(u"12345678"), fits}, {Doc::HardLine, fits}}},
        {"indentation of a part ends with it", {{indented}, {Doc::HardLine, indented, d.Text(u"z")}}},
        {"a group measures to the end of its part", {{fits}, {Doc::Line, d.Text(u"cccccccc")}}},
        {"a suffix held over a part keeps its indentation",
         {{d.Indent(d.Concat({Doc::HardLine, d.Text(u"q"), d.LineSuffix(d.Text(u" -- r"))}))},
          {Doc::HardLine, indented}}},
    };
    for (const Case& c : cases) {
        std::vector<const Doc*> all;
        DocPrinter::Stream stream(narrow);
        for (const auto& part : c.parts) {
            all.insert(all.end(), part.begin(), part.end());
            stream.Add(part);
        }
        EXPECT_EQ(N(stream.Finish()), N(DocPrinter::Print(d.Concat(all), narrow))) << c.what;
    }
}

TEST(DocPrinterStream, RefusesALaterPartThatDoesNotStartWithALineBreak) {
    DocArena d;
    DocPrinter::Stream stream;
    stream.Add(d.Text(u"a"));
    EXPECT_THROW(stream.Add(d.Text(u"b")), std::logic_error);
    EXPECT_THROW(stream.Add(nullptr), std::invalid_argument);
}

TEST(DocArena, RewindEndsWhatWasMadeSinceTheMarkOnly) {
    DocArena d;
    const Doc* kept = d.Group(d.Concat({d.Text(u"kept"), Doc::Line, d.Text(u"text")}));
    const DocArena::Mark mark = d.CurrentMark();
    const std::size_t atMark = d.BytesReserved();
    for (int round = 0; round < 3; ++round) {
        // Enough to take several blocks past the mark.
        std::vector<const Doc*> many;
        for (int i = 0; i < 50000; ++i) many.push_back(d.Text(u"a longer text " + std::u16string(1, u'a' + i % 26)));
        EXPECT_EQ(N(DocPrinter::Print(d.Concat(many))).size(), 50000u * 15);
        EXPECT_GT(d.BytesReserved(), atMark);
        d.Rewind(mark);
        EXPECT_EQ(d.BytesReserved(), atMark);
        EXPECT_EQ(N(DocPrinter::Print(kept)), "kept text");
    }
    EXPECT_THROW(d.Rewind(DocArena::Mark{99, nullptr, 0}), std::invalid_argument);
}
