// Documents come marked: every node knows at its creation whether it forces
// a break, so a group around one is made broken and the part-by-part layout
// needs no propagation pass.  These tests check the marks without running
// the propagator, and that the layout of hand-built parts is the layout of
// their whole document.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "formatter/doc/Doc.h"
#include "formatter/doc/DocDump.h"
#include "formatter/doc/DocPrinter.h"

using namespace kelvra::formatter;
using kelvra::test::N;
using kelvra::test::U;

namespace {

const Doc* T(DocArena& d, const char* utf8) { return d.Text(U(utf8)); }

PrintOptions Options(int maxWidth, bool tabs = false) {
    PrintOptions o;
    o.MaxWidth = maxWidth;
    o.UseTabs = tabs;
    return o;
}

}  // namespace

TEST(LayoutMarks, GroupsAroundForcedBreaksAreMadeBroken) {
    struct Case {
        const char* what;
        std::function<const Doc*(DocArena&)> inner;  // contents of the inner group
        bool broken;
    };
    const Case cases[] = {
        {"hard line", [](DocArena& d) { return d.Concat({T(d, "a"), Doc::HardLine, T(d, "b")}); }, true},
        {"literal line", [](DocArena& d) { return d.Concat({T(d, "a"), Doc::LiteralLine}); }, true},
        {"break parent", [](DocArena&) { return Doc::BreakParent; }, true},
        {"inside a line suffix",
         [](DocArena& d) { return d.LineSuffix(d.Concat({T(d, "--c"), Doc::HardLine})); }, true},
        {"inside unmeasured", [](DocArena& d) { return d.Unmeasured(Doc::HardLine); }, true},
        {"flat branch of an if-break", [](DocArena& d) { return d.IfBreak(T(d, "x"), Doc::BreakParent); }, true},
        {"break branch of an if-break", [](DocArena& d) { return d.IfBreak(Doc::HardLine, T(d, "x")); }, true},
        {"under indent and align", [](DocArena& d) { return d.Indent(d.Align(Doc::HardLine, 2)); }, true},
        {"verbatim text", [](DocArena& d) { return d.Verbatim(u"/* a\n b */"); }, true},
        {"a join whose separator is a hard line",
         [](DocArena& d) { return d.Join(Doc::HardLine, std::vector<const Doc*>{T(d, "a"), T(d, "b")}); }, true},
        {"a join of a broken part",
         [](DocArena& d) {
             return d.Join(Doc::Line, std::vector<const Doc*>{T(d, "a"), d.Group(T(d, "b"), true)});
         },
         true},
        {"a group its printer marked", [](DocArena& d) { return d.Group(T(d, "a"), true); }, true},
        {"soft lines only",
         [](DocArena& d) { return d.Concat({T(d, "a"), Doc::Line, T(d, "b"), Doc::SoftLine, Doc::Trim}); }, false},
        {"a text holding a line break", [](DocArena& d) { return T(d, "a\nb"); }, false},
        {"a join of soft lines",
         [](DocArena& d) { return d.Join(Doc::Line, std::vector<const Doc*>{T(d, "a"), T(d, "b")}); }, false},
    };
    for (const auto& c : cases) {
        DocArena d;
        const Doc* contents = c.inner(d);
        const DocGroup* inner = d.Group(contents);
        const DocGroup* sibling = d.Group(d.Concat({T(d, "s"), Doc::Line}));
        const DocGroup* outer = d.Group(d.Concat({sibling, d.Indent(inner)}));
        EXPECT_EQ(contents->Forces, c.broken) << c.what;
        EXPECT_EQ(inner->ShouldBreak, c.broken) << c.what;
        EXPECT_EQ(outer->ShouldBreak, c.broken) << c.what;
        EXPECT_FALSE(sibling->ShouldBreak) << c.what;
        // The propagator finds nothing left to mark.
        const std::string before = DumpDoc(outer);
        BreakPropagator::Propagate(outer);
        EXPECT_EQ(DumpDoc(outer), before) << c.what;
    }
}

// Each document is a list of top-level pieces, handed to the stream in parts
// that start at each top-level line break: laid out part by part it must
// read as its whole concatenation printed at once.
TEST(LayoutMarks, PartsLayOutAsTheirWholeDocument) {
    struct Case {
        const char* what;
        std::function<std::vector<const Doc*>(DocArena&)> parts;
        PrintOptions options;
        const char* expected;
    };
    const Case cases[] = {
        {"a group fits alone but not with the text after it in its concatenation",
         [](DocArena& d) {
             return std::vector<const Doc*>{
                 d.Concat({d.Group(d.Concat({T(d, "aaaa"), Doc::Line, T(d, "bbb")})), T(d, "cccc")})};
         },
         Options(10), "aaaa\nbbbcccc"},
        {"the measure stops at the break of the enclosing broken content",
         [](DocArena& d) {
             return std::vector<const Doc*>{d.Group(d.Concat(
                 {d.Group(d.Concat({T(d, "aaaa"), Doc::Line, T(d, "bbb")})), Doc::HardLine, T(d, "cccccccccc")}))};
         },
         Options(10), "aaaa bbb\ncccccccccc"},
        {"a forced break deep inside an if-break breaks every group around it",
         [](DocArena& d) {
             const Doc* deep = d.Group(d.Concat({T(d, "x"), d.IfBreak(d.Concat({Doc::HardLine, T(d, "y")}), T(d, "z"))}));
             return std::vector<const Doc*>{
                 d.Group(d.Concat({T(d, "a"), d.Indent(d.Concat({Doc::Line, deep})), Doc::Line, T(d, "b")})),
                 Doc::HardLine, d.Group(d.Concat({T(d, "c"), Doc::Line, T(d, "d")})),
             };
         },
         Options(80), "a\n    x\n    y\nb\nc d"},
        {"a line suffix waits for the line break that starts the next part",
         [](DocArena& d) {
             return std::vector<const Doc*>{
                 d.Concat({T(d, "a"), d.LineSuffix(T(d, " -- note")), T(d, ",")}),
                 Doc::HardLine, T(d, "b"),
             };
         },
         Options(80), "a, -- note\nb"},
        {"spaces of indentation and alignment",
         [](DocArena& d) {
             return std::vector<const Doc*>{
                 d.Concat({T(d, "a"), d.Indent(d.Align(d.Concat({Doc::HardLine, T(d, "b")}), 3))}),
                 Doc::HardLine, d.Indent(d.Indent(d.Concat({T(d, "c"), Doc::HardLine, T(d, "d")}))),
             };
         },
         Options(80), "a\n       b\nc\n        d"},
        {"tabs of indentation beside spaces of alignment",
         [](DocArena& d) {
             return std::vector<const Doc*>{
                 d.Concat({T(d, "a"), d.Align(d.Indent(d.Concat({Doc::HardLine, T(d, "b")})), 2)}),
                 Doc::HardLine, d.Indent(d.Concat({T(d, "c"), Doc::HardLine, T(d, "d")})),
             };
         },
         Options(80, true), "a\n  \tb\nc\n\td"},
        {"a word after a held suffix breaks the line, whatever part it is in",
         [](DocArena& d) {
             return std::vector<const Doc*>{
                 d.Group(d.Concat({T(d, "a"), d.LineSuffix(T(d, " -- n")), Doc::Line, T(d, "b")})),
             };
         },
         [] {
             PrintOptions o = Options(80);
             o.BreakSuffixBeforeWords = true;
             return o;
         }(),
         "a -- n\nb"},
    };
    for (const auto& c : cases) {
        std::u16string whole, inParts;
        {
            DocArena d;
            whole = DocPrinter::Print(d.Concat(c.parts(d)), c.options);
        }
        {
            DocArena d;
            DocPrinter::Stream stream(c.options);
            const std::vector<const Doc*> pieces = c.parts(d);
            std::size_t from = 0;
            for (std::size_t i = 1; i <= pieces.size(); ++i) {
                if (i < pieces.size() && !pieces[i]->Is<DocLine>()) continue;
                stream.Add(std::span<const Doc* const>(pieces.data() + from, i - from));
                from = i;
            }
            inParts = stream.Finish();
        }
        EXPECT_EQ(N(whole), c.expected) << c.what;
        EXPECT_EQ(N(inParts), c.expected) << c.what;
    }
}
