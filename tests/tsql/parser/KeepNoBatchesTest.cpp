// A parse that keeps no batch gives the tokens and the errors of a full parse.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tsql/grammar/TSqlGrammar.h"
#include "tsql/parsers/TSqlParser.h"

namespace kelvra::tsql::test {
namespace {

using kelvra::test::N;
using kelvra::test::U;

void ExpectSameTokensAndErrors(const TSqlParseResult& full, const TSqlParseResult& lean, const std::string& what) {
    ASSERT_EQ(full.Tokens().Count(), lean.Tokens().Count()) << what;
    for (std::int32_t i = 0; i < full.Tokens().Count(); ++i) {
        const TSqlParserToken& a = *full.Tokens()[i];
        const TSqlParserToken& b = *lean.Tokens()[i];
        ASSERT_EQ(a.TokenType, b.TokenType) << what << " token " << i;
        ASSERT_EQ(a.Text(), b.Text()) << what << " token " << i;
        ASSERT_EQ(a.Offset(), b.Offset()) << what << " token " << i;
    }
    ASSERT_EQ(full.Errors().size(), lean.Errors().size()) << what;
    for (std::size_t i = 0; i < full.Errors().size(); ++i)
        EXPECT_EQ(full.Errors()[i], lean.Errors()[i]) << what << " error " << i << ": " << N(full.Errors()[i].Message);
    ASSERT_EQ(full.Script() == nullptr, lean.Script() == nullptr) << what;
    if (full.Script() == nullptr) return;
    const TSqlScript& a = *full.Script();
    const TSqlScript& b = *lean.Script();
    EXPECT_EQ(a.ScriptTokenStream() == &full.Tokens(), b.ScriptTokenStream() == &lean.Tokens()) << what;
    EXPECT_EQ(a.FirstTokenIndex(), b.FirstTokenIndex()) << what;
    EXPECT_EQ(a.LastTokenIndex(), b.LastTokenIndex()) << what;
    EXPECT_EQ(a.GoCountSinceLastBatch(), b.GoCountSinceLastBatch()) << what;
    EXPECT_TRUE(b.Batches().empty()) << what;
}

// The token list of a script that lexes without an error under grammar 160.
void LexWithoutErrors(const std::u16string& sql, TSqlTokenList& tokens) {
    TSql160Parser lexerOnly(true);
    std::vector<ParseError> errors;
    tokens = lexerOnly.GetTokenStream(sql, errors);
    ASSERT_TRUE(errors.empty());
}

struct SameAsFullCase {
    const char* name;
    TSqlGrammarVersion version;
    const char* sql;
};

const std::vector<SameAsFullCase>& SameAsFullCases() {
    using Case = SameAsFullCase;
    static const std::vector<Case> cases = {
        {"batches", TSqlGrammarVersion::Sql160,
         "SELECT a FROM t WHERE b = 1;\nGO\nCREATE PROCEDURE p AS BEGIN SELECT 1; SELECT 2 END\nGO\n"
         "UPDATE t SET a = (SELECT MAX(b) FROM u) WHERE c IN (1, 2, 3)\nGO\nGO\n"},
        // A batch that fails in the middle: the error, and the batches on both sides.
        {"failing middle batch", TSqlGrammarVersion::Sql160,
         "SELECT 1\nGO\nSELECT FROM WHERE\nGO\nCREATE TABLE t (a int, b varchar(10))\nGO\nSELECT 2"},
        {"failing statement then good ones", TSqlGrammarVersion::Sql150,
         "SELECT 1; SELECT (1 + ; PRINT 'x'; DELETE t WHERE a = 1\nGO\nSELECT 3\nGO\nINSERT INTO"},
        {"unknown statement start", TSqlGrammarVersion::Sql140, "SELECT 1\nGO\n) oops\nGO\nSELECT 2\n"},
        // A retention period, which grammar 130 refuses at the word, in the first and the last batch.
        {"refused sub-option", TSqlGrammarVersion::Sql130,
         "CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = 3 DAYS))\nGO\n"
         "SELECT FROM\nGO\n"
         "CREATE TABLE u (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = 1 YEAR))\n"},
        {"streaming job", TSqlGrammarVersion::Sql150,
         "EXEC sys.sp_create_streaming_job 'job', 'SELECT 1'\nGO\nEXEC sys.sp_create_streaming_job 'b', 'c'"},
        // QUOTED_IDENTIFIER set in one batch decides how the next one reads "x".
        {"quoted identifier", TSqlGrammarVersion::Sql160,
         "SET QUOTED_IDENTIFIER OFF\nGO\nSELECT \"x\"\nGO\nSET QUOTED_IDENTIFIER ON\nGO\nSELECT \"y\" FROM t"},
        {"no batch at all", TSqlGrammarVersion::Sql160, "-- only a comment\nGO\n;\n"},
        {"lexical error", TSqlGrammarVersion::Sql160, "SELECT 1\nGO\nSELECT 'open"},
        {"old grammar", TSqlGrammarVersion::Sql80, "SELECT a FROM t (NOLOCK) COMPUTE SUM(a)\nGO\nSELECT FROM\n"},
        {"fabric", TSqlGrammarVersion::FabricDW, "SELECT 1\nGO\nCREATE TABLE t (a int)\nGO\nSELECT 2 +"},
    };
    return cases;
}

TEST(KeepNoBatches, SameTokensAndErrorsAsAFullParse) {
    for (const SameAsFullCase& c : SameAsFullCases()) {
        auto parser = CreateParser(c.version, true);
        TSqlParseResult full = parser->Parse(U(c.sql));
        parser->Streaming.KeepNoBatches = true;
        TSqlParseResult lean = parser->Parse(U(c.sql));
        ExpectSameTokensAndErrors(full, lean, c.name);
    }
}

TEST(KeepNoBatches, TheCasesAboveHaveErrorsWhereTheyShould) {
    // Guards the table above against cases that no longer test what they say.
    TSql130Parser parser(true);
    parser.Streaming.KeepNoBatches = true;
    TSqlParseResult r = parser.Parse(
        U("CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = 3 DAYS))\nGO\n"
          "SELECT FROM\nGO\n"));
    ASSERT_EQ(r.Errors().size(), 2u);
    EXPECT_EQ(r.Errors()[0].Number, 46005);
    EXPECT_EQ(r.Errors()[0].Line, 1);
    EXPECT_EQ(r.Errors()[1].Number, 46010);
    EXPECT_EQ(r.Errors()[1].Line, 3);
}

TEST(KeepNoBatches, OrdinaryParseKeepsEveryBatch) {
    TSql160Parser parser(true);
    TSqlParseResult r = parser.Parse(U("SELECT 1\nGO\nSELECT 2\nGO\nSELECT 3"));
    ASSERT_NE(r.Script(), nullptr);
    EXPECT_EQ(r.Script()->Batches().Count(), 3);
}

TEST(KeepNoBatches, BatchesFromTheFirstOneKeptStayInTheScript) {
    // The grammar's side: a batch the caller keeps stays, and so does every
    // later one; the earlier batches' memory is reused under them.
    const std::u16string sql = U("SELECT 1\nGO\nSELECT 2\nGO\nSELECT 3\nGO\nSELECT 4");
    std::vector<ParseError> errors;
    TSqlTokenList tokens;
    ASSERT_NO_FATAL_FAILURE(LexWithoutErrors(sql, tokens));
    TreeArena arena;
    TSqlGrammar grammar(GrammarProfile::For(TSqlGrammarVersion::Sql160), true);
    grammar.InitializeForNewInput(tokens, errors, arena);
    int seen = 0;
    grammar.BatchFinished = [&](TSqlBatch* batch) {
        EXPECT_EQ(batch->Statements().Count(), 1);
        return ++seen < 2;
    };
    TSqlScript* script = grammar.script();
    EXPECT_EQ(seen, 2);
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->Batches().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TSqlBatch* b = script->Batches()[i];
        ASSERT_EQ(b->Statements().Count(), 1);
        EXPECT_EQ(tokens[b->FirstTokenIndex()]->Line(), 3 + 2 * i);
    }
    EXPECT_TRUE(errors.empty());
}

// The grammar's side of dropping statements: each finished statement is
// handed over in order; a dropped one leaves the batch's range covering it,
// and from the first one kept every later statement of the batch stays
// without being handed over.
TEST(KeepNoBatches, StatementsDroppedAsTheyFinish) {
    const std::u16string sql = U("SELECT 1; PRINT 2\nSELECT 3; SELECT (1 + ; PRINT 5; PRINT 6\nGO\nPRINT 7; PRINT 8\nGO\n;");
    TSqlTokenList tokens;
    ASSERT_NO_FATAL_FAILURE(LexWithoutErrors(sql, tokens));
    // A statement by its value (the token after the word and a space).
    auto value = [&](const TSqlFragment* s) { return N(tokens[s->FirstTokenIndex() + 2]->Text()); };
    using Words = std::vector<std::string>;
    struct Case {
        const char* keepAt;  // the statement answered false; empty: none
        Words handed;
        std::vector<Words> kept;  // per batch
    } cases[] = {
        {"", {"1", "2", "3", "5", "6", "7", "8"}, {{}, {}}},
        {"3", {"1", "2", "3", "7", "8"}, {{"3", "5", "6"}, {}}},
        {"7", {"1", "2", "3", "5", "6", "7"}, {{}, {"7", "8"}}},
    };
    for (const Case& c : cases) {
        TreeArena arena;
        std::vector<ParseError> found;
        TSqlGrammar grammar(GrammarProfile::For(TSqlGrammarVersion::Sql160), true);
        grammar.InitializeForNewInput(tokens, found, arena);
        Words handed;
        grammar.StatementFinished = [&](TSqlBatch*, TSqlStatement* s) {
            handed.push_back(value(s));
            return handed.back() != c.keepAt;
        };
        std::vector<Words> kept;
        std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
        grammar.BatchFinished = [&](TSqlBatch* batch) {
            kept.emplace_back();
            for (const TSqlStatement* s : batch->Statements()) kept.back().push_back(value(s));
            ranges.emplace_back(batch->FirstTokenIndex(), batch->LastTokenIndex());
            return true;
        };
        ASSERT_NE(grammar.script(), nullptr) << c.keepAt;
        // (The failed statement parsed to nothing: it is not handed over.)
        EXPECT_EQ(handed, c.handed) << c.keepAt;
        EXPECT_EQ(kept, c.kept) << c.keepAt;
        ASSERT_EQ(ranges.size(), 2u) << c.keepAt;
        EXPECT_EQ(N(tokens[ranges[0].first]->Text()), "SELECT") << c.keepAt;
        EXPECT_EQ(N(tokens[ranges[0].second]->Text()), "6") << c.keepAt;
        EXPECT_EQ(N(tokens[ranges[1].first]->Text()), "PRINT") << c.keepAt;
        EXPECT_EQ(N(tokens[ranges[1].second]->Text()), "8") << c.keepAt;
        EXPECT_EQ(found.size(), 1u) << c.keepAt;
    }
}

// Lexed as parsed, a script gives the tokens, errors and script node of a
// full parse, also where the list runs to several token blocks and where
// the lexer or the grammar fails only late in it.
TEST(KeepNoBatches, LexedAsParsedSameAsAFullParse) {
    std::string many;
    for (int i = 0; i < 5000; ++i) many += "PRINT " + std::to_string(i) + ";\n";
    std::string values = "0";
    for (int i = 1; i < 20000; ++i) values += ", " + std::to_string(i);
    struct Long {
        const char* name;
        std::string sql;
    };
    const Long longer[] = {
        {"long", many},
        {"long, GO lines", many + "GO\n" + many + "GO\n"},
        {"long, open string at the end", many + "SELECT 'open"},
        {"long, open comment at the end", many + "SELECT 1 /* open"},
        {"long, stray character late", many + "SELECT 1 \x01 2\n" + many},
        {"long, parse error late", many + "SELECT (1 + ;\n" + many},
        // A group whose end the parse looks for far ahead of the lexer.
        {"long group", "SELECT a FROM (SELECT a FROM t WHERE a IN (" + values + ")) x\nSELECT 2"},
        {"open string first", "'open"},
        {"empty", ""},
    };
    auto expectSame = [](TSqlGrammarVersion version, const std::u16string& sql, const std::string& what) {
        auto parser = CreateParser(version, true);
        TSqlParseResult full = parser->Parse(sql);
        parser->Streaming.KeepNoBatches = true;
        parser->Streaming.LexAsParsed = true;
        TSqlParseResult lean = parser->Parse(sql);
        EXPECT_FALSE(lean.Tokens().Lexing()) << what;
        ExpectSameTokensAndErrors(full, lean, what);
    };
    for (const SameAsFullCase& c : SameAsFullCases()) expectSame(c.version, U(c.sql), c.name);
    for (const Long& c : longer) expectSame(TSqlGrammarVersion::Sql160, U(c.sql), c.name);
}

// The statements of a script lexed as parsed are told as they are dropped:
// in order, with the list lexed hardly past them, and the tokens before
// `stillRead` may be given back while the parse goes on; nothing is told
// once an error is known.
TEST(KeepNoBatches, StatementDroppedWhileTheListIsLexed) {
    constexpr std::size_t kBlock = TSqlTokenArena::kBlockTokens;
    auto script = [](int statements, int failingAt) {
        std::string s;
        for (int i = 0; i < statements; ++i)
            s += i == failingAt ? "SELECT (1 + ;\n" : (i % 7 == 0 ? "PRINT 1;;\n" : "PRINT " + std::to_string(i) + "\n");
        return s;
    };
    for (const int failingAt : {-1, 6000}) {
        const std::u16string sql = U(script(8000, failingAt));
        TSql160Parser parser(true);
        parser.Streaming.KeepNoBatches = true;
        parser.Streaming.LexAsParsed = true;
        std::int32_t before = -1;
        int told = 0;
        parser.Streaming.StatementDropped = [&](TSqlTokenList& tokens, std::int32_t last, std::int32_t stillRead) {
            ++told;
            EXPECT_GT(last, before);
            EXPECT_LE(stillRead, last);
            // The last token read again is the statement's own, not its semicolons.
            const TSqlTokenType type = tokens[static_cast<std::size_t>(stillRead)]->TokenType;
            EXPECT_TRUE(type == TSqlTokenType::Integer) << TokenTypeName(type);
            // Lexed hardly past the statement (and whole only near the end).
            EXPECT_TRUE(tokens.Lexing() || tokens.back()->TokenType == TSqlTokenType::EndOfFile);
            EXPECT_LT(tokens.size(), static_cast<std::size_t>(last) + 2 * kBlock);
            before = last;
            tokens.ReleaseBefore(static_cast<std::size_t>(stillRead));
        };
        TSqlParseResult r = parser.Parse(sql);
        EXPECT_EQ(r.HasErrors(), failingAt >= 0);
        EXPECT_EQ(told, failingAt >= 0 ? failingAt : 8000);
        // The back of the list is whole; the script spans it all.
        ASSERT_GT(r.Tokens().size(), 4 * kBlock);
        EXPECT_EQ(r.Tokens().back()->TokenType, TSqlTokenType::EndOfFile);
        ASSERT_NE(r.Script(), nullptr);
        EXPECT_EQ(r.Script()->LastTokenIndex(), r.Tokens().Count() - 1);
    }
}

}  // namespace
}  // namespace kelvra::tsql::test
