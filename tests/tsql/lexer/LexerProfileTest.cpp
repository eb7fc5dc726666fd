// One test per profile switch, at the version where it changes, plus the
// profiles' keyword lists and the character classes.
#include <gtest/gtest.h>

#include <string>

#include "LexerTestSupport.h"
#include "tsql/lexers/KeywordTable.h"

using namespace kelvra;
using namespace kelvra::tsql;
using kelvra::test::Describe;

namespace {

using V = TSqlGrammarVersion;

// `input` gives `before` in the version just before `at` and `after` in `at`
// and in every later version (Fabric DW counts as later than 150).
void ExpectSwitch(V at, std::u16string_view input, const char* before, const char* after) {
    for (V v : kAllGrammarVersions) {
        bool on = test::Rank(v) >= test::Rank(at);
        EXPECT_EQ(Describe(v, input), on ? after : before) << GrammarVersionName(v) << " \"" << test::Escape(input) << '"';
    }
}

}  // namespace

TEST(LexerProfile, CompoundAssignmentsFrom100) {
    ExpectSwitch(V::Sql100, u"+=", "Plus:+ | EqualsSign:=", "AddEquals:+=");
    EXPECT_FALSE(GetLexerProfile(V::Sql90).CompoundAssignments);
    EXPECT_TRUE(GetLexerProfile(V::Sql100).CompoundAssignments);
}

TEST(LexerProfile, UnicodeBlanksFrom110) {
    ExpectSwitch(V::Sql110, u"a\u00A0b", "Identifier:a\\u{00A0}b", "Identifier:a | WhiteSpace:\\u{00A0} | Identifier:b");
    ExpectSwitch(V::Sql110, u"go\u3000", "Identifier:go\\u{3000}", "Go:go | WhiteSpace:\\u{3000}");
    ExpectSwitch(V::Sql110, std::u16string_view(u"x\0y", 3), "Identifier:x | !SQL46010", "Identifier:x | WhiteSpace:\\u{0000} | Identifier:y");
    // Every one of the twenty blanks, in one run, from 110 on; none ends a line.
    std::u16string blanks = u"\u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    for (char16_t c = 0x2000; c <= 0x200B; ++c) blanks += c;
    auto r = Tokenize(V::Sql110, u"a" + blanks + u"b");
    ASSERT_EQ(r.Tokens.size(), 4u);
    EXPECT_EQ(r.Tokens[1]->TokenType, TSqlTokenType::WhiteSpace);
    EXPECT_EQ(r.Tokens[1]->Length(), 20);
    EXPECT_EQ(r.Tokens[2]->Line(), 1);
    // U+200C and U+200D stay letters.
    EXPECT_EQ(Describe(V::Sql110, u"a\u200C\u200D"), "Identifier:a\\u{200C}\\u{200D}");
}

TEST(LexerProfile, ShiftAndConcatFrom160) {
    ExpectSwitch(V::Sql160, u"<<", "LessThan:< | LessThan:<", "LeftShift:<<");
    ExpectSwitch(V::Sql160, u"||", "VerticalLine:\\u{007C} | VerticalLine:\\u{007C}", "Concat:\\u{007C}\\u{007C}");
}

TEST(LexerProfile, Ogham167ATo167FStartNoTokenFrom160) {
    for (char16_t c = 0x167A; c <= 0x167F; ++c) {
        std::u16string input = u"x";
        input += c;
        ExpectSwitch(V::Sql160, input, ("Identifier:x" + test::Escape(std::u16string(1, c))).c_str(),
                     "Identifier:x | !SQL46010");
    }
    // U+1679 and U+1681 are letters everywhere; U+1680 is a blank from 110 on.
    EXPECT_EQ(Describe(V::Sql180, u"\u1679\u1681"), "Identifier:\\u{1679}\\u{1681}");
}

TEST(LexerProfile, LabelColonKeywordTestOnlyIn80) {
    ExpectSwitch(V::Sql90, u"begin:", "Begin:begin:", "Label:begin:");
    EXPECT_TRUE(GetLexerProfile(V::Sql80).KeywordTestIgnoresLabelColon);
    // The look-up itself: one colon only, and ":" alone is no key.
    const LexerProfile& p80 = GetLexerProfile(V::Sql80);
    EXPECT_EQ(TSqlLexerBaseInternal::TestLiteralsTable(p80, u":", TSqlTokenType::Label), TSqlTokenType::Label);
    EXPECT_EQ(TSqlLexerBaseInternal::TestLiteralsTable(p80, u"begin::", TSqlTokenType::Label), TSqlTokenType::Label);
    EXPECT_EQ(TSqlLexerBaseInternal::TestLiteralsTable(p80, u"", TSqlTokenType::Identifier), TSqlTokenType::Identifier);
}

// The "--" go-offset rule changes no token: the line break after a comment
// moves the go position again.
TEST(LexerProfile, LineCommentGoOffsetChangesNoToken) {
    EXPECT_FALSE(GetLexerProfile(V::Sql150).LineCommentMovesGoOffset);
    EXPECT_TRUE(GetLexerProfile(V::Sql160).LineCommentMovesGoOffset);
    ExpectSwitch(V::Sql160, u"-- c\r\ngo -- d\ngo", "SingleLineComment:-- c | WhiteSpace:\\r\\n | Go:go | WhiteSpace:  | "
                 "SingleLineComment:-- d | WhiteSpace:\\n | Go:go",
                 "SingleLineComment:-- c | WhiteSpace:\\r\\n | Go:go | WhiteSpace:  | SingleLineComment:-- d | "
                 "WhiteSpace:\\n | Go:go");
}

TEST(LexerProfile, KeywordListsPerVersion) {
    struct {
        V version;
        int count;
    } counts[] = {{V::Sql80, 173},  {V::Sql90, 176},  {V::Sql100, 176}, {V::Sql110, 180},
                  {V::Sql150, 180}, {V::Sql160, 180}, {V::Sql180, 180}, {V::FabricDW, 180}};
    for (auto c : counts)
        EXPECT_EQ(TSqlLexerBaseInternal::KeywordCount(GetLexerProfile(c.version)), c.count) << GrammarVersionName(c.version);
    // Every keyword type has exactly one word, and the word is the token text.
    EXPECT_EQ(AllKeywords().size(), 184u);
    for (const KeywordEntry& e : AllKeywords()) {
        EXPECT_EQ(FindKeyword(text::FromAscii(e.word)), &e) << e.word;
        EXPECT_EQ(FindKeyword(text::ToUpperInvariant(text::FromAscii(e.word))), &e) << e.word;
    }
    // Only ASCII letters spell keywords: U+017F (long s) is no "s".
    EXPECT_EQ(FindKeyword(u"\u017Felect"), nullptr);
}

// A word one letter shorter or longer than a keyword is that keyword only if
// the table holds it as a word of its own.
TEST(LexerProfile, KeywordLookupNeedsTheWholeWord) {
    auto exact = [](const std::string& word) -> const KeywordEntry* {
        for (const KeywordEntry& e : AllKeywords())
            if (word == e.word) return &e;
        return nullptr;
    };
    for (const KeywordEntry& e : AllKeywords()) {
        const std::string word = e.word;
        for (const std::string& near : {word.substr(0, word.size() - 1), word + "s", word + "_", "x" + word})
            EXPECT_EQ(FindKeyword(text::FromAscii(near)), exact(near)) << near;
    }
}

// The lexer tests classes on the code unit as written; that is sound only if
// lower-casing never moves a code unit into another class.
TEST(LexerProfile, LowerCasingKeepsEveryCharacterClass) {
    for (V v : {V::Sql80, V::Sql110, V::Sql160}) {
        for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
            if (text::IsSurrogate(static_cast<char16_t>(c))) continue;
            char16_t lower = text::ToLowerInvariant(static_cast<char16_t>(c));
            if (lower == c) continue;
            std::u16string a = u"x", b = u"x";
            a += static_cast<char16_t>(c);
            b += lower;
            auto ra = Tokenize(v, a), rb = Tokenize(v, b);
            ASSERT_EQ(ra.Tokens.size(), rb.Tokens.size()) << GrammarVersionName(v) << " U+" << std::hex << unsigned(c);
            ASSERT_EQ(ra.Errors.size(), rb.Errors.size()) << GrammarVersionName(v) << " U+" << std::hex << unsigned(c);
        }
    }
}

TEST(LexerProfile, VersionClassesUseTheirProfiles) {
    TSql80LexerInternal l80;
    TSql150LexerInternal l150;
    TSqlFabricDWLexerInternal fabric;
    EXPECT_EQ(l80.Profile().Version, V::Sql80);
    EXPECT_EQ(l150.Profile().Version, V::Sql150);
    EXPECT_EQ(fabric.Profile().Version, V::FabricDW);
    for (V v : kAllGrammarVersions) EXPECT_EQ(CreateLexer(v)->Profile().Version, v);
}
