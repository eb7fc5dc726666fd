// Statement and batch recovery, the standard failure handling and the
// nesting guard, through the small rule set of MiniGrammar.
#include <gtest/gtest.h>

#include "MiniGrammar.h"
#include "TestSupport.h"

namespace kelvra::tsql::test {
namespace {

struct Parsed {
    std::unique_ptr<MiniScript> script;
    std::vector<ParseError> errors;
    TSqlTokenList tokens;
};

Parsed ParseMini(std::string_view text) {
    Parsed p{nullptr, {}, Tokenize(text)};
    MiniGrammar g;
    p.script = g.Parse(p.tokens, p.errors);
    return p;
}

std::vector<std::string> Kinds(const MiniScript& s) {
    std::vector<std::string> out;
    for (auto& b : s.batches) {
        for (auto& st : b.statements) out.push_back(st.kind);
        out.push_back("|");
    }
    return out;
}

std::string Message(const ParseError& e) { return kelvra::test::N(e.Message); }

TEST(Recovery, CleanScriptHasNoErrors) {
    Parsed p = ParseMini("select 1, 2; print hello\ngo\ncreate table t");
    ASSERT_TRUE(p.script);
    EXPECT_TRUE(p.errors.empty());
    EXPECT_EQ(Kinds(*p.script), (std::vector<std::string>{"select", "print", "|", "create", "|"}));
}

TEST(Recovery, TwoBadStatementsGiveTwoErrorsInSourceOrder) {
    Parsed p = ParseMini("select x; select 1; select y");
    ASSERT_TRUE(p.script);
    ASSERT_EQ(p.errors.size(), 2u);
    EXPECT_EQ(p.errors[0].Number, 46010);
    EXPECT_EQ(Message(p.errors[0]), "Incorrect syntax near 'x'.");
    EXPECT_EQ(p.errors[0].Offset, 7);
    EXPECT_EQ(p.errors[1].Offset, 27);
    EXPECT_LT(p.errors[0].Offset, p.errors[1].Offset);
    EXPECT_EQ(Kinds(*p.script), (std::vector<std::string>{"select", "|"}));
}

TEST(Recovery, FailureAtAlterOrCreateConsumesExactlyThatToken) {
    // The statement fails at ALTER, nothing was consumed, and ALTER is itself
    // a recovery token: recovery consumes it so the parse moves on.
    Parsed p = ParseMini("alter select 1");
    ASSERT_TRUE(p.script);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(Message(p.errors[0]), "Incorrect syntax near 'alter'.");
    EXPECT_EQ(Kinds(*p.script), (std::vector<std::string>{"select", "|"}));

    // CREATE that fails at its second token: recovery stops before the next
    // CREATE without consuming it.
    p = ParseMini("create view v create table t");
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(Message(p.errors[0]), "Incorrect syntax near 'view'.");
    EXPECT_EQ(Kinds(*p.script), (std::vector<std::string>{"create", "|"}));
}

TEST(Recovery, StatementRecoveryStopsBeforeTheRecoveryTokens) {
    struct Case {
        const char* script;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {"select 1 , x 3 ; select 4", {"select", "|"}},
        {"select 1 , x 3 alter table", {}},  // ALTER then fails on its own, at its first token
        {"select 1 , x 3 create table t", {"create", "|"}},
        {"select 1 , x 3 \ngo\n select 4", {"select", "|"}},
        {"select 1 , x 3 print hello", {}},  // PRINT is no recovery token
    };
    for (const Case& c : cases) {
        Parsed p = ParseMini(c.script);
        ASSERT_TRUE(p.script) << c.script;
        ASSERT_FALSE(p.errors.empty()) << c.script;
        EXPECT_EQ(p.errors[0].Offset, 11) << c.script;
        EXPECT_EQ(Kinds(*p.script), c.kinds) << c.script;
    }
}

TEST(Recovery, BatchFailureSkipsToTheNextGo) {
    Parsed p = ParseMini("select 1 ) select 2 ; select 3\ngo\nselect 4");
    ASSERT_TRUE(p.script);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(Message(p.errors[0]), "Incorrect syntax near ')'.");
    // The batch keeps what it had built before the failure.
    EXPECT_EQ(Kinds(*p.script), (std::vector<std::string>{"select", "|", "select", "|"}));
}

TEST(Recovery, EndOfFileInsideAStatement) {
    Parsed p = ParseMini("select 1, ");
    ASSERT_TRUE(p.script);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0].Number, 46029);
    EXPECT_EQ(Message(p.errors[0]), "Unexpected end of file occurred.");
    EXPECT_EQ(p.errors[0].Offset, 10);  // just past the last token
}

TEST(Recovery, KeywordMismatchIsRecordedAs46005) {
    Parsed p = ParseMini("print Hello ; print bye");
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0].Number, 46005);
    EXPECT_EQ(Message(p.errors[0]), "Expected hello but encountered bye instead.");
    EXPECT_EQ(p.errors[0].Offset, 20);
    EXPECT_EQ(p.errors[0].Column, 21);
}

TEST(Recovery, BlockAbandonsItselfAtEndOfFileWithoutASecondError) {
    Parsed p = ParseMini("begin select 1 select x");
    ASSERT_TRUE(p.script);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(Message(p.errors[0]), "Incorrect syntax near 'x'.");
}

TEST(Recovery, QuietAbortRecordsNothingAndRecovers) {
    Parsed p = ParseMini("fail quiet ; select 1");
    ASSERT_TRUE(p.script);
    EXPECT_TRUE(p.errors.empty());
    EXPECT_EQ(Kinds(*p.script), (std::vector<std::string>{"select", "|"}));
}

TEST(Recovery, RuntimeFailureIsAnInternalErrorWithoutRecovery) {
    Parsed p = ParseMini("fail antlr ; select 1");
    ASSERT_TRUE(p.script);
    ASSERT_FALSE(p.errors.empty());
    EXPECT_EQ(p.errors[0].Number, 46001);
    EXPECT_EQ(Message(p.errors[0]), "An internal parser error occurred.");
}

TEST(StandardHandling, InternalFailureEndsTheParseWithoutATree) {
    Parsed p = ParseMini("select 1 ; fail internal ; select 2");
    EXPECT_FALSE(p.script);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0].Number, 46001);
    // Placed at the token the filter handed out last.
    EXPECT_EQ(p.errors[0].Offset, 16);
}

TEST(StandardHandling, QuietFailureAtTheTopRecordsNothing) {
    MiniGrammar g;
    std::vector<ParseError> errors;
    TSqlTokenList tokens = Tokenize("select 1");
    g.InitializeForNewInput(tokens, errors);
    auto* result = g.ParseRuleWithStandardExceptionHandling(
        [&]() -> MiniScript* { throw TSqlParseErrorException(std::nullopt, true); }, "script");
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST(StandardHandling, RecognitionFailureAtTheTopIsRecorded) {
    MiniGrammar g;
    std::vector<ParseError> errors;
    TSqlTokenList tokens = Tokenize("select 1");
    g.InitializeForNewInput(tokens, errors);
    int r = g.ParseRuleWithStandardExceptionHandling([&]() -> int { g.ThrowNoViableAlt(); }, "script");
    EXPECT_EQ(r, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(kelvra::test::N(errors[0].Message), "Incorrect syntax near 'select'.");
}

TEST(NestingGuard, DeepInputIsAParseErrorNotACrash) {
    std::string deep = "nest ";
    for (int i = 0; i < 200000; ++i) deep += '(';
    for (int i = 0; i < 200000; ++i) deep += ')';
    Parsed p = ParseMini(deep);
    EXPECT_FALSE(p.script);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0].Number, 46001);
}

TEST(NestingGuard, ModestNestingParses) {
    std::string s = "nest ";
    for (int i = 0; i < 500; ++i) s += '(';
    for (int i = 0; i < 500; ++i) s += ')';
    Parsed p = ParseMini(s);
    ASSERT_TRUE(p.script);
    EXPECT_TRUE(p.errors.empty());
}

TEST(NestingGuard, RuleDepthLimit) {
    std::string s = "nest ((((((((((()))))))))))";
    Parsed p{nullptr, {}, Tokenize(s)};
    MiniGrammar g;
    g.SetMaxRuleDepth(8);
    p.script = g.Parse(p.tokens, p.errors);
    EXPECT_FALSE(p.script);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0].Number, 46001);
    EXPECT_EQ(g.RuleDepth(), 0);
}

}  // namespace
}  // namespace kelvra::tsql::test
