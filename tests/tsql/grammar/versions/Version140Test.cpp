// What grammar 150 added and grammar 140 lacks: each construct under 150,
// where it builds its node, and under 140, where it is refused.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version140, WhatGrammar150Added) {
    ExpectPairs<TSql150Parser, TSql140Parser>({
        // External languages and streams.
        {"CREATE EXTERNAL LANGUAGE l FROM (CONTENT = 'x', FILE_NAME = 'y')", "CreateExternalLanguageStatement",
         "SQL46010"},
        {"ALTER EXTERNAL LANGUAGE l ADD (CONTENT = 'x', FILE_NAME = 'y')", "AlterExternalLanguageStatement",
         "SQL46010"},
        {"DROP EXTERNAL LANGUAGE l", "DropExternalLanguageStatement", "SQL46010"},
        {"CREATE EXTERNAL STREAM s WITH (LOCATION = 'x')", "CreateExternalStreamStatement", "SQL46010"},
        // Graph tables: edge constraints and path patterns.
        {"CREATE TABLE e (a int, CONSTRAINT ec CONNECTION (n1 TO n2)) AS EDGE", "GraphConnectionConstraintDefinition",
         "SQL46010"},
        {"ALTER TABLE e ADD CONSTRAINT ec CONNECTION (n1 TO n2)", "GraphConnectionConstraintDefinition", "SQL46010"},
        {"SELECT n1.a FROM n1, e FOR PATH AS e, n2 FOR PATH AS n2 WHERE MATCH(SHORTEST_PATH(n1(-(e)->n2)+))",
         "GraphMatchRecursivePredicate", "SQL46010"},
        {"SELECT STRING_AGG(n2.a, ',') WITHIN GROUP (GRAPH PATH) FROM n1, e FOR PATH AS e, n2 FOR PATH AS n2",
         "HasGraphPath=true", "SQL46010"},
        // Table and database options.
        {"CREATE TABLE t (a int) WITH (DATA_DELETION = ON (FILTER_COLUMN = a, RETENTION_PERIOD = 1 DAY))",
         "DataRetentionTableOption", "SQL46010"},
        {"ALTER DATABASE d SET ACCELERATED_DATABASE_RECOVERY = ON", "AcceleratedDatabaseRecovery", "SQL46010"},
        // Option-table words whose entries begin at 150.
        {"CREATE INDEX i ON t (a) WITH (OPTIMIZE_FOR_SEQUENTIAL_KEY = ON)", "OptimizeForSequentialKey", "SQL46010"},
        {"CREATE INDEX i ON t (a) WITH (ONLINE = ON, RESUMABLE = ON)", "Resumable", "SQL46"},
        {"BULK INSERT t FROM 'f' WITH (ESCAPECHAR = '\\')", "EscapeChar", "SQL46010"},
        // Up to 140 OPENROWSET (BULK …) needs a format file or a SINGLE_ option.
        {"SELECT * FROM OPENROWSET(BULK 'f.csv') AS r", "BulkOpenRowset",
         "SQL46082 1:31 Either a format file or one of the three options (SINGLE_BLOB, SINGLE_CLOB, or SINGLE_NCLOB) "
         "must be specified."},
        {"SELECT * FROM OPENROWSET(BULK 'x', FORMATFILE = 'f') WITH (a int) AS r", "OpenRowsetColumnDefinition",
         "SQL46010"},
        {"BULK INSERT t FROM 'f' WITH (FORMAT = 'PARQUET')", "DataFileFormat",
         "SQL46010 1:39 Incorrect syntax near ''PARQUET''."},
        // Server configuration and audits: external authentication, URL and EXTERNAL_MONITOR targets, PATH.
        {"ALTER SERVER CONFIGURATION SET EXTERNAL AUTHENTICATION ON (USE_IDENTITY)",
         "AlterServerConfigurationSetExternalAuthenticationStatement", "SQL46010"},
        {"CREATE SERVER AUDIT a TO URL (PATH = 'p')", "AuditTargetKind=Url",
         "SQL46005 1:26 Expected SECURITY_LOG but encountered URL instead."},
        {"CREATE SERVER AUDIT a TO EXTERNAL_MONITOR", "AuditTargetKind=ExternalMonitor",
         "SQL46005 1:26 Expected SECURITY_LOG but encountered EXTERNAL_MONITOR instead."},
        {"ALTER SERVER AUDIT a TO FILE (PATH = 'p')", "AuditTargetOptionKind=Path",
         "SQL46005 1:31 Expected FILEPATH but encountered PATH instead."},
        // Keys, logins and functions: enclave computations, logins from an external provider, INLINE.
        {"CREATE COLUMN MASTER KEY k WITH (KEY_STORE_PROVIDER_NAME = 'x', KEY_PATH = 'y', "
         "ENCLAVE_COMPUTATIONS (SIGNATURE = 0x01))",
         "ColumnMasterKeyEnclaveComputationsParameter", "SQL46010"},
        {"CREATE LOGIN l FROM EXTERNAL PROVIDER", "ExternalCreateLoginSource", "SQL46010"},
        {"CREATE FUNCTION f() RETURNS int WITH INLINE = ON AS BEGIN RETURN 1 END", "InlineFunctionOption", "SQL46010"},
        // External data sources and file formats: PUSHDOWN, CONNECTION_OPTIONS, a TYPE of another word, JSON.
        {"CREATE EXTERNAL DATA SOURCE d WITH (LOCATION = 'x', PUSHDOWN = ON)", "ExternalDataSourcePushdownOption=On",
         "SQL46010 1:53 Incorrect syntax near 'PUSHDOWN'."},
        {"CREATE EXTERNAL DATA SOURCE d WITH (LOCATION = 'x', CONNECTION_OPTIONS = 'o')", "ConnectionOptions",
         "SQL46010 1:53 Incorrect syntax near 'CONNECTION_OPTIONS'."},
        {"CREATE EXTERNAL DATA SOURCE d WITH (TYPE = ADLS, LOCATION = 'x')", "ExternalDataSourceType=Other",
         "SQL46010 1:44 Incorrect syntax near 'ADLS'."},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = JSON)", "ExternalFileFormatType=Json",
         "SQL46010 1:51 Incorrect syntax near 'JSON'."},
        // INCLUDE columns of an inline index; DATA_RETENTION of a new database.
        {"CREATE TABLE t (a int, b int, INDEX ix (a) INCLUDE (b))", "IncludeColumns",
         "SQL46010 1:44 Incorrect syntax near 'INCLUDE'."},
        {"CREATE DATABASE d WITH DATA_RETENTION ON", "DatabaseOptionKind=DataRetention",
         "SQL46010 1:24 Incorrect syntax near 'DATA_RETENTION'."},
        // Up to 140 a file declared outside MODIFY FILE must name its FILENAME.
        {"CREATE DATABASE d ON (NAME = d)", "CreateDatabaseStatement",
         "SQL46065 1:22 The file option FILENAME is required in this CREATE/ALTER DATABASE statement."},
        {"ALTER DATABASE d ADD LOG FILE (NAME = l, SIZE = 10 MB)", "IsLog=true", "SQL46065 1:31"},
    });
}

// The neighbours of the gated forms read the same under both.
TEST(Version140, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql140Parser, TSql150Parser>({
        "CREATE EXTERNAL LIBRARY l FROM (CONTENT = 'x') WITH (LANGUAGE = 'R')",
        "CREATE TABLE e (a int, CONSTRAINT pk PRIMARY KEY (a)) AS EDGE",
        "SELECT n1.a FROM n1, e, n2 WHERE MATCH(n1-(e)->n2)",
        "SELECT STRING_AGG(a, ',') WITHIN GROUP (ORDER BY a) FROM t",
        "ALTER DATABASE d SET AUTO_CLOSE ON",
        "SELECT * FROM OPENROWSET(BULK 'x', FORMATFILE = 'f') AS r (a, b)",
        "CREATE SERVER AUDIT a TO SECURITY_LOG",
        "CREATE SERVER AUDIT a TO FILE (FILEPATH = 'p')",
        "CREATE USER u FROM EXTERNAL PROVIDER",
        "CREATE EXTERNAL DATA SOURCE d WITH (TYPE = HADOOP, LOCATION = 'x', CREDENTIAL = c)",
        "CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = PARQUET)",
        "ALTER DATABASE d MODIFY FILE (NAME = f, SIZE = 10 MB)",
        "CREATE DATABASE d ON (NAME = d, FILENAME = 'd.mdf') LOG ON (NAME = l, FILENAME = 'l.ldf')",
    });
}

// Grammar 140 reads COPY INTO, as 130 does; a word after ORDER BY opens OFFSET and is
// checked there; the partitions word of TRUNCATE TABLE is any word, unlike under 130 and 150.
TEST(Version140, StatementsAndWordsAsItsNeighbours) {
    const modules::Case cases[] = {
        {"COPY INTO t FROM 'x' WITH (FILE_TYPE = 'CSV')", "CopyStatement"},
        {"SELECT a FROM t ORDER BY a b 1", "SQL46005 1:28 Expected OFFSET but encountered b instead."},
        {"TRUNCATE TABLE t WITH (ANYWORD (1, 3 TO 5))", "PartitionRanges[2]"},
    };
    modules::ExpectWith<TSql140Parser>(cases);
}

// Option-table words that begin at 150 (audit groups, bulk load options) and at 140 (the CSV
// bulk load options).
TEST(Version140, OptionWordsOfTheBulkLoadsAndAuditGroups) {
    ExpectPairs<TSql150Parser, TSql140Parser>({
        {"CREATE SERVER AUDIT SPECIFICATION s FOR SERVER AUDIT a ADD (BATCH_STARTED_GROUP)",
         "AuditActionGroup=BatchStartedGroup", "SQL46010 1:61 Incorrect syntax near 'BATCH_STARTED_GROUP'."},
        {"CREATE DATABASE AUDIT SPECIFICATION s FOR SERVER AUDIT a ADD (BATCH_COMPLETED_GROUP)",
         "AuditActionGroup=BatchCompletedGroup", "SQL46010 1:63 Incorrect syntax near 'BATCH_COMPLETED_GROUP'."},
        {"BULK INSERT t FROM 'f' WITH (HEADER_ROW = 'TRUE')", "HeaderRow",
         "SQL46010 1:30 Incorrect syntax near 'HEADER_ROW'."},
        {"BULK INSERT t FROM 'f' WITH (PARSER_VERSION = '2.0')", "ParserVersion",
         "SQL46010 1:30 Incorrect syntax near 'PARSER_VERSION'."},
    });
    ExpectPairs<TSql140Parser, TSql130Parser>({
        {"BULK INSERT t FROM 'f' WITH (FIELDQUOTE = 'x')", "FieldQuote",
         "SQL46010 1:30 Incorrect syntax near 'FIELDQUOTE'."},
        {"BULK INSERT t FROM 'f' WITH (FORMAT = 'CSV', DATAFILETYPE = 'native')",
         "SQL46118 1:1 CSV format option is supported for char and widechar datafiletype options.",
         "SQL46010 1:30 Incorrect syntax near 'FORMAT'."},
    });
}

// The word before BY 'file' of ALTER ASYMMETRIC KEY and the COMPRESSION word of an HTTP
// endpoint are read as any word under 140, as its own rules say; 130 checks the first
// and reads the second as any word, 150 checks both.
TEST(Version140, WordsReadAsAnyWordUnlikeTheNeighbours) {
    const char* key = "ALTER ASYMMETRIC KEY k FOO BY 'x'";
    const char* endpoint = "CREATE ENDPOINT e AS HTTP (PATH = '/x', PORTS = (CLEAR), FOO = ENABLED) FOR SOAP ()";
    ExpectPairs<TSql140Parser, TSql130Parser>({
        {key, "AlterAsymmetricKeyStatement", "SQL46005 1:24 Expected ATTESTED but encountered FOO instead."},
    });
    ExpectPairs<TSql140Parser, TSql150Parser>({
        {key, "AlterAsymmetricKeyStatement", "SQL46005 1:24 Expected ATTESTED but encountered FOO instead."},
        {endpoint, "CompressionEndpointProtocolOption", "SQL46005 1:58 Expected COMPRESSION but encountered FOO instead."},
    });
    ExpectSameTrees<TSql130Parser, TSql140Parser>({endpoint});
}

// Wherever OFFSET exists, a word after the ORDER BY list followed by a value
// is read as the OFFSET clause and its word checked; before OFFSET the word
// stays where it stands.
TEST(Version140, WordAfterOrderByListIsCheckedAsOffset) {
    struct Case {
        const char* sql;
        const char* error;
    };
    const Case cases[] = {
        {"SELECT a FROM t ORDER BY a b 1", "SQL46005 1:28 Expected OFFSET but encountered b instead."},
        {"SELECT a FROM t ORDER BY a\nTHROW 50000, 'x', 1", "SQL46005 2:1 Expected OFFSET but encountered THROW instead."},
        {"INSERT t SELECT a FROM u ORDER BY a b 1 ROWS", "SQL46005 1:37 Expected OFFSET"},
        {"SELECT * FROM (SELECT TOP 1 a FROM t ORDER BY a b 1 ROWS) d", "SQL46005 1:49 Expected OFFSET"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(modules::ParseWith<TSql140Parser>(c.sql).find(c.error), std::string::npos) << c.sql;
        EXPECT_NE(modules::ParseWith<TSql150Parser>(c.sql).find(c.error), std::string::npos) << c.sql;
        EXPECT_NE(modules::ParseWith<TSql180Parser>(c.sql).find(c.error), std::string::npos) << c.sql;
    }
    EXPECT_NE(modules::ParseWith<TSql100Parser>("SELECT a FROM t ORDER BY a b 1").find("SQL46010 1:28"), std::string::npos);
    ExpectSameTrees<TSql140Parser, TSql180Parser>({"SELECT a FROM t ORDER BY a\nTHROW;"});
}

// GENERATED ALWAYS in ALTER COLUMN: 140 reads ROW START and ROW END there
// besides SUSER_SID and SUSER_SNAME; 130 and 150 read only the two user columns.
TEST(Version140, AlterColumnGeneratedAlwaysRowOf140) {
    const VersionPair rows[] = {
        {"ALTER TABLE t ALTER COLUMN c datetime2 GENERATED ALWAYS AS ROW START", "GeneratedAlwaysType=RowStart",
         "SQL46010 1:60 Incorrect syntax near 'ROW'."},
        {"ALTER TABLE t ALTER COLUMN c datetime2 GENERATED ALWAYS AS ROW END", "GeneratedAlwaysType=RowEnd",
         "SQL46010 1:60 Incorrect syntax near 'ROW'."},
    };
    ExpectPairs<TSql140Parser, TSql130Parser>({rows[0], rows[1]});
    ExpectPairs<TSql140Parser, TSql150Parser>({rows[0], rows[1]});
    ExpectSameTrees<TSql140Parser, TSql150Parser>({
        "ALTER TABLE t ALTER COLUMN c nvarchar(128) GENERATED ALWAYS AS SUSER_SNAME END",
        "CREATE TABLE t (a datetime2 GENERATED ALWAYS AS ROW START, b datetime2 GENERATED ALWAYS AS ROW END, "
        "PERIOD FOR SYSTEM_TIME (a, b))",
    });
    const modules::Case other[] = {{"ALTER TABLE t ALTER COLUMN c int GENERATED ALWAYS AS TRANSACTION_ID START",
                                    "SQL46010 1:54 Incorrect syntax near 'TRANSACTION_ID'."}};
    modules::ExpectWith<TSql140Parser>(other);
}

// A file of an external library names its PLATFORM only from 150 on; under 140 the file is its
// CONTENT alone, so the comma before PLATFORM stands where the closing parenthesis belongs.
TEST(Version140, ExternalLibraryPlatformCameWith150) {
    ExpectPairs<TSql150Parser, TSql140Parser>({
        {"CREATE EXTERNAL LIBRARY l FROM (CONTENT = 'a.zip', PLATFORM = WINDOWS) WITH (LANGUAGE = 'R')",
         "Platform: Identifier Value=\"WINDOWS\"", "SQL46010 1:50 Incorrect syntax near ','."},
        {"ALTER EXTERNAL LIBRARY l SET (CONTENT = 0x01, PLATFORM = LINUX) WITH (LANGUAGE = 'R')",
         "Platform: Identifier Value=\"LINUX\"", "SQL46010 1:45 Incorrect syntax near ','."},
    });
    ExpectSameTrees<TSql140Parser, TSql150Parser>({
        "CREATE EXTERNAL LIBRARY l FROM (CONTENT = 'a.zip'), (CONTENT = 0x0102) WITH (LANGUAGE = 'R')",
        "ALTER EXTERNAL LIBRARY l SET (CONTENT = 'b.zip') WITH (LANGUAGE = 'R')",
    });
}

// Words 150 checks where 140 reads any word: SECONDARY after FOR in a scoped
// configuration and CONTRACT after ADD or DROP in ALTER SERVICE; and the reserved
// OFF that 150 takes as a query store's desired state.
TEST(Version140, WordsAndValuesThat150ReadsOtherwise) {
    ExpectPairs<TSql140Parser, TSql150Parser>({
        {"ALTER DATABASE SCOPED CONFIGURATION FOR REPLICA SET MAXDOP = 1", "IsSecondary=true",
         "SQL46005 1:41 Expected SECONDARY but encountered REPLICA instead."},
        {"ALTER SERVICE s (ADD TOPIC c)", "AlterAction=Add",
         "SQL46005 1:22 Expected CONTRACT but encountered TOPIC instead."},
    });
    ExpectPairs<TSql150Parser, TSql140Parser>({
        {"ALTER DATABASE d SET QUERY_STORE (OPERATION_MODE = OFF)", "QueryStoreDesiredStateOption IsOperationMode=true",
         "SQL46010 1:52 Incorrect syntax near 'OFF'."},
    });
    ExpectSameTrees<TSql140Parser, TSql150Parser>({
        "ALTER DATABASE SCOPED CONFIGURATION FOR SECONDARY SET MAXDOP = PRIMARY",
        "ALTER SERVICE s (ADD CONTRACT c, DROP CONTRACT d)",
        "ALTER DATABASE d SET QUERY_STORE (DESIRED_STATE = READ_ONLY)",
    });
}

// 140 reads any word where TRUNCATE TABLE writes PARTITIONS, and 150's file format
// options have no ENCODING word.
TEST(Version140, TruncateWordAndFileFormatEncodingAgainst150) {
    ExpectPairs<TSql140Parser, TSql150Parser>({
        {"TRUNCATE TABLE t WITH (ANYWORD (1, 3 TO 5))", "PartitionRanges[2]",
         "SQL46005 1:24 Expected PARTITIONS but encountered ANYWORD instead."},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FORMAT_OPTIONS (ENCODING = 'UTF8'))",
         "ExternalFileFormatOptionKind=Encoding", "SQL46010 1:82 Incorrect syntax near 'ENCODING'."},
    });
    EXPECT_EQ(modules::ParseWith<TSql130Parser>("TRUNCATE TABLE t WITH (ANYWORD (1))").rfind("SQL46005 1:24", 0), 0u);
}

// The wait statistics capture value is chosen on the equals sign and the word after it,
// so a value other than ON or OFF is refused at the equals sign.
TEST(Version140, WaitStatsCaptureValueIsChosenAtTheEqualsSign) {
    const modules::Case cases[] = {
        {"ALTER DATABASE d SET QUERY_STORE (WAIT_STATS_CAPTURE_MODE = 1)", "SQL46010 1:59 Incorrect syntax near '='."},
        {"ALTER DATABASE d SET QUERY_STORE (WAIT_STATS_CAPTURE_MODE = OFF)", "QueryStoreWaitStatsCaptureOption"},
    };
    modules::ExpectWith<TSql140Parser>(cases);
}

// A column's SPARSE or FILESTREAM pairs only with the other word; ALTER COLUMN reads
// any second word of the two and checks it.
TEST(Version140, StorageWordsOfAColumnPairOnlyWithEachOther) {
    const modules::Case cases[] = {
        {"CREATE TABLE t (c int SPARSE SPARSE)", "SQL46010 1:30 Incorrect syntax near 'SPARSE'."},
        {"CREATE TABLE t (c varbinary(max) FILESTREAM FILESTREAM)", "SQL46010 1:45 Incorrect syntax near 'FILESTREAM'."},
        {"CREATE TABLE t (c varbinary(max) FILESTREAM SPARSE)", "IsFileStream=true"},
        {"ALTER TABLE t ALTER COLUMN c int SPARSE SPARSE", "SQL46005 1:41 Expected FILESTREAM but encountered SPARSE instead."},
    };
    modules::ExpectWith<TSql140Parser>(cases);
}

// 140 takes any word as an HTTP endpoint's COMPRESSION option and before BY 'file' of
// ALTER ASYMMETRIC KEY; 150 checks both. ALTER CERTIFICATE checks the word in 140 too.
TEST(Version140, CompressionAndAttestedWordsAgainst150) {
    ExpectPairs<TSql140Parser, TSql150Parser>({
        {"CREATE ENDPOINT e AS HTTP (FOO = ENABLED) FOR SOAP ()", "CompressionEndpointProtocolOption",
         "SQL46005 1:28 Expected COMPRESSION but encountered FOO instead."},
        {"ALTER ASYMMETRIC KEY k SIGNED BY 'x'", "AlterAsymmetricKeyStatement",
         "SQL46005 1:24 Expected ATTESTED but encountered SIGNED instead."},
    });
    const modules::Case cases[] = {
        {"ALTER CERTIFICATE c SIGNED BY 'x'", "SQL46005 1:21 Expected ATTESTED but encountered SIGNED instead."},
        {"CREATE SCHEMA s CREATE PROCEDURE p AS SELECT 1", "SQL46010 1:17 Incorrect syntax near 'CREATE'."},
    };
    modules::ExpectWith<TSql140Parser>(cases);
}

// The optional pieces of 140's statements, each against the neighbour that reads it
// otherwise: CLEAR PROCEDURE_CACHE takes a plan handle only from 150 on (130 has none
// either).
TEST(Version140, OptionalPiecesAgainstTheNeighbours) {
    const char* const clearWithHandle = "ALTER DATABASE SCOPED CONFIGURATION CLEAR PROCEDURE_CACHE 0x01";
    ExpectPairs<TSql150Parser, TSql140Parser>({
        {clearWithHandle, "PlanHandle: BinaryLiteral", "SQL46010 1:59 Incorrect syntax near '0x01'."},
    });
    const modules::Case cases[] = {
        {clearWithHandle, "SQL46010 1:59 Incorrect syntax near '0x01'."},
    };
    modules::ExpectWith<TSql130Parser>(cases);
}

// From 150 on a name before a token that may go on a constraint starts a table
// constraint, which a name can only start as CONNECTION; 140 has no such
// constraint and refuses the name itself. A PERIOD misspelt is refused at the
// name under both.
TEST(Version140, NameBeforeAConstraintTokenAgainst150) {
    ExpectPairs<TSql150Parser, TSql140Parser>({
        {"CREATE TABLE t (a 5)", "SQL46005 1:17 Expected CONNECTION but encountered a instead.",
         "SQL46010 1:17 Incorrect syntax near 'a'."},
        {"ALTER TABLE t ADD PERIOD 5", "SQL46005 1:19 Expected CONNECTION but encountered PERIOD instead.",
         "SQL46010 1:19 Incorrect syntax near 'PERIOD'."},
        {"CREATE TABLE t (a FOR SYSTEM_TIME (a, b))", "SQL46010 1:17 Incorrect syntax near 'a'.",
         "SQL46010 1:17 Incorrect syntax near 'a'."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
