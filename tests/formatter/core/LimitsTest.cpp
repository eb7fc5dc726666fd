// Inputs at the edges, built here: deep nesting, a comment that never ends, a
// huge expression and a huge script, and characters that are not text.  Each
// must end with a clear status, and whatever is not formatted comes back as
// it was.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace kelvra::test;
using namespace kelvra::formatter;

namespace {

std::u16string Repeat(std::u16string_view piece, std::size_t times) {
    std::u16string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Formatted and stable, or left exactly as it was with a reason.
void ExpectClearStatus(const char* name, const std::u16string& text) {
    FormatResult r = SqlFormatter::Format(text);
    if (r.Status == FormatStatus::Formatted) {
        FormatResult again = SqlFormatter::Format(r.Output);
        EXPECT_EQ(again.Status, FormatStatus::Formatted) << name;
        EXPECT_TRUE(again.Output == r.Output) << name << ": a second run changed the text";
        return;
    }
    EXPECT_FALSE(r.Changed) << name;
    EXPECT_TRUE(r.Output == text) << name << ": the input did not come back unchanged";
    EXPECT_FALSE(r.Diagnostics.empty()) << name << ": no reason given";
}

}  // namespace

TEST(Limits, DeepNestingAndRunawayInput) {
    // Nested deeper than the parser's nesting guard allows (100,000 nested
    // parentheses), or than a walk of the tree can go (a 600,000-term
    // expression, nested 600,000 deep on its left): a limit, told as one, not
    // as a parse error, and no batch is tried on its own.
    const std::u16string parens = u"SELECT " + Repeat(u"(", 100'000) + u"1" + Repeat(u")", 100'000) + u"\n";
    const std::u16string chain = u"SELECT 0" + Repeat(u" + 1", 600'000) + u"\nGO\nselect 1\n";
    for (const std::u16string* deepText : {&parens, &chain}) {
        FormatResult deep = SqlFormatter::Format(*deepText);
        EXPECT_EQ(deep.Status, FormatStatus::Refused);
        EXPECT_EQ(deep.Diagnostics,
                  std::vector<std::u16string>{u"the script is nested too deeply to format; the input was left unchanged."});
        EXPECT_FALSE(deep.RejectedOutput.has_value());
        EXPECT_TRUE(deep.Output == *deepText);
    }

    // 200,000 comment openers: one unterminated comment, a lexer error.
    const std::u16string openers = Repeat(u"/*", 200'000) + u"\n";
    FormatResult comment = SqlFormatter::Format(openers);
    EXPECT_EQ(comment.Status, FormatStatus::ParseFailed);
    ASSERT_FALSE(comment.Diagnostics.empty());
    EXPECT_NE(N(comment.Diagnostics[0]).find("error 46032"), std::string::npos) << N(comment.Diagnostics[0]);
    EXPECT_TRUE(comment.Output == openers);

    // A 200,000-term expression, nested 200,000 deep on its left.
    ExpectClearStatus("200,000 terms", u"SELECT 1" + Repeat(u" + 1", 199'999) + u"\n");
    // Parentheses that never close.
    ExpectClearStatus("unclosed parentheses", u"SELECT " + Repeat(u"(", 50'000) + u"\n");
}

TEST(Limits, HugeScript) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "100 MB under the address sanitizer is left to the normal build";
#else
    // 100 MB in one script: a long comment and many short statements.
    std::u16string text = u"/* " + Repeat(u"x", 99'000'000) + u" */\n";
    text += Repeat(u"select a, b from t where c = 1\n", 1'000'000 / 31);
    ExpectClearStatus("100 MB script", text);
#endif
}

TEST(Limits, CharactersThatAreNotText) {
    using namespace std::string_literals;
    // Inside a string or a comment every character is kept as it was.
    for (const std::u16string& text : {u"SELECT N'\uFFFF'\n"s, u"SELECT 'a\0b'\n"s, u"SELECT 1 /* \x01 */\n"s}) {
        FormatResult r = SqlFormatter::Format(text);
        EXPECT_EQ(r.Status, FormatStatus::Formatted) << N(text);
        EXPECT_TRUE(r.Output == text) << N(text);
    }
    // Between tokens the lexer takes a control character for a blank and the
    // layout would drop it: the script is left as it was.
    for (const std::u16string& text : {u"SELECT 1\0\n"s, u"SELECT\x01" u"1\n"s}) {
        FormatResult r = SqlFormatter::Format(text);
        EXPECT_EQ(r.Status, FormatStatus::Refused) << N(text);
        EXPECT_TRUE(r.Output == text);
        ASSERT_FALSE(r.Diagnostics.empty());
        EXPECT_NE(N(r.Diagnostics[0]).find("control character U+00"), std::string::npos) << N(r.Diagnostics[0]);
    }
}
