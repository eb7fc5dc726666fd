#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TestSupport.h"
#include "formatter/syntax/SqlNames.h"
#include "formatter/syntax/PointerSet.h"
#include "formatter/syntax/SqlTokens.h"
#include "formatter/syntax/StartMarks.h"
#include "formatter/syntax/TokenIndexSet.h"
#include "tsql/lexers/TSqlLexer.h"

using namespace kelvra::formatter;
using kelvra::test::U;
using kelvra::tsql::TSqlTokenType;

namespace {

kelvra::tsql::TSqlTokenList Lex(const char* sql) {
    auto result = kelvra::tsql::Tokenize(kelvra::tsql::TSqlGrammarVersion::Sql180, U(sql));
    EXPECT_TRUE(result.Errors.empty()) << sql;
    return std::move(result.Tokens);
}

}  // namespace

TEST(SqlNames, BuiltInFunctions) {
    EXPECT_EQ(SqlBuiltInFunctions::Count(), 283u);
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"getdate", true},  {"GETDATE", true},     {"GetDate", true},     {"ABS", true},        {"YEAR", true},
        {"APP_NAME", true}, {"APPLOCK_MODE", true}, {"ai_fix_grammar", true}, {"LOG10", true},
        {"CAST", false},    {"CONVERT", false},    {"COALESCE", false},   {"NULLIF", false},    {"IIF", false},
        {"LEFT", false},    {"RIGHT", false},      {"", false},           {"GETDATE ", false},  {"@@ROWCOUNT", false},
        {"\u0130SNULL", false},  // dotted capital I is not I
        // the shortest and the longest names, and the last of their length
        {"pi", true}, {"get_filestream_transaction_context", true}, {"XACT_STATE", true}, {"ZZZ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SqlBuiltInFunctions::Contains(U(c.name)), c.found) << c.name;
    EXPECT_FALSE(SqlBuiltInFunctions::Contains(std::u16string(u"LEN\0", 4)));
}

TEST(SqlNames, GlobalVariables) {
    EXPECT_EQ(SqlGlobalVariables::Count(), 33u);
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"@@ROWCOUNT", true}, {"@@rowcount", true}, {"@@Version", true}, {"@@PACK_RECEIVED", true},
        {"ROWCOUNT", false},  {"@ROWCOUNT", false}, {"@@", false},       {"", false},    {"@@GETDATE", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SqlGlobalVariables::Contains(U(c.name)), c.found) << c.name;
}

TEST(SqlTokens, CarriesValue) {
    const TSqlTokenType carrying[] = {
        TSqlTokenType::Label,         TSqlTokenType::Integer,          TSqlTokenType::Numeric,
        TSqlTokenType::Real,          TSqlTokenType::HexLiteral,       TSqlTokenType::Money,
        TSqlTokenType::SqlCommandIdentifier, TSqlTokenType::AsciiStringOrQuotedIdentifier,
        TSqlTokenType::AsciiStringLiteral, TSqlTokenType::UnicodeStringLiteral, TSqlTokenType::Identifier,
        TSqlTokenType::QuotedIdentifier, TSqlTokenType::Variable,
    };
    int count = 0;
    for (int v = 0; v < kelvra::tsql::kTokenTypeCount; ++v) {
        auto t = static_cast<TSqlTokenType>(v);
        bool expected = std::find(std::begin(carrying), std::end(carrying), t) != std::end(carrying);
        EXPECT_EQ(SqlTokens::CarriesValue(t), expected) << v;
        count += SqlTokens::CarriesValue(t);
    }
    EXPECT_EQ(count, 13);
    EXPECT_EQ(static_cast<int>(TSqlTokenType::Label), 224);
    EXPECT_EQ(static_cast<int>(TSqlTokenType::Variable), 238);
    for (auto t : {TSqlTokenType::PseudoColumn, TSqlTokenType::DollarPartition, TSqlTokenType::Select,
                   TSqlTokenType::Go, TSqlTokenType::Comma, TSqlTokenType::SingleLineComment,
                   TSqlTokenType::WhiteSpace})
        EXPECT_FALSE(SqlTokens::CarriesValue(t));
}

TEST(SqlTokens, CommentsAndGlobalVariables) {
    auto tokens = Lex("select @@rowcount, @x, @ -- note\n/* block */ @@");
    int comments = 0, globals = 0;
    for (const auto* t : tokens) {
        comments += SqlTokens::IsComment(t);
        globals += SqlTokens::IsGlobalVariable(t);
        if (SqlTokens::IsGlobalVariable(t)) {
            EXPECT_EQ(t->Text().substr(0, 2), u"@@");
        }
    }
    EXPECT_EQ(comments, 2);
    EXPECT_GE(globals, 1);
    EXPECT_FALSE(SqlTokens::IsComment(nullptr));
    EXPECT_FALSE(SqlTokens::IsGlobalVariable(nullptr));

    // Hand-made tokens: one at-sign, one leading at-sign, the wrong type.
    kelvra::tsql::TSqlTokenList list;
    auto* single = list.Add(TSqlTokenType::Variable, u"@", 0, 1, 1);
    auto* one = list.Add(TSqlTokenType::Variable, u"@x@", 1, 1, 2);
    auto* two = list.Add(TSqlTokenType::Variable, u"@@x", 4, 1, 5);
    auto* ident = list.Add(TSqlTokenType::Identifier, u"@@x", 7, 1, 8);
    EXPECT_FALSE(SqlTokens::IsGlobalVariable(single));
    EXPECT_FALSE(SqlTokens::IsGlobalVariable(one));
    EXPECT_TRUE(SqlTokens::IsGlobalVariable(two));
    EXPECT_FALSE(SqlTokens::IsGlobalVariable(ident));
}

TEST(SqlText, Slice) {
    const char* sql = "select a, b from t";
    auto tokens = Lex(sql);
    ASSERT_GT(tokens.size(), 3u);
    std::int64_t n = static_cast<std::int64_t>(tokens.size());
    struct Case {
        std::int64_t first, last;
        const char* text;
    } cases[] = {
        {0, n + 5, sql}, {0, n - 1, sql}, {2, 1, ""}, {-1, 3, ""}, {0, 0, "select"},
        {2, 3, "a,"},    {n + 3, n + 9, ""},  // both lowered to the end-of-file token, which has no text
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlText::Slice(tokens, c.first, c.last), U(c.text)) << c.first << ".." << c.last;
    EXPECT_THROW(SqlText::Slice(nullptr, 0, 1), std::invalid_argument);
    kelvra::tsql::TSqlTokenList empty;
    EXPECT_EQ(SqlText::Slice(empty, 0, 3), u"");
}

TEST(SqlTokens, FindBatchTerminator) {
    auto tokens = Lex("select 1 -- one\n/* two */\nGO\nselect 2");
    std::int32_t one = -1;
    for (std::int32_t i = 0; i < tokens.Count(); ++i)
        if (tokens[i]->TokenType == TSqlTokenType::Integer) {
            one = i;
            break;
        }
    ASSERT_GE(one, 0);
    std::int32_t go = SqlTokens::FindBatchTerminator(tokens, one);
    ASSERT_GE(go, 0);
    EXPECT_EQ(tokens[go]->TokenType, TSqlTokenType::Go);
    // A statement token comes first.
    EXPECT_EQ(SqlTokens::FindBatchTerminator(tokens, -1), -1);
    // Nothing after the last token.
    EXPECT_EQ(SqlTokens::FindBatchTerminator(tokens, tokens.Count() - 1), -1);
    EXPECT_EQ(SqlTokens::FindBatchTerminator(tokens, tokens.Count() + 10), -1);
}

TEST(SqlTokens, CountNewLines) {
    struct Case {
        const char16_t* text;
        int count;
    } cases[] = {{u"", 0}, {u"a", 0}, {u"a\nb\n", 2}, {u"a\r\nb\r\n", 2}, {u"a\rb", 0}, {u"\n\n\n", 3}};
    for (const auto& c : cases) EXPECT_EQ(SqlTokens::CountNewLines(c.text), c.count);
}

// Growth rehashes every element; neighbours in memory (one array) probe the
// same slots; null is never an element.
TEST(PointerSet, InsertsCountsAndIteratesAcrossGrowth) {
    std::vector<int> values(1000);
    PointerSet<int> set;
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.count(&values[0]), 0u);
    EXPECT_EQ(set.begin(), set.end());
    for (std::size_t i = 0; i < values.size(); i += 2) EXPECT_TRUE(set.insert(&values[i]).second);
    EXPECT_FALSE(set.insert(&values[10]).second);
    EXPECT_FALSE(set.insert(nullptr).second);
    EXPECT_EQ(set.size(), 500u);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(set.count(&values[i]), i % 2 == 0 ? 1u : 0u) << i;
    EXPECT_EQ(set.count(nullptr), 0u);
    std::set<const int*> seen(set.begin(), set.end());
    EXPECT_EQ(seen.size(), 500u);
    EXPECT_EQ(seen.count(&values[998]), 1u);
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.count(&values[0]), 0u);
}

TEST(AppendedPointerSet, AnswersExactlyWhereAddressesShareABit) {
    // 4 MiB of ints: pointers 64 KiB apart share a bit of the first table,
    // pointers 4 bytes apart share one at every size.
    std::vector<int> values(1 << 20);
    AppendedPointerSet<int> set;
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.count(&values[0]), 0u);
    EXPECT_TRUE(set.insert(&values[0]).second);
    EXPECT_EQ(set.count(&values[16384]), 0u);  // same bit, not held
    EXPECT_EQ(set.count(&values[1]), 0u);      // same 16 bytes, not held
    EXPECT_TRUE(set.insert(&values[16384]).second);
    EXPECT_TRUE(set.insert(&values[1]).second);
    EXPECT_FALSE(set.insert(&values[0]).second);
    EXPECT_FALSE(set.insert(nullptr).second);
    EXPECT_EQ(set.count(nullptr), 0u);
    // Past the first table's size: every third int, then every one asked.
    for (std::size_t i = 3; i < 30000; i += 3) EXPECT_TRUE(set.insert(&values[i]).second) << i;
    for (std::size_t i = 0; i < 30000; ++i) {
        bool held = i == 0 || i == 1 || i == 16384 || i % 3 == 0;
        EXPECT_EQ(set.count(&values[i]), held ? 1u : 0u) << i;
        EXPECT_EQ(set.insert(&values[i]).second, !held) << i;
    }
    EXPECT_EQ(set.size(), 30000u);
    // Iteration is in insertion order.
    std::vector<const int*> order(set.begin(), set.end());
    ASSERT_EQ(order.size(), 30000u);
    EXPECT_EQ(order[0], &values[0]);
    EXPECT_EQ(order[1], &values[16384]);
    EXPECT_EQ(order[2], &values[1]);
    EXPECT_EQ(order[3], &values[3]);
    // Cleared, it holds nothing and takes elements again.
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.count(&values[0]), 0u);
    EXPECT_EQ(set.count(&values[3]), 0u);
    EXPECT_TRUE(set.insert(&values[3]).second);
    EXPECT_EQ(set.count(&values[3]), 1u);
    EXPECT_EQ(set.count(&values[0]), 0u);
    EXPECT_EQ(std::vector<const int*>(set.begin(), set.end()), std::vector<const int*>{&values[3]});
}

TEST(TokenIndexSet, HoldsIndicesAcrossWordsAndGrowth) {
    TokenIndexSet set;
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.count(0), 0u);
    EXPECT_EQ(set.count(1 << 20), 0u);  // past every word
    for (std::int32_t i : {0, 63, 64, 65, 100000, -1}) EXPECT_TRUE(set.insert(i).second) << i;
    for (std::int32_t i : {0, 63, 64, 100000, -1}) EXPECT_FALSE(set.insert(i).second) << i;
    EXPECT_EQ(set.size(), 6u);
    for (std::int32_t i : {1, 62, 66, 99999, 100001, 127, 128, -2}) EXPECT_EQ(set.count(i), 0u) << i;
    for (std::int32_t i : {0, 63, 64, 65, 100000, -1}) EXPECT_EQ(set.count(i), 1u) << i;
}

TEST(StartMarks, AnswersByKindAndIndex) {
    StartMarks marks;
    EXPECT_TRUE(marks.Empty());
    EXPECT_FALSE(marks.MayHold(0));
    EXPECT_FALSE(marks.MayHold(-1));
    marks.Mark(5, 2);
    marks.Mark(-1, 4);
    EXPECT_FALSE(marks.Empty());
    EXPECT_TRUE(marks.MayHold(5, 2));
    EXPECT_TRUE(marks.MayHold(5, 3));
    EXPECT_FALSE(marks.MayHold(5, 1));
    EXPECT_FALSE(marks.MayHold(4, 2));
    EXPECT_FALSE(marks.MayHold(1000, 2));  // past every mark
    EXPECT_TRUE(marks.MayHold(-7, 4));     // every node without tokens shares one mark
    EXPECT_FALSE(marks.MayHold(-7, 2));
}
