// What grammar 170 added and grammar 160 lacks: each construct under 170,
// where it builds its node, and under 160, where it is refused or read as
// the older form.
#include "VersionPairs.h"
#include "VersionPairsAcross.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version160, WhatGrammar170Added) {
    ExpectPairs<TSql170Parser, TSql160Parser>({
        // Approximate row goals and FETCH without OFFSET.
        {"SELECT TOP 10 WITH APPROX a FROM t", "WithApproximate=true", "SQL46005 1:20 Expected TIES but encountered APPROX"},
        {"SELECT a FROM t ORDER BY a OFFSET 1 ROWS FETCH APPROXIMATE NEXT 5 ROWS ONLY", "SQL46145",
         "SQL46010 1:48 Incorrect syntax near 'APPROXIMATE'."},
        {"SELECT a FROM t ORDER BY a FETCH NEXT 5 ROWS ONLY", "OffsetClause: OffsetClause", "SQL46010"},
        // JSON aggregates, RETURNING and ARRAY WRAPPER.
        {"SELECT JSON_OBJECTAGG(k: v) FROM t", "JsonParameters[1]", "SQL46010"},
        {"SELECT JSON_ARRAYAGG(x ORDER BY y) FROM t", "JsonOrderByClause: OrderByClause", "SQL46010"},
        {"SELECT JSON_OBJECT('a': 1 RETURNING JSON)", "ReturnType[1]", "SQL46010 1:37 Incorrect syntax near 'JSON'."},
        {"SELECT JSON_ARRAY(1, 2 RETURNING JSON)", "ReturnType[1]", "SQL46010 1:34 Incorrect syntax near 'JSON'."},
        {"SELECT JSON_VALUE(j, '$.a' RETURNING int)", "ReturnType[1]", "SQL46010"},
        {"SELECT JSON_QUERY(j, '$.a' WITH ARRAY WRAPPER)", "WithArrayWrapper=true", "SQL46010"},
        {"SELECT JSON_OBJECT(t.name: 1) FROM t", "JsonParameters[1]", "SQL46010"},
        // Regular expressions.
        {"SELECT * FROM REGEXP_MATCHES('abc', 'b') AS m", "GlobalFunctionTableReference",
         "SchemaObjectFunctionTableReference"},
        {"SELECT a FROM t WHERE REGEXP_LIKE(a, 'x')", "RegexpLikePredicate", "SQL46029"},
        // AI functions and the vector search.
        {"SELECT AI_GENERATE_EMBEDDINGS(a USE MODEL m) FROM t", "AIGenerateEmbeddingsFunctionCall",
         "SQL46010 1:33 Incorrect syntax near 'USE'."},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = 'x', CHUNK_TYPE = FIXED, CHUNK_SIZE = 5) AS c",
         "AIGenerateFixedChunksTableReference", "SQL46010 1:41 Incorrect syntax near '='."},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t, COLUMN = e, SIMILAR_TO = @v, METRIC = 'cosine', TOP_N = 5) AS s",
         "VectorSearchTableReference", "SQL46010 1:28 Incorrect syntax near '('."},
        // JSON and vector indexes, and the index option words that came with them.
        {"CREATE JSON INDEX j ON t (doc) FOR ('$.a')", "CreateJsonIndexStatement",
         "SQL46010 1:8 Incorrect syntax near 'JSON'."},
        {"CREATE VECTOR INDEX v ON t (e) WITH (METRIC = 'cosine', TYPE = 'diskann')", "CreateVectorIndexStatement",
         "SQL46010 1:8 Incorrect syntax near 'VECTOR'."},
        {"CREATE INDEX i ON t (a) WITH (OPTIMIZE_FOR_ARRAY_SEARCH = ON)", "OptimizeForArraySearch",
         "SQL46010 1:31 Incorrect syntax near 'OPTIMIZE_FOR_ARRAY_SEARCH'."},
        {"CREATE INDEX i ON t (a) WITH (METRIC = 'cosine')", "VectorMetricIndexOption",
         "SQL46010 1:31 Incorrect syntax near 'METRIC'."},
        // VECTOR keeps its dimension in a type reference of its own.
        {"DECLARE @v VECTOR(3)", "VectorDataTypeReference", "SqlDataTypeOption=Vector"},
        // External models and their securable.
        {"CREATE EXTERNAL MODEL m WITH (LOCATION = 'x', API_FORMAT = 'y', MODEL_TYPE = EMBEDDINGS, MODEL = 'z')",
         "CreateExternalModelStatement", "SQL46010 1:17 Incorrect syntax near 'MODEL'."},
        {"ALTER EXTERNAL MODEL m SET (MODEL = 'z')", "AlterExternalModelStatement",
         "SQL46010 1:16 Incorrect syntax near 'MODEL'."},
        {"DROP EXTERNAL MODEL m", "DropExternalModelStatement", "SQL46010 1:15 Incorrect syntax near 'MODEL'."},
        {"GRANT EXECUTE ON EXTERNAL MODEL::m TO u", "SecurityObjectKind=ExternalModel",
         "SQL46010 1:18 Incorrect syntax near 'EXTERNAL'."},
        // Databases.
        {"ALTER DATABASE d PERFORM_CUTOVER", "AlterDatabasePerformCutoverStatement",
         "SQL46010 1:18 Incorrect syntax near 'PERFORM_CUTOVER'."},
        {"ALTER DATABASE d MODIFY (EDITION = 'basic') WITH MANUAL_CUTOVER", "WithManualCutover=true", "SQL46010"},
        {"ALTER DATABASE d SET OPTIMIZED_LOCKING = ON", "OptimizedLockingDatabaseOption",
         "SQL46010 1:22 Incorrect syntax near 'OPTIMIZED_LOCKING'."},
    });
}

// The nearest neighbours of the gated forms read to the same tree under both.
TEST(Version160, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql160Parser, TSql170Parser>({
        "SELECT TOP 10 WITH TIES a FROM t ORDER BY a",
        "SELECT a FROM t ORDER BY a OFFSET 1 ROWS FETCH NEXT 5 ROWS ONLY",
        "SELECT JSON_OBJECT('a': 1 ABSENT ON NULL), JSON_ARRAY(1, 2)",
        "SELECT JSON_VALUE(j, '$.a'), JSON_QUERY(j, '$.a')",
        "SELECT * FROM GENERATE_SERIES(1, 10) AS g",
        "DECLARE @v VECTOR, @j JSON",
        "CREATE INDEX i ON t (a) WITH (XML_COMPRESSION = ON, OPTIMIZE_FOR_SEQUENTIAL_KEY = ON)",
        "ALTER DATABASE d SET ACCELERATED_DATABASE_RECOVERY = ON",
        "ALTER DATABASE d MODIFY (EDITION = 'basic')",
        // The words that share the look-ahead of PERFORM_CUTOVER.
        "ALTER DATABASE d SET ENABLE_BROKER WITH ROLLBACK IMMEDIATE",
        "ALTER DATABASE d MODIFY FILEGROUP fg AUTOGROW_ALL_FILES",
        "ALTER DATABASE d MODIFY FILEGROUP fg READ_ONLY WITH ROLLBACK IMMEDIATE",
        "GRANT EXECUTE ON OBJECT::p TO u",
    });
}

// The statement heads, option tables and checks that 160 shares with 170:
// the forms read to the same tree, and the refused ones fail with the same
// error at the same place under both.
TEST(Version160, StatementHeadsAndOptionWordsReadAsUnder170) {
    ExpectSameTrees<TSql160Parser, TSql170Parser>({
        "COPY INTO t (c1 DEFAULT 5 3, c2 2) FROM 'a', 'b' "
        "WITH (FILE_TYPE = 'csv', FIRSTROW = 2, IDENTITY_INSERT = 'ON')",
        "RENAME OBJECT::dbo.t TO t2",
        "CREATE TABLE t (a, b) WITH (DISTRIBUTION = ROUND_ROBIN) AS SELECT 1, 2",
        "TRUNCATE TABLE t WITH (PARTITIONS (1, 3 TO 5))",
        "KILL QUERY NOTIFICATION SUBSCRIPTION ALL",
        "COMMIT TRAN WITH (DELAYED_DURABILITY = ON)",
        "WAITFOR (RECEIVE TOP (1) * FROM q INTO @t WHERE conversation_group_id = @g), TIMEOUT 500",
        "SEND ON CONVERSATION (@h1, @h2) MESSAGE TYPE [m] (@body)",
        "ALTER MATERIALIZED VIEW dbo.mv REBUILD",
        "CREATE CLUSTERED COLUMNSTORE INDEX i ON t ORDER (a, b)",
        "CREATE SELECTIVE XML INDEX i ON t (x) WITH XMLNAMESPACES ('urn:a' AS a) FOR (p1 = '/a:b')",
        "CREATE EXTERNAL LANGUAGE x FROM (CONTENT = 'a', FILE_NAME = 'b', ENVIRONMENT_VARIABLES = '{}', "
        "PLATFORM = linux)",
        "CREATE SERVER AUDIT a TO URL (PATH = 'x', RETENTION_DAYS = 1) WITH (OPERATOR_AUDIT = ON, QUEUE_DELAY = 1000)",
        "CREATE SERVER AUDIT SPECIFICATION s FOR SERVER AUDIT a ADD (FAILED_LOGIN_GROUP), "
        "ADD (BACKUP_RESTORE_GROUP) WITH (STATE = ON)",
        "ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (USE_IDENTITY)",
        "ALTER DATABASE SCOPED CONFIGURATION FOR SECONDARY SET MAXDOP = PRIMARY",
        "ALTER DATABASE d MODIFY FILEGROUP fg AUTOGROW_SINGLE_FILE",
        "ALTER DATABASE d SET ENABLE_BROKER, DATA_RETENTION ON, AUTO_CLOSE ON WITH ROLLBACK AFTER 10 SECONDS",
        "ALTER DATABASE d SET QUERY_STORE = ON (OPERATION_MODE = READ_WRITE, WAIT_STATS_CAPTURE_MODE = ON)",
        "ALTER DATABASE d SET AUTOMATIC_TUNING (FORCE_LAST_GOOD_PLAN = ON, CREATE_INDEX = DEFAULT)",
        "ALTER DATABASE d SET HADR AVAILABILITY GROUP = ag1",
        "CREATE DATABASE d (EDITION = 'basic') COLLATE x (SERVICE_OBJECTIVE = ELASTIC_POOL (NAME = p)) "
        "WITH LEDGER = ON, CATALOG_COLLATION = DATABASE_DEFAULT",
        "CREATE DATABASE AUDIT SPECIFICATION s FOR SERVER AUDIT a ADD (SELECT, INSERT ON dbo.t BY public, dbo)",
        "BACKUP DATABASE d TO DISK = 'a.bak' MIRROR TO URL = 'u' WITH INIT, STATS = 10, COMPRESSION, "
        "ENCRYPTION (ALGORITHM = AES_256, SERVER CERTIFICATE = c)",
        "RESTORE DATABASE d FROM DISK = 'x' WITH KEEP_TEMPORAL_RETENTION, STOPATMARK = 'm1' AFTER '2024-01-01'",
        "BULK INSERT t FROM 'f' WITH (FORMAT = 'CSV', DATAFILETYPE = 'WideChar', CODEPAGE = 'oem', TABLOCK)",
        "DBCC SHOW_STATISTICS ('t', 'ix') WITH STAT_HEADER JOIN DENSITY_VECTOR",
        "CREATE ENDPOINT e STATE = STARTED AS TCP (LISTENER_PORT = 5022, LISTENER_IP = (10.0.0.1)) "
        "FOR SERVICE_BROKER (AUTHENTICATION = WINDOWS NEGOTIATE CERTIFICATE c, "
        "ENCRYPTION = REQUIRED ALGORITHM AES RC4)",
    });
    for (const char* sql : {
             "ALTER DATABASE d SET LEDGER = ON",
             "ALTER DATABASE d SET QUERY_STORE (QUERY_CAPTURE_MODE = CUSTOM)",
             "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = PRIMARY",
             "BACKUP DATABASE d TO DISK = 'x' WITH MEDIAPASSWORD = 'p'",
             "RESTORE DATABASE d FROM DISK = 'x' WITH DBO_ONLY",
             "INSERT BULK t WITH (BATCHSIZE = 10)",
             "DBCC MEMORYMAP",
             "COPY INTO t FROM ''",
             "RENAME DATABASE d TO e",
             "DROP FOO BAR",
             "CREATE DATABASE d FOR LOAD",
             "CREATE SERVER AUDIT a TO FILE (MAXSIZE = 1 GB)",
             "ALTER SERVER CONFIGURATION SET BUFFER POOL EXTENSION ON (FILENAME = 'f', SIZE = 1 TB)",
             "CREATE ENDPOINT e AS TCP (LISTENER_PORT = 1023) FOR DATABASE_MIRRORING (ROLE = PARTNER)",
             "CREATE ENDPOINT e AS TCP (LISTENER_PORT = 5022) FOR DATABASE_MIRRORING (AUTHENTICATION = WINDOWS)",
         }) {
        const std::string dump = modules::ParseWith<TSql160Parser>(sql);
        EXPECT_EQ(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, modules::ParseWith<TSql170Parser>(sql)) << sql;
    }
}

// More of what 170 added: the base type of VECTOR, the options of the vector
// search, the chunk set and embedding parameters, the long approximate word,
// RETURNING with a user type and the ordered array aggregate.
TEST(Version160, MoreOfWhatGrammar170Added) {
    ExpectPairs<TSql170Parser, TSql160Parser>({
        {"DECLARE @v VECTOR(3, float16)", "BaseType: Identifier", "SQL46010 1:22 Incorrect syntax near 'float16'."},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t, COLUMN = v, SIMILAR_TO = @q, METRIC = 'cosine') WITH (FORCE_ANN_ONLY) AS r",
         "WithForceAnnOnly=true", "SQL46010 1:28 Incorrect syntax near '('."},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = @s, CHUNK_TYPE = FIXED, CHUNK_SIZE = 100, OVERLAP = 10, "
         "ENABLE_CHUNK_SET_ID = 1) AS c",
         "EnableChunkSetId", "SQL46010 1:41 Incorrect syntax near '='."},
        {"SELECT AI_GENERATE_EMBEDDINGS(t.c USE MODEL m PARAMETERS @p) FROM t", "Parameters: VariableReference",
         "SQL46010 1:35 Incorrect syntax near 'USE'."},
        {"SELECT TOP 5 WITH APPROXIMATE a FROM t", "WithApproximate=true",
         "SQL46005 1:19 Expected TIES but encountered APPROXIMATE instead."},
        {"SELECT a FROM t ORDER BY a FETCH APPROXIMATE FIRST 5 ROWS ONLY", "IsApproximate=true",
         "SQL46010 1:46 Incorrect syntax near 'FIRST'."},
        {"SELECT JSON_VALUE(j, '$.a' RETURNING dbo.mytype)", "ReturnType[1]",
         "SQL46010 1:28 Incorrect syntax near 'RETURNING'."},
        {"SELECT JSON_ARRAYAGG(x ORDER BY y NULL ON NULL) OVER (PARTITION BY z) FROM t", "OverClause: OverClause",
         "SQL46010 1:24 Incorrect syntax near 'ORDER'."},
        // FETCH without OFFSET where a subquery and an insert source read it.
        {"SELECT * FROM (SELECT a FROM t ORDER BY a FETCH NEXT 1 ROWS ONLY) AS d", "QueryDerivedTable", "SQL46047 1:16"},
        {"INSERT INTO u SELECT a FROM t ORDER BY a FETCH NEXT 1 ROWS ONLY", "OffsetClause: OffsetClause",
         "SQL46010 1:48 Incorrect syntax near 'NEXT'."},
    });
}

// The 160 dump of `sql`, which both neighbours must read the same.
std::string SameUnderBothNeighbours(const char* sql) {
    const std::string dump = modules::ParseWith<TSql160Parser>(sql);
    EXPECT_EQ(dump, modules::ParseWith<TSql150Parser>(sql)) << sql;
    EXPECT_EQ(dump, modules::ParseWith<TSql170Parser>(sql)) << sql;
    return dump;
}

// Forms that 160 reads exactly as 150 and 170 do: a reading of its own would
// make the form come and go along the chain.  Digit strings above 2147483647
// are Numeric tokens, refused at the literal where an integer is required.
TEST(Version160, FormsReadAsBothNeighboursRead) {
    struct Form {
        const char* sql;
        const char* expected;  // a fragment of the 160 dump or error
    };
    const Form forms[] = {
        // WITH ( ... ) after HOLDLOCK continues the hint list.
        {"SELECT a FROM t AS x HOLDLOCK WITH (UPDLOCK, INDEX(1))",
         "TableHints[3]\n            TableHint TableHintKind=HoldLock\n            TableHint TableHintKind=UpdLock"},
        // GENERATED ALWAYS follows a new data type, never ADD.
        {"ALTER TABLE t ALTER COLUMN c ADD GENERATED ALWAYS AS SUSER_SNAME END",
         "SQL46010 1:34 Incorrect syntax near 'GENERATED'."},
        // Integers beyond 32 bits.
        {"SELECT 1 FROM a, b WHERE MATCH(SHORTEST_PATH(a(-(e)->b){1,3000000000}))",
         "SQL46010 1:59 Incorrect syntax near '3000000000'."},
        {"CREATE EXTERNAL RESOURCE POOL p WITH (MAX_CPU_PERCENT = 3000000000)",
         "SQL46010 1:57 Incorrect syntax near '3000000000'."},
        {"CREATE SERVER AUDIT a TO FILE (FILEPATH = 'x', MAXSIZE = 17592186044415 MB)",
         "SQL46010 1:58 Incorrect syntax near '17592186044415'."},
    };
    for (const Form& f : forms) {
        const std::string dump = SameUnderBothNeighbours(f.sql);
        EXPECT_NE(dump.find(f.expected), std::string::npos) << f.sql << "\n" << dump;
    }
}

// The filter of an index or of statistics reads IS [NOT] DISTINCT FROM as
// conditions do: from 160; 150 refuses it after IS, as it does in WHERE.
TEST(Version160, FilterPredicatesOf160) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {"CREATE INDEX i ON t (a) WHERE a IS NOT DISTINCT FROM 5", "FilterPredicate: DistinctPredicate IsNot=true",
         "SQL46010 1:36 Incorrect syntax near 'NOT'."},
        {"CREATE STATISTICS s ON t (a) WHERE a IS DISTINCT FROM NULL",
         "FilterPredicate: BooleanIsNullExpression IsNot=true", "SQL46010 1:41 Incorrect syntax near 'DISTINCT'."},
        {"CREATE TABLE t (a int, INDEX i (a) WHERE a IS DISTINCT FROM 1)", "FilterPredicate: DistinctPredicate",
         "SQL46010 1:47 Incorrect syntax near 'DISTINCT'."},
    });
    ExpectSameTrees<TSql150Parser, TSql160Parser>({
        "CREATE INDEX i ON t (a) WHERE a IS NOT NULL AND b IS NULL",
        "CREATE STATISTICS s ON t (a) WHERE (a IS NULL)",
    });
}

// A repeated atomic-block option and a repeated replica option are reported
// at the option's word under 160, as under 170; 150 reports them at the value
// that the option's range begins with.
TEST(Version160, RepeatedOptionsAreReportedAtTheirWords) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {"BEGIN ATOMIC WITH (LANGUAGE = 'a', LANGUAGE = 'b') SELECT 1 END",
         "SQL46049 1:36 Option LANGUAGE is specified more than once.",
         "SQL46049 1:47 Option 'b' is specified more than once."},
        {"ALTER AVAILABILITY GROUP ag ADD REPLICA ON 'a' WITH (FAILOVER_MODE = MANUAL, FAILOVER_MODE = AUTOMATIC)",
         "SQL46049 1:78 Option FAILOVER_MODE is specified more than once.",
         "SQL46049 1:94 Option AUTOMATIC is specified more than once."},
    });
    for (const char* sql : {"BEGIN ATOMIC WITH (LANGUAGE = 'a', LANGUAGE = 'b') SELECT 1 END",
                            "ALTER AVAILABILITY GROUP ag ADD REPLICA ON 'a' WITH (FAILOVER_MODE = MANUAL, "
                            "FAILOVER_MODE = AUTOMATIC)"})
        EXPECT_EQ(modules::ParseWith<TSql160Parser>(sql), modules::ParseWith<TSql170Parser>(sql)) << sql;
}

// The word between REMOVE and the platform name is checked by 160 and 170
// only; 150, 180 and Fabric DW read any word there.
TEST(Version160, RemoveChecksItsPlatformWord) {
    constexpr const char* sql = "ALTER EXTERNAL LANGUAGE l REMOVE FOO LINUX";
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {sql, "SQL46005 1:34 Expected PLATFORM but encountered FOO instead.", "Platform: Identifier"},
    });
    EXPECT_EQ(modules::ParseWith<TSql160Parser>(sql), modules::ParseWith<TSql170Parser>(sql));
    EXPECT_EQ(modules::ParseWith<TSql150Parser>(sql), modules::ParseWith<TSql180Parser>(sql));
    EXPECT_EQ(modules::ParseWith<TSql150Parser>(sql), modules::ParseWith<TSqlFabricDWParser>(sql));
}

// RECEIVE items name their alias after the column only: alias = column is
// refused at the alias, under every version that reads RECEIVE.
TEST(Version160, ReceiveItemsTakeTheAliasAfterTheColumn) {
    using V = TSqlGrammarVersion;
    for (V v : {V::Sql150, V::Sql160, V::Sql170, V::Sql180, V::FabricDW}) {
        EXPECT_EQ(ParseUnder(v, "RECEIVE h = conversation_handle FROM q").rfind("SQL46010 1:9 Incorrect syntax near 'h'.", 0), 0u);
        EXPECT_EQ(ParseUnder(v, "RECEIVE TOP (1) b = message_body, * FROM q").rfind("SQL46010 1:17 Incorrect syntax near 'b'.", 0), 0u);
        EXPECT_NE(ParseUnder(v, "RECEIVE message_body b, conversation_handle AS h FROM q").find("Alias: IdentifierOrValueExpression"),
                  std::string::npos);
    }
}

// WINDOW is a word, not a keyword: from 160 two names in a row after the last
// clause begin the WINDOW clause, and inside a subquery one name does; the
// clause's first word must then read WINDOW.
TEST(Version160, WordsWhereTheWindowClauseMayStand) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {"SELECT a FROM t WHERE b = 1 foo bar", "SQL46005 1:29 Expected WINDOW but encountered foo instead.",
         "SQL46010 1:29 Incorrect syntax near 'foo'."},
        {"SELECT * FROM (SELECT a FROM t WHERE b = 1 c) x", "SQL46005 1:44 Expected WINDOW but encountered c instead.",
         "SQL46010 1:44 Incorrect syntax near 'c'."},
    });
}

// Words and second tokens that a rule chooses by: a form whose choosing word
// or token does not fit is refused where it stands, alike under 160 and its
// neighbours.
TEST(Version160, ChoosingTokensAreTestedWhereTheyStand) {
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        // A statement read as a query needs a second token that can follow
        // WITH, SELECT, INSERT, UPDATE, DELETE or MERGE.
        {"DENY SELECT ON t TO u WITH GRANT OPTION", "SQL46010 1:23 Incorrect syntax near 'WITH'."},
        {"SELECT ;", "SQL46010 1:1 Incorrect syntax near 'SELECT'."},
        {"ALTER FULLTEXT INDEX ON t ADD (c1) WITH NOT POPULATION", "SQL46010 1:36 Incorrect syntax near 'WITH'."},
        // OPEN and CLOSE of a key need the word SYMMETRIC (or ALL or MASTER).
        {"OPEN MASTR KEY DECRYPTION BY PASSWORD = 'p'", "SQL46010 1:6 Incorrect syntax near 'MASTR'."},
        {"CLOSE MASTR KEY", "SQL46010 1:7 Incorrect syntax near 'MASTR'."},
        {"CREATE SELECTIVE XML INDEX i ON t (x) WITH XMLNAMESPACE ('urn:a' AS a) FOR (p = '/a')",
         "SQL46005 1:44 Expected XMLNAMESPACES but encountered XMLNAMESPACE instead."},
        // GROUP BY ALL refuses ROLLUP and GROUPING SETS only once they are read.
        {"SELECT 1 FROM t GROUP BY ALL ROLLUP(a b)", "SQL46010 1:39 Incorrect syntax near 'b'."},
        {"SELECT 1 FROM t GROUP BY ALL GROUPING SETS((a b))", "SQL46010 1:47 Incorrect syntax near 'b'."},
        {"CREATE EXTERNAL TABLE t (c1 INT) WITH (DATA_SOURCE = ds, DISTRIBUTION = HASH(c1))",
         "SQL46010 1:73 Incorrect syntax near 'HASH'."},
        // ADD NOT must go on with FOR REPLICATION.
        {"ALTER TABLE t ALTER COLUMN c ADD NOT NULL", "SQL46010 1:38 Incorrect syntax near 'NULL'."},
    };
    for (const auto& c : cases) EXPECT_EQ(SameUnderBothNeighbours(c.sql), c.error) << c.sql;
}

// A fixed word is checked where the rule reads it: SET TRANSACTION reads the
// level before it tests ISOLATION and LEVEL, a login source chosen by its
// second token tests its first word, and an external login tests the option
// word before its value.
TEST(Version160, WordsAreTestedInTheOrderTheyAreRead) {
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"SET TRANSACTION ISOLATIONS LEVEL READ DIRTY", "SQL46005 1:39 Expected UNCOMMITTED but encountered DIRTY instead."},
        {"SET TRANSACTION ISOLATION LEVELS REPEAT READ", "SQL46005 1:34 Expected REPEATABLE but encountered REPEAT instead."},
        {"SET TRANSACTION ISOLATIONS LEVEL SERIALIZABLE", "SQL46005 1:17 Expected ISOLATION but encountered ISOLATIONS instead."},
        {"CREATE LOGIN l FROM ASYMMETRIC k", "SQL46005 1:21 Expected CERTIFICATE but encountered ASYMMETRIC instead."},
        {"CREATE LOGIN l FROM EXTERNAL PROVIDER WITH CHECK_POLICY = 5",
         "SQL46120 1:44 CHECK_POLICY option is not supported for this type of login."},
        {"CREATE LOGIN l WITH PASSWORD = 'p' HASHED MUST_CHANGE HASHED", "SQL46010 1:55 Incorrect syntax near 'HASHED'."},
        {"CREATE EXTERNAL FILE FORMAT_TYPE f WITH (FORMAT_TYPE = ORC)",
         "SQL46005 1:22 Expected FORMAT but encountered FORMAT_TYPE instead."},
    };
    for (const auto& c : cases) EXPECT_EQ(SameUnderBothNeighbours(c.sql), c.error) << c.sql;
}

// Option lists that choose their entry by the word itself: a word that names
// no entry, or a token that starts no value after the parenthesis, fails where
// it stands, alike under 160 and its neighbours.
TEST(Version160, OptionEntriesChosenByTheirWords) {
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (FOO)",
         "SQL46010 1:60 Incorrect syntax near 'FOO'."},
        {"ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (FOO = 'c')",
         "SQL46010 1:60 Incorrect syntax near 'FOO'."},
        {"CREATE ENDPOINT e AS TCP (LISTENER_PORT = 4022, LISTENER_IP = (x)) FOR TSQL ()",
         "SQL46010 1:64 Incorrect syntax near 'x'."},
        {"CREATE ENDPOINT e AS TCP (LISTENER_PORT = 4022, LISTENER_IP = 5) FOR TSQL ()",
         "SQL46010 1:63 Incorrect syntax near '5'."},
    };
    for (const auto& c : cases) EXPECT_EQ(SameUnderBothNeighbours(c.sql), c.error) << c.sql;
    for (const char* sql : {"ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (use_identity)",
                            "ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (CREDENTIAL_NAME = 'c')",
                            "CREATE ENDPOINT e AS TCP (LISTENER_PORT = 4022, LISTENER_IP = ('::1')) FOR TSQL ()"})
        EXPECT_EQ(SameUnderBothNeighbours(sql).find("SQL460"), std::string::npos) << sql;
}

// 160 names a BUCKET_COUNT option that the statement refuses by its word; 150
// and 170 name it by the count.
TEST(Version160, BucketCountNamedByItsWordOnlyUnder160) {
    const char* const index = "CREATE INDEX i ON t (a) WITH (BUCKET_COUNT = 64)";
    ExpectPairs<TSql160Parser, TSql170Parser>({
        {index, "SQL46057 1:31 Option 'BUCKET_COUNT' is not a valid index option in 'CREATE INDEX' statement.",
         "SQL46057 1:46 Option '64' is not a valid index option in 'CREATE INDEX' statement."},
        {"ALTER TABLE t ADD c int PRIMARY KEY NONCLUSTERED HASH WITH (BUCKET_COUNT = 64)",
         "SQL46057 1:61 Option 'BUCKET_COUNT'", "SQL46057 1:76 Option '64'"},
    });
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {index, "SQL46057 1:31 Option 'BUCKET_COUNT'", "SQL46057 1:46 Option '64'"},
    });
    EXPECT_EQ(modules::ParseWith<TSqlFabricDWParser>(index), modules::ParseWith<TSql170Parser>(index));
}

// 160 keeps one mask over the SERDE_METHOD and DATA_COMPRESSION items of a
// file format's outer list, so a repeat is refused at its string; 150 and
// 170 check each item on its own and keep every one.
TEST(Version160, RepeatedFileFormatLiteralsAreRefused) {
    const VersionPair pairs[] = {
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, DATA_COMPRESSION = 'x', "
         "DATA_COMPRESSION = 'y')",
         "SQL46049 1:109 Option 'y' is specified more than once.", "ExternalFileFormatOptions[2]"},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, SERDE_METHOD = 's', "
         "FORMAT_OPTIONS (FIELD_TERMINATOR = '|'), SERDE_METHOD = 't')",
         "SQL46049 1:142 Option 't' is specified more than once.", "ExternalFileFormatOptions[3]"},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, SERDE_METHOD = 's', "
         "DATA_COMPRESSION = 'x', FORMAT_OPTIONS (FIELD_TERMINATOR = '|'), FORMAT_OPTIONS (FIRST_ROW = 2))",
         "ExternalFileFormatOptions[4]", "ExternalFileFormatOptions[4]"},
    };
    for (const VersionPair& p : pairs) {
        ExpectPairs<TSql160Parser, TSql150Parser>({p});
        ExpectPairs<TSql160Parser, TSql170Parser>({p});
    }
}

// NO ACTION reads both of its words before it checks either, so NO followed by
// no word fails at that token; a second word other than ACTION is named.
TEST(Version160, NoActionReadsBothWordsFirst) {
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"CREATE TABLE t (c int REFERENCES t ON DELETE NONE)", "SQL46010 1:50 Incorrect syntax near ')'."},
        {"CREATE TABLE t (c int REFERENCES t ON DELETE NO ACTIONS)",
         "SQL46005 1:49 Expected ACTION but encountered ACTIONS instead."},
        {"CREATE TABLE t (c int REFERENCES t ON DELETE NOP ACTION)",
         "SQL46005 1:46 Expected NO but encountered NOP instead."},
    };
    for (const auto& c : cases) EXPECT_EQ(SameUnderBothNeighbours(c.sql), c.error) << c.sql;
}

// From 170 a DML target name without hints must be followed by two tokens that
// can follow it; 160 tests the first only and fails later, inside the clause.
TEST(Version160, TargetFollowedByTwoFittingTokensSince170) {
    ExpectPairs<TSql170Parser, TSql160Parser>({
        {"UPDATE t SET = 1", "SQL46010 1:10 Incorrect syntax near 'SET'.", "SQL46010 1:14 Incorrect syntax near '='."},
        {"UPDATE a.b SET += 1", "SQL46010 1:12 Incorrect syntax near 'SET'.",
         "SQL46010 1:16 Incorrect syntax near '+='."},
        {"UPDATE t SET , a = 1", "SQL46010 1:14 Incorrect syntax near ','.", "SQL46010 1:14 Incorrect syntax near ','."},
    });
}

// QUERY_STORE CLEAR ALL: 170 widens the option over ALL; 160 and 180 end it at CLEAR.
TEST(Version160, QueryStoreClearAllCoversAllIn170) {
    const char* sql = "ALTER DATABASE d SET QUERY_STORE CLEAR ALL";
    const std::string under170 = modules::ParseWithParser(TSql170Parser(true), sql, true);
    EXPECT_NE(under170.find("QueryStoreDatabaseOption @8..12"), std::string::npos) << under170;
    for (const std::string& other : {modules::ParseWithParser(TSql160Parser(true), sql, true),
                                     modules::ParseWithParser(TSql180Parser(true), sql, true)})
        EXPECT_NE(other.find("QueryStoreDatabaseOption @8..10"), std::string::npos) << other;
}

// CREATE EXTERNAL MODEL is chosen by its word and a name after it, so a
// number there fails at MODEL, under 170 as under 180.
TEST(Version160, ExternalModelNeedsItsName) {
    const modules::Case cases[] = {{"CREATE EXTERNAL MODEL 5", "SQL46010 1:17 Incorrect syntax near 'MODEL'."}};
    modules::ExpectWith<TSql170Parser>(cases);
    modules::ExpectWith<TSql180Parser>(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
