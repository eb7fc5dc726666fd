// How token lists store their tokens and their script text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {
namespace {

using T = TSqlTokenType;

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
        EXPECT_EQ(inside->Text().data(), script.data());
        EXPECT_NE(outside->Text().data(), same.data() + 7);
        EXPECT_EQ(outside->Text(), u"1");
        // Moving the list keeps the view.
        TSqlTokenList moved = std::move(list);
        EXPECT_EQ(moved.SourceText().data(), script.data());
        EXPECT_EQ(moved[0]->Text().data(), script.data());
    }
    EXPECT_FALSE(viewsScript(text));
    // A list made without a text has an empty one, on loan or not.
    TSqlTokenList::SourceLoan none{std::u16string_view()};
    EXPECT_TRUE(TSqlTokenList().SourceText().empty());
    EXPECT_TRUE(TSqlTokenList(std::u16string_view()).SourceText().empty());
}

}  // namespace
}  // namespace kelvra::tsql
