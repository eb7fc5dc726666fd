// Fabric DW against its nearest neighbours: each construct only Fabric DW has,
// read under Fabric DW and refused under 170, and each construct Fabric DW
// lacks, read under 170 and refused under Fabric DW.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

using modules::Case;
using modules::ExpectWith;
using modules::ParseWith;

TEST(VersionFabricDW, OwnQueryForms) {
    ExpectPairs<TSqlFabricDWParser, TSql170Parser>({
        {"SELECT a FROM t ORDER BY ALL DESC", "OrderByClause SortOrder=Descending IsAll=true", "SQL46010 1:26"},
        {"SELECT a FROM t ORDER BY ALL", "IsAll=true", "SQL46010 1:26"},
        {"SELECT a FROM t GROUP BY ALL", "GroupByClause IsAll=true\n", "SQL46029"},
        {"SELECT a FROM t GROUP BY ALL HAVING COUNT(*) > 1 ORDER BY ALL", "HavingClause", "SQL46010"},
        {"WITH c AS (WITH d AS (SELECT 1 AS x) SELECT x FROM d) SELECT * FROM c",
         "WithCtesAndXmlNamespaces: WithCtesAndXmlNamespaces", "SQL46010 1:12"},
        // The OVER of an aggregate with ALL or DISTINCT, and after WITHIN GROUP, may name a window.
        {"SELECT SUM(ALL x) OVER (w PARTITION BY y) FROM t WINDOW w AS (PARTITION BY z)", "WindowName: Identifier",
         "SQL46005 1:25 Expected PARTITION but encountered w instead."},
        {"SELECT PERCENTILE_DISC(0.5) WITHIN GROUP (ORDER BY x) OVER (w PARTITION BY y) FROM t WINDOW w AS (PARTITION BY z)",
         "WindowName: Identifier", "SQL46005 1:61"},
    });
    const Case cases[] = {
        // ALL with items keeps its old meaning; ORDER BY ALL stands only at the query's end.
        {"SELECT a FROM t GROUP BY ALL a, b", "GroupingSpecifications[2]"},
        {"SELECT a FROM t ORDER BY ALL, a", "SQL46010 1:29 Incorrect syntax near ','."},
        {"SELECT ROW_NUMBER() OVER (ORDER BY ALL) FROM t", "SQL46010 1:36 Incorrect syntax near 'ALL'."},
        {"SELECT a FROM t GROUP BY ALL WITH CUBE", "SQL46084"},
        {"SELECT * FROM (SELECT TOP 5 a FROM t ORDER BY ALL) AS d", "IsAll=true"},
        // CURRENT ROW needs ROW.
        {"SELECT SUM(a) OVER (w PARTITION BY c) FROM t WINDOW w AS (ORDER BY b)", "WindowName: Identifier"},
        {"SELECT SUM(a) OVER (ORDER BY b ROWS CURRENT ROWS) FROM t", "SQL46005"},
        // Where no ORDER BY may stand, a window name is followed by PARTITION BY or ")".
        {"SELECT SUM(ALL x) OVER (w ORDER BY y) FROM t WINDOW w AS (PARTITION BY z)",
         "SQL46010 1:27 Incorrect syntax near 'ORDER'."},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

TEST(VersionFabricDW, AiCallsAndExternalApi) {
    ExpectPairs<TSqlFabricDWParser, TSql170Parser>({
        {"SELECT AI_CLASSIFY(t, 'a', 'b') FROM d", "AIClassifyFunctionCall\n", "FunctionCall\n"},
        {"SELECT ai_extract(doc, 'name')", "Parameters[1]", "FunctionCall\n"},
        {"SELECT AI_GENERATE_RESPONSE(p, x), AI_TRANSLATE(t, 'de')", "AITranslateFunctionCall", "FunctionCall\n"},
        {"SELECT AI_SUMMARIZE(x) COLLATE Latin1_General_BIN", "AISummarizeFunctionCall\n", "FunctionCall\n"},
        {"SELECT AI_ANALYZE_SENTIMENT(x), AI_FIX_GRAMMAR(y)", "AIFixGrammarFunctionCall", "FunctionCall\n"},
        {"SELECT INVOKE_EXTERNAL_API('u', N'p', x, 1 + 2)", "InvokeExternalApiFunctionCall\n", "FunctionCall\n"},
        // The embeddings call is not Fabric DW's.
        {"SELECT AI_GENERATE_EMBEDDINGS(x USE MODEL m)", "SQL46010", "AIGenerateEmbeddingsFunctionCall"},
    });

    std::string labels22 = "SELECT AI_CLASSIFY(t";
    for (int i = 0; i < 22; ++i) labels22 += ", 'l'";
    const std::string labels21 = labels22.substr(0, labels22.size() - 5) + ")";
    labels22 += ")";
    EXPECT_NE(ParseWith<TSqlFabricDWParser>(labels21).find("Parameters[21]"), std::string::npos);
    EXPECT_EQ(ParseWith<TSqlFabricDWParser>(labels22).rfind("SQL46010 1:128 Incorrect syntax near 'AI_CLASSIFY'.", 0),
              0u);

    const Case cases[] = {
        {"SELECT AI_GENERATE_RESPONSE(p)", "AIGenerateResponseFunctionCall\n"},
        {"SELECT AI_EXTRACT(doc)", "SQL46010 1:22 Incorrect syntax near ')'."},
        {"SELECT AI_TRANSLATE(t)", "SQL46010 1:22"},
        {"SELECT AI_SUMMARIZE(a, b)", "SQL46010 1:22"},
        {"SELECT INVOKE_EXTERNAL_API(@u, 'p')", "SQL46010 1:28"},
        {"SELECT INVOKE_EXTERNAL_API('a' + 'b', 'p')", "SQL46010 1:32"},
        {"SELECT INVOKE_EXTERNAL_API('u', 'p')", "InvokeExternalApiFunctionCall\n"},
        // Without "(" the words are names; bracketed, a call by name.
        {"SELECT AI_SUMMARIZE FROM t", "ColumnReferenceExpression"},
        {"SELECT [AI_SUMMARIZE](x)", "FunctionCall\n"},
        {"CREATE TABLE t (a nvarchar(10) CHECK (AI_SUMMARIZE((SELECT TOP 1 t FROM d)) = 'x'))",
         "AISummarizeFunctionCall"},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

TEST(VersionFabricDW, ExternalFunctions) {
    ExpectPairs<TSqlFabricDWParser, TSql170Parser>({
        {"CREATE FUNCTION dbo.f (@a INT, @b NVARCHAR(10) = N'x') RETURNS INT AS EXTERNAL FUNCTION ext.impl",
         "CreateExternalFunctionStatement\n", "SQL46010"},
        {"CREATE FUNCTION f AS EXTERNAL FUNCTION g", "ExternalFunctionName: SchemaObjectName", "SQL46010"},
        {"ALTER FUNCTION f() RETURNS INT AS EXTERNAL FUNCTION g", "AlterExternalFunctionStatement\n", "SQL46010"},
        {"CREATE OR ALTER FUNCTION dbo.f() RETURNS INT AS EXTERNAL FUNCTION g",
         "CreateOrAlterExternalFunctionStatement\n", "SQL46010"},
        // Function parameters: no NULL, NOT NULL or READONLY after the type.
        {"CREATE FUNCTION f(@t dbo.T READONLY) RETURNS TABLE AS RETURN SELECT 1 AS a",
         "SQL46026 1:28 READONLY is not a WITH option", "CreateFunctionStatement"},
        {"CREATE FUNCTION f(@a INT NULL) RETURNS INT AS BEGIN RETURN 1 END", "SQL46010 1:26",
         "CreateFunctionStatement"},
        // Scalar functions take SCHEMABINDING, EXECUTE AS and the NULL-input forms only.
        {"CREATE FUNCTION f() RETURNS INT WITH ENCRYPTION AS BEGIN RETURN 1 END", "SQL46026 1:38",
         "CreateFunctionStatement"},
        {"CREATE FUNCTION f() RETURNS INT WITH INLINE = ON AS BEGIN RETURN 1 END", "SQL46010 1:38",
         "InlineFunctionOption"},
    });
    const Case cases[] = {
        {"CREATE FUNCTION f() RETURNS INT AS BEGIN RETURN 1 END", "CreateFunctionStatement\n"},
        {"ALTER FUNCTION f() RETURNS TABLE AS RETURN SELECT 1 AS a", "AlterFunctionStatement\n"},
        // The trial looks no further than AS EXTERNAL: an assembly method fails at NAME.
        {"CREATE FUNCTION f(@a INT) RETURNS INT AS EXTERNAL NAME a.b.c", "SQL46010 1:51 Incorrect syntax near 'NAME'."},
        {"CREATE FUNCTION f(@a INT OUTPUT) RETURNS INT AS EXTERNAL FUNCTION g", "SQL46039 1:26"},
        {"CREATE FUNCTION f() RETURNS INT WITH SCHEMABINDING, RETURNS NULL ON NULL INPUT AS BEGIN RETURN 1 END",
         "Options[2]"},
        {"CREATE FUNCTION a.b.f() RETURNS INT AS EXTERNAL FUNCTION g", "SQL46021"},
        {"SELECT 1 CREATE FUNCTION f() RETURNS INT AS EXTERNAL FUNCTION g", "SQL46010 1:10"},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

// Statements that stand alone in their batch: an external function is one of
// them; ALTER MATERIALIZED VIEW stands alone only where it opens the batch.
TEST(VersionFabricDW, StandAloneStatements) {
    const Case cases[] = {
        {"SELECT 1\nALTER MATERIALIZED VIEW mv REBUILD", "AlterViewStatement IsMaterialized=true IsRebuild=true"},
        {"SELECT 1\nALTER MATERIALIZED VIEW mv DISABLE; SELECT 2", "IsDisable=true"},
        {"ALTER MATERIALIZED VIEW mv REBUILD\nSELECT 1", "SQL46010 2:1 Incorrect syntax near 'SELECT'."},
        {"SELECT 1\nALTER MATERIALIZED VIEW mv ENABLE", "SQL46010 2:28 Incorrect syntax near 'ENABLE'."},
        {"SELECT 1\nALTER FEDERATION f SPLIT AT (d = 100)", "SQL46010 2:7 Incorrect syntax near 'FEDERATION'."},
        {"CREATE FUNCTION f() RETURNS INT AS EXTERNAL FUNCTION g\nSELECT 1",
         "SQL46010 2:1 Incorrect syntax near 'SELECT'."},
        {"SELECT 1\nALTER FUNCTION f() RETURNS INT AS EXTERNAL FUNCTION g",
         "SQL46010 2:1 Incorrect syntax near 'ALTER'."},
        {"ALTER FUNCTION f() RETURNS INT AS EXTERNAL FUNCTION g\nGO\nSELECT 1", "AlterExternalFunctionStatement"},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
    // Every grammar with materialized views reads it so.
    const Case in180[] = {{"SELECT 1\nALTER MATERIALIZED VIEW mv REBUILD", "IsRebuild=true"}};
    ExpectWith<TSql180Parser>(in180);
}

// The table forms without a definition that Fabric DW replaces by AS CLONE OF,
// and the endpoint COMPRESSION option, whose word Fabric DW does not check.
TEST(VersionFabricDW, TableAndEndpointForms) {
    ExpectPairs<TSql170Parser, TSqlFabricDWParser>({
        {"CREATE TABLE t AS FILETABLE", "AsFileTable=true", "SQL46029"},
        {"CREATE TABLE t AS EDGE", "AsEdge=true", "SQL46029"},
        {"CREATE TABLE t AS FILETABLE ON fg", "AsFileTable=true", "SQL46010 1:29 Incorrect syntax near 'ON'."},
    });
    ExpectPairs<TSqlFabricDWParser, TSql170Parser>({
        {"CREATE ENDPOINT e AS HTTP (PATH = '/x', AUTHENTICATION = (NTLM), PORTS = (CLEAR), FOO = ENABLED) "
         "FOR SOAP (WSDL = DEFAULT)",
         "CreateEndpointStatement", "SQL46005 1:83 Expected COMPRESSION but encountered FOO instead."},
    });
    const Case cases[] = {
        {"CREATE TABLE t (a INT) AS NODE", "AsNode=true"},
        {"CREATE ENDPOINT e AS HTTP (PATH = '/x', AUTHENTICATION = (NTLM), PORTS = (CLEAR), FOO = MAYBE) "
         "FOR SOAP (WSDL = DEFAULT)",
         "SQL46005 1:89 Expected DISABLED but encountered MAYBE instead."},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

// The external-function trial ends at AS EXTERNAL, so an assembly method
// after such a head is refused at NAME; one with WITH options stays ordinary.
TEST(VersionFabricDW, ClrFunctionsBesideExternalOnes) {
    const Case cases[] = {
        {"ALTER FUNCTION dbo.f(@x INT) RETURNS INT AS EXTERNAL NAME a.b.c",
         "SQL46010 1:54 Incorrect syntax near 'NAME'."},
        {"CREATE OR ALTER FUNCTION dbo.f(@x INT) RETURNS INT AS EXTERNAL NAME a.b.c",
         "SQL46010 1:64 Incorrect syntax near 'NAME'."},
        {"CREATE FUNCTION [f](@x INT) RETURNS INT AS EXTERNAL NAME a.b.c",
         "SQL46010 1:53 Incorrect syntax near 'NAME'."},
        {"CREATE FUNCTION f(@x INT) RETURNS INT WITH SCHEMABINDING AS EXTERNAL NAME a.b.c",
         "MethodSpecifier: MethodSpecifier"},
        // Without RETURNS the trial still takes the external form, and its word is checked there.
        {"CREATE FUNCTION f() FOO INT AS EXTERNAL FUNCTION g", "SQL46010 1:21 Incorrect syntax near 'FOO'."},
        {"CREATE FUNCTION f() RETURNS INT AS EXTERNAL g", "SQL46010 1:45 Incorrect syntax near 'g'."},
        {"CREATE FUNCTION f(@a INT = 1 OUT) RETURNS INT AS BEGIN RETURN 1 END", "SQL46039 1:30"},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
    // Grammar 170 has no external functions: the assembly method is an ordinary function there.
    const Case in170[] = {
        {"CREATE FUNCTION f(@a INT) RETURNS INT AS EXTERNAL NAME a.b.c", "MethodSpecifier: MethodSpecifier"}};
    ExpectWith<TSql170Parser>(in170);
}

// What 160 and Fabric DW share reads to the same tree under both.
TEST(VersionFabricDW, SameTreesAs160) {
    ExpectSameTrees<TSql160Parser, TSqlFabricDWParser>({
        "ALTER DATABASE d SET SINGLE_USER WITH ROLLBACK IMMEDIATE",
        "ALTER DATABASE d MODIFY FILEGROUP fg READ_ONLY",
        "ALTER DATABASE d MODIFY FILEGROUP fg AUTOGROW_ALL_FILES WITH NO_WAIT",
        "SELECT * FROM a INNER LOCAL HASH JOIN b ON x = 1",
        "SELECT SUM(a) OVER (w ORDER BY b) FROM t WINDOW w AS (PARTITION BY c)",
        "CREATE FUNCTION f(@a INT) RETURNS INT WITH SCHEMABINDING AS EXTERNAL NAME a.b.c",
        "SELECT IDENTITY(int, 1, 1) AS x INTO t FROM u",
    });
}

// The statement heads and server, database and endpoint statements that
// Fabric DW shares with 160 read to the same tree under both.
TEST(VersionFabricDW, SharedStatementsSameAs160) {
    ExpectSameTrees<TSql160Parser, TSqlFabricDWParser>({
        "COPY INTO t (c1, c2 DEFAULT 0 3) FROM 'a', 'b' WITH (FIRSTROW = 2, CREDENTIAL = (IDENTITY = 'Managed Identity'))",
        "CREATE TABLE t (a, b) WITH (DISTRIBUTION = ROUND_ROBIN) AS SELECT 1, 2",
        "CREATE TABLE t (a INT) AS NODE",
        "RENAME OBJECT::dbo.t TO t2",
        "DBCC SHOW_STATISTICS ('t', ix) WITH STAT_HEADER JOIN DENSITY_VECTOR",
        "BULK INSERT t FROM 'f' WITH (FORMAT = 'PARQUET', HEADER_ROW = TRUE)",
        "CREATE MATERIALIZED VIEW mv WITH (DISTRIBUTION = HASH(a), FOR_APPEND) AS SELECT a FROM t",
        "SELECT 1\nALTER MATERIALIZED VIEW mv REBUILD",
        "CREATE FUNCTION f(@a INT) RETURNS INT WITH SCHEMABINDING AS BEGIN RETURN @a END",
        "CREATE OR ALTER PROCEDURE p @a INT = 1 AS SELECT @a",
        "BACKUP DATABASE d TO DISK = 'x' WITH ENCRYPTION (ALGORITHM = AES_256, SERVER CERTIFICATE = c), STATS = 10",
        "RESTORE DATABASE d FROM DISK = 'x' WITH STOPATMARK = 'm1' AFTER '2020-01-01', MOVE 'a' TO 'b'",
        "CREATE ENDPOINT e STATE = STARTED AS TCP (LISTENER_PORT = 5022) FOR DATABASE_MIRRORING (ROLE = ALL)",
        "ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (CREDENTIAL_NAME = 'c')",
        "CREATE SERVER AUDIT a TO URL (PATH = 'p', RETENTION_DAYS = 7) WITH (OPERATOR_AUDIT = ON)",
        "ALTER DATABASE d SET QUERY_STORE = ON (OPERATION_MODE = READ_WRITE), AUTOMATIC_TUNING (FORCE_LAST_GOOD_PLAN = ON)",
        "CREATE DATABASE d (EDITION = 'standard') WITH LEDGER = ON, CATALOG_COLLATION = DATABASE_DEFAULT",
        "ALTER DATABASE SCOPED CONFIGURATION FOR SECONDARY SET MAXDOP = PRIMARY",
        "ADD SENSITIVITY CLASSIFICATION TO dbo.t.c WITH (LABEL = 'x', RANK = HIGH)",
        "CREATE EXTERNAL LANGUAGE l FROM (CONTENT = 'x', FILE_NAME = 'y', PLATFORM = LINUX)",
    });
}

// The statements of 170 that Fabric DW has none of: external models and the
// cutover of an Azure database.
TEST(VersionFabricDW, StatementsOf170Only) {
    ExpectPairs<TSql170Parser, TSqlFabricDWParser>({
        {"CREATE EXTERNAL MODEL m WITH (LOCATION = 'x', API_FORMAT = 'y', MODEL_TYPE = EMBEDDINGS, MODEL = 'z')",
         "CreateExternalModelStatement", "SQL46010 1:17 Incorrect syntax near 'MODEL'."},
        {"ALTER EXTERNAL MODEL m SET (LOCATION = 'x')", "AlterExternalModelStatement",
         "SQL46010 1:16 Incorrect syntax near 'MODEL'."},
        {"DROP EXTERNAL MODEL m", "DropExternalModelStatement", "SQL46010 1:15 Incorrect syntax near 'MODEL'."},
        {"ALTER DATABASE d PERFORM_CUTOVER", "AlterDatabasePerformCutoverStatement",
         "SQL46010 1:18 Incorrect syntax near 'PERFORM_CUTOVER'."},
        {"ALTER DATABASE d MODIFY (SERVICE_OBJECTIVE = 'x') WITH MANUAL_CUTOVER", "WithManualCutover=true",
         "SQL46010 1:56 Incorrect syntax near 'MANUAL_CUTOVER'."},
    });
}

// What Fabric DW lacks or reads narrower: read under 170, refused under Fabric DW.
TEST(VersionFabricDW, NarrowerForms) {
    ExpectPairs<TSql170Parser, TSqlFabricDWParser>({
        {"CREATE TABLE t (a INT IDENTITY)", "IdentityOptions", "IdentityOptions: IdentityOptions\n"},
        {"CREATE TABLE t (a INT IDENTITY(1, 1))", "IdentitySeed: IntegerLiteral", "SQL46010 1:31"},
        {"CREATE TABLE t (a INT IDENTITY NOT FOR REPLICATION)", "IsNotForReplication=true", "SQL46010"},
        {"CREATE EXTERNAL DATA SOURCE s WITH (LOCATION = 'loc')", "Location: StringLiteral", "Location: StringLiteral"},
        {"CREATE EXTERNAL DATA SOURCE s WITH (TYPE = HADOOP, LOCATION = 'x')", "CreateExternalDataSourceStatement",
         "SQL46010 1:44"},
        {"CREATE EXTERNAL DATA SOURCE s WITH (TYPE = 'x')", "SQL46010", "SQL46005 1:37 Expected LOCATION"},
        {"CREATE EXTERNAL DATA SOURCE s WITH (LOCATION = 'l', CREDENTIAL = c)", "ExternalDataSourceOptions[1]",
         "SQL46010 1:51"},
        {"ALTER EXTERNAL DATA SOURCE s SET LOCATION = 'x'", "Location", "AlterExternalDataSourceStatement"},
        {"ALTER EXTERNAL DATA SOURCE s SET CREDENTIAL = 'c'", "SQL46010", "SQL46005 1:34 Expected LOCATION"},
        // Without the option CREATE reads the word as STATS_STREAM and UPDATE as PAGECOUNT; both fail at ON.
        {"CREATE STATISTICS s ON t (a) WITH PERSIST_SAMPLE_PERCENT = ON", "StatisticsOptionKind=PersistSamplePercent",
         "SQL46010 1:60 Incorrect syntax near 'ON'."},
        {"UPDATE STATISTICS t WITH PERSIST_SAMPLE_PERCENT = ON", "StatisticsOptionKind=PersistSamplePercent",
         "SQL46010 1:51 Incorrect syntax near 'ON'."},
        {"TRUNCATE TABLE t WITH (FOO (1))", "PartitionRanges[1]", "SQL46005 1:24 Expected PARTITIONS but encountered FOO instead."},
        {"SELECT 1 WHERE REGEXP_LIKE('a', 'b')", "RegexpLikePredicate", "SQL46029"},
        {"CREATE JSON INDEX ix ON t (c)", "CreateJsonIndexStatement", "SQL46010"},
        {"CREATE VECTOR INDEX ix ON t (c) WITH (METRIC = 'cosine')", "CreateVectorIndexStatement", "SQL46010"},
    });
    // PAGECOUNT is still checked once its number is read.
    const Case cases[] = {
        {"UPDATE STATISTICS t WITH BUCKETS = 4", "SQL46005 1:26 Expected PAGECOUNT but encountered BUCKETS instead."},
        {"UPDATE STATISTICS t WITH ROWCOUNT = 10, PAGECOUNT = 2", "StatisticsOptionKind=PageCount"},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

// What 170 added to queries, table sources, index options and securables
// and Fabric DW lacks: read under 170, refused (or read as the older form)
// under Fabric DW.
TEST(VersionFabricDW, QueriesIndexesAndSecurablesLackWhat170Added) {
    ExpectPairs<TSql170Parser, TSqlFabricDWParser>({
        {"SELECT TOP 10 WITH APPROX a FROM t", "WithApproximate=true",
         "SQL46005 1:20 Expected TIES but encountered APPROX instead."},
        {"SELECT a FROM t ORDER BY a OFFSET 1 ROWS FETCH APPROXIMATE NEXT 5 ROWS ONLY", "SQL46145",
         "SQL46010 1:48 Incorrect syntax near 'APPROXIMATE'."},
        // Without OFFSET the FETCH begins a cursor statement, whose NEXT takes no row count.
        {"SELECT a FROM t ORDER BY a FETCH NEXT 5 ROWS ONLY", "OffsetClause: OffsetClause",
         "SQL46010 1:34 Incorrect syntax near 'NEXT'."},
        // Only STRING_SPLIT and GENERATE_SERIES are global table functions.
        {"SELECT * FROM REGEXP_MATCHES('abc', 'b') AS m", "GlobalFunctionTableReference",
         "SchemaObjectFunctionTableReference"},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = 'x', CHUNK_TYPE = FIXED, CHUNK_SIZE = 5) AS c",
         "AIGenerateFixedChunksTableReference", "SQL46010 1:41 Incorrect syntax near '='."},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t, COLUMN = e, SIMILAR_TO = @v, METRIC = 'cosine', TOP_N = 5) AS s",
         "VectorSearchTableReference", "SQL46010 1:28 Incorrect syntax near '('."},
        // Index option words whose table entries lack the Fabric DW bit.
        {"CREATE INDEX i ON t (a) WITH (OPTIMIZE_FOR_ARRAY_SEARCH = ON)", "OptimizeForArraySearch",
         "SQL46010 1:31 Incorrect syntax near 'OPTIMIZE_FOR_ARRAY_SEARCH'."},
        {"CREATE INDEX i ON t (a) WITH (METRIC = 'cosine')", "VectorMetricIndexOption",
         "SQL46010 1:31 Incorrect syntax near 'METRIC'."},
        {"DROP EXTERNAL MODEL m", "DropExternalModelStatement", "SQL46010 1:15 Incorrect syntax near 'MODEL'."},
        {"GRANT EXECUTE ON EXTERNAL MODEL::m TO u", "SecurityObjectKind=ExternalModel",
         "SQL46010 1:18 Incorrect syntax near 'EXTERNAL'."},
    });
}

// The option words that Fabric DW looks up under its own bit of the option
// tables (index, statistics, event, login, role, cursor and SET words) read
// to the same tree as under 170.
TEST(VersionFabricDW, OptionWordsReadAsUnder170) {
    ExpectSameTrees<TSql170Parser, TSqlFabricDWParser>({
        "SELECT TOP 10 WITH TIES a FROM t ORDER BY a OFFSET 1 ROWS FETCH NEXT 5 ROWS ONLY",
        "SELECT * FROM GENERATE_SERIES(1, 10) AS g CROSS APPLY STRING_SPLIT(g.value, ',') AS s",
        "CREATE INDEX i ON t (a) WITH (PAD_INDEX = ON, SORT_IN_TEMPDB = OFF, OPTIMIZE_FOR_SEQUENTIAL_KEY = ON, "
        "RESUMABLE = ON)",
        "CREATE INDEX i ON t (a) WITH FILLFACTOR = 80, PAD_INDEX",
        "ALTER INDEX i ON t RESUME WITH (MAX_DURATION = 10 MINUTES)",
        "ALTER INDEX ALL ON t ABORT",
        "CREATE STATISTICS s ON t (a) WITH SAMPLE 50 PERCENT, INCREMENTAL = ON, AUTO_DROP = OFF",
        "UPDATE STATISTICS t WITH RESAMPLE ON PARTITIONS (1, 3 TO 5), AUTO_DROP = ON",
        "CREATE EVENT NOTIFICATION n ON DATABASE FOR CREATE_TABLE, DDL_TABLE_EVENTS, AUDIT_LOGIN "
        "TO SERVICE 's', 'current database'",
        "CREATE EVENT SESSION s ON DATABASE ADD EVENT a.b (WHERE c = 1) "
        "WITH (MAX_MEMORY = 4 MB, EVENT_RETENTION_MODE = NO_EVENT_LOSS)",
        "CREATE USER u FOR CERTIFICATE c",
        "ALTER USER u WITH DEFAULT_SCHEMA = s, SID = x, OBJECT_ID = y",
        "ALTER APPLICATION ROLE r WITH NAME = r2, DEFAULT_SCHEMA = s, LOGIN = l",
        "ALTER CRYPTOGRAPHIC PROVIDER p DISABLE",
        "SET ANSI_NULLS, XACT_ABORT, NOCOUNT ON",
        "DECLARE c CURSOR LOCAL FAST_FORWARD READ_ONLY FOR SELECT a FROM t",
        "ALTER QUEUE q WITH ACTIVATION (EXECUTE AS OWNER), POISON_MESSAGE_HANDLING (STATUS = OFF)",
        "CREATE XML INDEX x ON t (c) USING XML INDEX p FOR PROPERTY",
    });
}

// Words that 180 reads whatever their text: Fabric DW checks them, as 170 does.
TEST(VersionFabricDW, ChecksTheWordsThat180ReadsAsAnyWord) {
    ExpectPairs<TSql180Parser, TSqlFabricDWParser>({
        {"ALTER ASYMMETRIC KEY k FOO BY 'x'", "AlterCertificateStatementKind=AttestedBy",
         "SQL46005 1:24 Expected ATTESTED but encountered FOO instead."},
        {"ALTER CERTIFICATE c FOO BY 'x'", "AlterCertificateStatementKind=AttestedBy",
         "SQL46005 1:21 Expected ATTESTED but encountered FOO instead."},
        {"ALTER FULLTEXT KATALOG c REBUILD", "AlterFullTextCatalogStatement",
         "SQL46005 1:16 Expected CATALOG but encountered KATALOG instead."},
        {"ALTER ASYMMETRIC KEY k WITH PRIVATE KEY (ENCRYPTION BY PWD = 'x')", "EncryptionPassword: StringLiteral",
         "SQL46005 1:56 Expected PASSWORD but encountered PWD instead."},
    });
}

// The JSON and vector forms of 170 that Fabric DW reads narrower, and the
// Fabric DW insert source that ends in ORDER BY ALL.
TEST(VersionFabricDW, JsonVectorAndInsertForms) {
    ExpectPairs<TSql170Parser, TSqlFabricDWParser>({
        {"SELECT JSON_OBJECTAGG(k : v) FROM t", "JsonParameters[1]", "SQL46010 1:25 Incorrect syntax near ':'."},
        {"SELECT JSON_ARRAYAGG(v ORDER BY v) FROM t", "JsonOrderByClause: OrderByClause",
         "SQL46010 1:24 Incorrect syntax near 'ORDER'."},
        {"SELECT JSON_QUERY(j, '$' WITH ARRAY WRAPPER)", "WithArrayWrapper=true", "SQL46010 1:26"},
        {"SELECT JSON_VALUE(j, '$.a' RETURNING int)", "ReturnType[1]", "SQL46010 1:28"},
        // RETURNING is taken for the ABSENT of a null clause, which then wants ON.
        {"SELECT JSON_OBJECT('a' : 1 RETURNING json)", "ReturnType[1]", "SQL46010 1:38 Incorrect syntax near 'json'."},
        {"DECLARE @a vector(3, float16)", "BaseType: Identifier", "SQL46010 1:22 Incorrect syntax near 'float16'."},
        // One dimension is a parameter of the SQL type, not a vector type of its own.
        {"DECLARE @a vector(3)", "DataType: VectorDataTypeReference", "DataType: SqlDataTypeReference SqlDataTypeOption=Vector"},
    });
    ExpectPairs<TSqlFabricDWParser, TSql170Parser>({
        {"INSERT INTO t SELECT a FROM s ORDER BY ALL", "InsertSource: SelectInsertSource",
         "SQL46010 1:40 Incorrect syntax near 'ALL'."},
    });
    const Case cases[] = {
        {"SELECT JSON_ARRAYAGG(v) FROM t", "FunctionName: Identifier Value=\"JSON_ARRAYAGG\""},
        {"SELECT JSON_ARRAY(1, 2 ABSENT ON NULL)", "AbsentOrNullOnNull[1]"},
        {"DECLARE @a json(1)", "SQL46008 1:12 Json data type cannot have exactly one parameter."},
        {"INSERT INTO t SELECT a FROM s ORDER BY a OFFSET 1 ROWS", "OffsetClause: OffsetClause"},
        // ORDER BY ALL stays a query's own: WITHIN GROUP and a named window refuse it.
        {"SELECT STRING_AGG(x, ',') WITHIN GROUP (ORDER BY ALL) FROM t", "SQL46010 1:50 Incorrect syntax near 'ALL'."},
        {"SELECT SUM(a) OVER w FROM t WINDOW w AS (ORDER BY ALL)", "SQL46010 1:51 Incorrect syntax near 'ALL'."},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

// Query hints and external file format options.  ORDER in a hint list opens
// ORDER GROUP on its own under Fabric DW, so another word after it is refused
// there; 170 chooses the hint on both words.  A sub-option repeated inside
// FORMAT_OPTIONS is named by its first token, the value of a literal option;
// 170 alone names the option word.
TEST(VersionFabricDW, QueryHintsAndFileFormatOptions) {
    ExpectPairs<TSqlFabricDWParser, TSql170Parser>({
        {"SELECT a FROM t OPTION (ORDER UNION)", "SQL46010 1:31 Incorrect syntax near 'UNION'.",
         "SQL46010 1:25 Incorrect syntax near 'ORDER'."},
        {"SELECT a FROM t OPTION (ORDER)", "SQL46010 1:30 Incorrect syntax near ')'.",
         "SQL46010 1:25 Incorrect syntax near 'ORDER'."},
        {"SELECT a FROM t OPTION (ORDER GROUP, HASH GROUP)", "OptimizerHintKind=OrderGroup",
         "OptimizerHintKind=OrderGroup"},
    });
    const char* sql =
        "CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, "
        "FORMAT_OPTIONS (FIELD_TERMINATOR = '|', FIELD_TERMINATOR = ','))";
    const char* atValue = "SQL46049 1:125 Option ',' is specified more than once.";
    const char* atWord = "SQL46049 1:106 Option FIELD_TERMINATOR is specified more than once.";
    ExpectPairs<TSqlFabricDWParser, TSql170Parser>({{sql, atValue, atWord}});
    ExpectPairs<TSql160Parser, TSql170Parser>({{sql, atValue, atWord}});
    ExpectPairs<TSql180Parser, TSql170Parser>({{sql, atValue, atWord}});
    // USE_TYPE_DEFAULT begins with its word in every version.
    const Case cases[] = {
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, "
         "FORMAT_OPTIONS (USE_TYPE_DEFAULT = TRUE, USE_TYPE_DEFAULT = FALSE))",
         "SQL46049 1:107 Option USE_TYPE_DEFAULT is specified more than once."},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

// Expressions and table definitions: a window name alone in OVER ( ... ), and IDENTITY
// with no seed, increment or NOT FOR REPLICATION.
TEST(VersionFabricDW, WindowNamesAloneAndBareIdentity) {
    ExpectPairs<TSqlFabricDWParser, TSql170Parser>({
        {"SELECT SUM(a) OVER (w) FROM t WINDOW w AS (PARTITION BY b)", "WindowName: Identifier",
         "SQL46010 1:22 Incorrect syntax near 'w'."},
        {"SELECT SUM(ALL x) OVER (w) FROM t WINDOW w AS (PARTITION BY z)", "WindowName: Identifier",
         "SQL46005 1:25 Expected PARTITION but encountered w instead."},
        {"SELECT PERCENTILE_DISC(0.5) WITHIN GROUP (ORDER BY x) OVER (w) FROM t", "WindowName: Identifier",
         "SQL46005 1:61"},
        {"SELECT NEXT VALUE FOR s OVER (w) FROM t", "WindowName: Identifier", "SQL46010 1:32"},
        {"CREATE TABLE t (c int IDENTITY(1, 1))", "SQL46010 1:31 Incorrect syntax near '('.",
         "IdentitySeed: IntegerLiteral"},
        {"CREATE TABLE t (c int IDENTITY NOT FOR REPLICATION)", "SQL46010 1:36 Incorrect syntax near 'FOR'.",
         "IsNotForReplication=true"},
    });
    ExpectPairs<TSqlFabricDWParser, TSql160Parser>({
        {"SELECT COUNT(x) OVER (w) FROM t", "WindowName: Identifier", "SQL46010 1:24 Incorrect syntax near 'w'."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
