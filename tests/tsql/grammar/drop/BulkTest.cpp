// BULK INSERT and INSERT BULK with their options and value checks.
#include "DropTestSupport.h"

namespace kelvra::tsql::test::drop {
namespace {

TEST(Bulk, BulkInsert) {
    const Case cases[] = {
        {"BULK INSERT t FROM 12",
         "BulkInsertStatement @0..8\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  From: IdentifierOrValueExpression @8..8\n"
         "    ValueExpression: IntegerLiteral @8..8 Value=\"12\"\n"},
        {"BULK INSERT db.s.t FROM 'f.dat' WITH (TABLOCK, FIRSTROW = 2, FIELDTERMINATOR = ',', DATAFILETYPE = native)",
         "BulkInsertStatement @0..39\n"
         "  To: SchemaObjectName @4..8\n"
         "    Identifiers[3]\n"
         "      Identifier @4..4 Value=\"db\"\n"
         "      Identifier @6..6 Value=\"s\"\n"
         "      Identifier @8..8 Value=\"t\"\n"
         "  Options[4]\n"
         "    BulkInsertOption @17..17 BulkInsertOptionKind=TabLock\n"
         "    LiteralBulkInsertOption @20..24 BulkInsertOptionKind=FirstRow\n"
         "      Value: IntegerLiteral @24..24 Value=\"2\"\n"
         "    LiteralBulkInsertOption @27..31 BulkInsertOptionKind=FieldTerminator\n"
         "      Value: StringLiteral @31..31 Value=\",\"\n"
         "    LiteralBulkInsertOption @34..34 BulkInsertOptionKind=DataFileType\n"
         "      Value: IdentifierLiteral Value=\"native\"\n"
         "  From: IdentifierOrValueExpression @12..12\n"
         "    ValueExpression: StringLiteral @12..12 Value=\"f.dat\"\n"},
        {"BULK INSERT t FROM [f] WITH (CODEPAGE = ' -65001 ', MAXERRORS = 10)",
         "BulkInsertStatement @0..25\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  Options[2]\n"
         "    LiteralBulkInsertOption @13..17 BulkInsertOptionKind=CodePage\n"
         "      Value: StringLiteral @17..17 Value=\" -65001 \"\n"
         "    LiteralBulkInsertOption @20..24 BulkInsertOptionKind=MaxErrors\n"
         "      Value: IntegerLiteral @24..24 Value=\"10\"\n"
         "  From: IdentifierOrValueExpression @8..8\n"
         "    Identifier: Identifier @8..8 Value=\"f\" QuoteType=SquareBracket\n"},
        {"BULK INSERT t FROM 'f' WITH (CODEPAGE = 'acp', FORMAT = 'csv', DATAFILETYPE = 'WideChar')",
         "BulkInsertStatement @0..32\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  Options[3]\n"
         "    LiteralBulkInsertOption @13..17 BulkInsertOptionKind=CodePage\n"
         "      Value: StringLiteral @17..17 Value=\"acp\"\n"
         "    LiteralBulkInsertOption @20..24 BulkInsertOptionKind=DataFileFormat\n"
         "      Value: StringLiteral @24..24 Value=\"csv\"\n"
         "    LiteralBulkInsertOption @27..31 BulkInsertOptionKind=DataFileType\n"
         "      Value: StringLiteral @31..31 Value=\"WideChar\"\n"
         "  From: IdentifierOrValueExpression @8..8\n"
         "    ValueExpression: StringLiteral @8..8 Value=\"f\"\n"},
        {"BULK INSERT t FROM 'f' WITH (HEADER_ROW = TRUE, FIELDQUOTE = '\"')",
         "BulkInsertStatement @0..25\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  Options[2]\n"
         "    LiteralBulkInsertOption @13..13 BulkInsertOptionKind=HeaderRow\n"
         "      Value: IdentifierLiteral Value=\"TRUE\"\n"
         "    LiteralBulkInsertOption @20..24 BulkInsertOptionKind=FieldQuote\n"
         "      Value: StringLiteral @24..24 Value=\"\\\"\"\n"
         "  From: IdentifierOrValueExpression @8..8\n"
         "    ValueExpression: StringLiteral @8..8 Value=\"f\"\n"},
        {"BULK INSERT t FROM 'f' WITH (HEADER_ROW = 'maybe', PARSER_VERSION = '2.0', DATA_COMPRESSION = 'gzip')",
         "BulkInsertStatement @0..32\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  Options[3]\n"
         "    LiteralBulkInsertOption @13..17 BulkInsertOptionKind=HeaderRow\n"
         "      Value: StringLiteral @17..17 Value=\"maybe\"\n"
         "    LiteralBulkInsertOption @20..24 BulkInsertOptionKind=ParserVersion\n"
         "      Value: StringLiteral @24..24 Value=\"2.0\"\n"
         "    LiteralBulkInsertOption @27..31 BulkInsertOptionKind=DataCompression\n"
         "      Value: StringLiteral @31..31 Value=\"gzip\"\n"
         "  From: IdentifierOrValueExpression @8..8\n"
         "    ValueExpression: StringLiteral @8..8 Value=\"f\"\n"},
        {"BULK INSERT t FROM 'f' WITH (ROWSET_OPTIONS = '{ \"read_options\" : [ \"allow_inconsistent_reads\" ] }')",
         "BulkInsertStatement @0..18\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  Options[1]\n"
         "    LiteralBulkInsertOption @13..13 BulkInsertOptionKind=RowsetOptions\n"
         "      Value: StringLiteral Value=\"{\\\"READ_OPTIONS\\\":[\\\"ALLOW_INCONSISTENT_READS\\\"]}\"\n"
         "  From: IdentifierOrValueExpression @8..8\n"
         "    ValueExpression: StringLiteral @8..8 Value=\"f\"\n"},
    };
    ExpectScripts(cases, true);
}

TEST(Bulk, BulkInsertErrors) {
    const Case cases[] = {
        {"BULK INSERT t FROM 'f' WITH (CODEPAGE = '99999999999')", "SQL46010 1:41 Incorrect syntax near ''99999999999''."},
        {"BULK INSERT t FROM 'f' WITH (FORMAT = 'csv', DATAFILETYPE = 'native')", "SQL46118 1:1 CSV format option is supported for char and widechar datafiletype options."},
        {"BULK INSERT t FROM 'f' WITH (FORMAT = csv, DATAFILETYPE = native)", "SQL46118 1:1 CSV format option is supported for char and widechar datafiletype options."},
        {"BULK INSERT t FROM 'f' WITH (MAXERRORS = -1)", "SQL46010 1:42 Incorrect syntax near '-'."},
        {"BULK INSERT t FROM 'f' WITH (HEADER_ROW = maybe)", "SQL46010 1:43 Incorrect syntax near 'maybe'."},
        {"BULK INSERT t FROM 'f' WITH (HEADER_ROW = [maybe])", "SQL46010 1:43 Incorrect syntax near '[maybe]'."},
        {"BULK INSERT t FROM 'f' WITH (FIELDTERMINATOR = 5)", "SQL46010 1:30 Incorrect syntax near 'FIELDTERMINATOR'."},
        {"BULK INSERT t FROM 'f' WITH (FIRSTROW = 'x')", "SQL46010 1:30 Incorrect syntax near 'FIRSTROW'."},
        {"BULK INSERT t FROM 'f' WITH (TABLOCK = 1)", "SQL46010 1:30 Incorrect syntax near 'TABLOCK'."},
        {"BULK INSERT t FROM 'f' WITH (NOPE)", "SQL46010 1:30 Incorrect syntax near 'NOPE'."},
        {"BULK INSERT t FROM 'f' WITH (CODEPAGE = 1252, CODEPAGE = 'ACP')", "SQL46049 1:47 Option CODEPAGE is specified more than once."},
        {"BULK INSERT t FROM 'f' WITH (DATAFILETYPE = 'binary')", "SQL46010 1:45 Incorrect syntax near ''binary''."},
        {"BULK INSERT t FROM 'f' WITH (ROWSET_OPTIONS = '{}')", "SQL46010 1:47 Incorrect syntax near ''{}''."},
        {"BULK INSERT t FROM @f", "SQL46010 1:20 Incorrect syntax near '@f'."},
        {"BULK INSERT t FROM 'f' x", "SQL46010 1:24 Incorrect syntax near 'x'."},
    };
    ExpectScripts(cases);
}

TEST(Bulk, InsertBulk) {
    const Case cases[] = {
        {"INSERT BULK t (a int NOT NULL, timestamp, b varchar(10) COLLATE Latin1_General_CI_AS NULL) "
         "WITH (ROWS_PER_BATCH = 100, TABLOCK)",
         "InsertBulkStatement @0..44\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  Options[2]\n"
         "    LiteralBulkInsertOption @36..40 BulkInsertOptionKind=RowsPerBatch\n"
         "      Value: IntegerLiteral @40..40 Value=\"100\"\n"
         "    BulkInsertOption @43..43 BulkInsertOptionKind=TabLock\n"
         "  ColumnDefinitions[3]\n"
         "    InsertBulkColumnDefinition @7..13 NullNotNull=NotNull\n"
         "      Column: ColumnDefinitionBase @7..9\n"
         "        ColumnIdentifier: Identifier @7..7 Value=\"a\"\n"
         "        DataType: SqlDataTypeReference @9..9 SqlDataTypeOption=Int\n"
         "          Name: SchemaObjectName @9..9\n"
         "            Identifiers[1]\n"
         "              Identifier @9..9 Value=\"int\"\n"
         "    InsertBulkColumnDefinition @16..16\n"
         "      Column: ColumnDefinitionBase @16..16\n"
         "        ColumnIdentifier: Identifier @16..16 Value=\"TIMESTAMP\"\n"
         "    InsertBulkColumnDefinition @19..30 NullNotNull=Null\n"
         "      Column: ColumnDefinitionBase @19..28\n"
         "        ColumnIdentifier: Identifier @19..19 Value=\"b\"\n"
         "        DataType: SqlDataTypeReference @21..24 SqlDataTypeOption=VarChar\n"
         "          Name: SchemaObjectName @21..21\n"
         "            Identifiers[1]\n"
         "              Identifier @21..21 Value=\"varchar\"\n"
         "          Parameters[1]\n"
         "            IntegerLiteral @23..23 Value=\"10\"\n"
         "        Collation: Identifier @28..28 Value=\"Latin1_General_CI_AS\"\n"},
        {"INSERT BULK db.s.t WITH (KILOBYTES_PER_BATCH = 5, CHECK_CONSTRAINTS)",
         "InsertBulkStatement @0..21\n"
         "  To: SchemaObjectName @4..8\n"
         "    Identifiers[3]\n"
         "      Identifier @4..4 Value=\"db\"\n"
         "      Identifier @6..6 Value=\"s\"\n"
         "      Identifier @8..8 Value=\"t\"\n"
         "  Options[2]\n"
         "    LiteralBulkInsertOption @13..17 BulkInsertOptionKind=KilobytesPerBatch\n"
         "      Value: IntegerLiteral @17..17 Value=\"5\"\n"
         "    BulkInsertOption @20..20 BulkInsertOptionKind=CheckConstraints\n"},
        {"INSERT BULK t",
         "InsertBulkStatement @0..4\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"},
    };
    ExpectScripts(cases, true);
}

TEST(Bulk, OrderOption) {
    const Case cases[] = {
        {"BULK INSERT t FROM 'f' WITH (ORDER (a, b DESC), ROWS_PER_BATCH = 5)",
         "BulkInsertStatement @0..30\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  Options[2]\n"
         "    OrderBulkInsertOption @13..22 BulkInsertOptionKind=Order\n"
         "      Columns[2]\n"
         "        ColumnWithSortOrder @16..16\n"
         "          Column: ColumnReferenceExpression @16..16\n"
         "            MultiPartIdentifier: MultiPartIdentifier @16..16\n"
         "              Identifiers[1]\n"
         "                Identifier @16..16 Value=\"a\"\n"
         "        ColumnWithSortOrder @19..21 SortOrder=Descending\n"
         "          Column: ColumnReferenceExpression @19..19\n"
         "            MultiPartIdentifier: MultiPartIdentifier @19..19\n"
         "              Identifiers[1]\n"
         "                Identifier @19..19 Value=\"b\"\n"
         "    LiteralBulkInsertOption @25..29 BulkInsertOptionKind=RowsPerBatch\n"
         "      Value: IntegerLiteral @29..29 Value=\"5\"\n"
         "  From: IdentifierOrValueExpression @8..8\n"
         "    ValueExpression: StringLiteral @8..8 Value=\"f\"\n"},
        {"INSERT BULK t (a int) WITH (ORDER (a ASC))",
         "InsertBulkStatement @0..22\n"
         "  To: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  Options[1]\n"
         "    OrderBulkInsertOption @15..21 BulkInsertOptionKind=Order\n"
         "      Columns[1]\n"
         "        ColumnWithSortOrder @18..20 SortOrder=Ascending\n"
         "          Column: ColumnReferenceExpression @18..18\n"
         "            MultiPartIdentifier: MultiPartIdentifier @18..18\n"
         "              Identifiers[1]\n"
         "                Identifier @18..18 Value=\"a\"\n"
         "  ColumnDefinitions[1]\n"
         "    InsertBulkColumnDefinition @7..9\n"
         "      Column: ColumnDefinitionBase @7..9\n"
         "        ColumnIdentifier: Identifier @7..7 Value=\"a\"\n"
         "        DataType: SqlDataTypeReference @9..9 SqlDataTypeOption=Int\n"
         "          Name: SchemaObjectName @9..9\n"
         "            Identifiers[1]\n"
         "              Identifier @9..9 Value=\"int\"\n"},
        {"BULK INSERT t FROM 'f' WITH (ORDER (a), ORDER (b))", "SQL46049 1:41 Option ORDER is specified more than once."},
    };
    ExpectScripts(cases, true);
}

TEST(Bulk, OpenRowsetOrderHint) {
    const names::Case cases[] = {
        {"ORDER (a) UNIQUE",
         "OrderBulkInsertOption @0..4 BulkInsertOptionKind=Order IsUnique=true\n"
         "  Columns[1]\n"
         "    ColumnWithSortOrder @3..3\n"
         "      Column: ColumnReferenceExpression @3..3\n"
         "        MultiPartIdentifier: MultiPartIdentifier @3..3\n"
         "          Identifiers[1]\n"
         "            Identifier @3..3 Value=\"a\"\n"},
        {"ORDER (a DESC) )",
         "OrderBulkInsertOption @0..6 BulkInsertOptionKind=Order\n"
         "  Columns[1]\n"
         "    ColumnWithSortOrder @3..5 SortOrder=Descending\n"
         "      Column: ColumnReferenceExpression @3..3\n"
         "        MultiPartIdentifier: MultiPartIdentifier @3..3\n"
         "          Identifiers[1]\n"
         "            Identifier @3..3 Value=\"a\"\n"
         "(stopped at ')')\n"},
        {"ORDER (a) x", "SQL46010 1:11 Incorrect syntax near 'x'."},
    };
    names::ExpectRule(cases, [](TSqlGrammar& g) { return g.openRowsetBulkOrderHint(); }, true);
}

TEST(Bulk, InsertBulkErrors) {
    const Case cases[] = {
        {"INSERT BULK t WITH (KEEPIDENTITY)", "SQL46010 1:21 Incorrect syntax near 'KEEPIDENTITY'."},
        {"INSERT BULK t WITH (BATCHSIZE = 5)", "SQL46005 1:21 Expected KILOBYTES_PER_BATCH but encountered BATCHSIZE instead."},
        {"INSERT BULK t WITH (TABLOCK, TABLOCK)", "SQL46049 1:30 Option TABLOCK is specified more than once."},
        {"INSERT BULK t (a int DEFAULT 1)", "SQL46010 1:22 Incorrect syntax near 'DEFAULT'."},
        {"INSERT BULK t (stamp)", "SQL46005 1:16 Expected TIMESTAMP but encountered stamp instead."},
    };
    ExpectScripts(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::drop
