// What grammar 160 added and grammar 150 lacks: each construct under 160,
// where it builds its node, and under 150, where it is refused or read as
// the older form.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version150, WhatGrammar160Added) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        // Named windows: the WINDOW clause, OVER w and a window named inside OVER ( ... ).
        {"SELECT SUM(b) OVER w FROM t WINDOW w AS (PARTITION BY a)", "WindowClause: WindowClause",
         "SQL46010 1:20 Incorrect syntax near 'w'."},
        {"SELECT a FROM t WINDOW w AS (ORDER BY a)", "WindowDefinitions[1]", "SQL46010"},
        {"SELECT SUM(b) OVER (w ORDER BY a) FROM t", "WindowName: Identifier", "SQL46005 1:21 Expected PARTITION but encountered w instead."},
        // IGNORE / RESPECT NULLS after the value functions.
        {"SELECT FIRST_VALUE(a) IGNORE NULLS OVER (ORDER BY b) FROM t", "IgnoreRespectNulls[2]", "SQL46010"},
        {"SELECT LAG(a) RESPECT NULLS OVER (ORDER BY b) FROM t", "IgnoreRespectNulls[2]", "SQL46010"},
        // TRIM with LEADING, TRAILING or BOTH; before 160 the word is a column.
        {"SELECT TRIM(LEADING 'x' FROM a) FROM t", "TrimOptions: Identifier", "SQL46010 1:21 Incorrect syntax near ''x''."},
        // Predicates, JSON constructors and ledger tables.
        {"SELECT a FROM t WHERE a IS DISTINCT FROM b", "DistinctPredicate", "SQL46010"},
        {"SELECT JSON_OBJECT('a': 1)", "JsonKeyValue", "SQL46010"},
        {"CREATE TABLE t (a int) WITH (LEDGER = ON)", "LedgerTableOption", "SQL46010"},
        {"CREATE TABLE t (a int) WITH (XML_COMPRESSION = ON)", "TableXmlCompressionOption",
         "SQL46010 1:30 Incorrect syntax near 'XML_COMPRESSION'."},
        // GENERATE_SERIES is a global table function; before 160 a call of a user function.
        {"SELECT * FROM GENERATE_SERIES(1, 10)", "GlobalFunctionTableReference", "SchemaObjectFunctionTableReference"},
        {"CREATE TABLE t (a bigint GENERATED ALWAYS AS TRANSACTION_ID START)", "GeneratedAlwaysType=TransactionIdStart",
         "SQL46010 1:46 Incorrect syntax near 'TRANSACTION_ID'."},
        // Options: XML compression of a dropped index, AUTO_DROP statistics, OPERATOR_AUDIT
        // (without it an ALTER audit option with ON or OFF is STATE).
        {"DROP INDEX i ON t WITH (XML_COMPRESSION = ON)", "XmlCompressionOption", "SQL46010"},
        {"CREATE STATISTICS s ON t (a) WITH AUTO_DROP = ON", "StatisticsOptionKind=AutoDrop", "SQL46010"},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WITH (OPERATOR_AUDIT = ON)", "OperatorAuditOption", "SQL46010"},
        {"ALTER SERVER AUDIT a WITH (OPERATOR_AUDIT = ON)", "OperatorAuditOption",
         "SQL46005 1:28 Expected STATE but encountered OPERATOR_AUDIT instead."},
        // A provider rowset takes a column list.
        {"SELECT * FROM OPENROWSET('p', 'c', 'q') WITH (a int) AS r", "OpenRowsetColumnDefinition", "SQL46010"},
        // Formats: DELTA files, SSTREAM bulk loads.
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELTA)", "ExternalFileFormatType=Delta",
         "SQL46010 1:51 Incorrect syntax near 'DELTA'."},
        {"BULK INSERT t FROM 'f' WITH (FORMAT = 'SSTREAM')", "DataFileFormat",
         "SQL46010 1:39 Incorrect syntax near ''SSTREAM''."},
        // The LEDGER option of a new database.
        {"CREATE DATABASE d WITH LEDGER = ON", "DatabaseOptionKind=Ledger",
         "SQL46005 1:24 Expected TRANSFORM_NOISE_WORDS but encountered LEDGER instead."},
    });
}

// The neighbours of the gated forms read the same under both: an unnamed
// window, a frame, a two-argument TRIM and a word after a call that is an alias.
TEST(Version150, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql150Parser, TSql160Parser>({
        "SELECT SUM(b) OVER (PARTITION BY a ORDER BY b ROWS UNBOUNDED PRECEDING) FROM t",
        "SELECT SUM(b) OVER () FROM t",
        "SELECT TRIM('x' FROM a) FROM t",
        "SELECT FIRST_VALUE(a) OVER (ORDER BY b) window FROM t",
        "SELECT a FROM t window",
        "CREATE TABLE t (a datetime2 GENERATED ALWAYS AS ROW START, b datetime2 GENERATED ALWAYS AS ROW END, "
        "PERIOD FOR SYSTEM_TIME (a, b))",
        "ALTER SERVER AUDIT a WITH (STATE = ON)",
        "SELECT * FROM STRING_SPLIT('a', ',')",
        "SELECT * FROM OPENROWSET('p', 'c', 'q') AS r",
        "CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = PARQUET)",
        "BULK INSERT t FROM 'f' WITH (FORMAT = 'PARQUET')",
    });
}

// A bulk rowset reads one data file before 160; the list in parentheses came with it.
TEST(Version150, BulkDataFileListsOf160) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {"SELECT * FROM OPENROWSET(BULK ('a', 'b'), SINGLE_BLOB) AS x", "DataFiles[2]",
         "SQL46010 1:31 Incorrect syntax near '('."},
    });
    ExpectSameTrees<TSql150Parser, TSql160Parser>({"SELECT * FROM OPENROWSET(BULK 'a', SINGLE_BLOB) AS x"});
}

// Before 160 a string option of CREATE USER is a password; OBJECT_ID came with 160.
TEST(Version150, CreateUserObjectIdOf160) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {"CREATE USER u WITH OBJECT_ID = 'x'", "PrincipalOptionKind=Object_ID",
         "SQL46005 1:20 Expected PASSWORD but encountered OBJECT_ID instead."},
        {"CREATE USER u FROM EXTERNAL PROVIDER WITH OBJECT_ID = 'x'", "PrincipalOptionKind=Object_ID",
         "SQL46005 1:43 Expected PASSWORD but encountered OBJECT_ID instead."},
    });
    ExpectSameTrees<TSql150Parser, TSql160Parser>({"CREATE USER u WITH PASSWORD = 'x', DEFAULT_SCHEMA = s"});
}

// JSON and VECTOR are built-in types from 160 on; before, the names are user types.
TEST(Version150, JsonAndVectorTypesOf160) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {"DECLARE @j JSON", "SqlDataTypeOption=Json", "UserDataTypeReference"},
        {"CREATE TABLE t (a vector(3))", "SqlDataTypeOption=Vector", "UserDataTypeReference"},
    });
}

// The statement heads, COPY INTO, CTAS, RENAME, the database statements and the
// security statements read the same under 150 and 160, and the oldest forms the
// same under 140 and 150.
TEST(Version150, StatementHeadsAgreeWithTheNeighbours) {
    const std::initializer_list<const char*> shared = {
        "COPY INTO t (a DEFAULT 1 1, b 2) FROM 'f.csv', 'g.csv' WITH (FILE_TYPE = 'CSV', FIRSTROW = 2, "
        "CREDENTIAL = (IDENTITY = 'Managed Identity')) OPTION (LABEL = 'x')",
        "CREATE TABLE t (a, b) WITH (DISTRIBUTION = ROUND_ROBIN) AS SELECT 1, 2",
        "CREATE TABLE t AS FILETABLE",
        "CREATE TABLE t (a int) AS NODE",
        "RENAME OBJECT::dbo.t TO t2",
        "ALTER TABLE t WITH NOCHECK ADD CONSTRAINT c CHECK (a > 0)",
        "UPDATE STATISTICS t (s1, s2) WITH ROWCOUNT = 10, PAGECOUNT = 2.5",
        "COMMIT TRAN t WITH (DELAYED_DURABILITY = ON)",
        "ADD SENSITIVITY CLASSIFICATION TO dbo.t.c1, t.c2 WITH (LABEL = 'x', INFORMATION_TYPE = 'y', RANK = HIGH)",
        "DROP SENSITIVITY CLASSIFICATION FROM t.c1",
        "CREATE DATABASE ENCRYPTION KEY WITH ALGORITHM = AES_256 ENCRYPTION BY SERVER ASYMMETRIC KEY k",
        "ALTER DATABASE SCOPED CONFIGURATION FOR SECONDARY SET MAXDOP = PRIMARY",
        "ALTER DATABASE SCOPED CONFIGURATION SET ELEVATE_ONLINE = WHEN_SUPPORTED",
        "BACKUP DATABASE d TO URL = 'u' WITH ENCRYPTION (ALGORITHM = AES_256, SERVER CERTIFICATE = c), STATS = 5",
        "BULK INSERT t FROM 'f' WITH (FORMAT = 'CSV', FIELDQUOTE = '\"', DATA_SOURCE = 'ds', TABLOCK)",
        "DBCC SHOW_STATISTICS ('t', i) WITH STAT_HEADER JOIN DENSITY_VECTOR",
        "CREATE AVAILABILITY GROUP g WITH (REQUIRED_COPIES_TO_COMMIT = 1) FOR DATABASE d "
        "REPLICA ON 'n' WITH (ENDPOINT_URL = 'TCP://n:5022', AVAILABILITY_MODE = SYNCHRONOUS_COMMIT, "
        "FAILOVER_MODE = AUTOMATIC)",
        "CREATE ENDPOINT e STATE = STARTED AS TCP (LISTENER_PORT = 5022, LISTENER_IP = (127.0.0.1)) "
        "FOR DATABASE_MIRRORING (ROLE = PARTNER, AUTHENTICATION = WINDOWS NEGOTIATE, ENCRYPTION = REQUIRED ALGORITHM AES)",
    };
    ExpectSameTrees<TSql150Parser, TSql160Parser>(shared);
    ExpectSameTrees<TSql140Parser, TSql150Parser>(shared);
}

// Before 160 a window frame follows only an ORDER BY; 160 reads a frame on its own.
TEST(Version150, WindowFramesWithoutOrderByOf160) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {"SELECT SUM(a) OVER (PARTITION BY b ROWS UNBOUNDED PRECEDING) FROM t", "WindowFrameClause: WindowFrameClause",
         "SQL46010 1:36 Incorrect syntax near 'ROWS'."},
        {"SELECT SUM(a) OVER (ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM t",
         "Bottom: WindowDelimiter WindowDelimiterType=CurrentRow",
         "SQL46005 1:21 Expected PARTITION but encountered ROWS instead."},
    });
    ExpectSameTrees<TSql150Parser, TSql160Parser>({
        "SELECT SUM(a) OVER (PARTITION BY b ORDER BY c ROWS UNBOUNDED PRECEDING) FROM t",
        "SELECT COUNT(*) OVER (PARTITION BY b) FROM t",
    });
    // 150 takes any word after CURRENT; its neighbours check ROW.
    const modules::Case current[] = {
        {"SELECT SUM(a) OVER (ORDER BY c ROWS BETWEEN CURRENT x AND UNBOUNDED FOLLOWING) FROM t",
         "WindowDelimiterType=CurrentRow"},
    };
    modules::ExpectWith<TSql150Parser>(current);
}

// Index options and statistics options of 160 under 150: XML_COMPRESSION has no
// entry in 150's option table wherever an index option stands, CREATE INDEX takes
// a low-priority wait inside ONLINE only from 160, and 150 reads AUTO_DROP of
// UPDATE STATISTICS as a ROWCOUNT / PAGECOUNT value option, which stops at ON.
TEST(Version150, IndexAndStatisticsOptionsOf160) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {"CREATE INDEX i ON t (a) WITH (XML_COMPRESSION = ON)", "IndexOptionKind=XmlCompression",
         "SQL46010 1:31 Incorrect syntax near 'XML_COMPRESSION'."},
        {"ALTER INDEX i ON t REBUILD PARTITION = 1 WITH (XML_COMPRESSION = ON ON PARTITIONS (1))",
         "XmlCompressionOption", "SQL46010 1:48 Incorrect syntax near 'XML_COMPRESSION'."},
        {"CREATE PRIMARY XML INDEX ix ON t (c) WITH (XML_COMPRESSION = ON)", "XmlCompressionOption",
         "SQL46010 1:44 Incorrect syntax near 'XML_COMPRESSION'."},
        {"CREATE TABLE t (a int PRIMARY KEY WITH (XML_COMPRESSION = ON))", "XmlCompressionOption",
         "SQL46010 1:41 Incorrect syntax near 'XML_COMPRESSION'."},
        {"CREATE INDEX i ON t (a) WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, ABORT_AFTER_WAIT = NONE)))",
         "OnlineIndexLowPriorityLockWaitOption",
         "SQL46057 1:44 Option 'WAIT_AT_LOW_PRIORITY' is not a valid index option in 'CREATE INDEX' statement."},
        {"UPDATE STATISTICS t WITH AUTO_DROP = ON", "StatisticsOptionKind=AutoDrop",
         "SQL46010 1:38 Incorrect syntax near 'ON'."},
        {"ALTER TABLE t REBUILD WITH (XML_COMPRESSION = ON)", "XmlCompressionOption",
         "SQL46010 1:29 Incorrect syntax near 'XML_COMPRESSION'."},
        // 160 knows the word and refuses it for a spatial index; 150 does not know it.
        {"CREATE SPATIAL INDEX i ON t (g) WITH (XML_COMPRESSION = ON)",
         "SQL46057 1:39 Option 'XML_COMPRESSION' is not a valid index option in 'CREATE SPATIAL INDEX' statement.",
         "SQL46010 1:39 Incorrect syntax near 'XML_COMPRESSION'."},
        {"CREATE TABLE t (a int, INDEX i (a) WITH (XML_COMPRESSION = ON))", "XmlCompressionOption",
         "SQL46010 1:42 Incorrect syntax near 'XML_COMPRESSION'."},
        // A constraint added by ALTER TABLE is resumable from 160.
        {"ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a) WITH (ONLINE = ON, RESUMABLE = ON)",
         "IndexOptionKind=Resumable",
         "SQL46057 1:68 Option 'RESUMABLE' is not a valid index option in 'ALTER TABLE' statement."},
    });
    ExpectSameTrees<TSql150Parser, TSql160Parser>({
        "CREATE INDEX i ON t (a) WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, ABORT_AFTER_WAIT = NONE))",
        "ALTER INDEX i ON t REBUILD WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 0 MINUTES, "
        "ABORT_AFTER_WAIT = BLOCKERS)))",
        "DROP INDEX i ON t WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, ABORT_AFTER_WAIT = SELF)))",
        "UPDATE STATISTICS t WITH ROWCOUNT = 10, PAGECOUNT = 2.5, INCREMENTAL = ON, PERSIST_SAMPLE_PERCENT = OFF",
        "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a) WITH (ONLINE = ON, MAX_DURATION = 5)",
        "ALTER INDEX i ON t REBUILD PARTITION = 1 WITH (RESUMABLE = ON, MAX_DURATION = 5)",
    });
    // Before a number, 150 refuses the word as it refuses any word but ROWCOUNT and PAGECOUNT.
    const char* number = "UPDATE STATISTICS t WITH AUTO_DROP = 1";
    EXPECT_EQ(modules::ParseWith<TSql150Parser>(number).rfind("SQL46005 1:26 Expected PAGECOUNT", 0), 0u)
        << modules::ParseWith<TSql150Parser>(number);
}

// What 150 added to index options and external data sources, against 140: the
// OPTIMIZE_FOR_SEQUENTIAL_KEY entry wherever an index option stands, RESUMABLE
// on an inline index, and PUSHDOWN in ALTER EXTERNAL DATA SOURCE ... SET.
TEST(Version150, IndexAndDataSourceOptionsOf150) {
    ExpectPairs<TSql150Parser, TSql140Parser>({
        {"ALTER INDEX i ON t SET (OPTIMIZE_FOR_SEQUENTIAL_KEY = ON)", "IndexOptionKind=OptimizeForSequentialKey",
         "SQL46010 1:25 Incorrect syntax near 'OPTIMIZE_FOR_SEQUENTIAL_KEY'."},
        {"CREATE TABLE t (a int PRIMARY KEY WITH (OPTIMIZE_FOR_SEQUENTIAL_KEY = ON))",
         "IndexOptionKind=OptimizeForSequentialKey",
         "SQL46010 1:41 Incorrect syntax near 'OPTIMIZE_FOR_SEQUENTIAL_KEY'."},
        {"ALTER EXTERNAL DATA SOURCE s SET LOCATION = 'y', PUSHDOWN = ON", "ExternalDataSourcePushdownOption=On",
         "SQL46010 1:50 Incorrect syntax near 'PUSHDOWN'."},
        // An inline index is resumable from 150, as CREATE INDEX is.
        {"CREATE TABLE t (a int, INDEX i (a) WITH (RESUMABLE = ON))", "IndexOptionKind=Resumable",
         "SQL46057 1:42 Option 'RESUMABLE' is not a valid index option in 'CREATE TABLE (inline index)' statement."},
    });
}

// Statements whose rules 150 and 160 share read to the same trees: event
// sessions and their predicates, event notifications, full-text lists,
// availability groups, external streams, filtered indexes and cursors.
TEST(Version150, SharedStatementsOfTheMiddleGrammarAgreeWith160) {
    ExpectSameTrees<TSql150Parser, TSql160Parser>({
        "CREATE EVENT SESSION s ON SERVER ADD EVENT p.e (SET x = -1.5E3 ACTION (p.a) WHERE a = 1 OR b < = 2 AND "
        "NOT package0.greater_than_uint64(sqlserver.database_id, 4)) ADD TARGET p.t WITH (MAX_MEMORY = 4 MB, "
        "MAX_DISPATCH_LATENCY = INFINITE, EVENT_RETENTION_MODE = no_event_loss)",
        "ALTER EVENT SESSION s ON DATABASE STATE = start",
        "CREATE EVENT NOTIFICATION n ON QUEUE dbo.q FOR CREATE_TABLE, DDL_TABLE_EVENTS, AUDIT_LOGIN, TRC_LOCKS "
        "TO SERVICE 's', 'current database'",
        "CREATE FULLTEXT INDEX ON t (a TYPE COLUMN e LANGUAGE 1033 STATISTICAL_SEMANTICS) KEY INDEX pk "
        "ON (FILEGROUP fg, c) WITH (CHANGE_TRACKING = AUTO, STOPLIST OFF)",
        "ALTER AVAILABILITY GROUP ag MODIFY REPLICA ON 'a' WITH (AVAILABILITY_MODE = ASYNCHRONOUS_COMMIT, "
        "SECONDARY_ROLE (ALLOW_CONNECTIONS = ALL), SESSION_TIMEOUT = 10)",
        "CREATE EXTERNAL STREAM s WITH (DATA_SOURCE = d, LOCATION = 'l', INPUT_OPTIONS = 'i')",
        "CREATE NONCLUSTERED INDEX i ON t (a DESC) INCLUDE (b) WHERE a IN (1, CONVERT(int, 2)) AND b IS NOT NULL "
        "WITH (PAD_INDEX = ON, OPTIMIZE_FOR_SEQUENTIAL_KEY = ON) ON ps (a)",
        "DECLARE c INSENSITIVE SCROLL CURSOR FOR SELECT a FROM t FOR UPDATE OF a",
    });
}

// What 150 added to ALTER TABLE ... SET and to MATCH, against 140: the
// DATA_DELETION option read by the SET list of its own, and LAST_NODE nodes
// in comparisons and steps (140 reads LAST_NODE as a node name and fails at
// its parenthesis). A LAST_NODE comparison whose right side is a plain node
// is refused at that node, as under 160.
TEST(Version150, AlterTableSetAndLastNodeFormsOf150) {
    ExpectPairs<TSql150Parser, TSql140Parser>({
        {"ALTER TABLE t SET (DATA_DELETION = ON (FILTER_COLUMN = a, RETENTION_PERIOD = 1 DAY))",
         "DataRetentionTableOption TableOptionKind=DataDeletion OptionState=On",
         "SQL46010 1:20 Incorrect syntax near 'DATA_DELETION'."},
        {"SELECT 1 FROM a, e, b WHERE MATCH(LAST_NODE(a) = LAST_NODE(b))",
         "GraphMatchLastNodePredicate\n          LeftExpression: GraphMatchNodeExpression UsesLastNode=true",
         "SQL46010 1:44 Incorrect syntax near '('."},
        {"SELECT 1 FROM a, e, b WHERE MATCH(LAST_NODE(a)-(e)->b)",
         "LeftNode: GraphMatchNodeExpression UsesLastNode=true", "SQL46010 1:44 Incorrect syntax near '('."},
    });
    const char* plainRight = "SELECT 1 FROM a, e, b WHERE MATCH(LAST_NODE(a) = b)";
    EXPECT_EQ(modules::ParseWith<TSql150Parser>(plainRight), "SQL46010 1:50 Incorrect syntax near 'b'.");
    EXPECT_EQ(modules::ParseWith<TSql150Parser>(plainRight), modules::ParseWith<TSql160Parser>(plainRight));
}

// Forms that 150 reads otherwise than both neighbours: its FORMAT_OPTIONS
// table has no ENCODING, and it checks the word between ADD or DROP and the
// contract name of ALTER SERVICE as CONTRACT.
TEST(Version150, OptionWordsReadOtherwiseThanBothNeighbours) {
    const char* const encoding =
        "CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FORMAT_OPTIONS (ENCODING = 'UTF8'))";
    const char* const contract = "ALTER SERVICE s (ADD TOPIC c1, DROP CONTRACT c2)";
    ExpectPairs<TSql140Parser, TSql150Parser>({
        {encoding, "ExternalFileFormatOptionKind=Encoding", "SQL46010 1:82 Incorrect syntax near 'ENCODING'."},
        {contract, "AlterAction=Add", "SQL46005 1:22 Expected CONTRACT but encountered TOPIC instead."},
    });
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {encoding, "ExternalFileFormatOptionKind=Encoding", "SQL46010 1:82 Incorrect syntax near 'ENCODING'."},
        {contract, "AlterAction=Add", "SQL46005 1:22 Expected CONTRACT but encountered TOPIC instead."},
    });
}

// 150 checks the word after FOR in a scoped configuration as SECONDARY, where
// 140 and 160 read any identifier; OFF is a query store state under 150 alone.
TEST(Version150, ScopedSecondaryWordAndQueryStoreOffAgainst160) {
    ExpectPairs<TSql160Parser, TSql150Parser>({
        {"ALTER DATABASE SCOPED CONFIGURATION FOR REPLICA SET MAXDOP = 1", "IsSecondary=true",
         "SQL46005 1:41 Expected SECONDARY but encountered REPLICA instead."},
    });
    ExpectPairs<TSql150Parser, TSql160Parser>({
        {"ALTER DATABASE d SET QUERY_STORE (DESIRED_STATE = OFF)", "QueryStoreDesiredStateOption",
         "SQL46010 1:51 Incorrect syntax near 'OFF'."},
    });
    ExpectSameTrees<TSql150Parser, TSql160Parser>({
        "ALTER DATABASE SCOPED CONFIGURATION FOR SECONDARY SET MAXDOP = PRIMARY",
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
