#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "formatter/doc/DocPrinter.h"

using namespace kelvra::formatter;
using kelvra::test::N;
using kelvra::test::U;

namespace {

struct Layout {
    const char* what;
    std::function<const Doc*(DocArena&)> build;
    PrintOptions options;
    const char* expected;
};

PrintOptions Width(int maxWidth) {
    PrintOptions o;
    o.MaxWidth = maxWidth;
    return o;
}

PrintOptions Tabs(int maxWidth) {
    PrintOptions o = Width(maxWidth);
    o.UseTabs = true;
    o.TabWidth = 4;
    return o;
}

const Doc* T(DocArena& d, const char* utf8) { return d.Text(U(utf8)); }

void RunLayouts(const std::vector<Layout>& cases) {
    for (const auto& c : cases) {
        DocArena d;
        EXPECT_EQ(N(DocPrinter::Print(c.build(d), c.options)), c.expected) << c.what;
    }
}

}  // namespace

TEST(DocPrinter, GroupsFitOrBreak) {
    auto selectList = [](const char* item) {
        return [item](DocArena& d) {
            return d.Group(d.Concat({T(d, "SELECT"), d.Indent(d.Concat({Doc::Line, T(d, item)}))}));
        };
    };
    RunLayouts({
        {"fits in 10", selectList("a"), Width(10), "SELECT a"},
        {"11 columns break", selectList("abcd"), Width(10), "SELECT\n    abcd"},
        {"exactly the width fits", selectList("abc"), Width(10), "SELECT abc"},
        {"one code point more breaks", selectList("abcd"), Width(10), "SELECT\n    abcd"},
        {"a surrogate pair counts one column", selectList("\U0001F600\U0001F600\U0001F600"), Width(10),
         "SELECT \U0001F600\U0001F600\U0001F600"},
        {"soft lines vanish when flat",
         [](DocArena& d) { return d.Group(d.Concat({T(d, "f("), Doc::SoftLine, T(d, "x"), Doc::SoftLine, T(d, ")")})); },
         Width(10), "f(x)"},
        {"soft lines break at the group's indentation",
         [](DocArena& d) {
             return d.Group(d.Concat({T(d, "f("), d.Indent(d.Concat({Doc::SoftLine, T(d, "argument")})),
                                      Doc::SoftLine, T(d, ")")}));
         },
         Width(10), "f(\n    argument\n)"},
        {"the measurement runs on to the text after the group",
         [](DocArena& d) {
             return d.Concat({d.Group(d.Concat({T(d, "(a,"), Doc::Line, T(d, "b)")})), T(d, " AS alias")});
         },
         Width(12), "(a,\nb) AS alias"},
        {"but stops at the next break of the enclosing content",
         [](DocArena& d) {
             return d.Concat({d.Group(d.Concat({T(d, "a"), Doc::Line, T(d, "b")})), Doc::Line,
                              T(d, "a long text after the break")});
         },
         Width(5), "a b\na long text after the break"},
        {"outer breaks, inner still fits",
         [](DocArena& d) {
             const Doc* inner = d.Group(d.Concat({T(d, "x"), Doc::Line, T(d, "y")}));
             return d.Group(d.Concat({T(d, "aaaa"), d.Indent(d.Concat({Doc::Line, inner, Doc::Line, T(d, "bbbb")}))}));
         },
         Width(8), "aaaa\n    x y\n    bbbb"},
        {"a group marked ShouldBreak never prints flat",
         [](DocArena& d) { return d.Group(d.Concat({T(d, "a"), Doc::Line, T(d, "b")}), true); }, Width(100), "a\nb"},
        {"text wider than the line runs past it",
         [](DocArena& d) { return d.Group(T(d, "abcdefghijkl")); }, Width(5), "abcdefghijkl"},
        {"a zero width never fits a line",
         [](DocArena& d) { return d.Group(d.Concat({T(d, "a"), Doc::Line, T(d, "b")})); }, Width(0), "a\nb"},
    });
}

TEST(DocPrinter, ForcedBreaks) {
    RunLayouts({
        {"a hard line breaks every enclosing group",
         [](DocArena& d) {
             const Doc* inner = d.Group(d.Concat({T(d, "b"), Doc::HardLine, T(d, "c")}));
             return d.Group(d.Concat({T(d, "a"), Doc::Line, d.Group(d.Concat({inner, Doc::Line, T(d, "d")}))}));
         },
         Width(100), "a\nb\nc\nd"},
        {"a break parent breaks its group",
         [](DocArena& d) { return d.Group(d.Concat({T(d, "a"), Doc::Line, T(d, "b"), Doc::BreakParent})); },
         Width(100), "a\nb"},
        {"a break parent in an if-break's flat branch still breaks",
         [](DocArena& d) {
             return d.Group(d.Concat({T(d, "a"), Doc::Line, d.IfBreak(T(d, "B"), d.Concat({T(d, "F"), Doc::BreakParent}))}));
         },
         Width(100), "a\nB"},
        {"after a forced break in flat content the next group is measured again",
         [](DocArena& d) {
             // The outer group measures as fitting (the boundary ends its
             // line); the boundary then breaks the line, and the inner group
             // must be measured from the new column.
             const Doc* inner = d.Group(d.Concat({T(d, "bbb"), Doc::Line, T(d, "ccc")}));
             return d.Group(d.Concat({T(d, "aaaa"), d.LineSuffix(T(d, " --")), Doc::LineSuffixBoundary, inner}));
         },
         Width(5), "aaaa --\nbbb\nccc"},
    });
}

TEST(DocPrinter, BlanksAtLineEnds) {
    RunLayouts({
        {"blank lines between hard lines carry no indentation",
         [](DocArena& d) {
             return d.Indent(d.Concat({Doc::HardLine, T(d, "a"), Doc::HardLine, Doc::HardLine, T(d, "b")}));
         },
         Width(100), "\n    a\n\n    b"},
        {"blanks before a layout break are removed",
         [](DocArena& d) { return d.Concat({T(d, "a  \t"), Doc::HardLine, T(d, "b")}); }, Width(100), "a\nb"},
        {"a literal line keeps the blanks before it and starts at column 0",
         [](DocArena& d) { return d.Indent(d.Concat({T(d, "a  "), Doc::LiteralLine, T(d, "b")})); }, Width(100),
         "a  \nb"},
        {"trim removes the blanks written so far",
         [](DocArena& d) { return d.Concat({T(d, "a "), T(d, " \t"), Doc::Trim, T(d, ";")}); }, Width(100), "a;"},
        {"trim stops at the start of the line",
         [](DocArena& d) { return d.Concat({T(d, "a"), Doc::HardLine, T(d, "  "), Doc::Trim, T(d, "b")}); },
         Width(100), "a\nb"},
        {"trim lowers the column",
         [](DocArena& d) {
             return d.Concat({T(d, "abcdef    "), Doc::Trim, d.Group(d.Concat({T(d, ";"), Doc::Line, T(d, "x")}))});
         },
         Width(9), "abcdef; x"},
    });
}

TEST(DocPrinter, LineSuffixes) {
    RunLayouts({
        {"a suffix is written after the rest of the line",
         [](DocArena& d) {
             return d.Concat({T(d, "a"), d.LineSuffix(T(d, " -- note")), T(d, ","), T(d, " b"), Doc::HardLine, T(d, "c")});
         },
         Width(100), "a, b -- note\nc"},
        {"suffixes pending at the end are written last, with no break after them",
         [](DocArena& d) { return d.Concat({T(d, "a"), d.LineSuffix(T(d, " -- x")), T(d, ";")}); }, Width(100),
         "a; -- x"},
        {"suffixes print in the order met",
         [](DocArena& d) {
             return d.Concat({d.LineSuffix(T(d, " -- 1")), T(d, "a"), d.LineSuffix(T(d, " -- 2")), Doc::HardLine});
         },
         Width(100), "a -- 1 -- 2\n"},
        {"a suffix is never measured",
         [](DocArena& d) {
             return d.Group(d.Concat({T(d, "a"), d.LineSuffix(T(d, " -- a very long comment")), Doc::Line, T(d, "b")}));
         },
         Width(5), "a b -- a very long comment"},
        {"a boundary breaks the line when a suffix waits",
         [](DocArena& d) {
             return d.Concat({T(d, "a"), d.LineSuffix(T(d, " -- c")), Doc::LineSuffixBoundary, T(d, "b")});
         },
         Width(100), "a -- c\nb"},
        {"a boundary does nothing otherwise",
         [](DocArena& d) { return d.Concat({T(d, "a"), Doc::LineSuffixBoundary, T(d, "b")}); }, Width(100), "ab"},
        {"a suffix prints at the indentation where it was met",
         [](DocArena& d) {
             return d.Concat({T(d, "a"), d.Indent(d.LineSuffix(d.Concat({T(d, " --"), Doc::HardLine, T(d, "--")}))),
                              Doc::HardLine, T(d, "b")});
         },
         Width(100), "a --\n    --\nb"},
    });
}

TEST(DocPrinter, IndentationTabsAndAlignment) {
    auto nested = [](DocArena& d) {
        return d.Concat({T(d, "a"), d.Indent(d.Concat({Doc::HardLine, T(d, "b"),
                                                       d.Align(d.Concat({Doc::HardLine, T(d, "c")}), 2)})),
                         Doc::HardLine, T(d, "d")});
    };
    PrintOptions two = Width(100);
    two.IndentSize = 2;
    RunLayouts({
        {"spaces", nested, Width(100), "a\n    b\n      c\nd"},
        {"indent size 2", nested, two, "a\n  b\n    c\nd"},
        {"tabs: one tab per level, alignment in spaces", nested, Tabs(100), "a\n\tb\n\t  c\nd"},
        {"align of zero or less changes nothing",
         [](DocArena& d) {
             return d.Concat({d.Align(d.Concat({Doc::HardLine, T(d, "x")}), 0),
                              d.Align(d.Concat({Doc::HardLine, T(d, "y")}), -3)});
         },
         Width(100), "\nx\ny"},
        // A tab counts TabWidth columns: "\t  " reaches column 6, so "abcd e"
        // ends at 12.
        {"a tab counts its width: fits in 12",
         [](DocArena& d) {
             return d.Indent(d.Align(d.Concat({Doc::HardLine, d.Group(d.Concat({T(d, "abcd"), Doc::Line, T(d, "e")}))}), 2));
         },
         Tabs(12), "\n\t  abcd e"},
        {"a tab counts its width: breaks in 11",
         [](DocArena& d) {
             return d.Indent(d.Align(d.Concat({Doc::HardLine, d.Group(d.Concat({T(d, "abcd"), Doc::Line, T(d, "e")}))}), 2));
         },
         Tabs(11), "\n\t  abcd\n\t  e"},
        {"a tab inside text counts one column",
         [](DocArena& d) { return d.Group(d.Concat({T(d, "a\tb"), Doc::Line, T(d, "c")})); }, Tabs(5), "a\tb c"},
    });
}

TEST(DocPrinter, IfBreakAndGroupIds) {
    RunLayouts({
        {"the enclosing mode chooses: flat",
         [](DocArena& d) { return d.Group(d.Concat({T(d, "a"), d.IfBreak(T(d, ","), T(d, "!")), Doc::SoftLine})); },
         Width(100), "a!"},
        {"the enclosing mode chooses: broken",
         [](DocArena& d) {
             return d.Group(d.Concat({T(d, "a"), d.IfBreak(T(d, ","), T(d, "!")), Doc::SoftLine, T(d, "bbbbbbbbbb")}));
         },
         Width(5), "a,\nbbbbbbbbbb"},
        {"a group id makes a later if-break follow that group",
         [](DocArena& d) {
             const GroupId* id = d.NewGroupId();
             const Doc* first = d.Group(d.Concat({T(d, "aaaa"), Doc::Line, T(d, "bbbb")}), false, id);
             return d.Concat({first, Doc::HardLine, d.Group(d.IfBreak(T(d, "first broke"), T(d, "first flat"), id))});
         },
         Width(5), "aaaa\nbbbb\nfirst broke"},
        {"an id not recorded yet counts as flat",
         [](DocArena& d) {
             const GroupId* id = d.NewGroupId();
             return d.Group(d.Concat({d.IfBreak(T(d, "B"), T(d, "F"), id), Doc::HardLine}), true);
         },
         Width(100), "F\n"},
    });
}

TEST(DocPrinter, UnmeasuredAndVerbatim) {
    PrintOptions crlf = Width(100);
    crlf.NewLine = u"\r\n";
    RunLayouts({
        {"unmeasured content does not count",
         [](DocArena& d) {
             return d.Group(d.Concat({T(d, "a"), d.Unmeasured(T(d, "0123456789")), Doc::Line, T(d, "b")}));
         },
         Width(5), "a0123456789 b"},
        {"verbatim text keeps its own line breaks; layout breaks use NewLine",
         [](DocArena& d) {
             return d.Indent(d.Concat({T(d, "x"), Doc::HardLine, d.Verbatim(u"/* a  \n   b\r\n*/"), Doc::HardLine,
                                       T(d, "y")}));
         },
         crlf, "x\r\n    /* a  \n   b\r\n*/\r\n    y"},
        {"the shared literal line writes NewLine",
         [](DocArena& d) { return d.Concat({T(d, "a"), Doc::LiteralLine, T(d, "b")}); }, crlf, "a\r\nb"},
        {"a text holding a line break is written unchanged",
         [](DocArena& d) { return d.Indent(T(d, "a\nb")); }, crlf, "a\nb"},
    });
}

TEST(DocPrinter, DeepDocumentsPrint) {
    const int depth = 200000;
    DocArena d;
    const Doc* doc = T(d, "x");
    for (int i = 0; i < depth; ++i) doc = d.Group(d.Concat({T(d, "("), doc, Doc::SoftLine, T(d, ")")}));
    std::u16string out = DocPrinter::Print(doc, Width(100));
    EXPECT_EQ(out.substr(0, 3), u"(((");
    EXPECT_EQ(std::count(out.begin(), out.end(), u'('), depth);
    EXPECT_EQ(out.back(), u')');

    // Deep indentation with one break at the bottom.
    DocArena e;
    const Doc* indented = e.Concat({Doc::HardLine, T(e, "y")});
    for (int i = 0; i < depth; ++i) indented = e.Indent(indented);
    PrintOptions tabs = Tabs(100);
    std::u16string deep = DocPrinter::Print(indented, tabs);
    EXPECT_EQ(deep.size(), 1u + depth + 1u);
    EXPECT_EQ(deep.back(), u'y');
}

TEST(DocPrinter, RefusesNull) {
    EXPECT_THROW(DocPrinter::Print(nullptr), std::invalid_argument);
}

TEST(DocPrinter, TrimTrailingBlanks) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
        std::size_t removed;
    } cases[] = {
        {u"a \t ", u"a", 3}, {u"a\n  ", u"a\n", 2}, {u"", u"", 0}, {u"   ", u"", 3}, {u"a\u00A0", u"a\u00A0", 0},
    };
    for (const auto& c : cases) {
        std::u16string s = c.in;
        EXPECT_EQ(DocPrinter::TrimTrailingBlanks(s), c.removed);
        EXPECT_EQ(s, c.out);
    }
}

// A group is measured by its flat width where that is what walking it would
// count, and walked where something in it or before it changes the count.
TEST(DocPrinter, MeasuringByFlatWidthMatchesTheWalk) {
    PrintOptions suffixes = Width(5);
    suffixes.BreakSuffixBeforeWords = true;
    // g(aa, f(b), /*long*/); measures 14: the comment is unmeasured.
    auto call = [](DocArena& d) {
        const Doc* inner = d.Group(d.Concat({T(d, "f("), T(d, "b"), Doc::SoftLine, T(d, ")")}));
        const Doc* args = d.Join(d.Concat({T(d, ","), Doc::Line}),
                                 std::vector<const Doc*>{T(d, "aa"), inner, d.Unmeasured(T(d, "/*long*/"))});
        return d.Concat(
            {d.Group(d.Concat({T(d, "g("), d.Indent(d.Concat({Doc::SoftLine, args})), Doc::SoftLine, T(d, ")")})),
             T(d, ";")});
    };
    RunLayouts({
        {"a waiting suffix ends the measurement at the group's first word",
         [](DocArena& d) {
             return d.Concat({T(d, "a"), d.LineSuffix(T(d, " -- c")),
                              d.Group(d.Concat({T(d, "bbbbbbbbbb"), Doc::Line, T(d, "c")}))});
         },
         suffixes, "a -- c\nbbbbbbbbbb c"},
        {"an if-break inside follows the mode of its group",
         [](DocArena& d) {
             const GroupId* id = d.NewGroupId();
             const Doc* first = d.Group(d.Concat({T(d, "aaaa"), Doc::Line, T(d, "bbbb")}), false, id);
             return d.Concat({first, Doc::HardLine,
                              d.Group(d.Concat({T(d, "x"), Doc::Line, d.IfBreak(T(d, "loooooong"), T(d, "s"), id)}))});
         },
         Width(5), "aaaa\nbbbb\nx\nloooooong"},
        {"nested groups and lists measured whole", call, Width(14), "g(aa, f(b), /*long*/);"},
        {"the same, one column short", call, Width(13), "g(\n    aa,\n    f(b),\n    /*long*/\n);"},
    });
}

TEST(DocPrinter, TextKeptOffLineStart) {
    // `go` marked: where a break would put it first on its line it joins the
    // line before, unless that line may end in a line comment, holds only a
    // block comment, or there is none.
    auto after = [](const char* before, const Doc* brk, const char* lead) {
        return [=](DocArena& d) {
            return d.Concat({T(d, before), brk, lead[0] != 0 ? T(d, lead) : Doc::Empty,
                             d.KeepOffLineStart(T(d, "go")), T(d, " int")});
        };
    };
    RunLayouts({
        {"after a hard line", after("a,", Doc::HardLine, ""), Width(80), "a, go int"},
        {"indented, with a blank line", [](DocArena& d) {
             return d.Concat({T(d, "x"), d.Indent(d.Concat({Doc::HardLine, Doc::HardLine,
                                                              d.KeepOffLineStart(T(d, "go"))}))});
         }, Width(80), "x go"},
        {"after an opening parenthesis", after("t (", Doc::HardLine, ""), Width(80), "t (go int"},
        {"a block comment before it on the line", after("a,", Doc::HardLine, "/*c*/ "), Width(80),
         "a, /*c*/ go int"},
        {"a line left flat is not touched", [](DocArena& d) {
             return d.Group(d.Concat({T(d, "a,"), Doc::Line, d.KeepOffLineStart(T(d, "go"))}));
         }, Width(80), "a, go"},
        {"the line before ends in a line comment", after("a -- c", Doc::HardLine, ""), Width(80), "a -- c\ngo int"},
        {"the line before is a block comment", after("/* c */", Doc::HardLine, ""), Width(80), "/* c */\ngo int"},
        {"nothing before", after("", Doc::Empty, ""), Width(80), "go int"},
        {"a concatenation marks its first text", [](DocArena& d) {
             return d.Concat({T(d, "a"), Doc::HardLine,
                              d.KeepOffLineStart(d.Concat({d.Concat({T(d, "go"), T(d, " x")}), T(d, "y")}))});
         }, Width(80), "a go xy"},
    });
}

TEST(DocPrinter, HeldSuffixAtLineStart) {
    // The formatter's suffixes bring their own blank: one written at the
    // start of a line (a boundary broke it) goes without it, at the line's
    // indentation.
    PrintOptions o = Width(80);
    o.BreakSuffixBeforeWords = true;
    auto held = [](const char* after) {
        return [=](DocArena& d) {
            auto suffix = [&](const char* c) { return d.LineSuffix(d.Concat({T(d, " "), T(d, c)})); };
            return d.Concat({T(d, "a"),
                             d.Indent(d.Concat({Doc::HardLine, T(d, "x"), suffix("-- one"), Doc::LineSuffixBoundary,
                                                suffix("-- two"), after[0] != 0 ? T(d, after) : Doc::Empty})),
                             Doc::HardLine, T(d, "b")});
        };
    };
    RunLayouts({
        {"nothing after it on its line", held(""), o, "a\n    x -- one\n    -- two\nb"},
        {"text after it on its line", held(", y"), o, "a\n    x -- one\n    , -- two\n    y\nb"},
    });
}

TEST(DocPrinter, HeldSuffixStaysAfterClosingPunctuation) {
    // A suffix held at the start of a line (a boundary broke the line before
    // it) waits for what the next line break brings: closing punctuation is
    // written first, at the break's indentation, and the suffix after it; a
    // word is not, and the suffix never follows one.
    PrintOptions o = Width(80);
    o.BreakSuffixBeforeWords = true;
    auto suffix = [](DocArena& d, const char* c) { return d.LineSuffix(d.Concat({T(d, " "), T(d, c)})); };
    auto list = [=](const char* after) {
        return [=](DocArena& d) {
            return d.Concat({T(d, "a ("),
                             d.Indent(d.Concat({Doc::HardLine, T(d, "x"), suffix(d, "-- one"),
                                                Doc::LineSuffixBoundary, suffix(d, "-- two")})),
                             Doc::HardLine, T(d, after), Doc::HardLine, T(d, "b")});
        };
    };
    RunLayouts({
        {"a parenthesis", list(")"), o, "a (\n    x -- one\n) -- two\nb"},
        {"a parenthesis and a word in one text", list(") AS"), o, "a (\n    x -- one\n) -- two\nAS\nb"},
        {"a word", list("AS"), o, "a (\n    x -- one\n    -- two\nAS\nb"},
        {"a word after punctuation with nothing held before it",
         [=](DocArena& d) { return d.Concat({T(d, "x"), suffix(d, "-- c"), T(d, ") WHERE y")}); }, o,
         "x) -- c\nWHERE y"},
    });
}
