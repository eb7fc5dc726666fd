// The table framework itself, on small tables of its own.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSupport.h"
#include "tsql/options/OptionsHelper.h"
#include "tsql/tokens/TSqlParserToken.h"
#include "tsql/tokens/TSqlWhitespaceTokenFilter.h"

namespace kelvra::tsql {
namespace {

using test::N;

enum class Fruit : std::int32_t { None = 0, Apple = 1, Pear = 2, Plum = 3, Hold = 4, Percent = 5 };

class FruitHelper final : public OptionsHelper<Fruit> {
public:
    FruitHelper() {
        AddOptionMapping(Fruit::Apple, u"APPLE", SqlVersionFlags::All);
        AddOptionMapping(Fruit::Pear, u"PEAR", SqlVersionFlags(0x7));
        AddOptionMapping(Fruit::Plum, u"'PLUM'", SqlVersionFlags(0xF00));
        AddOptionMapping(Fruit::Hold, TSqlTokenType::HoldLock, SqlVersionFlags::All);
        AddOptionMapping(Fruit::Percent, TSqlTokenType::PercentSign, SqlVersionFlags::All);
    }
};

class EmptyHelper final : public OptionsHelper<Fruit> {};

struct Adder : OptionsHelper<Fruit> {
    using OptionsHelper<Fruit>::AddOptionMapping;
};

TEST(OptionsHelper, LooksUpIgnoringCaseWithTheMask) {
    FruitHelper table;
    struct Case {
        const char16_t* key;
        SqlVersionFlags mask;
        bool found;
        Fruit value;
    } cases[] = {
        {u"APPLE", SqlVersionFlags::TSql80, true, Fruit::Apple},
        {u"apple", SqlVersionFlags::TSql180, true, Fruit::Apple},
        {u"aPpLe", SqlVersionFlags::TSqlFabricDW, true, Fruit::Apple},
        {u"PEAR", SqlVersionFlags::TSql100, true, Fruit::Pear},
        {u"pear", SqlVersionFlags::TSql110, false, Fruit::None},  // in the table, not for 110
        {u"PEAR", SqlVersionFlags::All, true, Fruit::Pear},
        {u"HOLDLOCK", SqlVersionFlags::TSql90, true, Fruit::Hold},
        {u"holdlock", SqlVersionFlags::TSql90, true, Fruit::Hold},
        {u"HoldLock", SqlVersionFlags::TSql90, true, Fruit::Hold},
        {u"%", SqlVersionFlags::TSql90, true, Fruit::Percent},
        {u"'PLUM'", SqlVersionFlags::TSql160, true, Fruit::Plum},
        {u"PLUM", SqlVersionFlags::TSql160, false, Fruit::None},  // the quotes are part of the key
        {u"[APPLE]", SqlVersionFlags::All, false, Fruit::None},
        {u"'APPLE'", SqlVersionFlags::All, false, Fruit::None},
        {u" APPLE", SqlVersionFlags::All, false, Fruit::None},
        {u"", SqlVersionFlags::All, false, Fruit::None},
        {u"APPLES", SqlVersionFlags::All, false, Fruit::None},
    };
    for (const Case& c : cases) {
        Fruit value = Fruit::Plum;
        EXPECT_EQ(table.TryMatchOption(c.key, c.mask, value), c.found) << N(c.key);
        EXPECT_EQ(value, c.value) << N(c.key);
    }
}

TEST(OptionsHelper, RecordsEachMappingOnce) {
    FruitHelper table;
    ASSERT_EQ(table.Count(), 5u);
    const OptionInfo& byWord = table.Mappings()[0];
    EXPECT_TRUE(byWord.HasKeyword);
    EXPECT_EQ(byWord.Keyword, u"APPLE");
    EXPECT_EQ(byWord.TokenType, TSqlTokenType::None);
    const OptionInfo& byToken = table.Mappings()[3];
    EXPECT_FALSE(byToken.HasKeyword);
    EXPECT_EQ(byToken.TokenType, TSqlTokenType::HoldLock);
    EXPECT_EQ(byToken.Key, u"holdlock");
}

TEST(OptionsHelper, RefusesARepeatedValueOrKey) {
    Adder sameValue;
    sameValue.AddOptionMapping(Fruit::Apple, u"APPLE", SqlVersionFlags::All);
    EXPECT_THROW(sameValue.AddOptionMapping(Fruit::Apple, u"OTHER", SqlVersionFlags::All), std::invalid_argument);
    Adder sameKey;
    sameKey.AddOptionMapping(Fruit::Apple, u"APPLE", SqlVersionFlags::All);
    EXPECT_THROW(sameKey.AddOptionMapping(Fruit::Pear, u"apple", SqlVersionFlags::All), std::invalid_argument);
    Adder tokenClash;
    tokenClash.AddOptionMapping(Fruit::Apple, u"HOLDLOCK", SqlVersionFlags::All);
    EXPECT_THROW(tokenClash.AddOptionMapping(Fruit::Hold, TSqlTokenType::HoldLock, SqlVersionFlags::All),
                 std::invalid_argument);
    Adder noText;
    EXPECT_THROW(noText.AddOptionMapping(Fruit::Apple, TSqlTokenType::Identifier, SqlVersionFlags::All),
                 std::logic_error);
}

TEST(OptionsHelper, AnEmptyTableMissesEverything) {
    EmptyHelper table;
    Fruit value = Fruit::Apple;
    EXPECT_FALSE(table.TryMatchOption(u"APPLE", SqlVersionFlags::All, value));
    EXPECT_EQ(value, Fruit::None);
    EXPECT_FALSE(table.TryMatchOption(u"", SqlVersionFlags::All, value));
}

// Tokens as the grammar sees them: a proxy of a list token, made by hand or
// handed out by the filter.
class TokenLookups : public ::testing::Test {
protected:
    TokenLookups() : list_(u"x nolock\napple") {
        list_.Add(TSqlTokenType::Identifier, u"x", 0, 1, 1);
        list_.Add(TSqlTokenType::WhiteSpace, u" ", 1, 1, 2);
        list_.Add(TSqlTokenType::Identifier, u"nolock", 2, 1, 3);
        list_.Add(TSqlTokenType::WhiteSpace, u"\n", 8, 1, 9);
        list_.Add(TSqlTokenType::Identifier, u"apple", 9, 2, 1);
        list_.AddEndOfFile(14, 2, 6);
    }
    // The parser runtime's view of list token i.
    TSqlParserTokenProxyWithIndex At(std::int32_t i) { return TSqlParserTokenProxyWithIndex(list_[i], i); }
    TSqlTokenList list_;
    FruitHelper table_;
};

TEST_F(TokenLookups, MatchesTheTokensText) {
    EXPECT_EQ(table_.MatchOption(At(4), SqlVersionFlags::TSql80), Fruit::Apple);
    TSqlWhitespaceTokenFilter filter(true, list_);
    antlr::RefToken first = filter.nextToken();
    antlr::RefToken second = filter.nextToken();
    antlr::RefToken third = filter.nextToken();
    Fruit value = Fruit::None;
    EXPECT_TRUE(table_.TryMatchOption(*third, SqlVersionFlags::TSql80, value));
    EXPECT_EQ(value, Fruit::Apple);
    EXPECT_FALSE(table_.TryMatchOption(*second, SqlVersionFlags::TSql80, value));
    // A grammar profile's version bit as a plain number.
    std::int32_t raw = 0;
    EXPECT_TRUE(table_.TryMatchValue(*third, std::uint32_t{0x400}, raw));
    EXPECT_EQ(raw, static_cast<std::int32_t>(Fruit::Apple));
    EXPECT_FALSE(table_.TryMatchOption(At(4), std::uint32_t{0}, value));
    EXPECT_EQ(table_.MatchOption(At(4), std::uint32_t{0x800}), Fruit::Apple);
}

TEST_F(TokenLookups, AMissIsTheUnexpectedTokenError) {
    try {
        table_.MatchOption(At(2), SqlVersionFlags::All);
        FAIL() << "no exception";
    } catch (const TSqlParseErrorException& e) {
        ASSERT_TRUE(e.ParseError.has_value());
        EXPECT_FALSE(e.DoNotLog);
        EXPECT_EQ(e.ParseError->Number, 46010);
        EXPECT_EQ(N(e.ParseError->Message), "Incorrect syntax near 'nolock'.");
        EXPECT_EQ(e.ParseError->Offset, 2);
        EXPECT_EQ(e.ParseError->Column, 3);
    }
    TSqlParseErrorException atEnd = table_.GetMatchingException(At(5));
    ASSERT_TRUE(atEnd.ParseError.has_value());
    EXPECT_EQ(atEnd.ParseError->Number, 46029);
    EXPECT_EQ(N(atEnd.ParseError->Message), "Unexpected end of file occurred.");
    // A word masked out fails the same way.
    EXPECT_THROW(table_.MatchOption(At(4), SqlVersionFlags::None), TSqlParseErrorException);
}

}  // namespace
}  // namespace kelvra::tsql
