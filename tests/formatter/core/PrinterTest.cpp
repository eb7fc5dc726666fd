// The printer's token-level machinery, comment claiming and lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreTestSupport.h"
#include "formatter/comments/CommentAttacher.h"
#include "formatter/printer/SqlPrinter.h"
#include "formatter/doc/DocPrinter.h"

using namespace kelvra::test;
using namespace kelvra::formatter;
namespace tsql = kelvra::tsql;

namespace {

// A parsed script with its comment map and a printer over it.
struct Fixture {
    explicit Fixture(std::string_view sql, FormatOptions options = FormatOptions::Default())
        : parsed(ParseOk(sql)), comments(CommentAttacher::Attach(parsed.Root())),
          printer(parsed.Root(), &comments, options, docs) {}

    const tsql::TSqlFragment* Statement(int i) const {
        return tsql::As<tsql::TSqlScript>(parsed.Root())->Batches()[0]->Statements()[i];
    }
    const tsql::TSqlFragment* Expression(int i) const {
        return tsql::As<tsql::PrintStatement>(Statement(i))->Expression();
    }
    std::int32_t Last() const { return parsed.Tokens().Count() - 2; }  // before EndOfFile
    std::string Layout(const Doc* doc, std::u16string newLine = u"\n", int width = 100) {
        PrintOptions o;
        o.NewLine = std::move(newLine);
        o.MaxWidth = width;
        return N(DocPrinter::Print(doc, o));
    }

    Parsed parsed;
    CommentMap comments;
    DocArena docs;
    SqlPrinter printer;
};

}  // namespace

TEST(SqlPrinter, SliceCollapsesWhiteSpaceAndRecasesKeywords) {
    Fixture f("select   a ,b");
    EXPECT_EQ(f.Layout(f.printer.Slice(0, f.Last(), false)), "SELECT a ,b");
    EXPECT_TRUE(f.printer.KeywordPositions().empty());

    Fixture g("print @v + [q] + master + @@rowcount");
    EXPECT_EQ(g.Layout(g.printer.Slice(0, g.Last(), true)), "PRINT @v + [q] + MASTER + @@ROWCOUNT");
    EXPECT_EQ(g.printer.KeywordPositions(),
              (KeywordPositionSet{g.parsed.IndexOf(u"master"), g.parsed.IndexOf(u"@@rowcount")}));

    FormatOptions lower;
    lower.KeywordCase = KeywordCase::Lower;
    Fixture h("PRINT N'A'", lower);
    EXPECT_EQ(h.Layout(h.printer.Slice(0, h.Last(), false, nullptr, false)), "print N'A'");
    EXPECT_EQ(h.Layout(h.printer.Slice(0, h.Last(), false, nullptr, true)), "PRINT N'A'");
}

TEST(SqlPrinter, SliceWritesTheCommentsItOwns) {
    Fixture f("print 1\n-- c\nprint 2");
    EXPECT_EQ(f.Layout(f.printer.Slice(0, f.Last(), false)), "PRINT 1\n-- c\nPRINT 2");
    Fixture g("print 1\n-- c\nprint 2");
    // The comment's owner (the second statement) lies outside this range.
    EXPECT_EQ(g.Layout(g.printer.Slice(0, g.parsed.IndexOf(u"-- c"), false)), "PRINT 1");
    EXPECT_TRUE(g.printer.PrintedComments().empty());
}

TEST(SqlPrinter, PassthroughIsVerbatimOrReindented) {
    Fixture f("print 'a\n  b';");
    const Doc* verbatim = f.printer.Passthrough(f.Statement(0));
    EXPECT_EQ(f.Layout(f.docs.Indent(f.docs.Concat({f.docs.TextRef(u"x"), Doc::HardLine, verbatim}))),
              "x\n    print 'a\n  b';");
    EXPECT_EQ(f.printer.ClaimedSemicolons().count(f.parsed.IndexOf(u";")), 1u);
    EXPECT_EQ(f.printer.PassedThrough().count(f.Statement(0)), 1u);

    Fixture g("print 1 +\n        2 +\n            3");
    EXPECT_EQ(g.Layout(g.docs.Indent(g.docs.Concat({g.docs.TextRef(u"x"), Doc::HardLine, g.printer.Passthrough(g.Statement(0))}))),
              "x\n    print 1 +\n    2 +\n        3");
}

TEST(SqlPrinter, Reindented) {
    Fixture f("print 1");
    const Doc* doc = f.printer.Reindented(u"x  \n        a\n            b\n\n        c");
    EXPECT_EQ(f.Layout(f.docs.Indent(doc)), "x\n    a\n        b\n\n    c");
    // Line breaks are those the lexer knows: CR alone too.
    EXPECT_EQ(f.Layout(f.printer.Reindented(u"x\r  a\r  b"), u"\r"), "x\ra\rb");
    EXPECT_FALSE(Fixture("print 'a\rb'").printer.CanReindent(0, 3));
}

TEST(SqlPrinter, TerminatorsAndRanges) {
    Fixture f("print 1; /* c */ ;");
    const tsql::TSqlFragment* s = f.Statement(0);
    EXPECT_EQ(f.printer.TrailingSemicolons(s),
              (std::vector<std::int32_t>{f.parsed.IndexOf(u";", 1), f.parsed.IndexOf(u";")}));
    Fixture g("print 1 ;;");
    EXPECT_EQ(g.printer.RangeEndBeforeTerminators(g.Statement(0)), g.parsed.IndexOf(u" ", 1));
    Fixture h("print 1");
    EXPECT_EQ(h.printer.RangeEndBeforeTerminators(h.Statement(0)), h.Statement(0)->LastTokenIndex());
}

TEST(SqlPrinter, ClauseHelpers) {
    Fixture f("print 1\nprint 2");
    EXPECT_THROW(f.printer.LastOf({nullptr}), std::invalid_argument);
    EXPECT_EQ(f.printer.LastOf({f.Statement(0), nullptr, f.Statement(1)}), f.Statement(1));
    EXPECT_FALSE(f.printer.ClausesAbut({}));
    EXPECT_TRUE(f.printer.ClausesAbut({f.Statement(0)}));
    EXPECT_FALSE(f.printer.ClausesAbut({f.Statement(0), f.Expression(1)}));  // "print" between
    EXPECT_TRUE(f.printer.SeparatedBy({f.Statement(0), f.Statement(1)}, u""));
    EXPECT_FALSE(f.printer.SeparatedBy({f.Expression(0), f.Expression(1)}, u","));
    EXPECT_TRUE(SqlPrinter::NoSpaceBefore(u"::x") && SqlPrinter::NoSpaceAfter(u"a("));
    EXPECT_FALSE(SqlPrinter::NoSpaceBefore(u"x.") || SqlPrinter::NoSpaceAfter(u")"));
    EXPECT_EQ(f.printer.EffectiveFirstToken(f.Statement(1)), f.Statement(1)->FirstTokenIndex());
}

TEST(SqlPrinter, CommentClaiming) {
    Fixture f("print 1\nGO\n-- c\nprint 2");
    const auto* script = tsql::As<tsql::TSqlScript>(f.parsed.Root());
    const tsql::TSqlFragment* second = script->Batches()[1];
    std::int32_t go = f.parsed.IndexOf(u"GO");
    ASSERT_EQ(f.comments.Leading(second).size(), 1u);
    EXPECT_EQ(f.printer.HoistLeadingBefore(second, go, go), nullptr);  // the comment lies after GO
    EXPECT_TRUE(f.printer.PrintedComments().empty());

    Fixture g("print /* a */ 1");
    EXPECT_EQ(g.printer.ClaimCommentsIn(0, g.Last()), Doc::Empty);  // owned inside the range
    EXPECT_TRUE(g.printer.PrintedComments().empty());
    EXPECT_EQ(g.printer.ClaimCommentsIn(0, g.parsed.IndexOf(u"/* a */")) != Doc::Empty, true);
    EXPECT_EQ(g.printer.PrintedComments().size(), 1u);
}

TEST(SqlPrinter, JoinList) {
    Fixture f("print 1\nprint 2\nprint 3");
    FragmentList items{f.Expression(0), f.Expression(1), f.Expression(2)};
    EXPECT_EQ(f.Layout(f.docs.Group(f.printer.JoinList(items))), "1, 2, 3");
    EXPECT_EQ(f.Layout(f.docs.Group(f.printer.JoinList(items), true)), "1,\n2,\n3");
    FormatOptions leading;
    leading.LeadingCommas = true;
    Fixture g("print 1\nprint 2", leading);
    EXPECT_EQ(g.Layout(g.docs.Group(g.printer.JoinList({g.Expression(0)}))), "1");
    EXPECT_EQ(g.Layout(g.docs.Group(g.printer.JoinList({g.Expression(0), g.Expression(1)}))), "1, 2");
    EXPECT_EQ(g.Layout(g.docs.Group(g.printer.JoinList({g.Expression(0), g.Expression(1)}), true)), "  1\n, 2");
    EXPECT_THROW(g.printer.Print(nullptr), std::invalid_argument);
}

TEST(SqlPrinter, OwnLineCommentBeforeAChildStartsItsLine) {
    Fixture f("while 1 = 1\n-- c\nprint 1");
    const tsql::TSqlFragment* loop = f.Statement(0);
    FragmentList kids = f.printer.ImmediateChildren(loop);
    ASSERT_EQ(kids.size(), 2u);
    std::string out = f.Layout(f.docs.Indent(f.printer.PrintParts(loop, false, kids, nullptr, true)));
    EXPECT_EQ(N(kelvra::text::ToLowerInvariant(U(out))), "while 1 = 1\n    -- c\n    print 1");
}

// KeepOutermost drops what lies strictly inside another node of the list:
// a node with the same range as another stays, and so does one that starts
// with a shorter one.
TEST(SqlPrinter, KeepOutermostDropsOnlyTheNodesInsideAnother) {
    Fixture f("print 1; print 2; print 3; print 4; print 5; print 6");
    struct Range {
        std::int32_t first, last;
    };
    // In start order: [0,9] holds [2,4] and [9,9]; [10,14] starts with
    // [10,12] and reaches further; [20,20] is alone.
    const Range ranges[] = {{0, 9}, {2, 4}, {9, 9}, {10, 12}, {10, 14}, {20, 20}};
    FragmentList list;
    for (int i = 0; i < 6; ++i) {
        auto* s = const_cast<tsql::TSqlFragment*>(f.Statement(i));
        s->SetFirstTokenIndex(ranges[i].first);
        s->SetLastTokenIndex(ranges[i].last);
        list.push_back(s);
    }
    FragmentList expected{list[0], list[4], list[5]};
    FragmentList kept = list;
    SqlPrinter::KeepOutermost(kept);
    EXPECT_EQ(kept, expected);
    // The same as asking Contains of every pair.
    FragmentList pairwise;
    for (const tsql::TSqlFragment* x : list) {
        if (std::none_of(list.begin(), list.end(), [&](const tsql::TSqlFragment* o) { return SqlPrinter::Contains(o, x); }))
            pairwise.push_back(x);
    }
    EXPECT_EQ(kept, pairwise);
    // Two nodes of one range both stay.
    FragmentList twins{list[3], list[3]};
    SqlPrinter::KeepOutermost(twins);
    EXPECT_EQ(twins.size(), 2u);
}
