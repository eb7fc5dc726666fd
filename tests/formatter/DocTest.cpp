#include <gtest/gtest.h>

#include "TestSupport.h"
#include "formatter/doc/Doc.h"
#include "formatter/doc/DocDump.h"

using namespace kelvra::formatter;
using kelvra::test::U;

namespace {

class DocModel : public ::testing::Test {
protected:
    const Doc* T(const char* utf8) { return d.Text(U(utf8)); }
    static std::u16string TextOf(const Doc* doc) {
        auto* t = doc->As<DocText>();
        return t ? std::u16string(t->Text) : u"<not text>";
    }
    DocArena d;
};

}  // namespace

TEST_F(DocModel, ConcatAndJoinShapes) {
    const Doc* a = T("a");
    const Doc* b = T("b");
    const Doc* c = T("c");
    EXPECT_EQ(d.Concat({a}), a);
    EXPECT_EQ(d.Concat({}), Doc::Empty);
    EXPECT_EQ(d.Concat(std::vector<const Doc*>{}), Doc::Empty);
    auto* concat = d.Concat({a, b})->As<DocConcat>();
    ASSERT_NE(concat, nullptr);
    EXPECT_EQ(concat->Parts.size(), 2u);

    const Doc* sep = T(",");
    auto* joined = d.Join(sep, std::vector<const Doc*>{a, b, c})->As<DocConcat>();
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(joined->Parts.size(), 5u);
    const Doc* want[] = {a, sep, b, sep, c};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(joined->Parts[i], want[i]) << i;
    EXPECT_EQ(d.Join(sep, std::vector<const Doc*>{}), Doc::Empty);
    EXPECT_EQ(d.Join(sep, std::vector<const Doc*>{a}), a);
}

TEST_F(DocModel, TextsAndWidths) {
    EXPECT_EQ(d.Text(u""), Doc::Empty);
    EXPECT_EQ(d.TextRef(u""), Doc::Empty);
    auto* empty = Doc::Empty->As<DocText>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Width, 0);
    struct Case {
        const char* text;
        int width;
    } cases[] = {
        {"SELECT", 6}, {"\t", 1}, {"\U0001F600x", 2}, {"日本", 2}, {"a\nb", 3}, {"e\u0301", 2},
    };
    for (const auto& c : cases) {
        auto* t = T(c.text)->As<DocText>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Width, c.width) << c.text;
        EXPECT_EQ(t->Text, U(c.text));
    }
    // A lone low surrogate counts nothing, a lone high surrogate one.
    EXPECT_EQ(StringWidth(u"\xDC00"), 0);
    EXPECT_EQ(StringWidth(u"\xD800"), 1);

    // Text copies; TextRef borrows.
    std::u16string source = u"abc";
    const Doc* copied = d.Text(source);
    const Doc* borrowed = d.TextRef(source);
    source[0] = u'x';
    EXPECT_EQ(TextOf(copied), u"abc");
    EXPECT_EQ(TextOf(borrowed), u"xbc");
}

// The width is counted four code units at a time, and a text with no unit
// at or above U+8000 is as wide as it is long: a low surrogate, a unit just
// beside the low surrogate range or either side of U+8000, at every position
// of texts of every length up to three blocks.
TEST_F(DocModel, StringWidthAtEveryPositionOfABlock) {
    const char16_t units[] = {0xDC00, 0xDFFF, 0xDBFF, 0xD800, 0xE000, 0xFC00, 0xFFFF, 0x7FFF, 0x8000, 0xD7FF, u'a'};
    for (std::size_t length = 0; length <= 12; ++length) {
        EXPECT_EQ(StringWidth(std::u16string(length, u'\x7F')), static_cast<std::int32_t>(length));
        for (std::size_t at = 0; at < length; ++at) {
            for (char16_t unit : units) {
                std::u16string text(length, u'x');
                text[at] = unit;
                const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
                EXPECT_EQ(StringWidth(text), static_cast<std::int32_t>(length) - (low ? 1 : 0))
                    << "length " << length << " at " << at << " unit " << static_cast<int>(unit);
            }
        }
    }
    std::u16string pairs;
    for (int i = 0; i < 9; ++i) pairs += u"\U0001F600";  // pairs across block edges
    EXPECT_EQ(StringWidth(pairs), 9);
    EXPECT_EQ(StringWidth(pairs.substr(1)), 8);  // a lone low surrogate first
    // Every count of low surrogates within one block of four.
    for (std::size_t lows = 0; lows <= 4; ++lows) {
        std::u16string text(12, u'x');
        for (std::size_t k = 0; k < lows; ++k) text[4 + k] = 0xDC00;
        EXPECT_EQ(StringWidth(text), static_cast<std::int32_t>(12 - lows)) << lows;
    }
    EXPECT_EQ(StringWidth(std::u16string(4000, static_cast<char16_t>(0xDFFF))), 0);
    EXPECT_EQ(StringWidth(std::u16string(4001, u'a')), 4001);
}

// One ASCII character is a shared node; longer or non-ASCII texts are not.
TEST_F(DocModel, OneAsciiCharacterTextsAreShared) {
    DocArena other;
    const Doc* comma = d.Text(u",");
    EXPECT_EQ(d.TextRef(u","), comma);
    EXPECT_EQ(other.Text(u","), comma);
    EXPECT_EQ(TextOf(comma), u",");
    EXPECT_EQ(comma->As<DocText>()->Width, 1);
    EXPECT_EQ(TextOf(d.Text(u"\x7F")), u"\x7F");
    EXPECT_NE(d.Text(u"\u00E9"), d.Text(u"\u00E9"));
    EXPECT_NE(d.Text(u",,"), d.Text(u",,"));
    EXPECT_EQ(d.Verbatim(u";"), d.Text(u";"));  // one line of verbatim text is that text
}

// Texts inside the borrowed text are viewed, every other text (one that only
// starts or ends inside it included) is copied.
TEST_F(DocModel, TextsInsideTheBorrowedTextAreNotCopied) {
    std::u16string script = u"select a\r\nfrom t";
    std::u16string_view whole = script;
    d.BorrowTextsFrom(whole.substr(2, 12));  // "lect a\r\nfrom"
    std::u16string other = u"lect";
    struct Case {
        std::u16string_view text;
        bool viewed;
    } cases[] = {
        {whole.substr(2, 4), true},    // at the start
        {whole.substr(10, 4), true},   // at the end
        {whole.substr(2, 12), true},   // all of it
        {whole.substr(1, 4), false},   // starts before
        {whole.substr(12, 4), false},  // ends after
        {other, false},
    };
    for (const auto& c : cases) {
        auto* t = d.Text(c.text)->As<DocText>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Text, c.text);
        EXPECT_EQ(t->Text.data() == c.text.data(), c.viewed) << std::string(c.text.begin(), c.text.end());
    }
    // Verbatim pieces view the borrowed text too.
    const Doc* lines = d.Verbatim(whole.substr(7, 6));  // "a\r\nfro"
    auto* concat = lines->As<DocConcat>();
    ASSERT_NE(concat, nullptr);
    ASSERT_EQ(concat->Parts.size(), 3u);
    EXPECT_EQ(TextOf(concat->Parts[0]), u"a");
    EXPECT_EQ(concat->Parts[0]->As<DocText>()->Text.data(), script.data() + 7);
    EXPECT_EQ(concat->Parts[2]->As<DocText>()->Text.data(), script.data() + 10);
}

TEST_F(DocModel, VerbatimKeepsItsLines) {
    struct Piece {
        const char* text;  // null for a literal line
        const char* ownBreak;
    };
    struct Case {
        const char* input;
        std::vector<Piece> pieces;
    } cases[] = {
        {"a\r\nb", {{"a", nullptr}, {nullptr, "\r\n"}, {"b", nullptr}}},
        {"a\n", {{"a", nullptr}, {nullptr, "\n"}, {"", nullptr}}},
        {"\n", {{"", nullptr}, {nullptr, "\n"}, {"", nullptr}}},
        {"a\n\r\nb\rc", {{"a", nullptr}, {nullptr, "\n"}, {"", nullptr}, {nullptr, "\r\n"}, {"b\rc", nullptr}}},
        {"a\rb", {{"a\rb", nullptr}}},
        {"plain", {{"plain", nullptr}}},
    };
    for (const auto& c : cases) {
        const Doc* v = d.Verbatim(U(c.input));
        std::vector<const Doc*> parts;
        if (auto* concat = v->As<DocConcat>())
            parts.assign(concat->Parts.begin(), concat->Parts.end());
        else
            parts.push_back(v);
        ASSERT_EQ(parts.size(), c.pieces.size()) << c.input;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (c.pieces[i].text) {
                EXPECT_EQ(TextOf(parts[i]), U(c.pieces[i].text)) << c.input << " piece " << i;
                if (!*c.pieces[i].text) {
                    EXPECT_EQ(parts[i], Doc::Empty);
                }
            } else {
                auto* line = parts[i]->As<DocLine>();
                ASSERT_NE(line, nullptr) << c.input << " piece " << i;
                EXPECT_EQ(line->Kind, LineKind::Literal);
                EXPECT_EQ(line->OwnBreak, U(c.pieces[i].ownBreak));
            }
        }
    }
    EXPECT_EQ(d.Verbatim(u""), Doc::Empty);
}

TEST_F(DocModel, FactoriesRefuseNull) {
    EXPECT_THROW(d.Concat({T("a"), nullptr}), std::invalid_argument);
    EXPECT_THROW(d.Group(nullptr), std::invalid_argument);
    EXPECT_THROW(d.Indent(nullptr), std::invalid_argument);
    EXPECT_THROW(d.Align(nullptr, 2), std::invalid_argument);
    EXPECT_THROW(d.IfBreak(T("a"), nullptr), std::invalid_argument);
    EXPECT_THROW(d.LineSuffix(nullptr), std::invalid_argument);
    EXPECT_THROW(d.Unmeasured(nullptr), std::invalid_argument);
    EXPECT_THROW(d.Join(nullptr, std::vector<const Doc*>{T("a")}), std::invalid_argument);
    EXPECT_THROW(BreakPropagator::Propagate(nullptr), std::invalid_argument);
}

TEST_F(DocModel, PropagateMarksGroupsAroundForcedBreaks) {
    // Each case wraps a forced break (or not) in an inner group inside an
    // outer group, next to a sibling group that holds only soft lines.
    struct Case {
        const char* what;
        const Doc* inner;  // contents of the inner group
        bool broken;
    };
    Case cases[] = {
        {"hard line", d.Concat({T("a"), Doc::HardLine, T("b")}), true},
        {"literal line", d.Concat({T("a"), Doc::LiteralLine}), true},
        {"break parent", Doc::BreakParent, true},
        {"inside a line suffix", d.LineSuffix(d.Concat({T("--c"), Doc::HardLine})), true},
        {"inside unmeasured", d.Unmeasured(Doc::HardLine), true},
        {"in the flat branch of an if-break", d.IfBreak(T("x"), Doc::BreakParent), true},
        {"in the break branch of an if-break", d.IfBreak(Doc::HardLine, T("x")), true},
        {"under indent and align", d.Indent(d.Align(Doc::HardLine, 2)), true},
        {"verbatim text", d.Verbatim(u"/* a\n b */"), true},
        {"soft lines only", d.Concat({T("a"), Doc::Line, T("b"), Doc::SoftLine}), false},
        {"a text holding a line break", T("a\nb"), false},
    };
    for (const auto& c : cases) {
        const DocGroup* inner = d.Group(c.inner);
        const DocGroup* sibling = d.Group(d.Concat({T("s"), Doc::Line}));
        const DocGroup* outer = d.Group(d.Concat({sibling, d.Indent(inner)}));
        const DocGroup* root = d.Group(outer);
        BreakPropagator::Propagate(root);
        EXPECT_EQ(inner->ShouldBreak, c.broken) << c.what;
        EXPECT_EQ(outer->ShouldBreak, c.broken) << c.what;
        EXPECT_EQ(root->ShouldBreak, c.broken) << c.what;
        EXPECT_FALSE(sibling->ShouldBreak) << c.what;
    }
}

TEST_F(DocModel, PropagateLeavesEarlierMarksAndHandlesDeepDocuments) {
    const DocGroup* marked = d.Group(T("a"), true);
    const DocGroup* outer = d.Group(d.Concat({marked, T("b")}));
    BreakPropagator::Propagate(outer);
    EXPECT_TRUE(marked->ShouldBreak);
    EXPECT_TRUE(outer->ShouldBreak);  // a broken group breaks its parent

    const Doc* doc = Doc::HardLine;
    std::vector<const DocGroup*> groups;
    for (int i = 0; i < 200000; ++i) {
        groups.push_back(d.Group(d.Concat({T("("), doc, T(")")})));
        doc = groups.back();
    }
    BreakPropagator::Propagate(doc);
    EXPECT_TRUE(groups.front()->ShouldBreak);
    EXPECT_TRUE(groups.back()->ShouldBreak);
}

TEST_F(DocModel, GroupIdsAreDistinct) {
    const GroupId* a = d.NewGroupId();
    const GroupId* b = d.NewGroupId();
    EXPECT_NE(a, b);
    EXPECT_STREQ(d.Group(T("a"), false, a)->TypeName(), "DocGroup");
    EXPECT_EQ(d.Group(T("a"), false, a)->Id, a);
}

TEST_F(DocModel, Dump) {
    const GroupId* id = d.NewGroupId();
    const Doc* doc = d.Concat({
        d.Group(d.Concat({T("SELECT"), d.Indent(d.Concat({Doc::Line, T("a\t\"b\"")}))}), false, id),
        d.Group(Doc::SoftLine, true),
        d.Align(d.IfBreak(T(","), Doc::Empty, id), 2),
        d.LineSuffix(T(" -- c")),
        d.Unmeasured(Doc::Trim),
        Doc::LineSuffixBoundary,
        Doc::BreakParent,
        Doc::HardLine,
        d.Verbatim(u"/*\r\n*/"),
    });
    EXPECT_EQ(DumpDoc(doc),
              "[group#1([\"SELECT\", indent([line, \"a\\t\\\"b\\\"\"])]), group!(softline), "
              "align2(ifbreak#1(\",\", \"\")), suffix(\" -- c\"), unmeasured(trim), lsboundary, breakparent, "
              "hardline, [\"/*\", literalline(crlf), \"*/\"]]");

    const Doc* deep = T("x");
    for (int i = 0; i < 200000; ++i) deep = d.Indent(deep);
    EXPECT_EQ(DumpDoc(deep).size(), 200000 * 8 + 3u);
}

// What a node measures flat, as the layout would count it walking the node;
// kWalkToMeasure where the walk is needed to know.
TEST_F(DocModel, FlatWidths) {
    const GroupId* id = d.NewGroupId();
    const Doc* ab = d.Concat({T("ab"), Doc::Line, T("cde")});  // 2 + 1 + 3
    struct Case {
        const char* what;
        const Doc* doc;
        std::int32_t width;
    } cases[] = {
        {"text", T("\U0001F600x"), 2},
        {"line, soft line", d.Concat({Doc::Line, Doc::SoftLine}), 1},
        {"concatenation", ab, 6},
        {"group, indent, align", d.Group(d.Indent(d.Align(ab, 3))), 6},
        {"join counts each separator", d.Join(d.Concat({T(","), Doc::Line}), std::vector<const Doc*>{ab, ab, ab}),
         3 * 6 + 2 * 2},
        {"unmeasured, markers", d.Concat({d.Unmeasured(T("xyz")), Doc::Trim, Doc::LineSuffixBoundary}), 0},
        {"if-break: the flat branch", d.IfBreak(T("broken"), T("flat")), 4},
        {"hard line", d.Concat({T("a"), Doc::HardLine}), kWalkToMeasure},
        {"literal line", d.Group(d.Concat({T("a"), Doc::LiteralLine})), kWalkToMeasure},
        {"verbatim", d.Concat({T("a"), d.Verbatim(u"b\nc")}), kWalkToMeasure},
        {"a group that must break", d.Concat({T("a"), d.Group(T("b"), true)}), kWalkToMeasure},
        {"a break parent breaks the group", d.Group(d.Concat({T("a"), Doc::BreakParent})), kWalkToMeasure},
        {"line suffix", d.Indent(d.Concat({T("a"), d.LineSuffix(T("--"))})), kWalkToMeasure},
        {"unmeasured content that is walked", d.Concat({T("a"), d.Unmeasured(d.LineSuffix(T("--")))}),
         kWalkToMeasure},
        {"if-break following a group", d.Concat({T("a"), d.IfBreak(T("b"), T("c"), id)}), kWalkToMeasure},
        {"a separator that must be walked", d.Join(Doc::HardLine, std::vector<const Doc*>{ab, ab}), kWalkToMeasure},
    };
    for (const auto& c : cases) EXPECT_EQ(c.doc->Width, c.width) << c.what;

    // Past kMaxFlatWidth a node is walked: its width is not known exactly.
    const std::u16string kilo(1024, u'x');
    const Doc* wide = d.TextRef(kilo);
    for (int i = 0; i < 19; ++i) wide = d.Concat({wide, wide});
    ASSERT_EQ(wide->Width, kMaxFlatWidth / 2);
    EXPECT_EQ(d.Concat({wide, wide})->Width, kMaxFlatWidth);
    EXPECT_EQ(d.Concat({wide, wide, T("x")})->Width, kWalkToMeasure);
    EXPECT_EQ(d.Join(T("x"), std::vector<const Doc*>(3, wide))->Width, kWalkToMeasure);
    EXPECT_EQ(d.Join(wide, std::vector<const Doc*>(3, T("ab")))->Width, kWalkToMeasure);
    EXPECT_EQ(d.Join(wide, std::vector<const Doc*>(2, T("ab")))->Width, kMaxFlatWidth / 2 + 4);
}
