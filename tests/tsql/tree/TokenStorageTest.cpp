// How token lists store their tokens and their script text.
#include <gtest/gtest.h>

#include <antlr/TokenRefCount.hpp>

#include <string>
#include <vector>

#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {
namespace {

using T = TSqlTokenType;

// The reference count shares its storage with the type and the flag: raising
// and lowering it, many times, leaves them as they were, and the other way
// round.
TEST(TokenStorage, ReferenceCountAndSmallFieldsStayApart) {
    TSqlTokenList list(u"\"q\" x");
    TSqlParserToken* q = list.Add(T::AsciiStringOrQuotedIdentifier, list.SourceText().substr(0, 3), 0, 1, 1);
    TSqlParserToken* x = list.Add(T::Identifier, list.SourceText().substr(4, 1), 4, 1, 5);
    q->QuotedIdentifier = true;
    {
        std::vector<antlr::RefToken> refs(70000, antlr::RefToken(q));
        EXPECT_EQ(q->TokenType, T::AsciiStringOrQuotedIdentifier);
        EXPECT_TRUE(q->QuotedIdentifier);
        EXPECT_EQ(q->getType(), +T::QuotedIdentifier);
        q->QuotedIdentifier = false;
        q->TokenType = T::AsciiStringOrQuotedIdentifier;
        x->setType(+T::Select);
        EXPECT_EQ(refs.back()->getType(), +T::AsciiStringLiteral);
        EXPECT_EQ(antlr::TokenRef::getRef(q)->count--, 70002u);  // the arena's, the vector's and this one
    }
    EXPECT_EQ(antlr::TokenRef::getRef(q)->count--, 2u);
    EXPECT_EQ(x->TokenType, T::Select);
    EXPECT_EQ(x->Text, u"x");
    EXPECT_EQ(q->Text, u"\"q\"");
}

// A list views a text on loan instead of copying it, but only the very text
// lent (same address and length), and only while the loan is open.
TEST(TokenStorage, SourceLoans) {
    const std::u16string script = u"select 1";
    const std::u16string same = script;
    const std::u16string_view text = script;
    auto viewsScript = [&](std::u16string_view source) {
        TSqlTokenList list(source);
        return list.SourceText().data() == script.data();
    };
    EXPECT_FALSE(viewsScript(text));
    {
        TSqlTokenList::SourceLoan loan(text);
        EXPECT_TRUE(viewsScript(text));
        EXPECT_FALSE(viewsScript(text.substr(0, 6)));
        {
            TSqlTokenList::SourceLoan inner(same);
            EXPECT_FALSE(viewsScript(text));
            TSqlTokenList copy(same);
            EXPECT_EQ(copy.SourceText().data(), same.data());
        }
        // The outer loan is back.
        TSqlTokenList list(text);
        EXPECT_EQ(list.SourceText().data(), script.data());
        // Texts inside the lent text are viewed, others copied, as with a copy.
        TSqlParserToken* inside = list.Add(T::Select, text.substr(0, 6), 0, 1, 1);
        TSqlParserToken* outside = list.Add(T::Integer, same.substr(7, 1), 7, 1, 8);
        EXPECT_EQ(inside->Text.data(), script.data());
        EXPECT_NE(outside->Text.data(), same.data() + 7);
        EXPECT_EQ(outside->Text, u"1");
        // Moving the list keeps the view.
        TSqlTokenList moved = std::move(list);
        EXPECT_EQ(moved.SourceText().data(), script.data());
        EXPECT_EQ(moved[0]->Text.data(), script.data());
    }
    EXPECT_FALSE(viewsScript(text));
    // A list made without a text has an empty one, on loan or not.
    TSqlTokenList::SourceLoan none{std::u16string_view()};
    EXPECT_TRUE(TSqlTokenList().SourceText().empty());
    EXPECT_TRUE(TSqlTokenList(std::u16string_view()).SourceText().empty());
}

}  // namespace
}  // namespace kelvra::tsql
