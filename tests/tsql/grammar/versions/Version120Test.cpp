// What grammar 130 added and grammar 120 lacks (statement heads, event
// sessions, CHANGETABLE, workload groups, functions, query hints, table
// bodies, calls, server and key statements): each construct under 130, where
// it builds its node, and under 120, where it is refused; the neighbouring
// forms read alike under both.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version120, StatementHeadsThatOnly130Reads) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        // 120 knows WORKLOAD only before GROUP; DROP of two other words is a DROP SERVER.
        {"CREATE WORKLOAD CLASSIFIER c WITH (WORKLOAD_GROUP = 'g', MEMBERNAME = 'm')",
         "CreateWorkloadClassifierStatement", "SQL46010 1:8 Incorrect syntax near 'WORKLOAD'."},
        {"DROP WORKLOAD CLASSIFIER c", "DropWorkloadClassifierStatement",
         "SQL46005 1:6 Expected SERVER but encountered WORKLOAD instead."},
        // A user's login clause names a login, a certificate or a key, never EXTERNAL PROVIDER.
        {"CREATE USER u FROM EXTERNAL PROVIDER", "UserLoginOptionType=External",
         "SQL46010 1:15 Incorrect syntax near 'FROM'."},
        {"CREATE USER u FOR EXTERNAL PROVIDER WITH DEFAULT_SCHEMA = s", "UserLoginOptionType=External",
         "SQL46010 1:15 Incorrect syntax near 'FOR'."},
    });
}

TEST(Version120, NeighboursOfTheHeadsThat130AddedAgree) {
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE WORKLOAD GROUP g",
        "DROP WORKLOAD GROUP g",
        "DROP SERVER ROLE r",
        "CREATE USER u FROM LOGIN l WITH DEFAULT_SCHEMA = s",
        "CREATE USER u FOR CERTIFICATE c",
        "CREATE USER u WITHOUT LOGIN",
    });
}

TEST(Version120, SessionsTablesPoolsAndFunctionsOf130) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        // Event sessions are server sessions only.
        {"CREATE EVENT SESSION s ON DATABASE ADD EVENT p.e", "EventSessionScope=Database",
         "SQL46010 1:27 Incorrect syntax near 'DATABASE'."},
        {"ALTER EVENT SESSION s ON DATABASE STATE = START", "EventSessionScope=Database",
         "SQL46010 1:26 Incorrect syntax near 'DATABASE'."},
        {"DROP EVENT SESSION s ON DATABASE", "EventSessionScope=Database",
         "SQL46010 1:25 Incorrect syntax near 'DATABASE'."},
        // CHANGETABLE ends at its version or its key values.
        {"SELECT * FROM CHANGETABLE(CHANGES t, 0, FORCESEEK) AS c", "IsForceSeek=true",
         "SQL46010 1:39 Incorrect syntax near ','."},
        {"SELECT * FROM CHANGETABLE(VERSION t, (a), (1), FORCESEEK) AS c", "WithForceSeek=true",
         "SQL46010 1:46 Incorrect syntax near ','."},
        // A workload group uses one pool, and no external one.
        {"CREATE WORKLOAD GROUP g USING p, EXTERNAL e", "ExternalPoolName: Identifier",
         "SQL46010 1:32 Incorrect syntax near ','."},
        {"ALTER WORKLOAD GROUP g USING EXTERNAL e", "ExternalPoolName: Identifier", "SQL46010 1:24"},
        // Functions: no natively compiled ones, no nullability on a parameter.
        {"CREATE FUNCTION f() RETURNS int WITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN ATOMIC WITH "
         "(TRANSACTION ISOLATION LEVEL = SNAPSHOT, LANGUAGE = N'us_english') RETURN 1 END",
         "FunctionOptionKind=NativeCompilation",
         "SQL46026 1:38 NATIVE_COMPILATION is not a WITH option for a CREATE FUNCTION or ALTER FUNCTION "
         "statement."},
        {"CREATE FUNCTION f(@a int NOT NULL) RETURNS int AS BEGIN RETURN @a END",
         "Nullable: NullableConstraintDefinition",
         "SQL46039 1:26 You cannot use the OUTPUT option in a CREATE FUNCTION statement."},
        {"CREATE FUNCTION f(@a int NULL = 1) RETURNS int AS BEGIN RETURN @a END",
         "Nullable: NullableConstraintDefinition", "SQL46039 1:26"},
        // A one-word query hint is checked as a word, not looked up.
        {"SELECT a FROM t OPTION (NO_PERFORMANCE_SPOOL)", "OptimizerHintKind=NoPerformanceSpool",
         "SQL46005 1:25 Expected IGNORE_NONCLUSTERED_COLUMNSTORE_INDEX but encountered NO_PERFORMANCE_SPOOL instead."},
    });
}

// The forms next to the gated ones read to the same tree under both.
TEST(Version120, NeighboursOf130FormsAgree) {
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE EVENT SESSION s ON SERVER ADD EVENT p.e",
        "ALTER EVENT SESSION s ON SERVER STATE = STOP",
        "DROP EVENT SESSION s ON SERVER",
        "SELECT * FROM CHANGETABLE(CHANGES t, 0) AS c",
        "SELECT * FROM CHANGETABLE(VERSION t, (a), (1)) AS c",
        "CREATE WORKLOAD GROUP g WITH (IMPORTANCE = LOW) USING [default]",
        "CREATE FUNCTION f(@a int = 1) RETURNS int WITH SCHEMABINDING, ENCRYPTION AS BEGIN RETURN @a END",
        "CREATE PROCEDURE p @a int NOT NULL = 1 AS SELECT 1",
        "SELECT a FROM t OPTION (RECOMPILE, IGNORE_NONCLUSTERED_COLUMNSTORE_INDEX)",
    });
}

TEST(Version120, WhatGrammar130AddedToTablesCallsAndServerStatements) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        // Inline indexes: UNIQUE, columnstore types, a filter, and no key list at table level.
        {"CREATE TABLE t (a int, INDEX ix UNIQUE (a))", "IsUnique=true",
         "SQL46010 1:33 Incorrect syntax near 'UNIQUE'."},
        // A column's UNIQUE after its index is a constraint of the column under 120.
        {"DECLARE @t TABLE (a int INDEX ix UNIQUE)", "IsUnique=true", "UniqueConstraintDefinition"},
        {"CREATE TABLE t (a int, INDEX ix CLUSTERED COLUMNSTORE)", "IndexTypeKind=ClusteredColumnStore",
         "SQL46005 1:43 Expected HASH but encountered COLUMNSTORE instead."},
        {"CREATE TABLE t (a int INDEX ix WHERE a > 1)", "FilterPredicate",
         "SQL46010 1:32 Incorrect syntax near 'WHERE'."},
        {"CREATE TABLE t (a int, INDEX ix)", "IndexDefinition", "SQL46010 1:32 Incorrect syntax near ')'."},
        // An ordered-set call needed its OVER clause.
        {"SELECT STRING_AGG(a, ',') WITHIN GROUP (ORDER BY a) FROM t", "WithinGroupClause",
         "SQL46010 1:53 Incorrect syntax near 'FROM'."},
        {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY a)", "WithinGroupClause",
         "SQL46029"},
        // A master key without a password; soft NUMA.
        {"CREATE MASTER KEY", "CreateMasterKeyStatement", "SQL46029"},
        {"CREATE MASTER KEY;", "CreateMasterKeyStatement", "SQL46010 1:18 Incorrect syntax near ';'."},
        {"ALTER SERVER CONFIGURATION SET SOFTNUMA ON", "AlterServerConfigurationSetSoftNumaStatement",
         "SQL46010 1:32 Incorrect syntax near 'SOFTNUMA'."},
    });
}

// The neighbours of the gated forms read the same under both.
TEST(Version120, NeighboursOfTheFormsThat130AddedAgree) {
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE TABLE t (a int NOT NULL, INDEX ix NONCLUSTERED HASH (a) WITH (BUCKET_COUNT = 8))",
        "CREATE TABLE t (a int NOT NULL INDEX ix NONCLUSTERED, b int INDEX iy CLUSTERED (b DESC))",
        "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY a) OVER (PARTITION BY b) FROM t",
        "CREATE MASTER KEY ENCRYPTION BY PASSWORD = 'x'",
        "ALTER SERVER CONFIGURATION SET PROCESS AFFINITY CPU = AUTO",
    });
}

// A workload group parameter took an integer before 130; a fraction or an
// exponent is refused at the value.
TEST(Version120, WorkloadGroupValuesThat130Widened) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"CREATE WORKLOAD GROUP g WITH (REQUEST_MAX_MEMORY_GRANT_PERCENT = 2.5)", "ParameterValue: NumericLiteral",
         "SQL46010 1:66 Incorrect syntax near '2.5'."},
        {"ALTER WORKLOAD GROUP g WITH (MAX_DOP = 1E1)", "ParameterValue: RealLiteral",
         "SQL46010 1:40 Incorrect syntax near '1E1'."},
    });
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE WORKLOAD GROUP g WITH (REQUEST_MAX_MEMORY_GRANT_PERCENT = 25, IMPORTANCE = HIGH)",
    });
}

// A user option with a name for its value is DEFAULT_SCHEMA or, before 130,
// DEFAULT_LANGUAGE; 130 added TYPE.
TEST(Version120, UserOptionTypeOf130) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"CREATE USER u WITH TYPE = E", "PrincipalOptionKind=Type",
         "SQL46005 1:20 Expected DEFAULT_LANGUAGE but encountered TYPE instead."},
        {"CREATE USER u WITHOUT LOGIN WITH FOO = s", "SQL46005 1:34 Expected TYPE but encountered FOO instead.",
         "SQL46005 1:34 Expected DEFAULT_LANGUAGE but encountered FOO instead."},
    });
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE USER u WITH DEFAULT_LANGUAGE = English, DEFAULT_SCHEMA = s",
    });
}

// The word after CURRENT in a window frame: 120 and 150 read any word there
// (the delimiter spans CURRENT alone), 110, 130 and 140 check it as ROW.
TEST(Version120, WordAfterCurrentInAWindowFrame) {
    const char* sql = "SELECT SUM(a) OVER (ORDER BY a ROWS BETWEEN CURRENT ROW AND CURRENT FOO) FROM t";
    const char* error = "SQL46005 1:69 Expected ROW but encountered FOO instead.";
    EXPECT_EQ(modules::ParseWith<TSql110Parser>(sql).rfind(error, 0), 0u);
    EXPECT_EQ(modules::ParseWith<TSql130Parser>(sql).rfind(error, 0), 0u);
    EXPECT_EQ(modules::ParseWith<TSql140Parser>(sql).rfind(error, 0), 0u);
    ExpectPairs<TSql120Parser, TSql110Parser>({{sql, "WindowDelimiterType=CurrentRow", error}});
    ExpectPairs<TSql150Parser, TSql140Parser>({{sql, "WindowDelimiterType=CurrentRow", error}});
    ExpectSameTrees<TSql120Parser, TSql150Parser>({
        "SELECT SUM(a) OVER (ORDER BY a ROWS BETWEEN CURRENT ROW AND CURRENT ROW) FROM t",
        "SELECT SUM(a) OVER (ORDER BY a RANGE current row) FROM t",
        sql,
    });
}

// Before 130 a word followed by = in UPDATE STATISTICS is PAGECOUNT, checked
// once its number is read: a word value fails at the value, a number at the word.
TEST(Version120, StatisticsOptionWordBefore130IsPageCount) {
    EXPECT_EQ(modules::ParseWith<TSql120Parser>("UPDATE STATISTICS t WITH PERSIST_SAMPLE_PERCENT = 1")
                  .rfind("SQL46005 1:26 Expected PAGECOUNT but encountered PERSIST_SAMPLE_PERCENT instead.", 0),
              0u);
    EXPECT_EQ(modules::ParseWith<TSql120Parser>("UPDATE STATISTICS t WITH PERSIST_SAMPLE_PERCENT = OFF")
                  .rfind("SQL46010 1:51 Incorrect syntax near 'OFF'.", 0),
              0u);
}

// With no CREATE TABLE AS SELECT, AS after the table name chooses AS FILETABLE
// and "(" chooses the definition at once: what cannot follow is refused where
// it stands, not at AS or "(" (130 reads both as CREATE TABLE AS SELECT too).
TEST(Version120, AsOrParenthesisAfterTheTableNameChooseBefore130) {
    const std::pair<const char*, const char*> cases[] = {
        {"CREATE TABLE t AS FILE", "SQL46010 1:19 Incorrect syntax near 'FILE'."},
        {"CREATE TABLE t AS FILES", "SQL46005 1:19 Expected FILETABLE but encountered FILES instead."},
        {"CREATE TABLE t (1 int)", "SQL46010 1:17 Incorrect syntax near '1'."},
    };
    for (const auto& [sql, error] : cases)
        for (const std::string& said : {modules::ParseWith<TSql110Parser>(sql), modules::ParseWith<TSql120Parser>(sql)})
            EXPECT_EQ(said.rfind(error, 0), 0u) << sql << ": " << said;
}

// Before 130 PERSISTED and SPARSE are the only words after ALTER COLUMN c ADD
// or DROP, so any other word is checked as SPARSE; 130 adds MASKED and HIDDEN
// and refuses an unknown word where it stands.
TEST(Version120, WordAfterAlterColumnAddIsCheckedAsSparseBefore130) {
    const char* sql = "ALTER TABLE t ALTER COLUMN c ADD FOO";
    for (const std::string& said : {modules::ParseWith<TSql110Parser>(sql), modules::ParseWith<TSql120Parser>(sql)})
        EXPECT_EQ(said.rfind("SQL46005 1:34 Expected SPARSE but encountered FOO instead.", 0), 0u) << said;
    EXPECT_EQ(modules::ParseWith<TSql130Parser>(sql).rfind("SQL46010 1:34 Incorrect syntax near 'FOO'.", 0), 0u);
    ExpectSameTrees<TSql110Parser, TSql120Parser>({"ALTER TABLE t ALTER COLUMN c DROP sparse"});
}

// Before 130 a user with a login clause, WITHOUT LOGIN among them, takes
// DEFAULT_SCHEMA alone: its SID is refused at the option word.
TEST(Version120, SidOfAUserWithALoginCameWith130) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"CREATE USER u FOR LOGIN l WITH SID = 0x01;", "PrincipalOptionKind=Sid",
         "SQL46096 1:32 The parameter SID cannot be provided for users that cannot authenticate in a database."},
        {"CREATE USER u WITHOUT LOGIN WITH DEFAULT_SCHEMA = s, sid = 0x01", "PrincipalOptionKind=Sid",
         "SQL46096 1:54 The parameter sid cannot"},
    });
    EXPECT_EQ(modules::ParseWith<TSql110Parser>("CREATE USER u FROM CERTIFICATE c WITH SID = 0x01").rfind("SQL46096 1:39", 0),
              0u);
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE USER u WITH SID = 0x01, PASSWORD = 'p'",
    });
}

// 120 checks the word after ADD or DROP in ALTER SERVICE ( ... ) as CONTRACT,
// once the name after it is read.
TEST(Version120, ContractWordOfAlterServiceIsCheckedBefore130) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"ALTER SERVICE s (DROP TOPIC c)", "AlterAction=Drop",
         "SQL46005 1:23 Expected CONTRACT but encountered TOPIC instead."},
    });
    const modules::Case cases[] = {
        {"ALTER SERVICE s (ADD c)", "SQL46010 1:23 Incorrect syntax near ')'."},
    };
    modules::ExpectWith<TSql120Parser>(cases);
}

// 120 takes any word before = in an HTTP endpoint's protocol options as COMPRESSION;
// 110 checks it. A schema element other than a table or view is refused at CREATE.
TEST(Version120, CompressionWordAndSchemaElementsAgainst110) {
    ExpectPairs<TSql120Parser, TSql110Parser>({
        {"CREATE ENDPOINT e AS HTTP (PATH = '/x', AUTHENTICATION = (NTLM), PORTS = (CLEAR), FOO = ENABLED) FOR SOAP ()",
         "CompressionEndpointProtocolOption", "SQL46005 1:83 Expected COMPRESSION but encountered FOO instead."},
    });
    const modules::Case cases[] = {
        {"CREATE SCHEMA s CREATE PROCEDURE p AS SELECT 1", "SQL46010 1:17 Incorrect syntax near 'CREATE'."},
    };
    modules::ExpectWith<TSql120Parser>(cases);
}

// A count after GO is no part of the separator: the next batch begins at the
// number and fails there, and recovery skips the rest of the script.
TEST(Version120, NumberAfterGoBeginsTheNextBatch) {
    EXPECT_EQ(modules::ParseWith<TSql120Parser>("SELECT 1\nGO 5\nSELECT 2")
                  .rfind("SQL46010 2:4 Incorrect syntax near '5'.", 0),
              0u);
}

// 120 checks the word before the first = of END CONVERSATION ... WITH as ERROR,
// as soon as the = is seen; 110 and 130 read any word there.
TEST(Version120, ErrorWordOfEndConversationIsChecked) {
    const char* const sql = "END CONVERSATION @h WITH FOO = 1 DESCRIPTION = 'x'";
    const char* const error = "SQL46005 1:26 Expected ERROR but encountered FOO instead.";
    ExpectPairs<TSql110Parser, TSql120Parser>({{sql, "ErrorDescription: StringLiteral", error}});
    ExpectPairs<TSql130Parser, TSql120Parser>({{sql, "ErrorDescription: StringLiteral", error}});
    ExpectSameTrees<TSql110Parser, TSql120Parser>({
        "END CONVERSATION @h WITH ERROR = 1 DESCRIPTION = 'x'",
        "END CONVERSATION @h WITH CLEANUP",
    });
}

// Before 130 any word after a column's data type opens the storage clause and
// is checked there (FILESTREAM expected; after SPARSE the second word too);
// 130 takes the clause only at its own words. ALTER COLUMN reads a second
// word by its place through 130.
TEST(Version120, AnyWordAfterAColumnTypeIsCheckedAsStorageBefore130) {
    ExpectPairs<TSql120Parser, TSql130Parser>({
        {"CREATE TABLE t (c int FOO)", "SQL46005 1:23 Expected FILESTREAM but encountered FOO instead.",
         "SQL46010 1:23 Incorrect syntax near 'FOO'."},
        {"CREATE TABLE t (c int FOO BAR)", "SQL46005 1:23 Expected FILESTREAM but encountered FOO instead.",
         "SQL46010 1:23 Incorrect syntax near 'FOO'."},
        {"DECLARE @t TABLE (c varbinary(max) SPARSE FOO)",
         "SQL46005 1:43 Expected FILESTREAM but encountered FOO instead.", "SQL46010 1:43 Incorrect syntax near 'FOO'."},
        {"CREATE TABLE t (c int SPARSE SPARSE)", "SQL46005 1:30 Expected FILESTREAM but encountered SPARSE instead.",
         "SQL46010 1:30 Incorrect syntax near 'SPARSE'."},
        {"CREATE TABLE t (c datetime2 GENERATED ALWAYS AS ROW START NOT NULL, d datetime2 GENERATED ALWAYS AS ROW "
         "END NOT NULL, PERIOD FOR SYSTEM_TIME (c, d))",
         "SQL46005 1:29 Expected FILESTREAM but encountered GENERATED instead.", "GeneratedAlways"},
    });
    ExpectPairs<TSql130Parser, TSql140Parser>({
        {"ALTER TABLE t ALTER COLUMN c int SPARSE FOO", "SQL46005 1:41 Expected FILESTREAM but encountered FOO instead.",
         "SQL46010 1:41 Incorrect syntax near 'FOO'."},
    });
    EXPECT_EQ(modules::ParseWith<TSql110Parser>("CREATE TABLE t (c int FOO)").rfind("SQL46005 1:23", 0), 0u);
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE TABLE t (c varbinary(max) SPARSE FILESTREAM NULL, d xml COLUMN_SET FOR ALL_SPARSE_COLUMNS, e int SPARSE)",
        "CREATE TABLE t (c varbinary(max) FILESTREAM, d int SPARSE NOT NULL DEFAULT 1)",
    });
}

// The two percentages of a workload group's resource share are checked
// against their ranges from 130 on; 100 to 120 take any integer there.
TEST(Version120, WorkloadPercentagesCheckedFrom130) {
    ExpectPairs<TSql120Parser, TSql130Parser>({
        {"CREATE WORKLOAD GROUP g WITH (CAP_PERCENTAGE_RESOURCE = 101)",
         "WorkloadGroupParameterType=CapPercentageResource", "SQL46045 1:31"},
        {"CREATE WORKLOAD GROUP g WITH (CAP_PERCENTAGE_RESOURCE = 0)", "ParameterValue: IntegerLiteral Value=\"0\"",
         "SQL46045 1:31"},
        {"ALTER WORKLOAD GROUP g WITH (MIN_PERCENTAGE_RESOURCE = 101)",
         "WorkloadGroupParameterType=MinPercentageResource", "SQL46045 1:30"},
    });
    ExpectSameTrees<TSql100Parser, TSql110Parser>({
        "CREATE WORKLOAD GROUP g WITH (CAP_PERCENTAGE_RESOURCE = 101, MIN_PERCENTAGE_RESOURCE = 101)",
    });
    ExpectSameTrees<TSql110Parser, TSql120Parser>({
        "CREATE WORKLOAD GROUP g WITH (CAP_PERCENTAGE_RESOURCE = 101, MIN_PERCENTAGE_RESOURCE = 101)",
    });
}

// SET TRANSACTION ISOLATION LEVEL: up to 120 the words ISOLATION and LEVEL
// are checked as soon as both are read, from 130 on once the level is read.
TEST(Version120, IsolationWordsCheckedBeforeTheLevel) {
    const char* sql = "SET TRANSACTION ISOLATIN LEVEL READ x";
    ExpectPairs<TSql120Parser, TSql130Parser>({
        {sql, "SQL46005 1:17 Expected ISOLATION but encountered ISOLATIN instead.",
         "SQL46005 1:37 Expected UNCOMMITTED but encountered x instead."},
    });
    const modules::Case cases[] = {{sql, "SQL46005 1:17 Expected ISOLATION but encountered ISOLATIN instead."}};
    modules::ExpectWith<TSql80Parser>(cases);
    modules::ExpectWith<TSql90Parser>(cases);
    modules::ExpectWith<TSql100Parser>(cases);
    modules::ExpectWith<TSql110Parser>(cases);
}

// After REGENERATE WITH ALGORITHM = a with no encryptor, 130 tests the
// statement's end on two tokens, 120 on the first alone.
TEST(Version120, RegeneratedKeyEndTestedOnTwoTokensFrom130) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"ALTER DATABASE ENCRYPTION KEY REGENERATE WITH ALGORITHM = AES_256 ADD )",
         "SQL46010 1:67 Incorrect syntax near 'ADD'.", "SQL46010 1:71 Incorrect syntax near ')'."},
    });
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "ALTER DATABASE ENCRYPTION KEY REGENERATE WITH ALGORITHM = AES_256 SELECT 1",
        "ALTER DATABASE ENCRYPTION KEY REGENERATE WITH ALGORITHM = AES_128 ENCRYPTION BY SERVER CERTIFICATE c",
    });
}

// Before 130 the first token alone chooses a table element: a name is a column,
// so a bad token after it fails in the column's own rule.
TEST(Version120, TableElementIsChosenByItsFirstTokenBefore130) {
    ExpectPairs<TSql120Parser, TSql130Parser>({
        {"CREATE TABLE t (a 5)", "SQL46010 1:19 Incorrect syntax near '5'.", "SQL46010 1:17 Incorrect syntax near 'a'."},
        {"DECLARE @t TABLE (a int, b 5)", "SQL46010 1:28 Incorrect syntax near '5'.",
         "SQL46010 1:26 Incorrect syntax near 'b'."},
        {"ALTER TABLE t ADD a 5", "SQL46010 1:21 Incorrect syntax near '5'.", "SQL46010 1:19 Incorrect syntax near 'a'."},
        {"CREATE TABLE t (a FOR SYSTEM_TIME (a, b))", "SQL46010 1:19 Incorrect syntax near 'FOR'.",
         "SQL46010 1:17"},
    });
    EXPECT_EQ(modules::ParseWith<TSql80Parser>("CREATE TABLE t (a 5)").rfind("SQL46010 1:19", 0), 0u);
    ExpectSameTrees<TSql120Parser, TSql130Parser>({
        "CREATE TABLE t ([a] int, b AS a + 1, c DOUBLE PRECISION, INDEX i (a), CONSTRAINT k PRIMARY KEY (a), CHECK (a > 0))",
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
