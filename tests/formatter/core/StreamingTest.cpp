// Formatting while parsing (each batch printed as soon as the next one is
// parsed, two batches of tree alive at most) gives exactly what formatting
// the whole tree gives, and falls back to the whole tree where it must.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "SourceText.h"
#include "formatter/printer/SqlPrinter.h"
#include "tsql/parsers/TSqlParser.h"

using namespace kelvra::test;
using namespace kelvra::formatter;
namespace tsql = kelvra::tsql;

namespace {

void ExpectSameResult(const FormatResult& whole, const FormatResult& streamed, const std::string& what) {
    EXPECT_EQ(whole.Status, streamed.Status) << what;
    EXPECT_TRUE(whole.Output == streamed.Output) << what << "\nwhole:\n"
                                                 << N(whole.Output) << "\nstreamed:\n"
                                                 << N(streamed.Output);
    EXPECT_EQ(whole.Changed, streamed.Changed) << what;
    ASSERT_EQ(whole.Diagnostics.size(), streamed.Diagnostics.size()) << what;
    for (std::size_t i = 0; i < whole.Diagnostics.size(); ++i)
        EXPECT_EQ(N(whole.Diagnostics[i]), N(streamed.Diagnostics[i])) << what;
    EXPECT_EQ(whole.RejectedOutput.has_value(), streamed.RejectedOutput.has_value()) << what;
    if (whole.RejectedOutput && streamed.RejectedOutput) {
        EXPECT_TRUE(*whole.RejectedOutput == *streamed.RejectedOutput) << what;
    }
}

std::string Nested(int depth) {
    return "SELECT 1\nGO\nSELECT " + std::string(static_cast<std::size_t>(depth), '(') + "1" +
           std::string(static_cast<std::size_t>(depth), ')') + "\nGO\nSELECT 3\n";
}

struct Case {
    const char* name;
    std::string sql;
    std::int32_t version = 180;
    // Whether the streamed run is expected to give up for the whole tree
    // (unset: either way).
    std::optional<bool> fallsBack = false;
    std::optional<FormatStatus> status = FormatStatus::Formatted;
};

// Each case formats alike both ways (and by default as streamed), with the
// status and the fall-back expected.
template <std::size_t N>
void ExpectCasesAlike(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        FormatOptions options = FormatOptions::Default();
        options.ParserVersion = c.version;
        const std::u16string sql = U(c.sql);
        bool fellBack = true;
        FormatResult whole = SqlFormatter::Format(sql, options, SqlFormatter::Path::WholeTree);
        FormatResult streamed = SqlFormatter::Format(sql, options, SqlFormatter::Path::Streamed, &fellBack);
        ExpectSameResult(whole, streamed, c.name);
        if (c.status) { EXPECT_EQ(streamed.Status, *c.status) << c.name << ": " << streamed.ToString(); }
        if (c.fallsBack) { EXPECT_EQ(fellBack, *c.fallsBack) << c.name; }
        FormatResult plain = SqlFormatter::Format(sql, options);
        EXPECT_TRUE(plain == streamed) << c.name;
    }
}

TEST(Streaming, SameResultAsTheWholeTree) {
    const Case cases[] = {
        {"comments between batches", "select 1\nGO\n-- between\n\n/* and */ select 2 -- after\nGO\nselect 3\n"},
        {"comments at a GO", "select a from t -- end of line\n-- own line\nGO -- on the GO\nselect 2\n/* x */ GO\n"},
        {"before the first batch", "-- first\n\n/* second */\nselect 1\nGO\nselect 2"},
        {"after the last batch", "select 1\nGO\nselect 2;\n-- last\n/* very last */\n"},
        {"several GOs in a row", "select 1\nGO\nGO\n\n-- lone\nGO\n\n\nselect 2\nGO\nGO\n"},
        {"blank lines between batches", "select 1 -- t\n\n\nGO\n\n\n\nselect 2\n\nGO\nselect 3\n"},
        {"empty batches", "select 1\nGO\n;\nGO\n;;\nGO\nselect 2\n"},
        {"comments inside each batch",
         "select a, /* one */ b from t where c = 1 -- two\nGO\n"
         "create procedure p as\nbegin\n  -- three\n  select 1\nend\nGO\n"
         "select x from u /* four */ join v on u.a = v.a\nGO\n"
         "if 1 = 1 -- five\n  print 'y'\nelse\n  print 'z' -- six\nGO\n"
         "select 7 -- seven\n"},
        {"parse error in a later batch",
         "select 1 -- a\nGO\nselect 2\nGO\nselect 3\nGO\nselect from where\nGO\nselect 5\n", 180, false,
         FormatStatus::ParseFailed},
        {"version error in a later batch",
         "select 1\nGO\nselect 2\nGO\n"
         "CREATE TABLE u (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = 1 YEAR))\nGO\nselect 4\n",
         130, false, FormatStatus::ParseFailed},
        {"streaming job statements", "select 1\nGO\nexec sys.sp_create_streaming_job 'job', 'select 1'\nGO\n"
                                     "exec sys.sp_create_streaming_job 'b', 'c' -- c\nGO\n"
                                     "exec sys.sp_create_streaming_job 'd', /* e */ 'f'\nGO\nselect 4\n",
         150},
        {"quoted identifier off in one batch",
         "SET QUOTED_IDENTIFIER OFF\nGO\nselect \"a\"\nGO\nSET QUOTED_IDENTIFIER OFF\nselect \"b\"\nGO\nselect \"c\"\n"},
        {"comments only", "-- a\n/* b */\n-- c\n"},
        {"comments and GOs only", "-- a\nGO\n/* b */\nGO\n"},
        {"one batch", "select 1 -- one\n"},
        {"control character in a later batch", "select 1\nGO\nselect 2\nGO\nselect\x01 3\n", 180, false,
         FormatStatus::Refused},
        // Printed in part as source text (the printer's own depth guard); the
        // grammar's limit comes before any walk's, so no fall-back here.
        {"a deep batch", Nested(3000), 180, std::nullopt},
    };
    ExpectCasesAlike(cases);
}

// Giving up at each batch from `first` to `last` falls back to the whole tree's result.
void ExpectGivingUpFallsBack(const std::u16string& sql, std::int32_t first, std::int32_t last) {
    const FormatResult whole = SqlFormatter::Format(sql, FormatOptions::Default(), SqlFormatter::Path::WholeTree);
    for (std::int32_t k = first; k <= last; ++k) {
        SqlFormatter::StreamGivesUpAtBatch = k;
        bool fellBack = false;
        FormatResult r = SqlFormatter::Format(sql, FormatOptions::Default(), SqlFormatter::Path::Streamed, &fellBack);
        SqlFormatter::StreamGivesUpAtBatch = -1;
        ExpectSameResult(whole, r, "giving up at batch " + std::to_string(k));
        EXPECT_TRUE(fellBack) << k;
    }
}

// Wherever the streamed run gives up (at any batch, or once the parse is
// done), the whole tree's run gives the result; an error found by the parse
// still decides without a second parse.
TEST(Streaming, GivingUpAtAnyBatchFallsBackToTheWholeTree) {
    ExpectGivingUpFallsBack(
        U("-- lead\nselect 1 -- a\nGO\n/* b */ select 2\nGO\n\n-- c\nselect 3 from t\nGO\nselect 4 -- d\n"), 0, 4);
    const std::u16string failing = U("select 1\nGO\nselect 2\nGO\nselect from\n");
    SqlFormatter::StreamGivesUpAtBatch = 1;
    bool fellBack = true;
    FormatResult r = SqlFormatter::Format(failing, FormatOptions::Default(), SqlFormatter::Path::Streamed, &fellBack);
    SqlFormatter::StreamGivesUpAtBatch = -1;
    ExpectSameResult(SqlFormatter::Format(failing, FormatOptions::Default(), SqlFormatter::Path::WholeTree), r,
                     "parse error after giving up");
    EXPECT_EQ(r.Status, FormatStatus::ParseFailed);
    EXPECT_FALSE(fellBack);
}

// The parser's hook sees batch k still whole while it works on batch k + 1,
// and the result keeps the errors of a full parse.
TEST(Streaming, ParserHandsOverBatchesInTurn) {
    const char* sql = "select 1\nGO\nselect 2 from t\nGO\ncreate table t (a int)\nGO\nselect 4\nGO\nselect 5";
    auto parser = tsql::CreateParser(tsql::TSqlGrammarVersion::Sql160, true);
    struct Seen {
        const tsql::TSqlBatch* batch;
        std::int32_t first, last, statements;
    };
    std::vector<Seen> seen;
    parser->Streaming.BatchParsed = [&](tsql::TSqlScript& script, tsql::TSqlBatch* batch) {
        EXPECT_TRUE(script.Batches().empty());
        if (!seen.empty()) {
            const Seen& before = seen.back();
            EXPECT_EQ(before.batch->FirstTokenIndex(), before.first);
            EXPECT_EQ(before.batch->LastTokenIndex(), before.last);
            EXPECT_EQ(before.batch->Statements().Count(), before.statements);
        }
        seen.push_back({batch, batch->FirstTokenIndex(), batch->LastTokenIndex(), batch->Statements().Count()});
        return true;
    };
    tsql::TSqlParseResult r = parser->Parse(U(sql));
    EXPECT_FALSE(r.HasErrors());
    EXPECT_EQ(seen.size(), 5u);
    ASSERT_NE(r.Script(), nullptr);
    EXPECT_TRUE(r.Script()->Batches().empty());

    // Once the hook answers false it is not called again, and the batches
    // still go; an error stops the calls as well, and the errors are a full
    // parse's.
    int calls = 0;
    parser->Streaming.BatchParsed = [&](tsql::TSqlScript&, tsql::TSqlBatch*) { return ++calls < 2; };
    r = parser->Parse(U(sql));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(r.Script()->Batches().empty());

    const char* failing = "select 1\nGO\nselect 2\nGO\nselect from\nGO\nselect 4\nGO\nselect (";
    calls = 0;
    parser->Streaming.BatchParsed = [&](tsql::TSqlScript&, tsql::TSqlBatch*) { return ++calls > 0; };
    tsql::TSqlParseResult streamed = parser->Parse(U(failing));
    EXPECT_EQ(calls, 2);
    parser->Streaming.BatchParsed = nullptr;
    tsql::TSqlParseResult full = parser->Parse(U(failing));
    ASSERT_EQ(full.Errors().size(), streamed.Errors().size());
    for (std::size_t i = 0; i < full.Errors().size(); ++i) EXPECT_EQ(full.Errors()[i], streamed.Errors()[i]);
}

// Every corpus script formats alike both ways; the streamed run gives up for
// the whole tree only rarely.
void ExpectCorpusFormatsAlikeBothWays() {
    auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    int compared = 0, fellBackCount = 0;
    for (const auto& path : files) {
        std::u16string text;
        if (!ReadSourceText(path, text)) continue;
        const std::string name = std::filesystem::relative(path, CorpusDir()).generic_string();
        bool fellBack = false;
        FormatResult streamed =
            SqlFormatter::Format(text, FormatOptions::Default(), SqlFormatter::Path::Streamed, &fellBack);
        FormatResult whole = SqlFormatter::Format(text, FormatOptions::Default(), SqlFormatter::Path::WholeTree);
        ExpectSameResult(whole, streamed, name);
        ++compared;
        if (fellBack) {
            ++fellBackCount;
            std::printf("fell back: %s\n", name.c_str());
        }
    }
    std::printf("%d corpus scripts compared, %d fell back to the whole tree\n", compared, fellBackCount);
    EXPECT_LE(fellBackCount * 100, compared);
}

TEST(Streaming, CorpusFormatsAlikeBothWays) { ExpectCorpusFormatsAlikeBothWays(); }

// A large batch that no GO follows is printed a statement at a time while
// it is parsed; here every such batch is, however small.
struct EveryLastBatchByStatement {
    EveryLastBatchByStatement() { SqlPrinter::StatementPartsFromTokens = 0; }
    ~EveryLastBatchByStatement() { SqlPrinter::StatementPartsFromTokens = saved; }
    std::int32_t saved = SqlPrinter::StatementPartsFromTokens;
};

TEST(Streaming, LastBatchByStatementSameAsTheWholeTree) {
    EveryLastBatchByStatement byStatement;
    const char* maxdop = "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8";
    const Case cases[] = {
        {"comments between statements",
         "select 1 -- a\n-- own line\n\n/* b */ select 2;\nselect 3 /* c */;\n\n\n\n-- d\nselect 4\n-- end\n"},
        {"comments inside statements",
         "select a, /* x */ b from t -- y\nwhere c = 1\nif 1 = 1 -- z\n  print 'q'\nelse\n  print 'r' -- s\n"},
        {"a tail between statements and past the last one",
         std::string(maxdop) + " -- c\n\n-- own line\nselect 1\n" + maxdop + "\n" + maxdop + " -- e\n-- f\n"},
        {"a statement joined to the one before", "select 1;;\nwith c as (select 1 a) select a from c;\nselect 2\n"},
        {"after GOs, with comments at the last GO",
         "select 1\nGO\nselect 2 -- a\n-- lead\nGO -- on it\n-- b\n\nselect 3 -- c\nselect 4\n"},
        {"words before a statement's range", "end conversation @h\nselect 1\nend conversation @h -- x\n"},
        {"a streaming job starts the batch", "exec sys.sp_create_streaming_job 'a', 'b' -- c\nselect 2\n", 150},
        {"a procedure and its body", "create procedure p as\nbegin\n  -- one\n  select 1\nend\n"},
        {"comments only after the statements", "select 1\n/* a */\n-- b\n"},
        {"an error in a later statement", "select 1 -- a\nselect 2\nselect from where\nselect 4\n", 180, false,
         FormatStatus::ParseFailed},
        {"a refused version check in a later statement",
         "select 1\nselect 2\n"
         "CREATE TABLE u (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = 1 YEAR))\nselect 4\n",
         130, false, FormatStatus::ParseFailed},
        {"a control character in a later statement", "select 1\nselect\x01 2\n", 180, false, FormatStatus::Refused},
        {"a deep statement", "select 1\nselect " + std::string(3000, '(') + "1" + std::string(3000, ')') + "\nselect 3\n",
         180, std::nullopt, std::nullopt},
    };
    ExpectCasesAlike(cases);
}

// Giving up at the batch given a statement at a time, or once the parse is
// done, falls back to the whole tree.
TEST(Streaming, GivingUpAtTheBatchByStatementFallsBack) {
    EveryLastBatchByStatement byStatement;
    ExpectGivingUpFallsBack(U("select 1 -- a\nGO\n/* b */ select 2\nselect 3 -- c\n\nselect 4\n"), 1, 2);
}

// The parser hands over the statements after the last GO one at a time:
// statement k is still whole while the hook works on k + 1, and the last one
// while the batch is handed over; a streaming job that starts the batch
// keeps the batch whole; an error stops the calls, and the errors are a full
// parse's.
TEST(Streaming, ParserHandsOverTheLastBatchsStatementsInTurn) {
    auto parser = tsql::CreateParser(tsql::TSqlGrammarVersion::Sql160, true);
    struct Seen {
        const tsql::TSqlStatement* statement;
        std::int32_t first, last;
    };
    std::vector<Seen> seen;
    std::vector<std::int32_t> batches;  // statements each batch handed over whole keeps
    auto expectWhole = [&](const Seen& s) {
        EXPECT_EQ(s.statement->FirstTokenIndex(), s.first);
        EXPECT_EQ(s.statement->LastTokenIndex(), s.last);
    };
    parser->Streaming.StatementParsed = [&](tsql::TSqlScript&, tsql::TSqlBatch& batch, tsql::TSqlStatement* s) {
        EXPECT_LE(batch.FirstTokenIndex(), s->FirstTokenIndex());
        EXPECT_EQ(batch.LastTokenIndex(), s->LastTokenIndex());
        if (!seen.empty()) expectWhole(seen.back());
        seen.push_back({s, s->FirstTokenIndex(), s->LastTokenIndex()});
        return true;
    };
    parser->Streaming.BatchParsed = [&](tsql::TSqlScript&, tsql::TSqlBatch* batch) {
        if (!seen.empty()) expectWhole(seen.back());
        batches.push_back(batch->Statements().Count());
        return true;
    };
    const char* sql = "select 1\nselect 2\nGO\nselect 3\nselect (4) from t\ncreate table t (a int)\nselect 6";
    tsql::TSqlParseResult r = parser->Parse(U(sql));
    EXPECT_FALSE(r.HasErrors());
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(batches, (std::vector<std::int32_t>{2, 0}));

    seen.clear();
    batches.clear();
    parser = tsql::CreateParser(tsql::TSqlGrammarVersion::Sql150, true);
    parser->Streaming.StatementParsed = [&](tsql::TSqlScript&, tsql::TSqlBatch&, tsql::TSqlStatement* s) {
        seen.push_back({s, s->FirstTokenIndex(), s->LastTokenIndex()});
        return true;
    };
    parser->Streaming.BatchParsed = [&](tsql::TSqlScript&, tsql::TSqlBatch* batch) {
        batches.push_back(batch->Statements().Count());
        return true;
    };
    r = parser->Parse(U("exec sys.sp_create_streaming_job 'a', 'b'\nselect 2\nselect 3"));
    EXPECT_FALSE(r.HasErrors());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(batches, (std::vector<std::int32_t>{3}));

    const char* failing = "select 1\nselect 2\nselect from\nselect 4\nselect (";
    seen.clear();
    batches.clear();
    tsql::TSqlParseResult streamed = parser->Parse(U(failing));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(batches.empty());
    parser->Streaming.StatementParsed = nullptr;
    parser->Streaming.BatchParsed = nullptr;
    tsql::TSqlParseResult full = parser->Parse(U(failing));
    ASSERT_EQ(full.Errors().size(), streamed.Errors().size());
    for (std::size_t i = 0; i < full.Errors().size(); ++i) EXPECT_EQ(full.Errors()[i], streamed.Errors()[i]);
}

// The same with every batch that no GO follows given a statement at a time.
TEST(Streaming, CorpusFormatsAlikeBothWaysByStatement) {
    EveryLastBatchByStatement byStatement;
    ExpectCorpusFormatsAlikeBothWays();
}

}  // namespace

namespace {

// A batch of some 10000 tokens (a token block holds 5460): long enough that
// blocks of tokens behind the statements printed are given back while it
// is parsed.  Its statements look back at the ones before them (a WITH
// joined to the statement before, words before a statement's range, a tail
// past a statement, comments trailing the statement before).
std::string LongBatch() {
    std::string sql;
    for (int i = 0; i < 140; ++i) {
        const std::string n = std::to_string(i);
        sql += "select a, /* c" + n + " */ b from t" + n + " -- e" + n + "\n";
        sql += "select 1;;\nwith c as (select 1 a) select a from c;\n";
        sql += "end conversation @h -- x" + n + "\n";
        sql += "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8 -- m\n\n\n\n-- own line " + n + "\n";
        sql += "if 1 = 1 -- z\n  print 'q'\nelse\n  print 'r' /* s */\n";
    }
    return sql;
}

}  // namespace

// The same where the tokens behind the statements printed are given back
// as the batch is parsed: the output is the whole tree's, and a run that
// gives up after blocks are gone (at an error, a statement too deep to
// check, or a batch) falls back to the same result.
TEST(Streaming, LongBatchesGiveTheirTokensBackAlike) {
    const std::string batch = LongBatch();
    const std::string deep = "select " + std::string(3000, '(') + "1" + std::string(3000, ')') + "\n";
    const Case cases[] = {
        {"one long batch", batch},
        {"long batches with GOs", "select 1\nGO\n" + batch + "GO\n-- between\n" + batch + "GO\n" + batch},
        {"a parse error late", batch + "select from where\nselect 4\n", 180, false, FormatStatus::ParseFailed},
        {"a version error late",
         batch + "CREATE TABLE u (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = 1 YEAR))\n", 130,
         false, FormatStatus::ParseFailed},
        {"a deep statement late", batch + deep + "select 3\n", 180, std::nullopt, std::nullopt},
        {"comments after the last statement", batch + "-- a\n/* b */\n"},
    };
    ExpectCasesAlike(cases);
    ExpectGivingUpFallsBack(U(batch + "GO\n" + batch + "GO\n" + batch + "GO\n" + batch), 2, 4);
}

namespace {

// Every streamed run lexes its script as the parse reads it, however short.
struct EveryScriptLexedAsParsed {
    EveryScriptLexedAsParsed() { SqlFormatter::LexAsParsedFromUnits = 0; }
    ~EveryScriptLexedAsParsed() { SqlFormatter::LexAsParsedFromUnits = saved; }
    std::size_t saved = SqlFormatter::LexAsParsedFromUnits;
};

}  // namespace

// Lexed as parsed, the streamed run sees only the tokens lexed so far: the
// comments, the script's end and where the last GO stands are found as the
// list grows, and a lexing error met late ends as one met before the parse.
TEST(Streaming, LexedAsParsedSameAsTheWholeTree) {
    EveryScriptLexedAsParsed lexed;
    const std::string batch = LongBatch();
    const Case cases[] = {
        {"comments around GOs", "-- lead\nselect 1 -- a\nGO -- b\n/* c */\nGO\n\nselect 2 /* d */\nGO\n-- tail\n"},
        {"a comment last before a GO", "select 1\n/* a */\nGO\nselect 2\n-- b"},
        {"empty batches before the last", "select 1\nGO\n;\nGO\n;;\nGO\nselect 2\nselect 3\n"},
        {"GOs first", "GO\nGO\n-- x\nselect 1\nselect 2 -- y\n"},
        {"long batches", batch + "GO\n-- between\n" + batch + "GO\n" + batch},
        {"a control character in a string", "select 1\nGO\nselect 'a\x01'\n"},
        {"a control character between tokens", "select 1\nGO\nselect\x01 2\n", 180, false, FormatStatus::Refused},
        {"an unclosed comment late", "select 1\nGO\nselect 2\nGO\nselect 3 /* never closed\n", 180, false,
         FormatStatus::ParseFailed},
        {"an unclosed string late", batch + "GO\n" + batch + "GO\nselect 'open\n", 180, false,
         FormatStatus::ParseFailed},
        {"a parse error late", batch + "GO\n" + batch + "GO\nselect from where\n", 180, false,
         FormatStatus::ParseFailed},
        {"a character that does not lex late", batch + "GO\n" + batch + "GO\nselect 1 `\n", 180, false,
         FormatStatus::ParseFailed},
    };
    ExpectCasesAlike(cases);
    EveryLastBatchByStatement byStatement;
    const Case byStatementCases[] = {
        {"the last batch by statement after GOs", "select 1\nGO\nselect 2 -- a\nGO\n;\nGO\nselect 3 -- b\nselect 4\n"},
        {"a long last batch", batch + "GO\n" + batch},
        {"an unclosed comment in the last batch", "select 1\nGO\nselect 2\nselect 3 /* open", 180, false,
         FormatStatus::ParseFailed},
    };
    ExpectCasesAlike(byStatementCases);
    ExpectGivingUpFallsBack(U(batch + "GO\n" + batch + "GO\n" + batch + "GO\n" + batch), 0, 4);
}

// Lexed as parsed, the parser hands over the batches and the last batch's
// statements as it does over a list lexed whole, with the list lexed only
// a batch or so ahead of what it hands over, and its result is a plain
// parse's, a lexing error late included.
TEST(Streaming, ParserLexingAsItParsesHandsOverAlike) {
    std::string sql;
    for (int i = 0; i < 300; ++i) sql += "select a, b from t" + std::to_string(i) + " -- c\nGO\n";
    for (int i = 0; i < 200; ++i) sql += "select " + std::to_string(i) + " from u\n";
    auto parser = tsql::CreateParser(tsql::TSqlGrammarVersion::Sql160, true);
    parser->Streaming.StatementsFromTokens = 100;
    struct Handed {
        std::vector<std::pair<std::int32_t, std::int32_t>> batches, statements;
        std::size_t mostAhead = 0;  // the most tokens lexed past one handed over
    };
    auto parse = [&](const std::u16string& text, bool lexAsParsed, Handed& h) {
        parser->Streaming.LexAsParsed = lexAsParsed;
        parser->Streaming.BatchParsed = [&](tsql::TSqlScript& script, tsql::TSqlBatch* batch) {
            h.batches.emplace_back(batch->FirstTokenIndex(), batch->LastTokenIndex());
            const std::size_t lexed = script.ScriptTokenStream()->size();
            h.mostAhead = std::max(h.mostAhead, lexed - static_cast<std::size_t>(batch->LastTokenIndex()));
            return true;
        };
        parser->Streaming.StatementParsed = [&](tsql::TSqlScript&, tsql::TSqlBatch&, tsql::TSqlStatement* s) {
            h.statements.emplace_back(s->FirstTokenIndex(), s->LastTokenIndex());
            return true;
        };
        return parser->Parse(text);
    };
    Handed whole, lexed;
    tsql::TSqlParseResult a = parse(U(sql), false, whole);
    tsql::TSqlParseResult b = parse(U(sql), true, lexed);
    EXPECT_FALSE(b.HasErrors());
    EXPECT_EQ(whole.batches, lexed.batches);
    EXPECT_EQ(whole.statements, lexed.statements);
    EXPECT_EQ(lexed.statements.size(), 200u);
    EXPECT_EQ(a.Tokens().size(), b.Tokens().size());
    // Two batches ahead at most (the one parsed next, the one after it read
    // to its GO) and the rest of a token block.
    EXPECT_LT(lexed.mostAhead, tsql::TSqlTokenArena::kBlockTokens + 64);
    EXPECT_GT(whole.mostAhead, tsql::TSqlTokenArena::kBlockTokens);

    for (const char* tail : {"select 'open", "select 1 /* open", "select 1 `"}) {
        Handed h1, h2;
        const std::u16string failing = U(sql + "GO\n" + tail);
        tsql::TSqlParseResult plain = parse(failing, false, h1);
        tsql::TSqlParseResult late = parse(failing, true, h2);
        ASSERT_EQ(plain.Errors().size(), late.Errors().size()) << tail;
        for (std::size_t i = 0; i < plain.Errors().size(); ++i) EXPECT_EQ(plain.Errors()[i], late.Errors()[i]) << tail;
        ASSERT_NE(late.Script(), nullptr);
        EXPECT_TRUE(late.Script()->Batches().empty()) << tail;
    }
}

TEST(Streaming, CorpusFormatsAlikeLexedAsParsed) {
    EveryScriptLexedAsParsed lexed;
    ExpectCorpusFormatsAlikeBothWays();
    EveryLastBatchByStatement byStatement;
    ExpectCorpusFormatsAlikeBothWays();
}
