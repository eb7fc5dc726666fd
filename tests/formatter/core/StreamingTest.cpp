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
#include "formatter/text/SourceEncoding.h"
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

// Wherever the streamed run gives up (at any batch, or once the parse is
// done), the whole tree's run gives the result; an error found by the parse
// still decides without a second parse.
TEST(Streaming, GivingUpAtAnyBatchFallsBackToTheWholeTree) {
    const std::u16string sql =
        U("-- lead\nselect 1 -- a\nGO\n/* b */ select 2\nGO\n\n-- c\nselect 3 from t\nGO\nselect 4 -- d\n");
    const FormatResult whole = SqlFormatter::Format(sql, FormatOptions::Default(), SqlFormatter::Path::WholeTree);
    for (std::int32_t k = 0; k <= 4; ++k) {
        SqlFormatter::StreamGivesUpAtBatch = k;
        bool fellBack = false;
        FormatResult r = SqlFormatter::Format(sql, FormatOptions::Default(), SqlFormatter::Path::Streamed, &fellBack);
        SqlFormatter::StreamGivesUpAtBatch = -1;
        ExpectSameResult(whole, r, "giving up at batch " + std::to_string(k));
        EXPECT_TRUE(fellBack) << k;
    }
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
    parser->BatchParsed = [&](tsql::TSqlScript& script, tsql::TSqlBatch* batch) {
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
    parser->BatchParsed = [&](tsql::TSqlScript&, tsql::TSqlBatch*) { return ++calls < 2; };
    r = parser->Parse(U(sql));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(r.Script()->Batches().empty());

    const char* failing = "select 1\nGO\nselect 2\nGO\nselect from\nGO\nselect 4\nGO\nselect (";
    calls = 0;
    parser->BatchParsed = [&](tsql::TSqlScript&, tsql::TSqlBatch*) { return ++calls > 0; };
    tsql::TSqlParseResult streamed = parser->Parse(U(failing));
    EXPECT_EQ(calls, 2);
    parser->BatchParsed = nullptr;
    tsql::TSqlParseResult full = parser->Parse(U(failing));
    ASSERT_EQ(full.Errors().size(), streamed.Errors().size());
    for (std::size_t i = 0; i < full.Errors().size(); ++i) EXPECT_EQ(full.Errors()[i], streamed.Errors()[i]);
}

// Every corpus script formats alike both ways; the streamed run gives up for
// the whole tree only rarely.
TEST(Streaming, CorpusFormatsAlikeBothWays) {
    auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    int compared = 0, fellBackCount = 0;
    for (const auto& path : files) {
        std::string bytes = ReadFileBytes(path);
        SourceEncoding encoding = SourceEncoding::Detect(bytes);
        std::u16string text;
        std::string message;
        if (!encoding.TryDecode(bytes, text, message)) continue;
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

}  // namespace
