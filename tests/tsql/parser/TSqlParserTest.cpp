// The public parser classes, the parse flow, the streaming-job rewrite and the
// post-parse version check.
#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

#include "TestSupport.h"
#include "tsql/grammar/TSqlGrammar.h"
#include "tsql/parsers/TSqlParser.h"
#include "tsql/parsers/VersioningVisitor.h"

namespace kelvra::tsql::test {
namespace {

using kelvra::test::N;
using kelvra::test::U;

TEST(ParseFlow, EmptyScript) {
    for (TSqlGrammarVersion v : kAllGrammarVersions) {
        auto parser = CreateParser(v, true);
        std::vector<ParseError> errors;
        TSqlTokenList tokens = parser->GetTokenStream(u"", errors);
        ASSERT_EQ(tokens.Count(), 1);
        EXPECT_EQ(tokens[0]->TokenType, TSqlTokenType::EndOfFile);
        TSqlParseResult r = parser->Parse(u"");
        ASSERT_NE(r.Script(), nullptr) << GrammarVersionName(v);
        EXPECT_TRUE(r.Script()->Batches().empty());
        EXPECT_FALSE(r.HasErrors());
    }
}

TEST(ParseFlow, WhitespaceAndCommentsOnly) {
    TSql180Parser parser(true);
    TSqlParseResult r = parser.Parse(u"  -- nothing\n/* at all */\ngo\n");
    ASSERT_NE(r.Script(), nullptr);
    EXPECT_TRUE(r.Script()->Batches().empty());
    EXPECT_FALSE(r.HasErrors());
    EXPECT_EQ(r.Script()->FirstTokenIndex(), 0);
    EXPECT_EQ(r.Script()->LastTokenIndex(), r.Tokens().Count() - 1);
}

TEST(ParseFlow, LexicalErrorGivesAnEmptyScript) {
    TSql160Parser parser(true);
    std::vector<ParseError> errors;
    TSqlTokenList tokens = parser.GetTokenStream(u"select 'abc", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number, 46030);
    ASSERT_EQ(tokens.Count(), 3);
    EXPECT_EQ(tokens[2]->TokenType, TSqlTokenType::EndOfFile);

    TSqlParseResult r = parser.Parse(u"select 'abc");
    ASSERT_NE(r.Script(), nullptr);
    EXPECT_TRUE(r.Script()->Batches().empty());
    EXPECT_EQ(r.Script()->ScriptTokenStream(), nullptr);
    EXPECT_EQ(r.Script()->FirstTokenIndex(), -1);
    ASSERT_EQ(r.Errors().size(), 1u);
    EXPECT_EQ(r.Errors()[0].Number, 46030);

    r = parser.Parse(u"select `x");
    ASSERT_EQ(r.Errors().size(), 1u);
    EXPECT_EQ(r.Errors()[0].Number, 46010);
    EXPECT_EQ(N(r.Errors()[0].Message), "Incorrect syntax near '`'.");
}

TEST(ParseFlow, FailedStatementsRecoverAtTheNextStatementOrBatch) {
    // INSERT fails at its target: recovery skips to the GO.  CREATE before an
    // identifier goes to the CREATE object dispatcher, which has no row for
    // XYZ: the statement fails at XYZ, and recovery ends the batch.
    TSql180Parser parser(true);
    TSqlParseResult r = parser.Parse(u"insert 1 values (1)\ngo\ncreate xyz t (a int)");
    ASSERT_NE(r.Script(), nullptr);
    ASSERT_EQ(r.Errors().size(), 2u);
    EXPECT_EQ(N(r.Errors()[0].Message), "Incorrect syntax near '1'.");
    EXPECT_EQ(r.Errors()[0].Line, 1);
    EXPECT_EQ(N(r.Errors()[1].Message), "Incorrect syntax near 'xyz'.");
    EXPECT_EQ(r.Errors()[1].Line, 3);
}

TEST(ParseFlow, TokenThatStartsNoStatementFailsTheBatch) {
    TSql180Parser parser(true);
    TSqlParseResult r = parser.Parse(u"1 2 3\ngo\n) x");
    ASSERT_NE(r.Script(), nullptr);
    ASSERT_EQ(r.Errors().size(), 2u);
    EXPECT_EQ(N(r.Errors()[0].Message), "Incorrect syntax near '1'.");
    EXPECT_EQ(N(r.Errors()[1].Message), "Incorrect syntax near ')'.");
}

// Grammar 80 runs the union grammar under its own profile, as every version does.
TEST(ParseFlow, Grammar80ParsesUnderItsOwnProfile) {
    TSql80Parser parser(true);
    EXPECT_EQ(parser.Profile().Version(), TSqlGrammarVersion::Sql80);
    TSqlParseResult r = parser.Parse(u"select 1\ngo\nselect a from t where b = 2");
    ASSERT_NE(r.Script(), nullptr);
    EXPECT_FALSE(r.HasErrors()) << N(r.Errors()[0].Message);
    EXPECT_EQ(r.Script()->Batches().Count(), 2);
}

TEST(ParseFlow, IncompleteTokenListIsAnError) {
    TSql180Parser parser(true);
    TSqlTokenList tokens(u"x");
    tokens.Add(TSqlTokenType::Identifier, u"x", 0, 1, 1);
    TSqlParseResult r = parser.Parse(std::move(tokens));
    EXPECT_EQ(r.Root(), nullptr);
    ASSERT_EQ(r.Errors().size(), 1u);
    EXPECT_EQ(r.Errors()[0].Number, 46001);
}

TEST(ParseFlow, ResultMovesWithoutDanglingPointers) {
    TSql180Parser parser(true);
    TSqlParseResult r = parser.Parse(u"-- c\n");
    const TSqlTokenList* list = &r.Tokens();
    TSqlParseResult moved = std::move(r);
    EXPECT_EQ(&moved.Tokens(), list);
    EXPECT_EQ(moved.Script()->ScriptTokenStream(), list);
    EXPECT_EQ(moved.Tokens()[0]->Text(), u"-- c");
}

TEST(ParseFlow, VersionGrammarsSelectTheirProfile) {
    TSql160ParserInternal g160(true);
    TSqlFabricDWParserInternal fabric(false);
    EXPECT_EQ(g160.Profile().Version(), TSqlGrammarVersion::Sql160);
    EXPECT_EQ(fabric.Profile().Version(), TSqlGrammarVersion::FabricDW);
    EXPECT_FALSE(fabric.InitialQuotedIdentifiers());
}

TEST(ParseFlow, StatementStartsAreOrderedMostSpecificFirst) {
    const auto& rows = TSqlGrammar::StatementStarts();
    auto conditions = [](const TSqlGrammar::StatementStart& r) {
        return (r.firstWord != nullptr) + (r.second != TSqlTokenType::None) + (r.secondWord != nullptr);
    };
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(conditions(rows[i - 1]), conditions(rows[i]));
}

// ---- the streaming-job rewrite ----------------------------------------------------------

struct Tree {
    TreeArena arena;
    TSqlScript* script = arena.New<TSqlScript>();

    Identifier* Id(std::u16string_view v) {
        auto* id = arena.New<Identifier>();
        id->SetValue(arena.CopyText(v));
        return id;
    }
    // EXEC <parts> with string-literal arguments, as a new batch.
    ExecuteStatement* AddExec(std::initializer_list<std::u16string_view> parts,
                              std::initializer_list<std::u16string_view> arguments) {
        auto* name = arena.New<SchemaObjectName>();
        for (auto p : parts) name->Identifiers().Add(arena, Id(p));
        auto* reference = arena.New<ProcedureReference>();
        reference->SetName(name);
        auto* referenceName = arena.New<ProcedureReferenceName>();
        referenceName->SetProcedureReference(reference);
        referenceName->UpdateTokenInfo(1, 3);
        auto* procedure = arena.New<ExecutableProcedureReference>();
        procedure->SetProcedureReference(referenceName);
        for (auto a : arguments) {
            auto* literal = arena.New<StringLiteral>();
            literal->SetValue(arena.CopyText(a));
            auto* parameter = arena.New<ExecuteParameter>();
            parameter->SetParameterValue(literal);
            procedure->Parameters().Add(arena, parameter);
        }
        auto* specification = arena.New<ExecuteSpecification>();
        specification->SetExecutableEntity(procedure);
        auto* statement = arena.New<ExecuteStatement>();
        statement->SetExecuteSpecification(specification);
        statement->UpdateTokenInfo(0, 8);
        auto* batch = arena.New<TSqlBatch>();
        batch->Statements().Add(arena, statement);
        script->Batches().Add(arena, batch);
        return statement;
    }
    TSqlStatement* First(int batch) { return script->Batches()[batch]->Statements()[0]; }
};

TEST(StreamingJobs, OnlyTheProcedureWithTwoArgumentsFirstInItsBatch) {
    Tree t;
    t.AddExec({u"sys", u"sp_create_streaming_job"}, {u"job", u"SELECT 1"});
    t.AddExec({u"[SYS]", u"SP_CREATE_STREAMING_JOB"}, {u"a", u"b", u"c"});  // decoded value "[SYS]": no
    t.AddExec({u"SYS", u"SP_CREATE_STREAMING_JOB"}, {u"a", u"b", u"c"});
    t.AddExec({u"sys", u"sp_create_streaming_job"}, {u"only one"});
    t.AddExec({u"db", u"sys", u"sp_create_streaming_job"}, {u"a", u"b"});
    TSqlParser::HotswapCreateExternalStreamingJobStatements(t.script, t.arena);

    auto* job = As<CreateExternalStreamingJobStatement>(t.First(0));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Name()->Value(), u"job");
    EXPECT_EQ(job->Statement()->Value(), u"SELECT 1");
    EXPECT_EQ(job->FirstTokenIndex(), 0);
    EXPECT_EQ(job->LastTokenIndex(), 3);
    EXPECT_EQ(job->Name()->FirstTokenIndex(), -1);
    EXPECT_TRUE(IsA<ExecuteStatement>(t.First(1)));
    EXPECT_TRUE(IsA<CreateExternalStreamingJobStatement>(t.First(2)));
    EXPECT_TRUE(IsA<ExecuteStatement>(t.First(3)));
    EXPECT_TRUE(IsA<ExecuteStatement>(t.First(4)));
    TSqlParser::HotswapCreateExternalStreamingJobStatements(nullptr, t.arena);
}

TEST(StreamingJobs, SecondStatementOfABatchStays) {
    Tree t;
    ExecuteStatement* exec = t.AddExec({u"sys", u"sp_create_streaming_job"}, {u"a", u"b"});
    auto* batch = t.script->Batches()[0];
    auto* other = t.arena.New<TSqlBatch>();
    other->Statements().Add(t.arena, t.arena.New<PrintStatement>());
    other->Statements().Add(t.arena, exec);
    t.script->Batches().Add(t.arena, other);
    (void)batch;
    TSqlParser::HotswapCreateExternalStreamingJobStatements(t.script, t.arena);
    EXPECT_EQ(t.script->Batches()[1]->Statements()[1], exec);
    EXPECT_EQ(TSqlParser::ConvertToExecutableProcedureReference(nullptr), nullptr);
}

// ---- the version check -----------------------------------------------------------------

TEST(VersionCheck, LedgerTables) {
    TreeArena arena;
    auto* option = arena.New<LedgerTableOption>();
    option->SetOptionState(OptionState::On);
    VersioningVisitor v7(0, 7);
    option->Accept(&v7);
    ASSERT_EQ(v7.Errors.size(), 1u);
    EXPECT_EQ(v7.Errors[0].Number, 46140);
    EXPECT_EQ(v7.Errors[0].Offset, -1);  // no token range
    VersioningVisitor v8(0, 8);
    option->Accept(&v8);
    EXPECT_TRUE(v8.Errors.empty());
    option->SetOptionState(OptionState::Off);
    VersioningVisitor off(0, 7);
    option->Accept(&off);
    EXPECT_TRUE(off.Errors.empty());
}

TEST(VersionCheck, HistoryRetentionPeriod) {
    TreeArena arena;
    auto* option = arena.New<SystemVersioningTableOption>();
    option->SetOptionState(OptionState::On);
    auto* period = arena.New<RetentionPeriodDefinition>();
    option->SetRetentionPeriod(period);
    struct Case {
        bool infinite;
        int engine, target;
        std::size_t errors;
    };
    const Case cases[] = {{false, 0, 5, 1}, {true, 0, 5, 0}, {false, 2, 5, 0}, {false, 0, 6, 0}};
    for (const Case& c : cases) {
        period->SetIsInfinity(c.infinite);
        VersioningVisitor v(c.engine, c.target);
        option->Accept(&v);
        ASSERT_EQ(v.Errors.size(), c.errors);
        if (c.errors == 1) {
            EXPECT_EQ(v.Errors[0].Number, 46117);
            EXPECT_EQ(N(v.Errors[0].Message),
                      "The script contains clause HISTORY_RETENTION_PERIOD which is not supported by the targeted "
                      "version of SQL Server.");
        }
    }
}

TEST(VersionCheck, WalksTheWholeTree) {
    TreeArena arena;
    auto* script = arena.New<TSqlScript>();
    auto* batch = arena.New<TSqlBatch>();
    auto* create = arena.New<CreateTableStatement>();
    auto* option = arena.New<LedgerTableOption>();
    option->SetOptionState(OptionState::On);
    create->Options().Add(arena, option);
    batch->Statements().Add(arena, create);
    script->Batches().Add(arena, batch);
    VersioningVisitor v(0, 5);
    script->Accept(&v);
    EXPECT_EQ(v.Errors.size(), 1u);
}

// Where the check can report nothing (grammar 180) its walk may be left out,
// but never for a tree too deep to walk: that stays an internal error, as
// where the check can report (grammar 150), kept batches or not.  A long
// operator chain parses in a loop, so on a small stack only the walk fails.
TEST(VersionCheck, TreeTooDeepToWalkStaysAnError) {
    struct Case {
        TSqlGrammarVersion version;
        bool keepNoBatches;
        std::u16string script;
        bool tooDeep;
        std::vector<ParseError> errors;
    };
    std::u16string chain = u"SELECT 1";
    for (int i = 0; i < 100'000; ++i) chain += u" + 1";
    std::vector<Case> cases;
    for (TSqlGrammarVersion v : {TSqlGrammarVersion::Sql180, TSqlGrammarVersion::Sql150})
        for (bool keep : {false, true}) {
            cases.push_back({v, keep, chain, true, {}});
            cases.push_back({v, keep, u"SELECT 1 + 2 * 3;\nGO\nSELECT a FROM t WHERE b = 1;", false, {}});
        }
    auto body = [](void* arg) -> void* {
        for (Case& c : *static_cast<std::vector<Case>*>(arg)) {
            auto parser = CreateParser(c.version, true);
            parser->Streaming.KeepNoBatches = c.keepNoBatches;
            c.errors = parser->Parse(c.script).Errors();
        }
        return nullptr;
    };
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 1024 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, body, &cases), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    for (const Case& c : cases) {
        const std::string label = std::string(GrammarVersionName(c.version)) + (c.keepNoBatches ? ", no batches" : "") +
                                  (c.tooDeep ? ", deep" : ", shallow");
        if (!c.tooDeep) {
            EXPECT_TRUE(c.errors.empty()) << label;
            continue;
        }
        ASSERT_EQ(c.errors.size(), 1u) << label;
        EXPECT_EQ(c.errors[0].Number, 46001) << label;
    }
}

}  // namespace
}  // namespace kelvra::tsql::test
