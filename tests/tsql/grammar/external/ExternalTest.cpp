// External data sources, file formats, tables, streams and models: the
// fields each form sets, the option value forms and the numbered errors.
#include "../fulltext/GrammarAreaSupport.h"

namespace kelvra::tsql::test::external {
namespace {

using areas::ExpectProbes;
using areas::Probe;

TEST(ExternalDataSource, Items) {
    const Probe probes[] = {
        {"CREATE EXTERNAL DATA SOURCE d WITH (LOCATION = 'x')",
         "CreateExternalDataSourceStatement ExternalDataSourceType=Other\nLocation: StringLiteral Value=\"x\""},
        {"CREATE EXTERNAL DATA SOURCE d WITH (TYPE = blob_storage, LOCATION = 'x')", "ExternalDataSourceType=BlobStorage"},
        {"CREATE EXTERNAL DATA SOURCE d WITH (TYPE = FOO, LOCATION = 'x')", "ExternalDataSourceType=Other"},
        // a repeated named item keeps the later value
        {"CREATE EXTERNAL DATA SOURCE d WITH (LOCATION = 'a', LOCATION = 'b')", "Location: StringLiteral Value=\"b\""},
        {"CREATE EXTERNAL DATA SOURCE d WITH (LOCATION = 'x', PUSHDOWN = OFF)", "ExternalDataSourcePushdownOption=Off"},
        {"CREATE EXTERNAL DATA SOURCE d WITH (LOCATION = 'x', CREDENTIAL = c, DATABASE_NAME = 'db')",
         "ExternalDataSourceOptionKind=Credential\nIdentifier: Identifier Value=\"c\"\n"
         "ExternalDataSourceOptionKind=DatabaseName"},
        {"CREATE EXTERNAL DATA SOURCE d WITH (CREDENTIAL = c1, CREDENTIAL = c2)",
         "SQL46049 1:67 Option c2 is specified more than once."},
        {"CREATE EXTERNAL DATA SOURCE d WITH (CREDENTIAL = 'c')", "SQL46010 1:37 Incorrect syntax near 'CREDENTIAL'."},
        {"CREATE EXTERNAL DATA SOURCE d WITH (DATABASE_NAME = d)", "SQL46010 1:37 Incorrect syntax near 'DATABASE_NAME'."},
        {"CREATE EXTERNAL DATA SOURCE d WITH (COLOUR = 'x')", "SQL46010 1:37 Incorrect syntax near 'COLOUR'."},
        // no parentheses: the statement ends at the string
        {"ALTER EXTERNAL DATA SOURCE d SET LOCATION = 'x'", "AlterExternalDataSourceStatement @0..16", true},
        {"ALTER EXTERNAL DATA SOURCE d SET TYPE = HADOOP", "SQL46010 1:34 Incorrect syntax near 'TYPE'."},
    };
    ExpectProbes(probes);
}

TEST(ExternalFileFormat, Options) {
    const Probe probes[] = {
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = ORC)", "CreateExternalFileFormatStatement\nFormatType=Orc"},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = parquet)", "FormatType=Parquet"},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = CSV)", "SQL46010 1:51 Incorrect syntax near 'CSV'."},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT = ORC)",
         "SQL46005 1:37 Expected FORMAT_TYPE but encountered FORMAT instead."},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FORMAT_OPTIONS (FIELD_TERMINATOR = ',', "
         "FIRST_ROW = 2, USE_TYPE_DEFAULT = TRUE), DATA_COMPRESSION = 'c')",
         "ExternalFileFormatOptions[2]\nExternalFileFormatContainerOption\n      Suboptions[3]\n"
         "ExternalFileFormatUseDefaultType=True\nExternalFileFormatOptionKind=DataCompression"},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, DATA_COMPRESSION = 'a', DATA_COMPRESSION = "
         "'b')",
         "ExternalFileFormatOptions[2]"},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FORMAT_OPTIONS (FIELD_TERMINATOR = ',', "
         "FIELD_TERMINATOR = ';'))",
         "SQL46049 1:125 Option ';' is specified more than once."},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FORMAT_OPTIONS (FIRST_ROW = '2'))",
         "SQL46010 1:82 Incorrect syntax near 'FIRST_ROW'."},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FORMAT_OPTIONS (DATA_COMPRESSION = 'c'))",
         "SQL46010 1:82 Incorrect syntax near 'DATA_COMPRESSION'."},
        {"CREATE EXTERNAL FILE FORMAT f WITH (FORMAT_TYPE = DELIMITEDTEXT, FIELD_TERMINATOR = ',')",
         "SQL46010 1:66 Incorrect syntax near 'FIELD_TERMINATOR'."},
    };
    ExpectProbes(probes);
}

TEST(ExternalTable, ColumnsAndOptions) {
    const Probe probes[] = {
        {"CREATE EXTERNAL TABLE t (a int NOT NULL, b nvarchar(10)) WITH (LOCATION = '/data/', DATA_SOURCE = src, "
         "FILE_FORMAT = ff)",
         "ColumnDefinitions[2]\nNullableConstraint: NullableConstraintDefinition\n"
         "DataSource: Identifier Value=\"src\"\nExternalTableOptionKind=Location\nExternalTableOptionKind=FileFormat"},
        {"CREATE EXTERNAL TABLE t (a int) WITH (FILE_FORMAT = 'ff')", "SQL46010 1:39 Incorrect syntax near 'FILE_FORMAT'."},
        {"CREATE EXTERNAL TABLE t (a int) WITH (LOCATION = loc)", "SQL46010 1:39 Incorrect syntax near 'LOCATION'."},
        {"CREATE EXTERNAL TABLE t (a int) WITH (REJECT_TYPE = percentage, REJECT_VALUE = 10, REJECT_SAMPLE_VALUE = 1000)",
         "ExternalTableRejectType=Percentage\nExternalTableOptionKind=RejectValue\nExternalTableOptionKind=RejectSampleValue"},
        {"CREATE EXTERNAL TABLE t (a int) WITH (REJECT_TYPE = ROWS)", "SQL46010 1:53 Incorrect syntax near 'ROWS'."},
        {"CREATE EXTERNAL TABLE t (a int) WITH (REJECT_VALUE = 'ten')", "SQL46010 1:54 Incorrect syntax near ''ten''."},
        {"CREATE EXTERNAL TABLE t (a int) WITH (DISTRIBUTION = SHARDED(customer_id))",
         "ExternalTableShardedDistributionPolicy\nShardingColumn: Identifier Value=\"customer_id\""},
        {"CREATE EXTERNAL TABLE t (a int) WITH (DISTRIBUTION = REPLICATED)", "ExternalTableReplicatedDistributionPolicy"},
        {"CREATE EXTERNAL TABLE t (a int) WITH (DISTRIBUTION = HASH(a))", "SQL46010 1:54 Incorrect syntax near 'HASH'."},
        {"CREATE EXTERNAL TABLE t (a int) WITH (SCHEMA_NAME = 'dbo', OBJECT_NAME = 'r', TABLE_OPTIONS = 'o')",
         "ExternalTableOptionKind=SchemaName\nExternalTableOptionKind=ObjectName\nExternalTableOptionKind=TableOptions"},
        {"CREATE EXTERNAL TABLE t (a int) WITH (FOO = 1)", "SQL46010 1:39 Incorrect syntax near 'FOO'."},
        // each option kind at most once; DATA_SOURCE is outside the check
        {"CREATE EXTERNAL TABLE t (a int) WITH (LOCATION = '/a', REJECT_VALUE = 1, LOCATION = '/b')",
         "SQL46049 1:74 Option LOCATION is specified more than once."},
        {"CREATE EXTERNAL TABLE t (a int) WITH (DATA_SOURCE = s, LOCATION = '/a', DATA_SOURCE = s)",
         "CreateExternalTableStatement"},
        // the AS SELECT form has no columns
        {"CREATE EXTERNAL TABLE t WITH (LOCATION = 'l', DATA_SOURCE = s, FILE_FORMAT = f) AS SELECT a FROM b",
         "CreateExternalTableStatement\nSelectStatement: SelectStatement"},
        {"CREATE EXTERNAL TABLE t WITH (REJECTED_ROW_LOCATION = 'x') AS SELECT 1",
         "SQL46128 1:23 REJECTED_ROW_LOCATION cannot be specified in a CREATE EXTERNAL TABLE AS SELECT statement."},
        {"CREATE EXTERNAL TABLE t (c int)\nSELECT 1", "SQL46010 2:1 Incorrect syntax near 'SELECT'."},
    };
    ExpectProbes(probes);
}

TEST(ExternalStreamAndModel, Items) {
    const Probe probes[] = {
        {"CREATE EXTERNAL STREAM s WITH (DATA_SOURCE = ds, FILE_FORMAT = 'ff', LOCATION = 'l', INPUT_OPTIONS = 'i')",
         "ExternalStreamOptions[2]\nExternalStreamOptionKind=FileFormat\nInputOptions: StringLiteral"},
        {"CREATE EXTERNAL STREAM s WITH (DATA_SOURCE = ds, DATA_SOURCE = 'ds')",
         "SQL46049 1:64 Option 'ds' is specified more than once."},
        {"CREATE EXTERNAL MODEL m WITH (LOCATION = 'u', API_FORMAT = 'a', MODEL_TYPE = embeddings, MODEL = 'n')",
         "CreateExternalModelStatement ExternalModelType=Embeddings\nApiFormat: StringLiteral\nModelName: StringLiteral"},
        {"CREATE EXTERNAL MODEL m AUTHORIZATION o WITH (MODEL = 'x', LOCATION = 'a', LOCATION = 'b')",
         "Location: StringLiteral Value=\"b\"\nOwner: Identifier Value=\"o\""},
        {"CREATE EXTERNAL MODEL m WITH (MODEL_TYPE = CHAT)", "SQL46010 1:44 Incorrect syntax near 'CHAT'."},
        {"CREATE EXTERNAL MODEL m WITH (FOO = 'x')", "SQL46010 1:31 Incorrect syntax near 'FOO'."},
        {"ALTER EXTERNAL MODEL m SET (CREDENTIAL = c, PARAMETERS = 'p')",
         "AlterExternalModelStatement\nCredential: Identifier Value=\"c\"\nParameters: StringLiteral"},
        {"ALTER EXTERNAL MODEL m AUTHORIZATION o SET (MODEL = 'x')",
         "SQL46010 1:24 Incorrect syntax near 'AUTHORIZATION'."},
    };
    ExpectProbes(probes);
}

TEST(ExternalLibrary, CreateAndAlter) {
    const Probe probes[] = {
        // the file list does not widen the statement; the language does
        {"CREATE EXTERNAL LIBRARY lib AUTHORIZATION o FROM (CONTENT = 0x1F2E), (CONTENT = 'd:/lib.zip', PLATFORM = "
         "LINUX, PLATFORM = WINDOWS) WITH (LANGUAGE = 'R')",
         "CreateExternalLibraryStatement @0..52\nExternalLibraryFiles[2]\nContent: BinaryLiteral\n"
         "Platform: Identifier @42..42 Value=\"WINDOWS\"\nLanguage: StringLiteral @52..52 Value=\"R\"\n"
         "Owner: Identifier @10..10 Value=\"o\"",
         true},
        {"ALTER EXTERNAL LIBRARY lib SET (CONTENT = 'x') WITH (LANGUAGE = 'Python')",
         "AlterExternalLibraryStatement\nExternalLibraryFiles[1]\nLanguage: StringLiteral Value=\"Python\""},
        {"CREATE EXTERNAL LIBRARY [lib] FROM (CONTENT = 'x', OS = LINUX) WITH (LANGUAGE = 'R')",
         "SQL46005 1:52 Expected PLATFORM but encountered OS instead."},
        {"CREATE EXTERNAL LIBRARY lib FROM (CONTENT = 'x') WITH (LANG = 'R')",
         "SQL46005 1:56 Expected LANGUAGE but encountered LANG instead."},
        {"DROP EXTERNAL LIBRARY lib AUTHORIZATION o", "DropExternalLibraryStatement\nOwner: Identifier Value=\"o\""},
    };
    ExpectProbes(probes);
}

TEST(ExternalLanguage, CreateAndAlter) {
    const Probe probes[] = {
        // the statement ends at its name: the file options do not widen it
        {"CREATE EXTERNAL LANGUAGE lang FROM (CONTENT = 'a.zip', FILE_NAME = 'x.dll', PARAMETERS = 'p', PARAMETERS = 'q', "
         "ENVIRONMENT_VARIABLES = 'e', PLATFORM = LINUX)",
         "CreateExternalLanguageStatement @0..6\nFileName: StringLiteral @22..22 Value=\"x.dll\"\n"
         "Parameters: StringLiteral @36..36 Value=\"q\"",
         true},
        {"ALTER EXTERNAL LANGUAGE lang REMOVE PLATFORM LINUX",
         "AlterExternalLanguageStatement\nPlatform: Identifier Value=\"LINUX\"\nOperation: Identifier Value=\"REMOVE\""},
        {"ALTER EXTERNAL LANGUAGE lang set (CONTENT = 0x01, FILE_NAME = 'x.dll')",
         "ExternalLanguageFiles[1]\nOperation: Identifier Value=\"SET\""},
        {"ALTER EXTERNAL LANGUAGE lang ADD (CONTENT = 0x01, FILE_NAME = 'x.dll')", "Operation: Identifier Value=\"ADD\""},
        {"CREATE EXTERNAL LANGUAGE lang FROM (CONTENT = 'a.zip')", "SQL46010 1:54 Incorrect syntax near ')'."},
        {"CREATE EXTERNAL LANGUAGE lang FROM (CONTENT = 'a.zip', FILE_NAME = 'x', OS = 'y')",
         "SQL46010 1:73 Incorrect syntax near 'OS'."},
        {"ALTER EXTERNAL LANGUAGE lang RENAME TO x", "SQL46010 1:30 Incorrect syntax near 'RENAME'."},
        {"DROP EXTERNAL LANGUAGE lang", "DropExternalLanguageStatement"},
    };
    ExpectProbes(probes);
}

}  // namespace
}  // namespace kelvra::tsql::test::external
