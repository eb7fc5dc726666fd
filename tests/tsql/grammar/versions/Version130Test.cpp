// Grammars 130 and 120 against their successors: each form a later version
// added, read under the version that has it and refused (or read as the older
// form) under the one before.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version120, FormsThatOnly130Reads) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"DROP TABLE IF EXISTS t", "DropTableStatement", "SQL46010 1:12 Incorrect syntax near 'IF'."},
        {"DROP VIEW IF EXISTS v", "DropViewStatement", "SQL46010 1:11 Incorrect syntax near 'IF'."},
        {"DROP INDEX IF EXISTS i ON t", "DropIndexStatement", "SQL46010 1:12 Incorrect syntax near 'IF'."},
        {"ALTER TABLE t DROP COLUMN IF EXISTS c", "AlterTableDropTableElement",
         "SQL46010 1:27 Incorrect syntax near 'IF'."},
        {"SELECT a FROM t FOR JSON AUTO", "JsonForClause", "SQL46005 1:21 Expected XML but encountered JSON instead."},
        {"SELECT a FROM t GROUP BY a WITH (DISTRIBUTED_AGG)", "IsDistributedAggregation=true",
         "SQL46010 1:33 Incorrect syntax near '('."},
        // Statements of their own.
        {"COPY INTO t FROM 'x'", "CopyStatement", "SQL46010 1:1 Incorrect syntax near 'COPY'."},
        // Before RENAME is a statement, a batch may open with a procedure of that name.
        {"RENAME OBJECT t TO u", "RenameEntityStatement", "SQL46010 1:15 Incorrect syntax near 't'."},
        {"CREATE MATERIALIZED VIEW v WITH (DISTRIBUTION = HASH(a)) AS SELECT a FROM t", "IsMaterialized=true",
         "SQL46010 1:8 Incorrect syntax near 'MATERIALIZED'."},
        // Two words after DROP that name no statement of the grammar must be SERVER AUDIT.
        {"DROP SECURITY POLICY p", "DropSecurityPolicyStatement",
         "SQL46005 1:6 Expected SERVER but encountered SECURITY instead."},
        {"DROP SENSITIVITY CLASSIFICATION FROM t.c", "DropSensitivityClassificationStatement",
         "SQL46005 1:6 Expected SERVER but encountered SENSITIVITY instead."},
        {"DROP EXTERNAL TABLE t", "DropExternalTableStatement", "SQL46010 1:6 Incorrect syntax near 'EXTERNAL'."},
        {"DROP COLUMN MASTER KEY k", "DropColumnMasterKeyStatement", "SQL46010 1:6 Incorrect syntax near 'COLUMN'."},
        {"CREATE DATABASE SCOPED CREDENTIAL c WITH IDENTITY = 'x'", "IsDatabaseScoped=true",
         "SQL46010 1:24 Incorrect syntax near 'CREDENTIAL'."},
        {"ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 1", "MaxDopConfigurationOption",
         "SQL46010 1:23 Incorrect syntax near 'CONFIGURATION'."},
        // Tables: temporal, stretch, masked and distributed tables.
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON)", "SystemVersioningTableOption OptionState=On",
         "SQL46010 1:30 Incorrect syntax near 'SYSTEM_VERSIONING'."},
        {"ALTER TABLE t SET (SYSTEM_VERSIONING = OFF)", "SystemVersioningTableOption OptionState=Off",
         "SQL46010 1:20 Incorrect syntax near 'SYSTEM_VERSIONING'."},
        {"ALTER TABLE t SET (REMOTE_DATA_ARCHIVE = ON (MIGRATION_STATE = PAUSED))",
         "RemoteDataArchiveAlterTableOption", "SQL46010 1:20 Incorrect syntax near 'REMOTE_DATA_ARCHIVE'."},
        {"SELECT * FROM t FOR SYSTEM_TIME AS OF '2020-01-01'", "TemporalClause",
         "SQL46010 1:33 Incorrect syntax near 'AS'."},
        {"CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START HIDDEN, e datetime2 GENERATED ALWAYS AS ROW END, "
         "PERIOD FOR SYSTEM_TIME (s, e))",
         "IsHidden=true", "SQL46005 1:29 Expected FILESTREAM but encountered GENERATED instead."},
        {"CREATE TABLE t (a int MASKED WITH (FUNCTION = 'default()'))", "IsMasked=true",
         "SQL46005 1:23 Expected FILESTREAM but encountered MASKED instead."},
        {"CREATE TABLE t (a int ENCRYPTED WITH (COLUMN_ENCRYPTION_KEY = k, ENCRYPTION_TYPE = RANDOMIZED, "
         "ALGORITHM = 'x'))",
         "ColumnEncryptionDefinition", "SQL46005 1:23 Expected FILESTREAM but encountered ENCRYPTED instead."},
        {"ALTER TABLE t ALTER COLUMN a ADD HIDDEN", "AlterTableAlterColumnOption=AddHidden",
         "SQL46005 1:34 Expected SPARSE but encountered HIDDEN instead."},
        {"ALTER TABLE t ALTER COLUMN a DROP MASKED", "AlterTableAlterColumnOption=DropMaskingFunction",
         "SQL46005 1:35 Expected SPARSE but encountered MASKED instead."},
        {"ALTER TABLE t ALTER INDEX i REBUILD WITH (BUCKET_COUNT = 64)", "AlterTableAlterIndexStatement",
         "SQL46010 1:15 Incorrect syntax near 'ALTER'."},
        {"CREATE TABLE t (a int) WITH (DISTRIBUTION = HASH(a))", "TableDistributionOption",
         "SQL46010 1:30 Incorrect syntax near 'DISTRIBUTION'."},
        {"CREATE TABLE t (a int) WITH (HEAP)", "TableNonClusteredIndexType",
         "SQL46010 1:30 Incorrect syntax near 'HEAP'."},
        {"CREATE TABLE t WITH (DISTRIBUTION = ROUND_ROBIN) AS SELECT 1 AS a", "SelectStatement: SelectStatement",
         "SQL46010 1:16 Incorrect syntax near 'WITH'."},
        // Table sources and query parts.
        {"SELECT * FROM OPENJSON(@j) WITH (a int '$.a')", "OpenJsonTableReference",
         "SQL46010 1:33 Incorrect syntax near '('."},
        {"SELECT * FROM PREDICT(MODEL = @m, DATA = t AS d) WITH (x int) AS p", "PredictTableReference",
         "SQL46010 1:29 Incorrect syntax near '='."},
        {"SELECT a FROM t OPTION (USE HINT ('DISABLE_OPTIMIZED_NESTED_LOOP'))", "UseHintList",
         "SQL46010 1:29 Incorrect syntax near 'HINT'."},
        // Indexes, statistics and database options.
        {"CREATE COLUMNSTORE INDEX i ON t (a) WHERE a > 1", "FilterPredicate",
         "SQL46010 1:37 Incorrect syntax near 'WHERE'."},
        {"CREATE COLUMNSTORE INDEX i ON t (a) ORDER (a)", "OrderedColumns[1]",
         "SQL46010 1:37 Incorrect syntax near 'ORDER'."},
        {"UPDATE STATISTICS t WITH PERSIST_SAMPLE_PERCENT = ON", "StatisticsOptionKind=PersistSamplePercent",
         "SQL46010 1:51 Incorrect syntax near 'ON'."},
        {"ALTER DATABASE d SET QUERY_STORE = ON", "QueryStoreDatabaseOption",
         "SQL46010 1:22 Incorrect syntax near 'QUERY_STORE'."},
        {"ALTER DATABASE d SET REMOTE_DATA_ARCHIVE = ON (SERVER = 'x')", "RemoteDataArchiveDatabaseOption",
         "SQL46010 1:22 Incorrect syntax near 'REMOTE_DATA_ARCHIVE'."},
        // SPLIT and MERGE RANGE of a table.
        {"ALTER TABLE t SPLIT RANGE (1)", "AlterTableAlterPartitionStatement IsSplit=true",
         "SQL46010 1:15 Incorrect syntax near 'SPLIT'."},
        {"ALTER TABLE t MERGE RANGE (1)", "AlterTableAlterPartitionStatement", "SQL46010 1:15 Incorrect syntax near 'MERGE'."},
    });
}

// The same text that 130 reads as one of its own table sources is a call of
// a user function under 120.
TEST(Version120, TableFunctionsThat130Knows) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"SELECT * FROM OPENJSON(@j)", "OpenJsonTableReference", "SchemaObjectFunctionTableReference"},
        {"SELECT * FROM STRING_SPLIT('a,b', ',')", "GlobalFunctionTableReference",
         "SchemaObjectFunctionTableReference"},
    });
}

// Database event sessions, users of an external provider, longer permission
// names, TRUNCATE_TARGET and natively compiled functions came with 130.
TEST(Version120, SessionsUsersPermissionsAndFunctionsThat130Reads) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"CREATE EVENT SESSION s ON DATABASE ADD EVENT a.b", "EventSessionScope=Database",
         "SQL46010 1:27 Incorrect syntax near 'DATABASE'."},
        {"ALTER EVENT SESSION s ON DATABASE STATE = START", "EventSessionScope=Database", "SQL46010 1:26"},
        {"DROP EVENT SESSION s ON DATABASE", "EventSessionScope=Database",
         "SQL46010 1:25 Incorrect syntax near 'DATABASE'."},
        {"CREATE USER u FROM EXTERNAL PROVIDER", "UserLoginOptionType=External",
         "SQL46010 1:15 Incorrect syntax near 'FROM'."},
        {"GRANT VIEW ANY COLUMN ENCRYPTION KEY DEFINITION TO u", "Identifiers[6]",
         "SQL46010 1:38 Incorrect syntax near 'DEFINITION'."},
        {"ALTER TABLE t SWITCH TO t2 WITH (TRUNCATE_TARGET = ON)", "TruncateTargetTableSwitchOption",
         "SQL46010 1:34 Incorrect syntax near 'TRUNCATE_TARGET'."},
        {"CREATE FUNCTION f () RETURNS int WITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN RETURN 1 END",
         "FunctionOptionKind=NativeCompilation",
         "SQL46026 1:39 NATIVE_COMPILATION is not a WITH option for a CREATE FUNCTION or ALTER FUNCTION statement."},
        {"CREATE FUNCTION f (@a int NOT NULL) RETURNS int AS BEGIN RETURN 1 END",
         "Nullable: NullableConstraintDefinition",
         "SQL46039 1:27 You cannot use the OUTPUT option in a CREATE FUNCTION statement."},
    });
    // Five words stay one permission under both.
    ExpectSameTrees<TSql120Parser, TSql130Parser>({"GRANT ALTER ANY DATABASE EVENT NOTIFICATION TO u"});
}

// The graph pseudo columns are words of 140 on.
TEST(Version130, GraphPseudoColumnsOf140) {
    ExpectPairs<TSql140Parser, TSql130Parser>({
        {"SELECT $NODE_ID FROM t", "ColumnType=PseudoColumnGraphNodeId",
         "SQL46010 1:8 Incorrect syntax near '$NODE_ID'."},
        {"UPDATE t SET $EDGE_ID = 1", "ColumnType=PseudoColumnGraphEdgeId", "SQL46010 1:14"},
        {"INSERT t ($EDGE_ID, c) VALUES (1, 2)", "ColumnType=PseudoColumnGraphEdgeId",
         "SQL46010 1:11 Incorrect syntax near '$EDGE_ID'."},
    });
    ExpectSameTrees<TSql130Parser, TSql140Parser>({"SELECT $ROWGUID, $IDENTITY FROM t"});
}

TEST(Version130, FormsThatOnly140Reads) {
    ExpectPairs<TSql140Parser, TSql130Parser>({
        // SYSTEM_VERSIONING: 130 takes HISTORY_TABLE first, DATA_CONSISTENCY_CHECK second, no retention.
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (DATA_CONSISTENCY_CHECK = OFF, HISTORY_TABLE = dbo.h))",
         "DataConsistencyCheckOptionState=Off",
         "SQL46005 1:54 Expected HISTORY_TABLE but encountered DATA_CONSISTENCY_CHECK instead."},
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.h, HISTORY_RETENTION_PERIOD = 1 "
         "YEAR))",
         "RetentionPeriod: RetentionPeriodDefinition",
         "SQL46005 1:77 Expected DATA_CONSISTENCY_CHECK but encountered HISTORY_RETENTION_PERIOD instead."},
        // SCOPED CONFIGURATION: 130 knows only the words of its table.
        {"ALTER DATABASE SCOPED CONFIGURATION SET IDENTITY_CACHE = OFF", "GenericConfigurationOption",
         "SQL46010 1:41 Incorrect syntax near 'IDENTITY_CACHE'."},
        {"ALTER DATABASE SCOPED CONFIGURATION SET DW_COMPATIBILITY_LEVEL = 20", "GenericConfigurationOption",
         "DWCompatibilityLevelConfigurationOption DatabaseConfigSetOptionKind=DWCompatibilityLevel"},
        // Resumable index operations, external libraries, automatic tuning, graph tables.
        {"ALTER INDEX i ON t PAUSE", "AlterIndexType=Pause", "SQL46010 1:20 Incorrect syntax near 'PAUSE'."},
        {"ALTER INDEX i ON t ABORT", "AlterIndexType=Abort", "SQL46010 1:20 Incorrect syntax near 'ABORT'."},
        {"CREATE EXTERNAL LIBRARY l FROM (CONTENT = 'x') WITH (LANGUAGE = 'R')", "CreateExternalLibraryStatement",
         "SQL46010 1:17 Incorrect syntax near 'LIBRARY'."},
        {"ALTER DATABASE d SET AUTOMATIC_TUNING (FORCE_LAST_GOOD_PLAN = ON)", "AutomaticTuningDatabaseOption",
         "SQL46010 1:22 Incorrect syntax near 'AUTOMATIC_TUNING'."},
        {"CREATE TABLE t AS EDGE", "AsEdge=true", "SQL46005 1:19 Expected FILETABLE but encountered EDGE instead."},
        // The graph pseudo columns.
        {"SELECT $NODE_ID FROM t", "ColumnType=PseudoColumnGraphNodeId",
         "SQL46010 1:8 Incorrect syntax near '$NODE_ID'."},
        {"INSERT t ($edge_id) VALUES (1)", "ColumnType=PseudoColumnGraphEdgeId",
         "SQL46010 1:11 Incorrect syntax near '$edge_id'."},
        {"CREATE DATABASE d WITH CATALOG_COLLATION = DATABASE_DEFAULT", "DatabaseOptionKind=CatalogCollation",
         "SQL46005 1:24 Expected DEFAULT_FULLTEXT_LANGUAGE but encountered CATALOG_COLLATION instead."},
        // From 140 a parenthesised condition keeps the ban on subqueries around
        // it; before, the condition inside the parentheses starts afresh.
        {"CREATE TABLE t (a int CHECK ((a IN (SELECT 1))))",
         "SQL46098 1:37 Subqueries are not allowed in this context. Only scalar expressions are allowed.",
         "CheckCondition: BooleanParenthesisExpression"},
        {"ALTER TABLE t ADD CHECK (NOT (EXISTS (SELECT 1)))", "SQL46098 1:39", "BooleanNotExpression"},
    });
}

// Index option words a version's table lacks are syntax errors at the word,
// not options misplaced in the statement.
TEST(Version130, IndexOptionWordsOfLaterVersions) {
    const VersionPair maxDuration = {"ALTER INDEX i ON t REBUILD WITH (MAX_DURATION = 5)", "AlterIndexStatement",
                                     "SQL46010 1:34 Incorrect syntax near 'MAX_DURATION'."};
    ExpectPairs<TSql140Parser, TSql130Parser>({maxDuration});
    ExpectPairs<TSql140Parser, TSql120Parser>({maxDuration});
    const VersionPair xmlCompression = {"ALTER INDEX i ON t REBUILD WITH (XML_COMPRESSION = ON)",
                                        "AlterIndexStatement",
                                        "SQL46010 1:34 Incorrect syntax near 'XML_COMPRESSION'."};
    ExpectPairs<TSql160Parser, TSql150Parser>({xmlCompression});
    ExpectPairs<TSql160Parser, TSql130Parser>({xmlCompression});
}

// What 130 reads in its own fixed shape, 140 reads to the same tree.
TEST(Version130, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql130Parser, TSql140Parser>({
        "CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.h, DATA_CONSISTENCY_CHECK = ON))",
        "CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.h))",
        "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 4",
        "ALTER DATABASE SCOPED CONFIGURATION FOR SECONDARY SET LEGACY_CARDINALITY_ESTIMATION = PRIMARY",
        "ALTER DATABASE SCOPED CONFIGURATION CLEAR PROCEDURE_CACHE",
        "ALTER INDEX i ON t DISABLE",
        "CREATE TABLE t (a int CHECK ((a > 0) AND a IN ((SELECT 1))))",
        "SELECT a FROM t WHERE (a IN (SELECT 1))",
    });
}

// The graph pseudo-columns are columns of their own only where graph tables are.
TEST(Version120, FunctionAndTableFormsThat130Added) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"CREATE FUNCTION f() RETURNS int WITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN RETURN 1 END",
         "FunctionOptionKind=NativeCompilation",
         "SQL46026 1:38 NATIVE_COMPILATION is not a WITH option for a CREATE FUNCTION or ALTER FUNCTION statement."},
        {"ALTER TABLE t SPLIT RANGE (10)", "AlterTableAlterPartitionStatement",
         "SQL46010 1:15 Incorrect syntax near 'SPLIT'."},
    });
}

TEST(Version130, GraphColumnsThat140Added) {
    ExpectPairs<TSql140Parser, TSql130Parser>({
        {"SELECT $NODE_ID, $FROM_ID FROM t", "ColumnType=PseudoColumnGraphNodeId",
         "SQL46010 1:8 Incorrect syntax near '$NODE_ID'."},
    });
}

// Values of option lists that 140 added: BLOB_STORAGE as a data source type
// and the wait-statistics capture of the Query Store.
TEST(Version130, OptionValuesThat140Added) {
    ExpectPairs<TSql140Parser, TSql130Parser>({
        {"CREATE EXTERNAL DATA SOURCE s WITH (TYPE = BLOB_STORAGE, LOCATION = 'x')",
         "ExternalDataSourceType=BlobStorage", "SQL46010 1:44 Incorrect syntax near 'BLOB_STORAGE'."},
        {"ALTER DATABASE d SET QUERY_STORE = ON (WAIT_STATS_CAPTURE_MODE = ON)", "QueryStoreWaitStatsCaptureOption",
         "SQL46010 1:40 Incorrect syntax near 'WAIT_STATS_CAPTURE_MODE'."},
    });
    ExpectSameTrees<TSql130Parser, TSql140Parser>({
        "CREATE EXTERNAL DATA SOURCE s WITH (TYPE = HADOOP, LOCATION = 'x')",
        "CREATE EXTERNAL DATA SOURCE s WITH (TYPE = SHARD_MAP_MANAGER, LOCATION = 'x', SHARD_MAP_NAME = 'm')",
        "ALTER DATABASE d SET QUERY_STORE = ON (OPERATION_MODE = READ_WRITE, MAX_PLANS_PER_QUERY = 5)",
    });
}

// Grammar 130 checks where an index option may stand for the first option of
// a list only; from 140 on every option of the list is checked.
TEST(Version130, IndexOptionPlacementOfTheFirstOptionOnly) {
    ExpectPairs<TSql130Parser, TSql140Parser>({
        {"CREATE INDEX i ON t (a) WITH (PAD_INDEX = ON, COMPRESSION_DELAY = 5)", "CompressionDelayIndexOption",
         "SQL46010 1:47 Incorrect syntax near 'COMPRESSION_DELAY'."},
        {"CREATE NONCLUSTERED COLUMNSTORE INDEX i ON t (a) WITH (MAXDOP = 1, ORDER (a))", "OrderIndexOption",
         "SQL46010 1:68 Incorrect syntax near 'ORDER'."},
        {"CREATE TABLE t (a int, INDEX i (a) WITH (PAD_INDEX = ON, COMPRESSION_DELAY = 5))",
         "CompressionDelayIndexOption", "SQL46010 1:58 Incorrect syntax near 'COMPRESSION_DELAY'."},
    });
    // The first option is checked under both.
    ExpectPairs<TSql130Parser, TSql140Parser>({
        {"CREATE INDEX i ON t (a) WITH (COMPRESSION_DELAY = 5, PAD_INDEX = ON)",
         "SQL46010 1:31 Incorrect syntax near 'COMPRESSION_DELAY'.",
         "SQL46010 1:31 Incorrect syntax near 'COMPRESSION_DELAY'."},
    });
}

// The PASSWORD word that 180 reads whatever its text stays checked under 130,
// although 130's private-key rule reads any word there (one feature serves
// every BY PASSWORD of the grammar); the COMPRESSION word of an HTTP endpoint
// is read as any word under 130, as its own rules say (110 checks it).
TEST(Version130, WordsCheckedThough180ReadsAnyWord) {
    ExpectPairs<TSql180Parser, TSql130Parser>({
        {"CREATE CERTIFICATE c FROM FILE = 'c.cer' WITH PRIVATE KEY (DECRYPTION BY SECRET = 'a')",
         "DecryptionPassword: StringLiteral", "SQL46005 1:74 Expected PASSWORD but encountered SECRET instead."},
    });
    ExpectPairs<TSql130Parser, TSql110Parser>({
        {"CREATE ENDPOINT e AS HTTP (PATH = '/x', FOO = ENABLED) FOR SOAP ()", "CompressionEndpointProtocolOption",
         "SQL46005 1:41 Expected COMPRESSION but encountered FOO instead."},
    });
}

// Before 140, HIDDEN is the last word of GENERATED ALWAYS ... START | END,
// where any word is checked as HIDDEN, and any word after the type of ALTER
// COLUMN opens its storage clause; from 140 HIDDEN stands on its own.
TEST(Version130, HiddenColumnsThat140Placed) {
    ExpectPairs<TSql140Parser, TSql130Parser>({
        {"CREATE TABLE t (a int HIDDEN)", "IsHidden=true", "SQL46010 1:23 Incorrect syntax near 'HIDDEN'."},
        {"CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START MASKED WITH (FUNCTION = 'default()'), "
         "e datetime2 GENERATED ALWAYS AS ROW END, PERIOD FOR SYSTEM_TIME (s, e))",
         "IsMasked=true", "SQL46005 1:59 Expected HIDDEN but encountered MASKED instead."},
        {"ALTER TABLE t ALTER COLUMN c int HIDDEN NOT NULL", "IsHidden=true",
         "SQL46005 1:34 Expected FILESTREAM but encountered HIDDEN instead."},
        {"ALTER TABLE t ALTER COLUMN c varbinary(85) GENERATED ALWAYS AS SUSER_SID START MASKED WITH (FUNCTION = 'x')",
         "IsMasked=true", "SQL46005 1:80 Expected HIDDEN but encountered MASKED instead."},
    });
    ExpectSameTrees<TSql130Parser, TSql140Parser>({
        "CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL, "
        "e datetime2 GENERATED ALWAYS AS ROW END HIDDEN, PERIOD FOR SYSTEM_TIME (s, e))",
        "ALTER TABLE t ALTER COLUMN c varbinary(85) GENERATED ALWAYS AS SUSER_SID START HIDDEN NOT NULL",
        "ALTER TABLE t ALTER COLUMN c varbinary(max) SPARSE FILESTREAM NULL",
        "ALTER TABLE t ALTER COLUMN c xml COLUMN_SET FOR ALL_SPARSE_COLUMNS",
    });
}

// Options whose text only 160 takes: PARSER_VERSION inside FORMAT_OPTIONS of
// an external file format, TABLE_OPTIONS of an external table.
TEST(Version130, ExternalOptionsThat160Added) {
    const VersionPair parserVersion = {
        "CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FORMAT_OPTIONS (PARSER_VERSION = '2.0'))",
        "ExternalFileFormatOptionKind=ParserVersion", "SQL46010 1:82 Incorrect syntax near 'PARSER_VERSION'."};
    const VersionPair tableOptions = {"CREATE EXTERNAL TABLE t (a int) WITH (DATA_SOURCE = d, TABLE_OPTIONS = 'o')",
                                      "ExternalTableOptionKind=TableOptions",
                                      "SQL46010 1:56 Incorrect syntax near 'TABLE_OPTIONS'."};
    ExpectPairs<TSql160Parser, TSql150Parser>({parserVersion, tableOptions});
    ExpectPairs<TSql160Parser, TSql130Parser>({parserVersion, tableOptions});
}

// A repeated BEGIN ATOMIC option is reported at the repeated option's word
// under 130, at its value under 120 and 140.
TEST(Version130, RepeatedAtomicBlockOptionIsReportedAtItsWord) {
    const char* sql = "BEGIN ATOMIC WITH (DATEFIRST = 1, DATEFIRST = 2) SELECT 1 END";
    const char* atValue = "SQL46049 1:47 Option 2 is specified more than once.";
    EXPECT_EQ(modules::ParseWith<TSql130Parser>(sql), "SQL46049 1:35 Option DATEFIRST is specified more than once.");
    EXPECT_EQ(modules::ParseWith<TSql120Parser>(sql), atValue);
    EXPECT_EQ(modules::ParseWith<TSql140Parser>(sql), atValue);
}

// FOR PATH after a table source belongs to the shortest-path matches of 150;
// before, FOR after a table is a FOR clause or FOR SYSTEM_TIME only.
TEST(Version130, ForPathOf150) {
    const VersionPair named = {"SELECT * FROM t FOR PATH AS p", "IsForPath=true", "SQL46010 1:21"};
    const VersionPair derived = {"SELECT * FROM (SELECT 1 AS a) FOR PATH AS p", "IsForPath=true", "SQL46010 1:31"};
    ExpectPairs<TSql150Parser, TSql140Parser>({named, derived});
    ExpectPairs<TSql150Parser, TSql130Parser>({named, derived});
}

// NOT ENFORCED: of a PRIMARY KEY or UNIQUE constraint from 130, of a
// foreign key from 160.
TEST(Version120, UnenforcedConstraintsThat130Added) {
    ExpectPairs<TSql130Parser, TSql120Parser>({
        {"CREATE TABLE t (c int, PRIMARY KEY NONCLUSTERED (c) NOT ENFORCED)", "IsEnforced=false", "SQL46010"},
        {"CREATE TABLE t (c int UNIQUE NOT ENFORCED)", "IsEnforced=false", "SQL46010"},
    });
    const VersionPair foreignKey = {"CREATE TABLE t (c int, FOREIGN KEY (c) REFERENCES p (id) NOT ENFORCED)",
                                    "IsEnforced=false", "SQL46010"};
    ExpectPairs<TSql160Parser, TSql150Parser>({foreignKey});
    ExpectPairs<TSql160Parser, TSql130Parser>({foreignKey});
}

// WAIT_AT_LOW_PRIORITY ( ... ) as an option of its own of DROP INDEX and of a
// dropped constraint came with 140; before, a low-priority wait stands only
// inside ONLINE = ON ( ... ) and in SWITCH.
TEST(Version130, LowPriorityWaitsOfDropsThat140Added) {
    const VersionPair pairs[] = {
        {"DROP INDEX i ON t WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, ABORT_AFTER_WAIT = NONE))",
         "WaitAtLowPriorityOption", "SQL46010 1:25 Incorrect syntax near 'WAIT_AT_LOW_PRIORITY'."},
        {"ALTER TABLE t DROP CONSTRAINT pk WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, ABORT_AFTER_WAIT = NONE))",
         "DropClusteredConstraintWaitAtLowPriorityLockOption",
         "SQL46010 1:40 Incorrect syntax near 'WAIT_AT_LOW_PRIORITY'."},
    };
    for (const VersionPair& p : pairs) {
        EXPECT_NE(modules::ParseWith<TSql140Parser>(p.sql).find(p.with), std::string::npos) << p.sql;
        EXPECT_NE(modules::ParseWith<TSqlFabricDWParser>(p.sql).find(p.with), std::string::npos) << p.sql;
        EXPECT_NE(modules::ParseWith<TSql130Parser>(p.sql).find(p.without), std::string::npos) << p.sql;
        EXPECT_NE(modules::ParseWith<TSql120Parser>(p.sql).find(p.without), std::string::npos) << p.sql;
    }
    ExpectSameTrees<TSql120Parser, TSql140Parser>(
        {"DROP INDEX i ON t WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, ABORT_AFTER_WAIT = SELF)))"});
}

// The file group of SELECT ... INTO came with 140: 130's query reads INTO
// a name only, and ON cannot follow it.
TEST(Version130, SelectIntoFileGroupOf140) {
    ExpectPairs<TSql140Parser, TSql130Parser>({
        {"SELECT a INTO t ON fg FROM u", "On: Identifier", "SQL46010 1:17 Incorrect syntax near 'ON'."},
        {"SELECT a INTO t2 ON [primary] FROM t UNION SELECT b FROM u", "On: Identifier",
         "SQL46010 1:18 Incorrect syntax near 'ON'."},
    });
    ExpectSameTrees<TSql130Parser, TSql140Parser>({
        "SELECT a INTO t FROM u",
    });
}

// A FORMAT_OPTIONS sub-option given twice is named by its value.
TEST(Version130, RepeatedFileFormatSubOptionIsReportedAtItsValue) {
    const modules::Case cases[] = {
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FORMAT_OPTIONS (FIELD_TERMINATOR = '|', "
         "FIELD_TERMINATOR = ','))",
         "SQL46049 1:125 Option ',' is specified more than once."},
    };
    modules::ExpectWith<TSql130Parser>(cases);
}

// Optional and repeated pieces of the syntax lines of 130, each also read under
// 120 and 140. A comma in an event session list always continues that list, so
// a DROP after ADD EVENT's comma is refused at DROP rather than at the comma.
TEST(Version130, OptionalPiecesReadAsTheirNeighboursRead) {
    const char* mixed = "ALTER EVENT SESSION s ON SERVER ADD EVENT p.e, DROP EVENT p.f";
    const char* mixedError = "SQL46010 1:48 Incorrect syntax near 'DROP'.";
    const char* dropAdd = "ALTER EVENT SESSION s ON SERVER DROP TARGET p.t, ADD TARGET p.u";
    const char* dropAddError = "SQL46010 1:50 Incorrect syntax near 'ADD'.";
    EXPECT_EQ(modules::ParseWith<TSql130Parser>(mixed), mixedError);
    EXPECT_EQ(modules::ParseWith<TSql120Parser>(mixed), mixedError);
    EXPECT_EQ(modules::ParseWith<TSql140Parser>(mixed), mixedError);
    EXPECT_EQ(modules::ParseWith<TSql130Parser>(dropAdd), dropAddError);
    EXPECT_EQ(modules::ParseWith<TSql120Parser>(dropAdd), dropAddError);
    EXPECT_EQ(modules::ParseWith<TSql140Parser>(dropAdd), dropAddError);
}

// SUPPRESS_MESSAGES after IGNORE_DUP_KEY = ON came with 140; before it the
// option is a plain ON / OFF one.
TEST(Version130, SuppressMessagesOf140) {
    const VersionPair suppress = {"CREATE INDEX i ON t (a) WITH (IGNORE_DUP_KEY = ON (SUPPRESS_MESSAGES = ON))",
                                  "IgnoreDupKeyIndexOption", "SQL46010 1:51 Incorrect syntax near '('."};
    ExpectPairs<TSql140Parser, TSql130Parser>({suppress});
    ExpectPairs<TSql140Parser, TSql90Parser>({suppress});
    ExpectPairs<TSql140Parser, TSql130Parser>({
        {"CREATE TABLE t (a int PRIMARY KEY WITH (IGNORE_DUP_KEY = ON (SUPPRESS_MESSAGES = OFF)))",
         "SuppressMessagesOption", "SQL46010"},
    });
    EXPECT_NE(modules::ParseWith<TSql130Parser>("CREATE INDEX i ON t (a) WITH (IGNORE_DUP_KEY = ON)").find(
                  "IndexStateOption IndexOptionKind=IgnoreDupKey OptionState=On"),
              std::string::npos);
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
