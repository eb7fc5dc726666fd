// The token rules, as tables of input and expected tokens, for every version
// in each row's range.
#include <gtest/gtest.h>

#include "LexerTestSupport.h"

using namespace kelvra;
using namespace kelvra::tsql;
using kelvra::test::Describe;
using kelvra::test::Rank;

namespace {

constexpr int kAll0 = 0, kAll1 = 999;

struct Case {
    int from, to;  // version ranks (Fabric DW is 175)
    std::u16string_view input;
    const char* expected;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        for (TSqlGrammarVersion v : kAllGrammarVersions) {
            if (Rank(v) < c.from || Rank(v) > c.to) continue;
            EXPECT_EQ(Describe(v, c.input), c.expected)
                << "input \"" << test::Escape(c.input) << "\" in " << GrammarVersionName(v);
        }
}

}  // namespace

TEST(LexerCases, KeywordsAndIdentifiers) {
    RunCases({
        {kAll0, kAll1, u"select 1", "Select:select | WhiteSpace:  | Integer:1"},
        {kAll0, kAll1, u"SELECT Select sElEcT", "Select:SELECT | WhiteSpace:  | Select:Select | WhiteSpace:  | Select:sElEcT"},
        {kAll0, kAll1, u"current_timestamp identitycol rowguidcol",
         "CurrentTimestamp:current_timestamp | WhiteSpace:  | IdentityColumn:identitycol | WhiteSpace:  | "
         "RowGuidColumn:rowguidcol"},
        {kAll0, kAll1, u"as by if in is of on or to",
         "As:as | WhiteSpace:  | By:by | WhiteSpace:  | If:if | WhiteSpace:  | In:in | WhiteSpace:  | Is:is | "
         "WhiteSpace:  | Of:of | WhiteSpace:  | On:on | WhiteSpace:  | Or:or | WhiteSpace:  | To:to"},
        {kAll0, kAll1, u"selects select1 selec identity_col",
         "Identifier:selects | WhiteSpace:  | Identifier:select1 | WhiteSpace:  | Identifier:selec | WhiteSpace:  | "
         "Identifier:identity_col"},
        // Keywords by version.
        {80, 80, u"disk precision", "Disk:disk | WhiteSpace:  | Precision:precision"},
        {90, kAll1, u"disk precision", "Identifier:disk | WhiteSpace:  | Identifier:precision"},
        {80, 90, u"dump load", "Dump:dump | WhiteSpace:  | Load:load"},
        {100, kAll1, u"dump load", "Identifier:dump | WhiteSpace:  | Identifier:load"},
        {80, 80, u"pivot external", "Identifier:pivot | WhiteSpace:  | Identifier:external"},
        {90, kAll1, u"pivot external", "Pivot:pivot | WhiteSpace:  | External:external"},
        {80, 90, u"merge stoplist", "Identifier:merge | WhiteSpace:  | Identifier:stoplist"},
        {100, kAll1, u"merge stoplist", "Merge:merge | WhiteSpace:  | StopList:stoplist"},
        {80, 100, u"try_convert semanticsimilaritydetailstable",
         "Identifier:try_convert | WhiteSpace:  | Identifier:semanticsimilaritydetailstable"},
        {110, kAll1, u"try_convert semanticsimilaritydetailstable",
         "TryConvert:try_convert | WhiteSpace:  | SemanticSimilarityDetailsTable:semanticsimilaritydetailstable"},
        // Names.
        {kAll0, kAll1, u"#tmp ##global _x a$b@c#d #",
         "Identifier:#tmp | WhiteSpace:  | Identifier:##global | WhiteSpace:  | Identifier:_x | WhiteSpace:  | "
         "Identifier:a$b@c#d | WhiteSpace:  | Identifier:#"},
        {kAll0, kAll1, u"abc: lbl:x a::b a :",
         "Label:abc: | WhiteSpace:  | Label:lbl: | Identifier:x | WhiteSpace:  | Identifier:a | DoubleColon::: | "
         "Identifier:b | WhiteSpace:  | Identifier:a | WhiteSpace:  | Colon::"},
        {kAll0, kAll1, u"abc:", "Label:abc:"},
        {80, 80, u"begin: BEGIN:", "Begin:begin: | WhiteSpace:  | Begin:BEGIN:"},
        {90, kAll1, u"begin: BEGIN:", "Label:begin: | WhiteSpace:  | Label:BEGIN:"},
        {kAll0, kAll1, u"N 'abc' n'x' N'y'",
         "Identifier:N | WhiteSpace:  | AsciiStringLiteral:'abc' | WhiteSpace:  | UnicodeStringLiteral:n'x' | "
         "WhiteSpace:  | UnicodeStringLiteral:N'y'"},
        {kAll0, kAll1, u"a\U0001F600b \uFEFF \u0080\u009F",
         "Identifier:a\\u{D83D}\\u{DE00}b | WhiteSpace:  | Identifier:\\u{FEFF} | WhiteSpace:  | "
         "Identifier:\\u{0080}\\u{009F}"},
        {kAll0, kAll1, u"1\uFF11", "Integer:1 | Identifier:\\u{FF11}"},
        // Variables.
        {kAll0, kAll1, u"@ @@ROWCOUNT @1 @a#b$c @x: @select",
         "Variable:@ | WhiteSpace:  | Variable:@@ROWCOUNT | WhiteSpace:  | Variable:@1 | WhiteSpace:  | "
         "Variable:@a#b$c | WhiteSpace:  | Variable:@x | Colon:: | WhiteSpace:  | Variable:@select"},
        // $ forms.
        {kAll0, kAll1, u"$(MyVar) $(a b(c) $(a\nb)",
         "SqlCommandIdentifier:$(MyVar) | WhiteSpace:  | SqlCommandIdentifier:$(a b(c) | WhiteSpace:  | "
         "SqlCommandIdentifier:$(a\\nb)"},
        {kAll0, kAll1, u"$action $x $@x $#x $partition2",
         "PseudoColumn:$action | WhiteSpace:  | PseudoColumn:$x | WhiteSpace:  | PseudoColumn:$@x | WhiteSpace:  | "
         "PseudoColumn:$#x | WhiteSpace:  | PseudoColumn:$partition2"},
        {kAll0, kAll1, u"$partition $PARTITION $Partition:",
         "DollarPartition:$partition | WhiteSpace:  | DollarPartition:$PARTITION | WhiteSpace:  | "
         "DollarPartition:$Partition | Colon::"},
        {kAll0, kAll1, u"$100 $ 100 $  12 $-1.5e3 $+2 $1. $1e $1E3 \u20AC10 \u00A35",
         "Money:$100 | WhiteSpace:  | Money:$ 100 | WhiteSpace:  | Money:$  12 | WhiteSpace:  | Money:$-1.5e3 | "
         "WhiteSpace:  | Money:$+2 | WhiteSpace:  | Money:$1. | WhiteSpace:  | Money:$1e | WhiteSpace:  | "
         "Money:$1E3 | WhiteSpace:  | Money:\\u{20AC}10 | WhiteSpace:  | Money:\\u{00A3}5"},
        {kAll0, kAll1, u"$1,000", "Money:$1 | Comma:, | Integer:000"},
        {kAll0, kAll1, u"\u20ACx \u00A3x \u20A55",
         "Identifier:\\u{20AC}x | WhiteSpace:  | Identifier:\\u{00A3}x | WhiteSpace:  | Identifier:\\u{20A5}5"},
        {kAll0, kAll1, u"x $()", "Identifier:x | WhiteSpace:  | !SQL46010"},
        {kAll0, kAll1, u"x $(MyVar", "Identifier:x | WhiteSpace:  | EndOfFile: | !SQL46033"},
        {kAll0, kAll1, u"$ x", "!SQL46010"},
        {kAll0, kAll1, u"$.", "!SQL46010"},
        {kAll0, kAll1, u"$", "!SQL46010"},
        {kAll0, kAll1, u"$+", "!SQL46010"},
        {kAll0, kAll1, u"\u00A3 x", "!SQL46010"},
    });
}

TEST(LexerCases, QuotedNamesAndStrings) {
    RunCases({
        {kAll0, kAll1, u"[a]]b] [a b] []]] [select] [a\r\nb]",
         "QuotedIdentifier:[a]]b] | WhiteSpace:  | QuotedIdentifier:[a b] | WhiteSpace:  | QuotedIdentifier:[]]] | "
         "WhiteSpace:  | QuotedIdentifier:[select] | WhiteSpace:  | QuotedIdentifier:[a\\r\\nb]"},
        {kAll0, kAll1, u"[]", "!SQL46010"},
        {kAll0, kAll1, u"[a", "!SQL46031"},
        {kAll0, kAll1, u"\"abc\" \"\" \"\"\"\"",
         "AsciiStringOrQuotedIdentifier:\"abc\" | WhiteSpace:  | AsciiStringLiteral:\"\" | WhiteSpace:  | "
         "AsciiStringOrQuotedIdentifier:\"\"\"\""},
        {kAll0, kAll1, u"\"abc", "!SQL46031"},
        {kAll0, kAll1, u"'It''s' '''' '' N''",
         "AsciiStringLiteral:'It''s' | WhiteSpace:  | AsciiStringLiteral:'''' | WhiteSpace:  | AsciiStringLiteral:'' "
         "| WhiteSpace:  | UnicodeStringLiteral:N''"},
        {kAll0, kAll1, u"'a\r\nb' 'c\rd\ne'", "AsciiStringLiteral:'a\\r\\nb' | WhiteSpace:  | AsciiStringLiteral:'c\\rd\\ne'"},
        {kAll0, kAll1, u"'abc", "!SQL46030"},
        {kAll0, kAll1, u"'abc''", "!SQL46030"},
        {kAll0, kAll1, u"'a'b'", "AsciiStringLiteral:'a' | Identifier:b | EndOfFile: | !SQL46030"},
        {kAll0, kAll1, u"N'abc", "!SQL46030"},
    });
}

TEST(LexerCases, Numbers) {
    RunCases({
        {kAll0, kAll1, u"1 2147483647 2147483648 999999999 9999999999",
         "Integer:1 | WhiteSpace:  | Integer:2147483647 | WhiteSpace:  | Numeric:2147483648 | WhiteSpace:  | "
         "Integer:999999999 | WhiteSpace:  | Numeric:9999999999"},
        {kAll0, kAll1, u"00000000012 000000000012", "Integer:00000000012 | WhiteSpace:  | Numeric:000000000012"},
        {kAll0, kAll1, u"1. .5 1.5 .", "Numeric:1. | WhiteSpace:  | Numeric:.5 | WhiteSpace:  | Numeric:1.5 | WhiteSpace:  | Dot:."},
        {kAll0, kAll1, u"..5", "Dot:. | Numeric:.5"},
        {kAll0, kAll1, u"..", "Dot:. | Dot:."},
        {kAll0, kAll1, u"1..2", "Numeric:1. | Numeric:.2"},
        {kAll0, kAll1, u"1.5.3", "Numeric:1.5 | Numeric:.3"},
        {kAll0, kAll1, u"t.1", "Identifier:t | Numeric:.1"},
        {kAll0, kAll1, u"1e5 1E5 1e+5 1e-5 1e 1e+ 1.e5 1.e .5e3 .5e 1.5e-3",
         "Real:1e5 | WhiteSpace:  | Real:1E5 | WhiteSpace:  | Real:1e+5 | WhiteSpace:  | Real:1e-5 | WhiteSpace:  | "
         "Real:1e | WhiteSpace:  | Real:1e+ | WhiteSpace:  | Real:1.e5 | WhiteSpace:  | Real:1.e | WhiteSpace:  | "
         "Real:.5e3 | WhiteSpace:  | Real:.5e | WhiteSpace:  | Real:1.5e-3"},
        {kAll0, kAll1, u".e5", "Dot:. | Identifier:e5"},
        {kAll0, kAll1, u"1else", "Real:1e | Identifier:lse"},
        {kAll0, kAll1, u"12abc -5", "Integer:12 | Identifier:abc | WhiteSpace:  | Minus:- | Integer:5"},
        {kAll0, kAll1, u"0x 0X1aF 0xe5", "HexLiteral:0x | WhiteSpace:  | HexLiteral:0X1aF | WhiteSpace:  | HexLiteral:0xe5"},
        {kAll0, kAll1, u"0x1g", "HexLiteral:0x1 | Identifier:g"},
        {kAll0, kAll1, u"0x1.5", "HexLiteral:0x1 | Numeric:.5"},
        {kAll0, kAll1, u"00x1", "Integer:00 | Identifier:x1"},
        {kAll0, kAll1, u"0x12\\\r\n34", "HexLiteral:0x12\\\\r\\n34"},
        {kAll0, kAll1, u"x 0x12\\3", "Identifier:x | WhiteSpace:  | !SQL46010"},
    });
}

TEST(LexerCases, OperatorsAndPunctuation) {
    RunCases({
        {kAll0, kAll1, u"a<=b", "Identifier:a | LessThan:< | EqualsSign:= | Identifier:b"},
        {kAll0, kAll1, u"a!=b", "Identifier:a | Bang:! | EqualsSign:= | Identifier:b"},
        {kAll0, kAll1, u"<> >= !< !>", "LessThan:< | GreaterThan:> | WhiteSpace:  | GreaterThan:> | EqualsSign:= | "
                                      "WhiteSpace:  | Bang:! | LessThan:< | WhiteSpace:  | Bang:! | GreaterThan:>"},
        {kAll0, kAll1, u"(),{}~", "LeftParenthesis:( | RightParenthesis:) | Comma:, | LeftCurly:{ | RightCurly:} | Tilde:~"},
        {kAll0, kAll1, u"a*=b", "Identifier:a | MultiplyEquals:*= | Identifier:b"},
        {kAll0, kAll1, u"a=*b", "Identifier:a | RightOuterJoin:=* | Identifier:b"},
        {kAll0, kAll1, u"=**", "RightOuterJoin:=* | Star:*"},
        {kAll0, kAll1, u"*=*", "MultiplyEquals:*= | Star:*"},
        {kAll0, kAll1, u"==", "EqualsSign:= | EqualsSign:="},
        {kAll0, kAll1, u":::", "DoubleColon::: | Colon::"},
        {kAll0, kAll1, u"+ =", "Plus:+ | WhiteSpace:  | EqualsSign:="},
        {kAll0, kAll1, u"~=", "Tilde:~ | EqualsSign:="},
        {kAll0, kAll1, u"* % & + - / : < = > ^",
         "Star:* | WhiteSpace:  | PercentSign:% | WhiteSpace:  | Ampersand:& | WhiteSpace:  | Plus:+ | WhiteSpace:  | "
         "Minus:- | WhiteSpace:  | Divide:/ | WhiteSpace:  | Colon:: | WhiteSpace:  | LessThan:< | WhiteSpace:  | "
         "EqualsSign:= | WhiteSpace:  | GreaterThan:> | WhiteSpace:  | Circumflex:^"},
        {kAll0, kAll1, u"| ", "VerticalLine:\\u{007C} | WhiteSpace: "},
        {kAll0, kAll1, u"--=", "SingleLineComment:--="},
        {kAll0, kAll1, u"/*=*/", "MultilineComment:/*=*/"},
        // Compound assignments from 100 on.
        {80, 90, u"+=-=/=%=&=^=",
         "Plus:+ | EqualsSign:= | Minus:- | EqualsSign:= | Divide:/ | EqualsSign:= | PercentSign:% | EqualsSign:= | "
         "Ampersand:& | EqualsSign:= | Circumflex:^ | EqualsSign:="},
        {100, kAll1, u"+=-=/=%=&=^=",
         "AddEquals:+= | SubtractEquals:-= | DivideEquals:/= | ModEquals:%= | BitwiseAndEquals:&= | "
         "BitwiseXorEquals:^="},
        {80, 90, u"|=", "VerticalLine:\\u{007C} | EqualsSign:="},
        {100, kAll1, u"|=", "BitwiseOrEquals:\\u{007C}="},
        // Shifts and concatenation from 160 on.
        {80, 90, u"||=", "VerticalLine:\\u{007C} | VerticalLine:\\u{007C} | EqualsSign:="},
        {100, 150, u"||=", "VerticalLine:\\u{007C} | BitwiseOrEquals:\\u{007C}="},
        {160, kAll1, u"||=", "ConcatEquals:\\u{007C}\\u{007C}="},
        {80, 150, u"|| << >>",
         "VerticalLine:\\u{007C} | VerticalLine:\\u{007C} | WhiteSpace:  | LessThan:< | LessThan:< | WhiteSpace:  | "
         "GreaterThan:> | GreaterThan:>"},
        {160, kAll1, u"|| << >>", "Concat:\\u{007C}\\u{007C} | WhiteSpace:  | LeftShift:<< | WhiteSpace:  | RightShift:>>"},
        {160, kAll1, u"<<<", "LeftShift:<< | LessThan:<"},
        // Semicolons.
        {kAll0, kAll1, u";1", "ProcNameSemicolon:; | Integer:1"},
        {kAll0, kAll1, u"; \t1", "ProcNameSemicolon:; | WhiteSpace: \\t | Integer:1"},
        {kAll0, kAll1, u";.5", "ProcNameSemicolon:; | Numeric:.5"},
        {kAll0, kAll1, u";.", "ProcNameSemicolon:; | Dot:."},
        {kAll0, kAll1, u";", "Semicolon:;"},
        {kAll0, kAll1, u"; x", "Semicolon:; | WhiteSpace:  | Identifier:x"},
        {kAll0, kAll1, u";\r\n1", "Semicolon:; | WhiteSpace:\\r\\n | Integer:1"},
        {kAll0, kAll1, u";0x1", "ProcNameSemicolon:; | HexLiteral:0x1"},
        {kAll0, kAll1, u";0x\\\n1", "ProcNameSemicolon:; | HexLiteral:0x\\\\n1"},
        // The trial fails where the number rule fails: a backslash that no
        // line break follows.
        {kAll0, kAll1, u";0x\\a", "Semicolon:; | !SQL46010"},
        {80, 100, u";\u00A01", "Semicolon:; | Identifier:\\u{00A0}1"},
        {110, kAll1, u";\u00A01", "ProcNameSemicolon:; | WhiteSpace:\\u{00A0} | Integer:1"},
    });
}

TEST(LexerCases, WhitespaceCommentsAndGo) {
    RunCases({
        {kAll0, kAll1, u"  \r\n\t", "WhiteSpace:   | WhiteSpace:\\r\\n | WhiteSpace:\\t"},
        {kAll0, kAll1, u"\n\r\r\r\n", "WhiteSpace:\\n | WhiteSpace:\\r | WhiteSpace:\\r | WhiteSpace:\\r\\n"},
        {kAll0, kAll1, u"\x01\x0B\x0C\x1F ", "WhiteSpace:\\u{0001}\\u{000B}\\u{000C}\\u{001F} "},
        {kAll0, kAll1, u"--(* -- (*", "OdbcInitiator:--(* | WhiteSpace:  | SingleLineComment:-- (*"},
        {kAll0, kAll1, u"-- x\r\nselect", "SingleLineComment:-- x | WhiteSpace:\\r\\n | Select:select"},
        {kAll0, kAll1, u"--", "SingleLineComment:--"},
        {kAll0, kAll1, u"/* a /* b */ c */x", "MultilineComment:/* a /* b */ c */ | Identifier:x"},
        {kAll0, kAll1, u"/**/ /***/ /*/**/*/",
         "MultilineComment:/**/ | WhiteSpace:  | MultilineComment:/***/ | WhiteSpace:  | MultilineComment:/*/**/*/"},
        {kAll0, kAll1, u"/* a /* b */", "!SQL46032"},
        {kAll0, kAll1, u"/*/", "!SQL46032"},
        {kAll0, kAll1, u"x /*", "Identifier:x | WhiteSpace:  | EndOfFile: | !SQL46032"},
        // go
        {kAll0, kAll1, u"GO", "Go:GO"},
        {kAll0, kAll1, u"  go", "WhiteSpace:   | Go:go"},
        {kAll0, kAll1, u"/* x */ GO", "MultilineComment:/* x */ | WhiteSpace:  | Go:GO"},
        {kAll0, kAll1, u"select 1 go", "Select:select | WhiteSpace:  | Integer:1 | WhiteSpace:  | Identifier:go"},
        {kAll0, kAll1, u"x\n go", "Identifier:x | WhiteSpace:\\n | WhiteSpace:  | Go:go"},
        {kAll0, kAll1, u"/* a\r\nb */ go", "MultilineComment:/* a\\r\\nb */ | WhiteSpace:  | Go:go"},
        {kAll0, kAll1, u"x /* a\r\nb */ go",
         "Identifier:x | WhiteSpace:  | MultilineComment:/* a\\r\\nb */ | WhiteSpace:  | Identifier:go"},
        {kAll0, kAll1, u"'a\r\nb' go", "AsciiStringLiteral:'a\\r\\nb' | WhiteSpace:  | Identifier:go"},
        {kAll0, kAll1, u"'a\r\nb'\ngo", "AsciiStringLiteral:'a\\r\\nb' | WhiteSpace:\\n | Go:go"},
        {kAll0, kAll1, u"GO GO", "Go:GO | WhiteSpace:  | Identifier:GO"},
        {kAll0, kAll1, u"GO 5", "Go:GO | WhiteSpace:  | Integer:5"},
        {kAll0, kAll1, u"go5\ngone\ngo_x", "Identifier:go5 | WhiteSpace:\\n | Identifier:gone | WhiteSpace:\\n | Identifier:go_x"},
        {kAll0, kAll1, u"goto", "GoTo:goto"},
        {kAll0, kAll1, u"go: x", "Label:go: | WhiteSpace:  | Identifier:x"},
        {kAll0, kAll1, u"go:", "Label:go:"},
        {kAll0, kAll1, u"go::", "Go:go | DoubleColon:::"},
        {kAll0, kAll1, u"-- c\ngo", "SingleLineComment:-- c | WhiteSpace:\\n | Go:go"},
        {80, 80, u"goto:", "GoTo:goto:"},
        {90, kAll1, u"goto:", "Label:goto:"},
    });
}

// The end of input is out of band: U+FFFF is content inside strings, comments
// and quoted names, and elsewhere a character that starts no token.
TEST(LexerCases, UFFFFIsAnOrdinaryCharacter) {
    RunCases({
        {kAll0, kAll1, u"'\uFFFF' x", "AsciiStringLiteral:'\\u{FFFF}' | WhiteSpace:  | Identifier:x"},
        {kAll0, kAll1, u"-- \uFFFF x\ny", "SingleLineComment:-- \\u{FFFF} x | WhiteSpace:\\n | Identifier:y"},
        {kAll0, kAll1, u"/*\uFFFF*/", "MultilineComment:/*\\u{FFFF}*/"},
        {kAll0, kAll1, u"[\uFFFF] \"\uFFFF\" $(\uFFFF)",
         "QuotedIdentifier:[\\u{FFFF}] | WhiteSpace:  | AsciiStringOrQuotedIdentifier:\"\\u{FFFF}\" | WhiteSpace:  | "
         "SqlCommandIdentifier:$(\\u{FFFF})"},
        {kAll0, kAll1, u"select \uFFFF 1", "Select:select | WhiteSpace:  | !SQL46010"},
        {kAll0, kAll1, u"a\uFFFFb", "Identifier:a | !SQL46010"},
        {kAll0, kAll1, u"'abc\uFFFF", "!SQL46030"},
    });
}

TEST(LexerCases, CharactersThatStartNoToken) {
    for (std::u16string_view c : {u"?", u"\\", u"]", u"`", u"\x7F"})
        RunCases({{kAll0, kAll1, text::String(u"x ") + text::String(c) + u" y", "Identifier:x | WhiteSpace:  | !SQL46010"}});
}

// Strings and comments are scanned a block of code units at a time: the
// character that ends or interrupts the run (a quote, a line break, a star
// or slash, the end of the input) at every position of runs longer than a
// few blocks, with the lines still counted.
TEST(LexerCases, RunsEndAtEveryPositionOfABlock) {
    const TSqlGrammarVersion v = TSqlGrammarVersion::Sql160;
    for (std::size_t length = 0; length <= 50; ++length) {
        const std::u16string run(length, u'x');
        const std::string x(length, 'x');
        const std::u16string strings = u"'" + run + u"''" + run + u"\n" + run + u"' 1";
        EXPECT_EQ(Describe(v, strings), "AsciiStringLiteral:'" + x + "''" + x + "\\n" + x + "' | WhiteSpace:  | Integer:1")
            << length;
        const std::u16string block = u"/*" + run + u"*y" + run + u"/" + run + u"\r\n" + run + u"*/ 1";
        EXPECT_EQ(Describe(v, block),
                  "MultilineComment:/*" + x + "*y" + x + "/" + x + "\\r\\n" + x + "*/ | WhiteSpace:  | Integer:1")
            << length;
        const std::u16string nested = u"/*" + run + u"/*" + run + u"*/" + run + u"*/1";
        EXPECT_EQ(Describe(v, nested), "MultilineComment:/*" + x + "/*" + x + "*/" + x + "*/ | Integer:1") << length;
        EXPECT_EQ(Describe(v, u"--" + run + u"\r" + run),
                  "SingleLineComment:--" + x + " | WhiteSpace:\\r" + (length > 0 ? " | Identifier:" + x : ""))
            << length;
        EXPECT_EQ(Describe(v, u"--" + run), "SingleLineComment:--" + x) << length;
        EXPECT_EQ(Describe(v, u"'" + run), "!SQL46030") << length;
        EXPECT_EQ(Describe(v, u"/*" + run + u"*"), "!SQL46032") << length;

        TSqlTokenizeResult lines = test::Lex(v, u"'" + run + u"\n" + run + u"\r\n" + run + u"' /*" + run + u"\n*/ x");
        ASSERT_TRUE(lines.Errors.empty()) << length;
        EXPECT_EQ(lines.Tokens.back()->Line(), 4) << length;
    }
}
