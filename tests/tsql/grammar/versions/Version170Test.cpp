// Grammar 170 against grammar 180: each form that 180 added, or reads more
// loosely, read under 180 and refused under 170.
#include "../modules/ModulesTestSupport.h"
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

using modules::ParseWith;

struct Pair {
    std::string_view sql;
    std::string_view under180;  // a fragment of the dump under 180
    std::string_view under170;  // the start of the error text under 170
};

TEST(Version170, FormsThatOnly180Reads) {
    const Pair pairs[] = {
        // CREATE SEMANTIC INDEX: 170 has no rule for the word after CREATE.
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = FULLTEXT)", "CreateSemanticIndexStatement\n",
         "SQL46010 1:8 Incorrect syntax near 'SEMANTIC'."},
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = VECTOR) WITH (EXTERNAL_MODEL = m)",
         "SemanticIndexSearchType=Vector", "SQL46010 1:8 Incorrect syntax near 'SEMANTIC'."},
        // A database option whose table entry holds only 180's bit.
        {"ALTER DATABASE d SET AUTOMATIC_INDEX_COMPACTION = ON",
         "OnOffDatabaseOption DatabaseOptionKind=AutomaticIndexCompaction",
         "SQL46010 1:22 Incorrect syntax near 'AUTOMATIC_INDEX_COMPACTION'."},
        {"ALTER DATABASE CURRENT SET AUTOMATIC_INDEX_COMPACTION = OFF", "OptionState=Off",
         "SQL46010 1:28 Incorrect syntax near 'AUTOMATIC_INDEX_COMPACTION'."},
        // Words that 180 reads whatever their text and 170 checks.
        {"ALTER ASYMMETRIC KEY k FOO BY 'x'", "AlterCertificateStatementKind=AttestedBy",
         "SQL46005 1:24 Expected ATTESTED but encountered FOO instead."},
        {"ALTER CERTIFICATE c FOO BY 'x'", "AlterCertificateStatementKind=AttestedBy",
         "SQL46005 1:21 Expected ATTESTED but encountered FOO instead."},
        {"ALTER FULLTEXT KATALOG c REBUILD", "AlterFullTextCatalogStatement",
         "SQL46005 1:16 Expected CATALOG but encountered KATALOG instead."},
        {"ALTER CERTIFICATE c WITH PRIVATE KEY (DECRYPTION BY PWD = 'x')", "DecryptionPassword: StringLiteral",
         "SQL46005 1:53 Expected PASSWORD but encountered PWD instead."},
        {"CREATE ENDPOINT e AS HTTP (PATH = '/x', AUTHENTICATION = (BASIC), PORTS = (CLEAR), FOO = ENABLED) "
         "FOR SOAP (WSDL = DEFAULT)",
         "CompressionEndpointProtocolOption", "SQL46005 1:84 Expected COMPRESSION but encountered FOO instead."},
    };
    for (const Pair& p : pairs) {
        const std::string has = ParseWith<TSql180Parser>(p.sql);
        EXPECT_NE(has.find(p.under180), std::string::npos) << p.sql << "\n" << has;
        const std::string lacks = ParseWith<TSql170Parser>(p.sql);
        EXPECT_EQ(lacks.rfind(p.under170, 0), 0u) << p.sql << "\n" << lacks;
    }
}

// The forms 180 and 170 share stay the same under 170: the nearest
// neighbours of the gated ones, read to the same tree.
TEST(Version170, NeighboursOfTheGatedFormsAgree) {
    for (std::string_view sql : {
             "CREATE VECTOR INDEX v ON t (e) WITH (METRIC = 'cosine', TYPE = 'diskann')",
             "CREATE JSON INDEX j ON t (doc) FOR ('$.a')",
             "ALTER DATABASE d SET AUTO_CLOSE ON",
             "ALTER DATABASE d SET MEMORY_OPTIMIZED_ELEVATE_TO_SNAPSHOT = ON",
             "SELECT * FROM SEMANTICKEYPHRASETABLE(t, c) AS k",
             "ALTER ASYMMETRIC KEY k ATTESTED BY 'x'",
             "ALTER FULLTEXT CATALOG c REORGANIZE",
             "ALTER CERTIFICATE c WITH PRIVATE KEY (ENCRYPTION BY PASSWORD = 'x')",
             "CREATE ENDPOINT e AS HTTP (PATH = '/x', AUTHENTICATION = (BASIC), PORTS = (CLEAR), "
             "COMPRESSION = DISABLED) FOR SOAP (WSDL = DEFAULT)",
         }) {
        const std::string dump = ParseWith<TSql170Parser>(sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseWith<TSql180Parser>(sql)) << sql;
    }
}

// Queries, table sources, expressions and table definitions: 170 reads them
// as 180 does, its own additions included.
TEST(Version170, QueriesExpressionsAndTablesReadAs180Does) {
    ExpectSameTrees<TSql170Parser, TSql180Parser>({
        "SELECT a FROM t ORDER BY a FETCH APPROX FIRST 5 ROWS ONLY",
        "SELECT TOP 5 WITH APPROX a FROM t",
        "SELECT a FROM t WINDOW w AS (ORDER BY a)",
        "SELECT * FROM (SELECT 1 AS a) WINDOW w AS (ORDER BY a)",
        "SELECT * FROM REGEXP_SPLIT_TO_TABLE('a,b', ',') AS r",
        "SELECT * FROM VECTOR_SEARCH(TABLE = t AS s, COLUMN = s.v, SIMILAR_TO = @q, METRIC = 'cosine', TOP_N = 10) "
        "WITH (FORCE_ANN_ONLY) AS r",
        "SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = @s, CHUNK_TYPE = FIXED, CHUNK_SIZE = 100, OVERLAP = 10, "
        "ENABLE_CHUNK_SET_ID = 1) AS c",
        "SELECT * FROM PREDICT(MODEL = @m, DATA = t, RUNTIME = ONNX) WITH (s REAL) AS p",
        "SELECT * FROM (SELECT 1 AS a) AS t JOIN (SELECT CAST(x AS VECTOR(3)) v FROM u) AS w ON 1 = 1",
        "SELECT JSON_OBJECT('a': NULL ABSENT ON NULL RETURNING JSON), JSON_ARRAY(1 RETURNING dbo.json)",
        "SELECT JSON_ARRAYAGG(x ORDER BY y NULL ON NULL) OVER (PARTITION BY z) FROM t",
        "SELECT AI_GENERATE_EMBEDDINGS(x USE MODEL [my model] PARAMETERS ('{}')) FROM t",
        "SELECT a || b + c, a << 1 + 2 FROM t WHERE REGEXP_LIKE(s, 'a+', 'i')",
        "SELECT * FROM OPENROWSET(PROVIDER = 'CosmosDB', CONNECTION = 'c', OBJECT = 'o') WITH (a INT) AS r",
        "SELECT a FROM t OPTION (USE HINT ('A'), MAXDOP 4, LABEL = 'x', MIN_GRANT_PERCENT = 5.5)",
        "CREATE TABLE t (a int, b json, c vector(4, float16), INDEX ix CLUSTERED COLUMNSTORE)",
        "CREATE EXTERNAL TABLE t (a int) WITH (LOCATION = '/d/', DATA_SOURCE = ds, FILE_FORMAT = ff, "
        "TABLE_OPTIONS = '{}')",
    });
    const modules::Case errors[] = {
        {"SELECT a FROM t ORDER BY a OFFSET 10 ROWS FETCH APPROX NEXT 5 ROWS ONLY", "SQL46145 1:28"},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t, COLUMN = v, SIMILAR_TO = @q, METRIC = 'manhattan') AS r",
         "SQL46010 1:78 Incorrect syntax near ''manhattan''."},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t AS s, COLUMN = s.v, SIMILAR_TO = (SELECT v FROM q), "
         "METRIC = 'cosine') AS r",
         "SQL46098 1:72"},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = @s, CHUNK_TYPE = FIXED, CHUNK_SIZE = 100, "
         "ENABLE_CHUNK_SET_ID = 1) AS c",
         "SQL46010 1:85 Incorrect syntax near 'ENABLE_CHUNK_SET_ID'."},
        {"SELECT AI_GENERATE_EMBEDDINGS(t.c USE MODEL m PARAMETERS '{}') FROM t", "SQL46010 1:58"},
        {"SELECT JSON_VALUE(j, '$.a' RETURNING money)", "SQL46005 1:38"},
        {"SELECT JSON_OBJECTAGG(k: x, k2: y) FROM t", "SQL46010 1:27 Incorrect syntax near ','."},
        {"SELECT * FROM OPENROWSET(PROVIDER = 'CosmosDB', CONNECTION = 'c') WITH (a INT) AS r", "SQL46144 1:26"},
        {"CREATE EXTERNAL MODEL m WITH (LOCATION = 'x', API_FORMAT = 'y', MODEL_TYPE = CHAT, MODEL = 'z')",
         "SQL46010 1:78 Incorrect syntax near 'CHAT'."},
    };
    for (const modules::Case& c : errors) {
        const std::string dump = modules::ParseWith<TSql170Parser>(c.sql);
        EXPECT_EQ(dump.rfind(c.expected, 0), 0u) << c.sql << "\n" << dump;
        EXPECT_EQ(dump, modules::ParseWith<TSql180Parser>(c.sql)) << c.sql;
    }
}

// Grammar 170 reads its database, backup, external model, permission and
// index forms as 180 does: the same tree, or the same error at the same token.
TEST(Version170, DatabaseExternalAndIndexFormsReadAsUnder180) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ALTER DATABASE d PERFORM_CUTOVER", "AlterDatabasePerformCutoverStatement"},
        {"ALTER DATABASE d FOO", "SQL46005 1:18 Expected PERFORM_CUTOVER but encountered FOO instead."},
        {"ALTER DATABASE d MODIFY (SERVICE_OBJECTIVE = 'x') WITH FOO",
         "SQL46005 1:56 Expected MANUAL_CUTOVER but encountered FOO instead."},
        {"ALTER DATABASE d SET OPTIMIZED_LOCKING = OFF", "OptimizedLockingDatabaseOption"},
        {"ALTER DATABASE d SET LEDGER = ON", "SQL46010 1:22 Incorrect syntax near 'LEDGER'."},
        {"ALTER DATABASE d MODIFY FILEGROUP fg AUTOGROW_ALL_FILES", "AlterDatabaseModifyFileGroupStatement"},
        {"RESTORE DATABASE d FROM DISK = 'x' WITH KEEP_TEMPORAL_RETENTION", "KeepTemporalRetention"},
        {"RESTORE DATABASE d FROM DISK = 'x' WITH DBO_ONLY", "Incorrect syntax near 'DBO_ONLY'."},
        {"BACKUP DATABASE d TO DISK = 'x' WITH MEDIAPASSWORD = 'x'", "Incorrect syntax near 'MEDIAPASSWORD'."},
        {"DBCC CHECKDB (d) WITH EXTENDED_LOGICAL_CHECKS", "ExtendedLogicalChecks"},
        {"SET DISABLE_DEF_CNST_CHK ON", "Incorrect syntax near 'DISABLE_DEF_CNST_CHK'."},
        {"CREATE EXTERNAL MODEL m AUTHORIZATION o WITH (LOCATION = 'a', LOCAL_RUNTIME_PATH = 'p', PARAMETERS = 'q')",
         "CreateExternalModelStatement"},
        {"ALTER EXTERNAL MODEL m AUTHORIZATION o SET (MODEL = 'x')", "Incorrect syntax near 'AUTHORIZATION'."},
        {"CREATE EXTERNAL MODEL m WITH (MODEL_TYPE = CLASSIFIER)", "Incorrect syntax near 'CLASSIFIER'."},
        {"GRANT EXECUTE ON EXTERNAL x::m TO u", "Incorrect syntax near 'x'."},
        {"CREATE EXTERNAL FILE FORMAT ff WITH (FORMAT_TYPE = DELTA)", "Delta"},
        {"CREATE INDEX i ON t (a) WITH (TYPE = 'diskann')", "VectorTypeIndexOption"},
        {"CREATE INDEX i ON t (a) WITH (METRIC = N'cosine')", "SQL46010 1:40"},
        {"ALTER INDEX i ON t REBUILD WITH (OPTIMIZE_FOR_ARRAY_SEARCH = ON)", "OptimizeForArraySearch"},
    };
    for (const auto& [sql, fragment] : cases) {
        const std::string dump = ParseWith<TSql170Parser>(sql);
        EXPECT_NE(dump.find(fragment), std::string::npos) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseWith<TSql180Parser>(sql)) << sql;
    }
}

}  // namespace
}  // namespace kelvra::tsql::test::versions

namespace kelvra::tsql::test::versions {
namespace {

// Statement heads and dispatch rows that 170 shares with both neighbours:
// read to the same tree under 160, 170 and 180.
TEST(Version170, StatementHeadsSharedWithBothNeighbours) {
    for (std::string_view sql : {
             "CREATE EXTERNAL STREAM s WITH (LOCATION = 'x')",
             "ALTER EXTERNAL LANGUAGE java remove platform linux",
             "TRUNCATE TABLE t WITH (PARTITIONS (1 TO 2))",
             "CREATE SERVER AUDIT [my audit] TO APPLICATION_LOG",
             "ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (CREDENTIAL_NAME = 'c')",
             "CREATE USER u FROM EXTERNAL PROVIDER WITH OBJECT_ID = '1'",
             "USE FEDERATION f (d = 5) WITH FILTERING = ON, RESET",
             "CREATE DATABASE SCOPED CREDENTIAL cr WITH IDENTITY = 'id'",
             "RENAME OBJECT::dbo.t TO t2",
             "COPY INTO t (c1 DEFAULT 0 1, c2 2) FROM 'x'",
             "DROP SENSITIVITY CLASSIFICATION FROM t.c",
             // A vector type with a schema other than sys is a user type everywhere.
             "DECLARE @v dbo.vector(3)",
         }) {
        const std::string dump = ParseWith<TSql170Parser>(sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseWith<TSql160Parser>(sql)) << sql;
        EXPECT_EQ(dump, ParseWith<TSql180Parser>(sql)) << sql;
    }
}

// What 170 added reads as under 180, down to the spellings the rules admit.
TEST(Version170, FormsOf170ReadAsUnder180) {
    for (std::string_view sql : {
             "create vector index vx ON t (v)",
             "CREATE VECTOR INDEX vx ON t (v) WITH (METRIC = 'cosine') ON [PRIMARY]",
             "CREATE JSON INDEX jx ON t (doc) FOR ('$.a', '$.b') WITH (FILLFACTOR = 80)",
             "DECLARE @v sys.vector(3)",
             "CREATE EXTERNAL MODEL [m] WITH (LOCATION = 'x', API_FORMAT = 'y', MODEL_TYPE = EMBEDDINGS, MODEL = 'z')",
             "ALTER EXTERNAL MODEL [m] SET (MODEL = 'z')",
         }) {
        const std::string dump = ParseWith<TSql170Parser>(sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseWith<TSql180Parser>(sql)) << sql;
    }
}

// Refusals of 170 that 180 makes the same way, with the same number and position.
TEST(Version170, RefusalsSharedWith180) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        // JSON and vector indexes take neither UNIQUE nor CLUSTERED, and no file group for JSON.
        {"CREATE NONCLUSTERED JSON INDEX j ON t (doc)", "SQL46005 1:21 Expected COLUMNSTORE but encountered JSON"},
        {"CREATE UNIQUE VECTOR INDEX v ON t (e)", "SQL46010 1:15 Incorrect syntax near 'VECTOR'."},
        {"CREATE JSON INDEX jx ON t (doc) ON [PRIMARY]", "SQL46010 1:33 Incorrect syntax near 'ON'."},
        {"CREATE EXTERNAL VIEW v", "SQL46010 1:17 Incorrect syntax near 'VIEW'."},
        {"DROP LOGIN IF EXISTS x", "SQL46010 1:6 Incorrect syntax near 'LOGIN'."},
        // SEMANTIC is read as the start of an index statement only before INDEX.
        {"CREATE SEMANTIC s ON t (c SEARCH_TYPE = FULLTEXT)", "SQL46010 1:8 Incorrect syntax near 'SEMANTIC'."},
        // Two options at most, of different kinds.
        {"CREATE MATERIALIZED VIEW v WITH (DISTRIBUTION = HASH(a), FOR_APPEND, DISTRIBUTION = ROUND_ROBIN) AS "
         "SELECT a FROM t",
         "SQL46010 1:68 Incorrect syntax near ','."},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WITH (STATE = ON)",
         "SQL46005 1:48 Expected OPERATOR_AUDIT but encountered STATE"},
        {"ALTER SERVER AUDIT a", "SQL46010 1:20 Incorrect syntax near 'a'."},
        // ALTER SERVER CONFIGURATION knows its seven settings only.
        {"ALTER SERVER CONFIGURATION SET MEMORY_OPTIMIZED TEMPDB_METADATA = ON",
         "SQL46010 1:32 Incorrect syntax near 'MEMORY_OPTIMIZED'."},
        {"ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (USE_IDENTITY, CREDENTIAL_NAME = 'c')",
         "SQL46010 1:60 Incorrect syntax near 'USE_IDENTITY'."},
        // The one option of CREATE AVAILABILITY GROUP is REQUIRED_COPIES_TO_COMMIT = integer.
        {"CREATE AVAILABILITY GROUP ag WITH (AUTOMATED_BACKUP_PREFERENCE = SECONDARY) FOR REPLICA ON 'a' "
         "WITH (ENDPOINT_URL = 'x')",
         "SQL46010 1:66 Incorrect syntax near 'SECONDARY'."},
    };
    for (const auto& [sql, error] : cases) {
        const std::string dump = ParseWith<TSql170Parser>(sql);
        EXPECT_EQ(dump.rfind(error, 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseWith<TSql180Parser>(sql)) << sql;
    }
}

}  // namespace
}  // namespace kelvra::tsql::test::versions

namespace kelvra::tsql::test::versions {
namespace {

// AI_GENERATE_CHUNKS ( SOURCE = ... ) came with 170: named through a schema it
// is refused at its '(', where 160 reads a call of dbo.AI_GENERATE_CHUNKS and
// stops at the '=' of its first argument.  A bracketed name, or a call whose
// first argument is no SOURCE word, stays an ordinary function call.
TEST(Version170, QualifiedChunkingSourceIsRefusedAtItsParenthesis) {
    const char* const sql = "SELECT * FROM dbo.AI_GENERATE_CHUNKS(SOURCE = @s, CHUNK_TYPE = FIXED, CHUNK_SIZE = 10)";
    ExpectPairs<TSql170Parser, TSql160Parser>({
        {sql, "SQL46010 1:37 Incorrect syntax near '('.", "SQL46010 1:45 Incorrect syntax near '='."},
        {"SELECT * FROM s.dbo.ai_generate_chunks (source = 'x') AS c", "SQL46010 1:40 Incorrect syntax near '('.",
         "SQL46010 1:48 Incorrect syntax near '='."},
    });
    EXPECT_EQ(ParseWith<TSql170Parser>(sql), ParseWith<TSql180Parser>(sql));
    for (std::string_view same : {
             "SELECT * FROM dbo.[AI_GENERATE_CHUNKS](SOURCE = @s, CHUNK_TYPE = FIXED, CHUNK_SIZE = 10)",
             "SELECT * FROM dbo.AI_GENERATE_CHUNKS(1, 2) AS c",
             "SELECT * FROM (dbo.AI_GENERATE_CHUNKS(SOURCE = 1) JOIN b ON 1 = 1)",
         })
        EXPECT_EQ(ParseWith<TSql170Parser>(same), ParseWith<TSql160Parser>(same)) << same;
}

// The two-word securable class of 170 (EXTERNAL MODEL::) under ALTER
// AUTHORIZATION as under the permission statements, and the word after
// EXTERNAL that 170 checks where 160 refuses EXTERNAL itself.
TEST(Version170, ExternalModelSecurablesAgainst160) {
    ExpectPairs<TSql170Parser, TSql160Parser>({
        {"ALTER AUTHORIZATION ON EXTERNAL MODEL::m TO u", "SecurityObjectKind=ExternalModel",
         "SQL46010 1:24 Incorrect syntax near 'EXTERNAL'."},
        {"GRANT ALTER ON EXTERNAL LANGUAGE::l TO u", "SQL46010 1:25 Incorrect syntax near 'LANGUAGE'.",
         "SQL46010 1:16 Incorrect syntax near 'EXTERNAL'."},
    });
}

// A repeated full-text index option, external data source option or external
// stream option is reported at its word under 170; 180 and 160 report it at
// the value its range begins with.
TEST(Version170, RepeatedOptionsAreReportedAtTheirWords) {
    const VersionPair pairs[] = {
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk WITH (SEARCH PROPERTY LIST = a, SEARCH PROPERTY LIST = b)",
         "SQL46049 1:73 Option SEARCH is specified more than once.",
         "SQL46049 1:96 Option b is specified more than once."},
        {"CREATE EXTERNAL DATA SOURCE ds WITH (CREDENTIAL = c1, CREDENTIAL = c2)",
         "SQL46049 1:55 Option CREDENTIAL is specified more than once.",
         "SQL46049 1:68 Option c2 is specified more than once."},
        {"CREATE EXTERNAL STREAM s WITH (DATA_SOURCE = a, DATA_SOURCE = b)",
         "SQL46049 1:49 Option DATA_SOURCE is specified more than once.",
         "SQL46049 1:63 Option b is specified more than once."},
        {"CREATE COLUMN MASTER KEY k WITH (KEY_PATH = 'a', KEY_PATH = 'b')",
         "SQL46049 1:50 Option KEY_PATH is specified more than once.",
         "SQL46049 1:61 Option 'b' is specified more than once."},
        {"BEGIN ATOMIC WITH (DATEFIRST = 1, DATEFIRST = 7) SELECT 1 END",
         "SQL46049 1:35 Option DATEFIRST is specified more than once.",
         "SQL46049 1:47 Option 7 is specified more than once."},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FORMAT_OPTIONS (FIELD_TERMINATOR = 'a', "
         "FIELD_TERMINATOR = 'b'))",
         "SQL46049 1:106 Option FIELD_TERMINATOR is specified more than once.",
         "SQL46049 1:125 Option 'b' is specified more than once."},
    };
    for (const VersionPair& p : pairs) {
        EXPECT_EQ(ParseWith<TSql170Parser>(p.sql), p.with) << p.sql;
        EXPECT_EQ(ParseWith<TSql180Parser>(p.sql), p.without) << p.sql;
    }
    for (const VersionPair& p : {pairs[0], pairs[1], pairs[2], pairs[3], pairs[5]})
        EXPECT_EQ(ParseWith<TSql160Parser>(p.sql), p.without) << p.sql;
    EXPECT_EQ(ParseWith<TSqlFabricDWParser>(pairs[5].sql), pairs[5].without);
}

// An option of a Windows or external login source begins at its option word
// under 170, as under 100, so a repeated one is reported at the word; 160, 180
// and Fabric DW cover the value alone and report the value.
TEST(Version170, LoginSourceOptionsBeginAtTheirWords) {
    const VersionPair pairs[] = {
        {"CREATE LOGIN l FROM WINDOWS WITH DEFAULT_DATABASE = a, DEFAULT_DATABASE = b",
         "SQL46049 1:56 Option DEFAULT_DATABASE is specified more than once.",
         "SQL46049 1:75 Option b is specified more than once."},
        {"CREATE LOGIN l FROM EXTERNAL PROVIDER WITH SID = 0x01, TYPE = E, SID = 0x02",
         "SQL46049 1:66 Option SID is specified more than once.",
         "SQL46049 1:72 Option 0x02 is specified more than once."},
    };
    for (const VersionPair& p : pairs) {
        EXPECT_EQ(ParseWith<TSql170Parser>(p.sql), p.with) << p.sql;
        EXPECT_EQ(ParseWith<TSql180Parser>(p.sql), p.without) << p.sql;
        EXPECT_EQ(ParseWith<TSql160Parser>(p.sql), p.without) << p.sql;
        EXPECT_EQ(ParseWith<TSqlFabricDWParser>(p.sql), p.without) << p.sql;
    }
    EXPECT_EQ(ParseWith<TSql100Parser>(pairs[0].sql), pairs[0].with);
    // The ranges themselves: from the word under 170 and 100, the value alone elsewhere.
    TreeDumpOptions ranges;
    ranges.TokenRanges = true;
    const VersionPair spans[] = {
        {"CREATE LOGIN l FROM WINDOWS WITH DEFAULT_LANGUAGE = us_english", "IdentifierPrincipalOption @12..16",
         "IdentifierPrincipalOption @16..16"},
        {"CREATE LOGIN l FROM EXTERNAL PROVIDER WITH SID = 0x01, TYPE = E",
         "LiteralPrincipalOption @14..18 PrincipalOptionKind=Sid\n        Value: BinaryLiteral @18..18 Value=\"0x01\"\n"
         "      IdentifierPrincipalOption @21..25",
         "LiteralPrincipalOption @18..18 PrincipalOptionKind=Sid\n        Value: BinaryLiteral @18..18 Value=\"0x01\"\n"
         "      IdentifierPrincipalOption @25..25"},
    };
    for (const VersionPair& p : spans) {
        EXPECT_NE(ParseWith<TSql170Parser>(p.sql, ranges).find(p.with), std::string::npos) << p.sql;
        for (const std::string& dump : {ParseWith<TSql180Parser>(p.sql, ranges), ParseWith<TSql160Parser>(p.sql, ranges),
                                        ParseWith<TSqlFabricDWParser>(p.sql, ranges)})
            EXPECT_NE(dump.find(p.without), std::string::npos) << p.sql << "\n" << dump;
    }
    EXPECT_NE(ParseWith<TSql100Parser>(spans[0].sql, ranges).find(spans[0].with), std::string::npos);
}

// A CREATE inside CREATE SCHEMA that makes neither a table nor a view: 180
// refuses it at the object word after CREATE, 170 at the CREATE itself.
TEST(Version170, SchemaElementRefusedAtItsCreate) {
    ExpectPairs<TSql180Parser, TSql170Parser>({
        {"CREATE SCHEMA s CREATE PROCEDURE p AS SELECT 1", "SQL46010 1:24 Incorrect syntax near 'PROCEDURE'.",
         "SQL46010 1:17 Incorrect syntax near 'CREATE'."},
        {"CREATE SCHEMA s AUTHORIZATION o CREATE TABLE t (a int) CREATE FUNCTION f() RETURNS int AS BEGIN RETURN 1 END",
         "SQL46010 1:63 Incorrect syntax near 'FUNCTION'.", "SQL46010 1:56 Incorrect syntax near 'CREATE'."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
