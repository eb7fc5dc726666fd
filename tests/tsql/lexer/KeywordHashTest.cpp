// The keyword look-up hashes only a word's length and four of its code units
// with bit 0x20 set, so every spelling that hashes alike must still be told
// apart by the comparison; and the lexer's unchecked append must survive a
// list handed away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LexerTestSupport.h"
#include "tsql/lexers/KeywordTable.h"

namespace kelvra::tsql {
namespace {

using V = TSqlGrammarVersion;

TEST(KeywordHash, EverySpellingInMixedCaseIsTheKeyword) {
    for (const KeywordEntry& e : AllKeywords()) {
        std::u16string odd = text::FromAscii(e.word), even = odd;
        for (std::size_t i = 0; i < odd.size(); ++i) {
            char16_t& c = (i % 2 == 0 ? odd : even)[i];
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        }
        EXPECT_EQ(FindKeyword(odd), &e) << e.word;
        EXPECT_EQ(FindKeyword(even), &e) << e.word;
    }
}

// U+007F differs from "_" only in bit 0x20, so it hashes like it; a letter
// moved past ASCII (U+00E1 for "a") is no letter of a keyword either.
TEST(KeywordHash, CodeUnitsThatAreNotTheWordsLettersNeverMatch) {
    for (const KeywordEntry& e : AllKeywords()) {
        const std::u16string word = text::FromAscii(e.word);
        for (std::size_t i = 0; i < word.size(); ++i) {
            std::u16string twin = word;
            twin[i] = word[i] == u'_' ? u'\u007F' : static_cast<char16_t>(word[i] + 0x80);
            EXPECT_EQ(FindKeyword(twin), nullptr) << e.word << " at " << i;
        }
    }
    EXPECT_EQ(FindKeyword(u"\u212Aey"), nullptr);  // the Kelvin sign lower-cases to "k" in Unicode
    EXPECT_EQ(FindKeyword(u"current\u007Fdate"), nullptr);
    EXPECT_NE(FindKeyword(u"CURRENT_DATE"), nullptr);
    // Lengths around the longest word, and the shortest.
    EXPECT_EQ(FindKeyword(u"semanticsimilaritydetailstables"), nullptr);
    EXPECT_EQ(FindKeyword(u"a"), nullptr);
    EXPECT_EQ(FindKeyword(u""), nullptr);
}

TEST(KeywordHash, LexedWordsKeepTheirTypes) {
    const auto r = test::Lex(V::Sql160, u"Select sElEcT select_ _select try_Convert sElEcT1 select:");
    ASSERT_TRUE(r.Errors.empty());
    std::vector<TSqlTokenType> types;
    for (const TSqlParserToken* t : r.Tokens)
        if (t->TokenType != TSqlTokenType::WhiteSpace) types.push_back(t->TokenType);
    using T = TSqlTokenType;
    EXPECT_EQ(types, (std::vector<T>{T::Select, T::Select, T::Identifier, T::Identifier, T::TryConvert, T::Identifier,
                                     T::Label, T::EndOfFile}));
}

// The lexer leaves the look-up out for a word whose length no reserved word
// of its first letter has: every reserved word, in either case, still lexes
// as its keyword under every version that reserves it, and as a name under
// the others.
TEST(KeywordHash, EveryReservedWordLexesAsItsKeywordWhereReserved) {
    for (const KeywordEntry& e : AllKeywords()) {
        const std::u16string lower = text::FromAscii(e.word);
        const std::u16string upper = text::ToUpperInvariant(lower);
        EXPECT_TRUE(MayBeKeyword(lower) && MayBeKeyword(upper)) << e.word;
        for (TSqlGrammarVersion v : kAllGrammarVersions) {
            const bool reserved = (e.versions & GetLexerProfile(v).VersionFlag) != 0;
            for (const std::u16string& word : {lower, upper}) {
                const auto r = test::Lex(v, word);
                ASSERT_FALSE(r.Tokens.empty()) << e.word;
                EXPECT_EQ(r.Tokens[0]->TokenType, reserved ? e.type : TSqlTokenType::Identifier) << e.word;
            }
        }
    }
    EXPECT_FALSE(MayBeKeyword(u""));
    EXPECT_FALSE(MayBeKeyword(u"selectselectselectselectselectsel"));  // longer than any word
}

// Tokenize takes the list away; a lexer used on after that gives EndOfFile
// tokens into a list of its own instead of writing through a moved-from one.
TEST(KeywordHash, LexerGoesOnAfterItsListIsTaken) {
    TSql160LexerInternal lexer;
    lexer.InitializeForNewInput(0, 1, 1, u"select 1");
    lexer.ScanToEnd();
    TSqlTokenList taken = lexer.TakeTokens();
    EXPECT_EQ(taken.size(), 4u);
    EXPECT_EQ(lexer.nextToken()->TokenType, TSqlTokenType::EndOfFile);
    EXPECT_EQ(lexer.Tokens().size(), 1u);
    EXPECT_EQ(taken.back()->TokenType, TSqlTokenType::EndOfFile);
}

}  // namespace
}  // namespace kelvra::tsql
