// For every profile, on every input that lexes without error: the token
// texts joined give back the input, each offset is the previous offset plus
// the previous length, positions agree with a count of the line breaks, and
// the list ends with one EndOfFile just past the text.  Inputs: the corpus of
// real scripts and generated text.
#include <gtest/gtest.h>

#include <random>

#include "LexerTestSupport.h"

using namespace kelvra;
using namespace kelvra::tsql;

namespace {

// Decodes a corpus file: UTF-16 LE after FF FE, else strict UTF-8.
bool Decode(const std::string& bytes, std::u16string& out) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        if (bytes.size() % 2 != 0) return false;
        out.clear();
        for (std::size_t i = 2; i < bytes.size(); i += 2)
            out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return true;
    }
    std::size_t bad = 0;
    return text::TryUtf8ToUtf16(bytes, out, bad);
}

// Checks the list against the text.  Returns a description of the first
// violation, empty when there is none.
std::string Check(const std::u16string& text, const TSqlTokenizeResult& r) {
    // Line and column of every offset, counted independently.
    std::int32_t line = 1, lineStart = 0, expectOffset = 0;
    std::size_t scanned = 0;
    auto advanceTo = [&](std::size_t offset) {
        for (; scanned < offset; ++scanned) {
            char16_t c = text[scanned];
            if (c == u'\n' || (c == u'\r' && !(scanned + 1 < text.size() && text[scanned + 1] == u'\n'))) {
                ++line;
                lineStart = static_cast<std::int32_t>(scanned + 1);
            }
        }
    };
    const bool complete = r.Errors.empty();
    for (std::size_t i = 0; i < r.Tokens.size(); ++i) {
        const TSqlParserToken& t = *r.Tokens[i];
        std::string where = "token " + std::to_string(i) + " (" + std::string(TokenTypeName(t.TokenType)) + ")";
        bool last = i + 1 == r.Tokens.size();
        if (t.TokenType == TSqlTokenType::EndOfFile) {
            if (!last) return where + ": EndOfFile before the end of the list";
            if (t.HasText()) return where + ": EndOfFile with text";
            if (complete && t.Offset() != static_cast<std::int32_t>(text.size())) return where + ": EndOfFile not at the end";
        } else if (t.Text().empty()) {
            return where + ": empty text";
        }
        if (t.Offset() < expectOffset || (complete && t.Offset() != expectOffset)) return where + ": offset gap or overlap";
        if (static_cast<std::size_t>(t.Offset()) + t.Text().size() > text.size()) return where + ": beyond the text";
        if (text.compare(static_cast<std::size_t>(t.Offset()), t.Text().size(), t.Text()) != 0) return where + ": text differs";
        advanceTo(static_cast<std::size_t>(t.Offset()));
        if (t.Line() != line || t.Column() != t.Offset() - lineStart + 1) return where + ": line or column wrong";
        expectOffset = t.EndOffset();
    }
    if (complete && (r.Tokens.empty() || r.Tokens.back()->TokenType != TSqlTokenType::EndOfFile))
        return "no EndOfFile at the end";
    if (!complete) {
        const ParseError& e = r.Errors[0];
        if (e.Offset < expectOffset && e.Number == 46010) return "error before the end of the last token";
    }
    return {};
}

}  // namespace

// One test per version, so that test runners can spread the corpus work.
class LexerCorpusProperty : public ::testing::TestWithParam<TSqlGrammarVersion> {};

TEST_P(LexerCorpusProperty, EveryFile) {
    auto files = test::CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus";
    const TSqlGrammarVersion v = GetParam();
    std::size_t checked = 0, clean = 0;
    for (const auto& path : files) {
        std::u16string text;
        if (!Decode(test::ReadFileBytes(path), text)) continue;
        ++checked;
        auto r = Tokenize(v, text);
        clean += r.Errors.empty();
        std::string problem = Check(text, r);
        ASSERT_TRUE(problem.empty()) << path << " in " << GrammarVersionName(v) << ": " << problem;
    }
    EXPECT_GT(checked, 0u);
    // The corpus is real T-SQL: the great majority lexes cleanly.
    EXPECT_GT(clean, checked * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(AllVersions, LexerCorpusProperty, ::testing::ValuesIn(kAllGrammarVersions),
                         [](const auto& info) { return std::string(GrammarVersionName(info.param)); });

// Random text built from fragments that meet at every rule's edges.
TEST(LexerProperty, GeneratedText) {
    const std::u16string_view pieces[] = {
        u"select", u"go", u"GO", u"goto", u"n", u"N'", u"'", u"''", u"\"", u"[", u"]", u"]]", u"/*", u"*/", u"*",
        u"/", u"--", u"--(*", u"\r\n", u"\n", u"\r", u" ", u"\t", u"$", u"$(", u"(", u")", u"0x", u"0", u"12",
        u"2147483648", u".", u"e", u"e+", u";", u":", u"::", u"@", u"@@", u"#", u"_", u"\u00A0", u"\u3000",
        u"\u2028", u"\U0001F600", u"\u20AC", u"|", u"||", u"=", u"<", u">", u"<<", u"+", u"-", u"!", u"%", u"&",
        u"^", u"~", u",", u"{", u"}", u"\\", u"a", u"x", u"\u167A", u"\uFFFF", u"\u0085",
    };
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1), length(0, 40);
    int clean = 0;
    for (int round = 0; round < 4000; ++round) {
        std::u16string text;
        for (std::size_t n = length(rng); n > 0; --n) text += pieces[pick(rng)];
        for (TSqlGrammarVersion v : kAllGrammarVersions) {
            auto r = Tokenize(v, text);
            clean += r.Errors.empty();
            std::string problem = Check(text, r);
            ASSERT_TRUE(problem.empty()) << '"' << test::Escape(text) << "\" in " << GrammarVersionName(v) << ": " << problem;
        }
    }
    EXPECT_GT(clean, 1000);
}

// A start position other than the origin shifts every token alike.
TEST(LexerProperty, StartPositionShiftsEveryToken) {
    std::u16string text = u"select 'a\r\nb' from t -- x\n/* c */ go\n";
    auto base = Tokenize(TSqlGrammarVersion::Sql180, text);
    auto shifted = Tokenize(TSqlGrammarVersion::Sql180, text, 1000, 10, 5);
    ASSERT_EQ(base.Tokens.size(), shifted.Tokens.size());
    for (std::size_t i = 0; i < base.Tokens.size(); ++i) {
        const TSqlParserToken& a = *base.Tokens[i];
        const TSqlParserToken& b = *shifted.Tokens[i];
        EXPECT_EQ(a.TokenType, b.TokenType);
        EXPECT_EQ(b.Offset(), a.Offset() + 1000);
        EXPECT_EQ(b.Line(), a.Line() + 9);
        EXPECT_EQ(b.Column(), a.Line() == 1 ? a.Column() + 4 : a.Column());
    }
}
