// The printer's questions about a token range's text that build no string
// (HasSignificantText, SignificantTextIs) and its comment look-up by
// token (CommentAt) must answer what the string-building forms and a plain
// filter of all comments answer, for every range: empty, reversed, past
// either end, of one token or many, with comments and line breaks inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "formatter/comments/CommentAttacher.h"
#include "formatter/comments/CommentMap.h"
#include "formatter/formatting/SqlFormatter.h"
#include "formatter/printer/SqlPrinter.h"

using namespace kelvra::formatter;
using kelvra::test::U;

TEST(PrinterTextQueries, AgreeWithTheTextOfEveryRange) {
    const char* scripts[] = {
        "SELECT a , b\n  FROM t /* x */ WHERE ( c = 1 ) -- y\n;",
        "IF @x > 1 BEGIN PRINT 'a  b' ; END",
        "SELECT N'q' + [b c], @@ROWCOUNT FROM dbo . t AS z /* trailing */",
        "/* only a comment */",
    };
    // The words the printer compares with, and some it never meets.
    const std::u16string words[] = {u"", u"(", u")", u",", u";", u"=", u"AS", u"FROM", u"a , b", u"( c = 1 )"};
    for (const char* sql : scripts) {
        auto parsed = SqlFormatter::Parse(U(sql), FormatOptions::Default());
        ASSERT_NE(parsed.Root(), nullptr) << sql;
        CommentMap comments = CommentAttacher::Attach(parsed.Root());
        DocArena docs;
        SqlPrinter printer(parsed.Root(), &comments, FormatOptions::Default(), docs);
        const std::int32_t count = parsed.Tokens().Count();
        for (std::int32_t a = -2; a <= count + 1; ++a) {
            for (std::int32_t b = a - 2; b <= count + 1; ++b) {
                std::u16string text = printer.SignificantTextBetween(a, b);
                ASSERT_EQ(printer.HasSignificantText(a, b), !text.empty()) << sql << " " << a << ".." << b;
                ASSERT_TRUE(printer.SignificantTextIs(a, b, text)) << sql << " " << a << ".." << b;
                for (const std::u16string& w : words)
                    ASSERT_EQ(printer.SignificantTextIs(a, b, w), text == w) << sql << " " << a << ".." << b;
            }
        }
        for (std::int32_t i = -2; i <= count + 1; ++i) {
            const Comment* expected = nullptr;
            for (const Comment* c : comments.All()) {
                if (c->TokenIndex == i) expected = c;
            }
            ASSERT_EQ(printer.CommentAt(i), expected) << sql << " " << i;
        }
    }
}
