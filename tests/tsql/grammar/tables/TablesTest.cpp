// CREATE TABLE, column definitions, constraints, inline indexes, table
// options, ALTER TABLE, TRUNCATE TABLE, RENAME and CREATE TYPE, as whole
// scripts; table-variable bodies through their rule.
#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::tables {
namespace {

using names::Case;
using names::ParseScript;
using names::RuleRun;

// A script and a fragment its dump (or its error text) must contain.
struct Fragment {
    const char* sql;
    const char* fragment;
};

template <std::size_t N>
void ExpectFragments(const Fragment (&cases)[N], bool ranges = false) {
    for (const Fragment& c : cases) {
        const std::string out = ParseScript(c.sql, true, ranges);
        EXPECT_NE(out.find(c.fragment), std::string::npos) << c.sql << "\n--- got ---\n" << out;
    }
}

template <std::size_t N>
void ExpectScripts(const Case (&cases)[N], bool ranges = false) {
    for (const Case& c : cases) EXPECT_EQ(ParseScript(c.sql, true, ranges), c.expected) << c.sql;
}

// The dump of a table-variable body read by its rule for DECLARE.
std::string TableBody(std::string_view sql) {
    RuleRun run(sql);
    return run.Dump([](TSqlGrammar& g) { return g.declareTableBody(IndexAffectingStatement::DeclareTableVariable); },
                    true);
}

TEST(Tables, ColumnsAndComputedColumns) {
    const Case cases[] = {
        {"CREATE TABLE t (a int, b varchar(10) COLLATE Latin1_General_BIN NOT NULL, timestamp)",
         "CreateTableStatement\n"
         "  SchemaObjectName: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"t\"\n"
         "  Definition: TableDefinition\n"
         "    ColumnDefinitions[3]\n"
         "      ColumnDefinition\n"
         "        ColumnIdentifier: Identifier Value=\"a\"\n"
         "        DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "          Name: SchemaObjectName\n"
         "            Identifiers[1]\n"
         "              Identifier Value=\"int\"\n"
         "      ColumnDefinition\n"
         "        ColumnIdentifier: Identifier Value=\"b\"\n"
         "        DataType: SqlDataTypeReference SqlDataTypeOption=VarChar\n"
         "          Name: SchemaObjectName\n"
         "            Identifiers[1]\n"
         "              Identifier Value=\"varchar\"\n"
         "          Parameters[1]\n"
         "            IntegerLiteral Value=\"10\"\n"
         "        Collation: Identifier Value=\"Latin1_General_BIN\"\n"
         "        Constraints[1]\n"
         "          NullableConstraintDefinition\n"
         "      ColumnDefinition\n"
         "        ColumnIdentifier: Identifier Value=\"timestamp\"\n"},
        // One trailing comma is dropped.
        {"CREATE TABLE t (a int,)", "CreateTableStatement\n"
         "  SchemaObjectName: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"t\"\n"
         "  Definition: TableDefinition\n"
         "    ColumnDefinitions[1]\n"
         "      ColumnDefinition\n"
         "        ColumnIdentifier: Identifier Value=\"a\"\n"
         "        DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "          Name: SchemaObjectName\n"
         "            Identifiers[1]\n"
         "              Identifier Value=\"int\"\n"},
        {"CREATE TABLE t (a int, c1)", "SQL46010 1:26 Incorrect syntax near ')'."},
        // A name and a parenthesis: the column list of CREATE TABLE AS SELECT, which needs WITH.
        {"CREATE TABLE t (c1)", "SQL46029 1:20 Unexpected end of file occurred."},
        {"CREATE TABLE t (c AS (SELECT 1))",
         "SQL46098 1:23 Subqueries are not allowed in this context. Only scalar expressions are allowed."},
        {"CREATE TABLE t (a int, c AS a + 1 NOT NULL)",
         "SQL46011 1:35 Only Unique or Primary Key constraints can be created on computed columns, while Check, "
         "Foreign Key, and Not Null constraints require that computed columns be persisted."},
        {"CREATE TABLE t (a int, c AS a + 1 PERSISTED NULL)",
         "SQL46011 1:45 Only Unique or Primary Key constraints can be created on computed columns, while Check, "
         "Foreign Key, and Not Null constraints require that computed columns be persisted."},
        {"CREATE TABLE t (c int IDENTITY IDENTITY)",
         "SQL46043 1:32 More than one column IDENTITY constraint is specified."},
        {"CREATE TABLE t (c uniqueidentifier ROWGUIDCOL ROWGUIDCOL)",
         "SQL46042 1:47 More than one column ROWGUIDCOL constraint is specified."},
        {"CREATE TABLE t (c int DEFAULT 1 DEFAULT 2)", "SQL46012 1:33 More than one Default constraint is defined."},
        // A type is only taken before what may follow a column.
        {"CREATE TABLE t (c int = 5)", "SQL46010 1:19 Incorrect syntax near 'int'."},
    };
    ExpectScripts(cases);
}

TEST(Tables, ColumnAttributes) {
    const Fragment cases[] = {
        {"CREATE TABLE t (a int, c AS a + 1 PERSISTED NOT NULL)", "IsPersisted=true"},
        {"CREATE TABLE t (a int, c AS a + 1 PERSISTED NOT NULL)", "Constraints[1]\n          NullableConstraintDefinition"},
        {"CREATE TABLE t (c int IDENTITY(1, 1) NOT FOR REPLICATION)", "IsNotForReplication=true"},
        {"CREATE TABLE t (c int IDENTITY(1, 1))", "IdentitySeed: IntegerLiteral Value=\"1\""},
        // A parenthesis that starts no seed is left for the element list.
        {"CREATE TABLE t (c int IDENTITY (x))", "SQL46010 1:32 Incorrect syntax near '('."},
        {"CREATE TABLE t (c uniqueidentifier ROWGUIDCOL)", "IsRowGuidCol=true"},
        {"CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL, e datetime2 GENERATED "
         "ALWAYS AS ROW END NOT NULL, PERIOD FOR SYSTEM_TIME (s, e))",
         "ColumnDefinition IsHidden=true GeneratedAlwaysType=RowStart"},
        {"CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START, e datetime2 GENERATED ALWAYS AS ROW END, "
         "PERIOD FOR SYSTEM_TIME (s, e))",
         "SystemTimePeriod: SystemTimePeriodDefinition\n      StartTimeColumn: Identifier Value=\"s\"\n"
         "      EndTimeColumn: Identifier Value=\"e\""},
        {"CREATE TABLE t (a int, x int GENERATED ALWAYS AS TRANSACTION_ID END)", "GeneratedAlwaysType=TransactionIdEnd"},
        {"CREATE TABLE t (x datetime2 GENERATED ALWAYS AS FOO START)", "SQL46010 1:49 Incorrect syntax near 'FOO'."},
        {"CREATE TABLE t (c varbinary(max) FILESTREAM SPARSE)", "SparseColumnOption=Sparse IsFileStream=true"},
        {"CREATE TABLE t (c varbinary(max) SPARSE FILESTREAM)", "SparseColumnOption=Sparse IsFileStream=true"},
        {"CREATE TABLE t (c varbinary(10) FILESTREAM)",
         "SQL46051 1:33 FILESTREAM can only be declared for VARBINARY(MAX) columns."},
        {"CREATE TABLE t (cs xml COLUMN_SET FOR ALL_SPARSE_COLUMNS)", "SparseColumnOption=ColumnSetForAllSparseColumns"},
        {"CREATE TABLE t (cs int COLUMN_SET FOR ALL_SPARSE_COLUMNS)", "SQL46010 1:24 Incorrect syntax near 'COLUMN_SET'."},
        {"CREATE TABLE t (c varchar(20) MASKED WITH (FUNCTION = 'email()') NULL)",
         "MaskingFunction: StringLiteral Value=\"email()\""},
        {"CREATE TABLE t (c int ENCRYPTED WITH (COLUMN_ENCRYPTION_KEY = k, ENCRYPTION_TYPE = DETERMINISTIC, "
         "ALGORITHM = 'AEAD_AES_256_CBC_HMAC_SHA_256'))",
         "Encryption: ColumnEncryptionDefinition"},
        {"CREATE TABLE t (c int ENCRYPTED WITH (COLUMN_ENCRYPTION_KEY = k, COLUMN_ENCRYPTION_KEY = j, "
         "ALGORITHM = 'x'))",
         "SQL46049 1:66 Option COLUMN_ENCRYPTION_KEY is specified more than once."},
        {"CREATE TABLE t (c int ENCRYPTED WITH (ENCRYPTION_TYPE = RANDOM, COLUMN_ENCRYPTION_KEY = k, ALGORITHM = 'x'))",
         "SQL46010 1:57 Incorrect syntax near 'RANDOM'."},
        {"CREATE TABLE t (c int ENCRYPTED WITH (COLUMN_ENCRYPTION_KEY = k, ENCRYPTION_TYPE = RANDOMIZED))",
         "SQL46010 1:94 Incorrect syntax near ')'."},
    };
    ExpectFragments(cases);
}

TEST(Tables, TemporalChecks) {
    const Case cases[] = {
        {"CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW END, e datetime2 GENERATED ALWAYS AS ROW START, "
         "PERIOD FOR SYSTEM_TIME (s, e))",
         "SQL46103 1:17 Temporal tables require the lower boundary column name"},
        {"CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START)",
         "SQL46113 1:17 Cannot create GENERATED ALWAYS column when SYSTEM_TIME period is not defined"},
        {"CREATE TABLE t (a int, x int GENERATED ALWAYS AS TRANSACTION_ID END, y int GENERATED ALWAYS AS "
         "TRANSACTION_ID END)",
         "SQL46137 1:17 "},
    };
    for (const Case& c : cases) {
        const std::string out = ParseScript(c.sql);
        EXPECT_EQ(out.rfind(c.expected, 0), 0u) << c.sql << "\n" << out;
    }
}

TEST(Tables, Constraints) {
    const Fragment cases[] = {
        {"CREATE TABLE t (c int CONSTRAINT pk PRIMARY KEY)",
         "UniqueConstraintDefinition IsPrimaryKey=true\n"
         "            ConstraintIdentifier: Identifier Value=\"pk\""},
        {"CREATE TABLE t (c int PRIMARY KEY NONCLUSTERED)", "IsPrimaryKey=true Clustered=false"},
        {"CREATE TABLE t (c int PRIMARY KEY NONCLUSTERED FOO)", "SQL46005 1:48 Expected HASH but encountered FOO instead."},
        {"CREATE TABLE t (c int UNIQUE NOT NULL)", "UniqueConstraintDefinition\n          NullableConstraintDefinition"},
        {"CREATE TABLE t (c int UNIQUE NOT NULLX)", "SQL46010 1:34 Incorrect syntax near 'NULLX'."},
        {"CREATE TABLE t (c int REFERENCES r ON UPDATE CASCADE ON DELETE SET NULL)",
         "ForeignKeyConstraintDefinition DeleteAction=SetNull UpdateAction=Cascade"},
        {"CREATE TABLE t (c int REFERENCES r ON DELETE CASCADE ON UPDATE NO ACTION ON DELETE CASCADE)",
         "SQL46010 1:74 Incorrect syntax near 'ON'."},
        {"CREATE TABLE t (c int REFERENCES r ON UPDATE CASCADE ON UPDATE CASCADE)",
         "SQL46010 1:57 Incorrect syntax near 'UPDATE'."},
        {"CREATE TABLE t (c int REFERENCES r (id) NOT FOR REPLICATION)", "ReferencedTableColumns[1]"},
        {"CREATE TABLE t (c int, FOREIGN KEY (c) REFERENCES r)", "ForeignKeyConstraintDefinition\n"},
        {"CREATE TABLE t (c int CHECK NOT FOR REPLICATION (c > 0))", "CheckConstraintDefinition IsNotForReplication=true"},
        {"CREATE TABLE t (c int CHECK (c IN (SELECT 1)))",
         "SQL46098 1:36 Subqueries are not allowed in this context. Only scalar expressions are allowed."},
        {"CREATE TABLE t (c int DEFAULT 0 WITH VALUES)",
         "SQL46013 1:23 WITH VALUES can only be defined in an ALTER TABLE statement for a Default constraint."},
        {"CREATE TABLE t (c int, DEFAULT 0 FOR c)",
         "SQL46014 1:24 A Default constraint can exist only at the column level in a CREATE or ALTER TABLE statement."},
        {"CREATE TABLE e (a int, CONNECTION (n1 TO n2, n3 TO n4) ON DELETE CASCADE) AS EDGE",
         "GraphConnectionConstraintDefinition DeleteUpdateAction=Cascade\n"
         "        FromNodeToNodeList[2]"},
        {"CREATE TABLE e (a int, CONNECTION (n1 TO n2) ON DELETE SET NULL) AS EDGE",
         "SQL46010 1:24 Incorrect syntax near 'CONNECTION'."},
    };
    ExpectFragments(cases);
}

TEST(Tables, ConstraintsWithKeyColumns) {
    const Fragment cases[] = {
        {"CREATE TABLE t (a int, CONSTRAINT pk PRIMARY KEY CLUSTERED (a DESC) WITH (FILLFACTOR = 80) ON [PRIMARY])",
         "Clustered=true"},
        {"CREATE TABLE t (a int, b int, UNIQUE (a, b) NOT ENFORCED)", "IsEnforced=false"},
        // After the key columns NOT alone chooses NOT ENFORCED, so NOT NULL fails at NULL.
        {"CREATE TABLE t (a int, UNIQUE (a) NOT NULL)", "SQL46010 1:39 Incorrect syntax near 'NULL'."},
        {"CREATE TABLE t (c int PRIMARY KEY NONCLUSTERED HASH WITH (BUCKET_COUNT = 1024))", "IndexOptions[1]"},
        {"CREATE TABLE t (a int, INDEX ix CLUSTERED (a, b DESC))", "IndexTypeKind=Clustered"},
        {"CREATE TABLE t (a int, INDEX ix NONCLUSTERED (a) WHERE a > 0)", "FilterPredicate:"},
        {"CREATE TABLE t (a int, INDEX ix CLUSTERED (a) WHERE a > 0)", "SQL46010 1:47 Incorrect syntax near 'WHERE'."},
        {"CREATE TABLE t (a int, INDEX ix UNIQUE NONCLUSTERED (a))", "IndexDefinition IsUnique=true"},
        {"CREATE TYPE tt AS TABLE (a int PRIMARY KEY (a) ON fg)", "SQL46010 1:48 Incorrect syntax near 'ON'."},
    };
    ExpectFragments(cases);
}

// INCLUDE ( ... ) reads its columns through the shared column-list rule.
TEST(Tables, InlineIndexIncludeColumns) {
    const Fragment cases[] = {
        {"CREATE TABLE t (a int, INDEX ix UNIQUE NONCLUSTERED (a) INCLUDE (b, c))", "IncludeColumns[2]"},
    };
    ExpectFragments(cases);
}

TEST(Tables, InlineIndexes) {
    const Fragment cases[] = {
        {"CREATE TABLE t (a int, INDEX ix CLUSTERED COLUMNSTORE)", "IndexTypeKind=ClusteredColumnStore"},
        {"CREATE TABLE t (a int, INDEX ix CLUSTERED)", "SQL46010 1:24 Incorrect syntax near 'INDEX'."},
        {"CREATE TABLE t (a int, INDEX ix CLUSTERED HASH (a))", "SQL46010 1:43 Incorrect syntax near 'HASH'."},
        {"CREATE TABLE t (a int, INDEX ix ROWSTORE)", "SQL46005 1:33 Expected COLUMNSTORE but encountered ROWSTORE instead."},
        {"CREATE TABLE t (a int INDEX ix)", "Index: IndexDefinition\n          Name: Identifier Value=\"ix\"\n          IndexType: IndexType"},
        {"CREATE TABLE t (a int INDEX ix NONCLUSTERED COLUMNSTORE)", "SQL46010 1:45 Incorrect syntax near 'COLUMNSTORE'."},
        {"CREATE TABLE t (a int, PERIOD FOR SYSTEM_TIMES (a, b))", "SQL46010 1:35 Incorrect syntax near 'SYSTEM_TIMES'."},
        // A table-level index may key on graph pseudo columns; a column's own index may not.
        {"CREATE TABLE e (a int, INDEX ix ($FROM_ID, $TO_ID DESC, a)) AS EDGE", "ColumnType=PseudoColumnGraphToId"},
        {"CREATE TABLE e (a int, INDEX ix ($IDENTITY)) AS EDGE", "SQL46010 1:34 Incorrect syntax near '$IDENTITY'."},
        {"CREATE TABLE t (a int INDEX ix ($NODE_ID))", "SQL46010 1:32 Incorrect syntax near '('."},
    };
    ExpectFragments(cases);
}

TEST(Tables, CreateTableForms) {
    const Fragment cases[] = {
        {"CREATE TABLE t AS FILETABLE", "AsFileTable=true"},
        {"CREATE TABLE t AS EDGE", "AsEdge=true"},
        {"CREATE TABLE t AS NODES", "SQL46005 1:19 Expected EDGE but encountered NODES instead."},
        {"CREATE TABLE t (a int) AS Node", "AsNode=true"},
        {"CREATE TABLE t (a int) AS GRAPH", "SQL46005 1:27 Expected NODE but encountered GRAPH instead."},
        {"CREATE TABLE t (a int) FEDERATED ON (dist = a)",
         "FederationScheme: FederationScheme\n    DistributionName: Identifier Value=\"dist\""},
        {"CREATE TABLE t (a int) ON ps (a) TEXTIMAGE_ON [PRIMARY] FILESTREAM_ON fs1", "FileStreamOn:"},
        {"CREATE TABLE t (a int) TEXTIMAGE_ON a TEXTIMAGE_ON b",
         "SQL46058 1:39 The same large data placement option 'TEXTIMAGE_ON' has been specified twice."},
        {"CREATE TABLE t (a) WITH (DISTRIBUTION = ROUND_ROBIN) AS SELECT 1 AS a", "CtasColumns[1]"},
        {"CREATE TABLE t WITH (CLUSTERED COLUMNSTORE INDEX, DISTRIBUTION = HASH (a, b)) AS SELECT 1 AS a",
         "DistributionColumns[2]"},
        {"CREATE TABLE t WITH (HEAP) AS SELECT 1", "SQL46127 1:1 The CTAS statement requires a distribution option."},
        {"CREATE TABLE t (a int, INDEX ix NONCLUSTERED (a) WHERE a > 0) WITH (MEMORY_OPTIMIZED = ON)",
         "SQL46107 1:17 Filtered indexes are not supported on memory optimized tables."},
    };
    ExpectFragments(cases);
}

TEST(Tables, TableOptions) {
    const Fragment cases[] = {
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON)", "SystemVersioningTableOption OptionState=On"},
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.h, DATA_CONSISTENCY_CHECK = OFF, "
         "HISTORY_RETENTION_PERIOD = 6 MONTHS))",
         "TemporalRetentionPeriodUnit=Months"},
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = h, HISTORY_TABLE = h))",
         "SQL46010 1:30 Incorrect syntax near 'HISTORY_TABLE'."},
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = 0 DAYS))",
         "SQL46116 1:81 0 is not a valid value for system versioning history retention period."},
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = -3 WEEKS))",
         "SQL46116 1:81 -3 is not a valid value"},
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = 3 FORTNIGHTS))",
         "SQL46010 1:83 Incorrect syntax near 'FORTNIGHTS'."},
        {"CREATE TABLE t (a int) WITH (SYSTEM_VERSIONING = ON (HISTORY_RETENTION_PERIOD = INFINITE))",
         "RetentionPeriod: RetentionPeriodDefinition IsInfinity=true\n"},
        {"CREATE TABLE t (a int) WITH (LEDGER = ON (LEDGER_VIEW = v (TRANSACTION_ID_COLUMN_NAME = t, "
         "OPERATION_TYPE_DESC_COLUMN_NAME = d), APPEND_ONLY = ON))",
         "OperationTypeDescColumnName: Identifier Value=\"d\""},
        {"CREATE TABLE t (a int) WITH (LEDGER = OFF)", "LedgerViewOption: LedgerViewOption"},
        {"CREATE TABLE t (a int) WITH (DATA_DELETION = OFF)", "Duration: IntegerLiteral Value=\"-1\""},
        {"CREATE TABLE t (a int) WITH (DATA_DELETION = ON (FILTER_COLUMN = d, RETENTION_PERIOD = 1 YEAR))",
         "TemporalRetentionPeriodUnit=Year"},
        {"CREATE TABLE t (a int) WITH (DATA_DELETION = ON (RETENTION_PERIOD = 1 YEAR))", "SQL46135 1:30 FILTER_COLUMN is"},
        {"CREATE TABLE t (a int) WITH (DISTRIBUTION = HASH)", "SQL46010 1:45 Incorrect syntax near 'HASH'."},
        {"CREATE TABLE t (a int) WITH (CLUSTERED ROWSTORE INDEX)",
         "SQL46005 1:40 Expected COLUMNSTORE but encountered ROWSTORE instead."},
        {"CREATE TABLE t (a int) WITH (PARTITION (a RANGE RIGHT FOR VALUES (1, 10, 100)))",
         "PartitionTableOptionRange=Right"},
        {"CREATE TABLE t (a int) WITH (DURABILITY = SCHEMA_ONLY, MEMORY_OPTIMIZED = ON)",
         "DurabilityTableOption TableOptionKind=Durability"},
        {"CREATE TABLE t (a int) WITH (DURABILITY = FULL)", "SQL46010 1:43 Incorrect syntax near 'FULL'."},
        {"CREATE TABLE t (a int) WITH (REMOTE_DATA_ARCHIVE = ON (MIGRATION_STATE = OUTBOUND))", "MigrationState=Outbound"},
        {"CREATE TABLE t (a int) WITH (REMOTE_DATA_ARCHIVE = ON (FILTER_PREDICATE = NULL))",
         "SQL46010 1:30 Incorrect syntax near 'REMOTE_DATA_ARCHIVE'."},
        {"CREATE TABLE t (a int) WITH (LOCATION = MASTER)", "SQL46010 1:41 Incorrect syntax near 'MASTER'."},
        {"CREATE TABLE t (a int) WITH (FILETABLE_DIRECTORY = NULL)", "Value: NullLiteral"},
        {"CREATE TABLE t (a int) WITH (FOO = 1)", "SQL46010 1:30 Incorrect syntax near 'FOO'."},
    };
    ExpectFragments(cases);
}

TEST(Tables, CompressionAndLowPriorityWaits) {
    const Fragment cases[] = {
        {"CREATE TABLE t (a int) WITH (DATA_COMPRESSION = PAGE)",
         "DataCompressionOption: DataCompressionOption IndexOptionKind=DataCompression DataCompressionLevel=Page"},
        {"CREATE TABLE t (a int) WITH (DATA_COMPRESSION = ROW ON PARTITIONS (1, 3 TO 5))",
         "CompressionPartitionRange"},
        {"CREATE TABLE t (a xml) WITH (XML_COMPRESSION = ON, DATA_COMPRESSION = ROW)",
         "TableXmlCompressionOption TableOptionKind=XmlCompression"},
        {"CREATE TABLE t (a int) WITH (DATA_COMPRESSION = SMALL)", "SQL46010"},
        {"ALTER TABLE s SWITCH PARTITION 1 TO t WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 15 MINUTES, "
         "ABORT_AFTER_WAIT = NONE))",
         "LowPriorityLockWaitTableSwitchOption"},
        {"ALTER TABLE s SWITCH TO t WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 5, ABORT_AFTER_WAIT = SELF))",
         "AbortAfterWaitType=Self"},
        {"ALTER TABLE t DROP CONSTRAINT pk WITH (ONLINE = ON, WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, "
         "ABORT_AFTER_WAIT = BLOCKERS))",
         "DropClusteredConstraintWaitAtLowPriorityLockOption"},
        {"ALTER TABLE s SWITCH TO t WITH (WAIT_AT_LOW_PRIORITYS (MAX_DURATION = 5, ABORT_AFTER_WAIT = SELF))",
         "SQL46005 1:33 Expected WAIT_AT_LOW_PRIORITY but encountered WAIT_AT_LOW_PRIORITYS instead."},
        // ALTER INDEX ... REBUILD inside ALTER TABLE takes exactly one option, BUCKET_COUNT.
        {"ALTER TABLE t ALTER INDEX ix REBUILD WITH (BUCKET_COUNT = 64)", "IndexOptionKind=BucketCount"},
        {"ALTER TABLE t ALTER INDEX ix REBUILD WITH (FILLFACTOR = 50)",
         "SQL46057 1:44 Option 'FILLFACTOR' is not a valid index option in 'ALTER TABLE ALTER INDEX REBUILD' statement."},
        {"ALTER TABLE t ALTER INDEX ix REBUILD WITH (BUCKET_COUNT = 64, BUCKET_COUNT = 8)",
         "SQL46010 1:61 Incorrect syntax near ','."},
    };
    ExpectFragments(cases);
}

TEST(Tables, AlterTable) {
    const Fragment cases[] = {
        {"ALTER TABLE t WITH NOCHECK ADD CONSTRAINT ck CHECK (a > 0)",
         "AlterTableAddTableElementStatement ConstraintEnforcement=NoCheck"},
        {"ALTER TABLE t ADD c int DEFAULT 0 WITH VALUES", "WithValues=true"},
        {"ALTER TABLE t ADD DEFAULT 0 FOR c", "Column: Identifier Value=\"c\""},
        {"ALTER TABLE t WITH CHECK CHECK CONSTRAINT ALL",
         "AlterTableConstraintModificationStatement WithConstraintEnforcement=Check ConstraintEnforcement=Check "
         "IsAll=true"},
        {"ALTER TABLE t NOCHECK CONSTRAINT c1, c2", "ConstraintNames[2]"},
        {"ALTER TABLE t ALTER COLUMN c nvarchar(50) COLLATE Latin1_General_BIN NOT NULL",
         "AlterTableAlterColumnOption=NotNull"},
        {"ALTER TABLE t ALTER COLUMN c DROP NOT FOR REPLICATION", "AlterTableAlterColumnOption=DropNotForReplication"},
        {"ALTER TABLE t ALTER COLUMN c ADD MASKED WITH (FUNCTION = 'default()')",
         "AlterTableAlterColumnOption=AddMaskingFunction"},
        {"ALTER TABLE t ALTER COLUMN c ADD MASKED", "SQL46010 1:34 Incorrect syntax near 'MASKED'."},
        {"ALTER TABLE t ALTER COLUMN c varchar(100) MASKED WITH (FUNCTION = 'email()') NULL",
         "AlterTableAlterColumnOption=Null"},
        {"ALTER TABLE t ALTER COLUMN c int GENERATED ALWAYS AS SUSER_SNAME END", "GeneratedAlwaysType=SuserSnameEnd"},
        {"ALTER TABLE t ALTER COLUMN c int GENERATED ALWAYS AS ROW START", "SQL46010 1:54 Incorrect syntax near 'ROW'."},
        {"ALTER TABLE t ENABLE TRIGGER ALL", "AlterTableTriggerModificationStatement TriggerEnforcement=Enable IsAll=true"},
        {"ALTER TABLE t DISABLE TRIGGER t1, t2", "TriggerNames[2]"},
        {"ALTER TABLE t DROP COLUMN IF EXISTS a, b", "AlterTableDropTableElement TableElementType=Column IsIfExists=true"},
        {"ALTER TABLE t DROP CONSTRAINT IF EXISTS pk WITH (ONLINE = ON, MAXDOP = 4, MOVE TO fg)",
         "DropClusteredConstraintOptions[3]"},
        {"ALTER TABLE t DROP INDEX IF EXISTS ix", "SQL46010 1:26 Incorrect syntax near 'IF'."},
        {"ALTER TABLE t DROP PERIOD FOR SYSTEM_TIME", "AlterTableDropTableElement TableElementType=Period\n"},
        {"ALTER TABLE t SWITCH PARTITION 1 TO t2 WITH (TRUNCATE_TARGET = ON)", "IsTruncateTarget=true"},
        {"ALTER TABLE t SWITCH TO t2 PARTITION 3", "TargetPartition: IntegerLiteral Value=\"3\""},
        {"ALTER TABLE t SPLIT RANGE (100)", "AlterTableAlterPartitionStatement IsSplit=true"},
        {"ALTER TABLE t MERGE RANGE (100)", "BoundaryValue: IntegerLiteral Value=\"100\""},
        {"ALTER TABLE t ENABLE CHANGE_TRACKING WITH (TRACK_COLUMNS_UPDATED = ON)", "OptionState=On IsEnable=true"},
        {"ALTER TABLE t DISABLE CHANGE_TRACKING WITH (TRACK_COLUMNS_UPDATED = OFF)",
         "SQL46010 1:15 Incorrect syntax near 'DISABLE'."},
        {"ALTER TABLE t DISABLE FILETABLE_NAMESPACE", "AlterTableFileTableNamespaceStatement\n"},
        {"ALTER TABLE t ENABLE FOO", "SQL46010 1:15 Incorrect syntax near 'ENABLE'."},
        {"ALTER TABLE t SET (LOCK_ESCALATION = AUTO, SYSTEM_VERSIONING = OFF)", "Options[2]"},
        {"ALTER TABLE t SET (LOCK_ESCALATION = ROW)", "SQL46010 1:38 Incorrect syntax near 'ROW'."},
        {"ALTER TABLE t SET (REMOTE_DATA_ARCHIVE = OFF_WITHOUT_DATA_RECOVERY (MIGRATION_STATE = PAUSED))",
         "RdaTableOption=OffWithoutDataRecovery"},
        {"ALTER TABLE t REBUILD", "AlterTableRebuildStatement\n"},
        // "=" and the value are one choice: a value other than ON or OFF fails at the "=".
        {"ALTER TABLE t SWITCH TO t2 WITH (TRUNCATE_TARGET = 1)", "SQL46010 1:50 Incorrect syntax near '='."},
    };
    ExpectFragments(cases);
}

TEST(Tables, TruncateAndRename) {
    const Fragment cases[] = {
        {"TRUNCATE TABLE t WITH (PARTITIONS (1, 3 TO 5))", "PartitionRanges[2]"},
        {"TRUNCATE TABLE t WITH (ANYWORD (1))", "PartitionRanges[1]"},
        {"TRUNCATE TABLE db.s.t", "TruncateTableStatement\n"},
        {"RENAME OBJECT::dbo.t TO t2", "SeparatorType=DoubleColon"},
        {"RENAME OBJECT dbo.t TO t2", "RenameEntityStatement SecurityObjectKind=Object\n"},
        {"RENAME DATABASE d TO e", "SQL46010 1:8 Incorrect syntax near 'DATABASE'."},
        {"RENAME ON t TO u", "SQL46010 1:1 Incorrect syntax near 'RENAME'."},
    };
    ExpectFragments(cases);
}

TEST(Tables, CreateType) {
    const Fragment cases[] = {
        {"CREATE TYPE s.t FROM int NOT NULL", "Nullable: NullableConstraintDefinition"},
        {"CREATE TYPE db.s.t FROM int", "SQL46021 1:13 TYPE does not allow a database name to be specified."},
        {"CREATE TYPE t EXTERNAL NAME asm.[Ns.Class]", "ClassName: Identifier Value=\"Ns.Class\""},
        {"CREATE TYPE t AS TABLE (a int) WITH (MEMORY_OPTIMIZED = ON)",
         "MemoryOptimizedTableOption TableOptionKind=MemoryOptimized OptionState=On"},
        {"CREATE TYPE t AS TABLE (a int) WITH (MEMORY_OPTIMIZED = ON, DURABILITY = SCHEMA_ONLY)",
         "SQL46010 1:59 Incorrect syntax near ','."},
        {"CREATE TYPE t AS TABLE (a int) WITH (OTHER = ON)",
         "SQL46005 1:38 Expected MEMORY_OPTIMIZED but encountered OTHER instead."},
        {"CREATE TYPE t AS TABLE (a int, CONSTRAINT pk PRIMARY KEY (a))", "SQL46010 1:32 Incorrect syntax near 'CONSTRAINT'."},
        {"CREATE TYPE t AS TABLE (a int CHECK (a > 0))", "CheckConstraintDefinition"},
    };
    ExpectFragments(cases);
}

TEST(Tables, TableVariableBody) {
    EXPECT_NE(TableBody("@t AS TABLE (a int)").find("DeclareTableVariableBody @0..10 AsDefined=true"), std::string::npos)
        << TableBody("@t AS TABLE (a int)");
    EXPECT_NE(TableBody("@t TABLE (a int NULL, b int)").find("ColumnDefinitions[2]"), std::string::npos);
    EXPECT_EQ(TableBody("@t TABLE (a int IDENTITY(1, 1) NOT FOR REPLICATION)"), "SQL46010 1:32 Incorrect syntax near 'NOT'.");
    EXPECT_EQ(TableBody("@t TABLE (c varbinary(max) FILESTREAM)"),
              "SQL46010 1:28 Incorrect syntax near 'FILESTREAM'.");
    EXPECT_EQ(TableBody("@t TABLE (c int CONSTRAINT pk PRIMARY KEY)"),
              "SQL46010 1:17 Incorrect syntax near 'CONSTRAINT'.");
    EXPECT_EQ(TableBody("@t TABLE (a int,)"), "SQL46010 1:17 Incorrect syntax near ')'.");
}

TEST(Tables, TableVariablesInScripts) {
    const Fragment cases[] = {
        {"DECLARE @t AS TABLE (a int PRIMARY KEY, b varchar(10) NULL)",
         "DeclareTableVariableStatement\n  Body: DeclareTableVariableBody AsDefined=true"},
        {"DECLARE @t TABLE (a int CONSTRAINT pk PRIMARY KEY)", "SQL46010 1:25 Incorrect syntax near 'CONSTRAINT'."},
        {"DECLARE @t TABLE (a int SPARSE NULL)", "SparseColumnOption=Sparse"},
        {"CREATE FUNCTION f () RETURNS @r TABLE (a int SPARSE) AS BEGIN RETURN END", "SparseColumnOption=Sparse"},
        {"CREATE FUNCTION f () RETURNS @r TABLE (cs xml COLUMN_SET FOR ALL_SPARSE_COLUMNS) AS BEGIN RETURN END",
         "SQL46010 1:47 Incorrect syntax near 'COLUMN_SET'."},
    };
    ExpectFragments(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::tables
