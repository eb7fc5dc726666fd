// CREATE INDEX of every kind, XML indexes and schema collections, ALTER INDEX.
#include "IndexesTestSupport.h"

namespace kelvra::tsql::test::indexes {
namespace {

TEST(IndexStatements, RelationalIndexParts) {
    // Every optional part of CREATE INDEX in one statement, with token ranges.
    EXPECT_EQ(ParseScript("CREATE UNIQUE NONCLUSTERED INDEX ix ON t (a DESC, b) INCLUDE (c) WHERE a > 0 "
                          "WITH (FILLFACTOR = 80) ON fg",
                          true, true),
              "CreateIndexStatement @0..49 IsUnique=true Clustered=false\n"
              "  Name: Identifier @8..8 Value=\"ix\"\n"
              "  OnName: SchemaObjectName @12..12\n"
              "    Identifiers[1]\n"
              "      Identifier @12..12 Value=\"t\"\n"
              "  IndexOptions[1]\n"
              "    IndexExpressionOption @40..44 IndexOptionKind=FillFactor\n"
              "      Expression: IntegerLiteral @44..44 Value=\"80\"\n"
              "  Columns[2]\n"
              "    ColumnWithSortOrder @15..17 SortOrder=Descending\n"
              "      Column: ColumnReferenceExpression @15..15\n"
              "        MultiPartIdentifier: MultiPartIdentifier @15..15\n"
              "          Identifiers[1]\n"
              "            Identifier @15..15 Value=\"a\"\n"
              "    ColumnWithSortOrder @20..20\n"
              "      Column: ColumnReferenceExpression @20..20\n"
              "        MultiPartIdentifier: MultiPartIdentifier @20..20\n"
              "          Identifiers[1]\n"
              "            Identifier @20..20 Value=\"b\"\n"
              "  IncludeColumns[1]\n"
              "    ColumnReferenceExpression @26..26\n"
              "      MultiPartIdentifier: MultiPartIdentifier @26..26\n"
              "        Identifiers[1]\n"
              "          Identifier @26..26 Value=\"c\"\n"
              "  OnFileGroupOrPartitionScheme: FileGroupOrPartitionScheme @49..49\n"
              "    Name: IdentifierOrValueExpression @49..49\n"
              "      Identifier: Identifier @49..49 Value=\"fg\"\n"
              "  FilterPredicate: BooleanComparisonExpression @31..35 BooleanComparisonType=GreaterThan\n"
              "    FirstExpression: ColumnReferenceExpression @31..31\n"
              "      MultiPartIdentifier: MultiPartIdentifier @31..31\n"
              "        Identifiers[1]\n"
              "          Identifier @31..31 Value=\"a\"\n"
              "    SecondExpression: IntegerLiteral @35..35 Value=\"0\"\n");
}

TEST(IndexStatements, RelationalIndexForms) {
    const Case cases[] = {
        {"CREATE INDEX ix ON t (a)", "CreateIndexStatement\n  Name: Identifier Value=\"ix\"\n"},
        {"CREATE UNIQUE CLUSTERED INDEX ix ON t (a)", "CreateIndexStatement IsUnique=true Clustered=true\n"},
        {"CREATE INDEX ix ON t (a) WITH FILLFACTOR = 70, PAD_INDEX",
         "CreateIndexStatement IsLegacyOptionList=true\n"
         "  Name: Identifier Value=\"ix\"\n"
         "  OnName: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"t\"\n"
         "  IndexOptions[2]\n"
         "    IndexExpressionOption IndexOptionKind=FillFactor\n"
         "      Expression: IntegerLiteral Value=\"70\"\n"
         "    IndexStateOption OptionState=On\n"},
        {"CREATE INDEX ix ON t (a) FILESTREAM_ON fs",
         "  FileStreamOn: IdentifierOrValueExpression\n    Identifier: Identifier Value=\"fs\"\n"},
        {"CREATE INDEX ix ON t (a) ON ps (a)",
         "    PartitionSchemeColumns[1]\n      Identifier Value=\"a\"\n"},
        {"CREATE INDEX ix ON edges ($from_id, $to_id DESC)",
         "    ColumnWithSortOrder\n      Column: ColumnReferenceExpression ColumnType=PseudoColumnGraphFromId\n"
         "    ColumnWithSortOrder SortOrder=Descending\n"
         "      Column: ColumnReferenceExpression ColumnType=PseudoColumnGraphToId\n"},
        // The statement ends after its last part; the next one starts there.
        {"CREATE INDEX ix ON t (a) SELECT 1", "CreateIndexStatement\n"},
    };
    ExpectFragments(cases);
}

TEST(IndexStatements, RelationalIndexErrors) {
    const Case cases[] = {
        {"CREATE CLUSTERED INDEX ix ON t (a) WHERE a > 0", "SQL46010 1:36 Incorrect syntax near 'WHERE'."},
        {"CREATE INDEX ix ON t (a) WITH ONLINE",
         "SQL46015 1:31 ONLINE is not a valid option for an index that has the backward compatible syntax."},
        // WITH directly after the statement is read as the old option list.
        {"CREATE INDEX ix ON t (a) WITH cte AS (SELECT 1 AS x) SELECT x FROM cte",
         "SQL46015 1:31 cte is not a valid option for an index that has the backward compatible syntax."},
        {"CREATE INDEX ix ON t (t.a)", "SQL46010 1:25 Incorrect syntax near 'a'."},
        {"CREATE INDEX ix ON edges ($identity)", "SQL46010 1:27 Incorrect syntax near '$identity'."},
        {"CREATE INDEX ix ON t ($foo)", "SQL46010 1:23 Incorrect syntax near '$foo'."},
        // INCLUDE without its parentheses is taken for the start of FILESTREAM_ON.
        {"CREATE INDEX ix ON t (a) INCLUDE c", "SQL46005 1:26 Expected FILESTREAM_ON but encountered INCLUDE instead."},
        {"CREATE INDEX ix ON t", "SQL46029 1:21 Unexpected end of file occurred."},
        {"CREATE UNIQUE TABLE t (a int)", "SQL46010 1:15 Incorrect syntax near 'TABLE'."},
    };
    ExpectErrors(cases);
}

TEST(IndexStatements, ColumnStoreIndexes) {
    const Case trees[] = {
        {"CREATE CLUSTERED COLUMNSTORE INDEX i ON t",
         "CreateColumnStoreIndexStatement Clustered=true\n  Name: Identifier Value=\"i\"\n"},
        {"CREATE CLUSTERED COLUMNSTORE INDEX i ON t ORDER (c) WITH (MAXDOP = 2, COMPRESSION_DELAY = 10 MINUTE)",
         "  IndexOptions[2]\n"
         "    IndexExpressionOption IndexOptionKind=MaxDop\n"
         "      Expression: IntegerLiteral Value=\"2\"\n"
         "    CompressionDelayIndexOption IndexOptionKind=CompressionDelay CompressionDelayTimeUnit=Minute\n"
         "      Expression: IntegerLiteral Value=\"10\"\n"
         "  OrderedColumns[1]\n"},
        {"CREATE NONCLUSTERED COLUMNSTORE INDEX i ON t (c) WHERE c > 0 ON fg",
         "CreateColumnStoreIndexStatement Clustered=false\n"},
        {"CREATE COLUMNSTORE INDEX i ON t (c, d) WITH (ORDER (c))", "  Columns[2]\n"},
    };
    ExpectFragments(trees);
    const Case errors[] = {
        {"CREATE NONCLUSTERED COLUMNSTORE INDEX i ON t", "SQL46010 1:44 Incorrect syntax near 't'."},
        {"CREATE COLUMNSTORE INDEX i ON t", "SQL46010 1:31 Incorrect syntax near 't'."},
        {"CREATE CLUSTERED COLUMNSTORE INDEX i ON t (c)", "SQL46010 1:44 Incorrect syntax near 'c'."},
        {"CREATE CLUSTERED COLUMNSTORE INDEX i ON t ORDER ($node_id)",
         "SQL46010 1:50 Incorrect syntax near '$node_id'."},
        {"CREATE CLUSTERED COLUMNSTORE INDEX i ON t WHERE c > 0", "SQL46010 1:43 Incorrect syntax near 'WHERE'."},
        {"CREATE UNIQUE CLUSTERED COLUMNSTORE INDEX i ON t", "SQL46010 1:8 Incorrect syntax near 'UNIQUE'."},
        {"CREATE CLUSTERED ROWSTORE INDEX i ON t",
         "SQL46005 1:18 Expected COLUMNSTORE but encountered ROWSTORE instead."},
        // ORDER belongs to clustered columnstore indexes, wherever it stands in the list.
        {"CREATE NONCLUSTERED COLUMNSTORE INDEX i ON t (c) WITH (MAXDOP = 1, ORDER (c))",
         "SQL46010 1:68 Incorrect syntax near 'ORDER'."},
    };
    ExpectErrors(errors);
}

TEST(IndexStatements, JsonVectorAndSemanticIndexes) {
    const Case trees[] = {
        {"CREATE JSON INDEX j ON t (doc) FOR ('$.a', '$.b') WITH (FILLFACTOR = 90)",
         "  IndexOptions[1]\n"
         "    IndexExpressionOption IndexOptionKind=FillFactor\n"
         "      Expression: IntegerLiteral Value=\"90\"\n"
         "  JsonColumn: Identifier Value=\"doc\"\n"
         "  ForJsonPaths[2]\n"
         "    StringLiteral Value=\"$.a\"\n"
         "    StringLiteral Value=\"$.b\"\n"},
        {"CREATE VECTOR INDEX v ON t (e) WITH (METRIC = 'cosine', TYPE = 'diskann') ON fg",
         "    VectorMetricIndexOption IndexOptionKind=VectorMetric\n"
         "    VectorTypeIndexOption IndexOptionKind=VectorType\n"
         "  VectorColumn: Identifier Value=\"e\"\n"},
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = vector, d) WITH (EXTERNAL_MODEL = (m) (PARAMETERS = 'p'), "
         "VECTOR_INDEX (METRIC = 'cosine', TYPE = 'DiskANN'), FULLTEXT_STOPLIST = OFF, MAXDOP = 4)",
         "  IndexOptions[1]\n"
         "    IndexExpressionOption IndexOptionKind=MaxDop\n"
         "      Expression: IntegerLiteral Value=\"4\"\n"
         "  Columns[2]\n"
         "    SemanticIndexColumn SemanticIndexSearchType=Vector\n"
         "      Column: Identifier Value=\"c\"\n"
         "    SemanticIndexColumn\n"
         "      Column: Identifier Value=\"d\"\n"
         "  ExternalModel: Identifier Value=\"m\"\n"
         "  Parameters: StringLiteral Value=\"p\"\n"
         "  VectorIndexOptions[2]\n"
         "    VectorMetricIndexOption IndexOptionKind=VectorMetric\n"
         "    VectorTypeIndexOption IndexOptionKind=VectorType\n"
         "  FullTextStopList: StopListFullTextIndexOption FullTextIndexOptionKind=StopList IsOff=true\n"},
        {"CREATE SEMANTIC INDEX s ON t (c TYPE COLUMN t LANGUAGE 'English' CHUNK_USING (TYPE = fixed, SIZE = 512, "
         "OVERLAP = 64)) WITH (EXTERNAL_MODEL = m)",
         "      TypeColumn: Identifier Value=\"t\"\n"
         "      Language: IdentifierOrValueExpression\n"
         "        ValueExpression: StringLiteral Value=\"English\"\n"
         "      ChunkOptions[3]\n"
         "        SemanticIndexChunkOption\n"
         "          Value: IdentifierOrValueExpression\n"
         "            Identifier: Identifier Value=\"fixed\"\n"
         "        SemanticIndexChunkOption SemanticIndexChunkOptionKind=Size\n"},
        // Full-text columns alone need no model.
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = FULLTEXT)",
         "    SemanticIndexColumn SemanticIndexSearchType=FullText\n"},
    };
    ExpectFragments(trees);
    const Case errors[] = {
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = VECTOR)",
         "SQL46144 1:23 Required parameter EXTERNAL_MODEL must be provided."},
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = FULLTEXT, d)",
         "SQL46144 1:23 Required parameter EXTERNAL_MODEL must be provided."},
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = SEMANTIC)",
         "SQL46005 1:47 Expected HYBRID but encountered SEMANTIC instead."},
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = 'VECTOR')", "SQL46010 1:47 Incorrect syntax near ''VECTOR''."},
        {"CREATE SEMANTIC INDEX s ON t (c CHUNK_USING (LENGTH = 5)) WITH (EXTERNAL_MODEL = m)",
         "SQL46005 1:46 Expected OVERLAP but encountered LENGTH instead."},
        {"CREATE SEMANTIC INDEX s ON t (c LANGUAGE 1033) WITH (EXTERNAL_MODEL = m)",
         "SQL46010 1:33 Incorrect syntax near 'LANGUAGE'."},
        {"CREATE SEMANTIC INDEX s ON t (c) WITH (VECTOR_INDEX (FILLFACTOR = 50))",
         "SQL46010 1:54 Incorrect syntax near 'FILLFACTOR'."},
        {"CREATE JSON INDEX j ON t (doc) ON fg", "SQL46010 1:32 Incorrect syntax near 'ON'."},
    };
    ExpectErrors(errors);
}

TEST(IndexStatements, XmlIndexes) {
    const Case trees[] = {
        {"CREATE PRIMARY XML INDEX i ON t(c) WITH (PAD_INDEX = ON)",
         "CreateXmlIndexStatement IsPrimary=true\n"
         "  Name: Identifier Value=\"i\"\n"
         "  OnName: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"t\"\n"
         "  IndexOptions[1]\n"
         "    IndexStateOption OptionState=On\n"
         "  XmlColumn: Identifier Value=\"c\"\n"},
        {"CREATE XML INDEX i ON t(c) USING XML INDEX p FOR VALUE",
         "CreateXmlIndexStatement SecondaryXmlIndexType=Value\n"},
        {"CREATE XML INDEX i ON t(c) USING XML INDEX p FOR (path1)",
         "CreateSelectiveXmlIndexStatement IsSecondary=true\n"
         "  Name: Identifier Value=\"i\"\n"
         "  OnName: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"t\"\n"
         "  XmlColumn: Identifier Value=\"c\"\n"
         "  UsingXmlIndexName: Identifier Value=\"p\"\n"
         "  PathName: Identifier Value=\"path1\"\n"},
        {"CREATE SELECTIVE XML INDEX i ON t(c) WITH XMLNAMESPACES (DEFAULT 'uri', 'uri2' AS ns) FOR "
         "(p = '/a/b' AS XQUERY 'xs:string' MAXLENGTH(20) SINGLETON, q = '/a' AS XQUERY SINGLETON, "
         "r = '/a' AS SQL nvarchar(20) SINGLETON, s = '/b')",
         "  PromotedPaths[4]\n"
         "    SelectiveXmlIndexPromotedPath IsSingleton=true\n"
         "      Name: Identifier Value=\"p\"\n"
         "      Path: StringLiteral Value=\"/a/b\"\n"
         "      XQueryDataType: StringLiteral Value=\"xs:string\"\n"
         "      MaxLength: IntegerLiteral Value=\"20\"\n"
         "    SelectiveXmlIndexPromotedPath IsSingleton=true\n"
         "      Name: Identifier Value=\"q\"\n"
         "      Path: StringLiteral Value=\"/a\"\n"
         "    SelectiveXmlIndexPromotedPath IsSingleton=true\n"
         "      Name: Identifier Value=\"r\"\n"
         "      Path: StringLiteral Value=\"/a\"\n"
         "      SqlDataType: SqlDataTypeReference SqlDataTypeOption=NVarChar\n"},
        {"CREATE XML SCHEMA COLLECTION dbo.c AS N'<x/>'",
         "CreateXmlSchemaCollectionStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[2]\n"
         "      Identifier Value=\"dbo\"\n"
         "      Identifier Value=\"c\"\n"
         "  Expression: StringLiteral Value=\"<x/>\" IsNational=true\n"},
    };
    ExpectFragments(trees);
    const Case errors[] = {
        {"CREATE XML INDEX i ON t(c) USING XML INDEX p FOR NAME", "SQL46010 1:50 Incorrect syntax near 'NAME'."},
        {"CREATE XML INDEX i ON t(c)", "SQL46029 1:27 Unexpected end of file occurred."},
        // A primary XML index ends at ")": USING then starts no statement.
        {"CREATE PRIMARY XML INDEX i ON t(c) USING XML INDEX p FOR VALUE",
         "SQL46010 1:36 Incorrect syntax near 'USING'."},
        {"CREATE SELECTIVE XML INDEX i ON t(c) FOR (q = '/a' AS XQUERY)",
         "SQL46010 1:55 Incorrect syntax near 'XQUERY'."},
        {"CREATE XML INDEX i ON t(c) USING JSON INDEX p FOR VALUE",
         "SQL46005 1:34 Expected XML but encountered JSON instead."},
        {"CREATE XML SCHEMA LIST c AS 'x'", "SQL46005 1:19 Expected COLLECTION but encountered LIST instead."},
    };
    ExpectErrors(errors);
}

TEST(IndexStatements, AlterIndex) {
    const Case trees[] = {
        {"ALTER INDEX ALL ON t DISABLE", "AlterIndexStatement AlterIndexType=Disable IsAll=true\n"},
        {"ALTER INDEX i ON t PAUSE", "AlterIndexStatement AlterIndexType=Pause\n"},
        {"ALTER INDEX i ON t ABORT", "AlterIndexStatement AlterIndexType=Abort\n"},
        {"ALTER INDEX i ON t REBUILD PARTITION = 3 WITH (DATA_COMPRESSION = PAGE ON PARTITIONS (1))",
         "    DataCompressionOption IndexOptionKind=DataCompression DataCompressionLevel=Page\n"
         "      PartitionRanges[1]\n"
         "        CompressionPartitionRange\n"
         "          From: IntegerLiteral Value=\"1\"\n"
         "  Partition: PartitionSpecifier\n"
         "    Number: IntegerLiteral Value=\"3\"\n"},
        {"ALTER INDEX i ON t REBUILD PARTITION = ALL WITH (XML_COMPRESSION = ON ON PARTITIONS (1 TO 3))",
         "  Partition: PartitionSpecifier IsAll=true\n"},
        {"ALTER INDEX i ON t REORGANIZE WITH (LOB_COMPACTION = ON)",
         "AlterIndexStatement AlterIndexType=Reorganize\n"},
        {"ALTER INDEX i ON t RESUME WITH (MAX_DURATION = 5 MINUTES)",
         "    MaxDurationOption IndexOptionKind=MaxDuration TimeUnit=Minutes\n"},
        {"ALTER INDEX i ON t SET (ALLOW_PAGE_LOCKS = ON, COMPRESSION_DELAY = 10 MINUTES)",
         "AlterIndexStatement AlterIndexType=Set\n"},
        {"ALTER INDEX i ON t WITH XMLNAMESPACES ('uri' AS p) FOR (ADD path1 = '/a', REMOVE p2)",
         "AlterIndexStatement AlterIndexType=UpdateSelectiveXmlPaths\n"
         "  Name: Identifier Value=\"i\"\n"
         "  OnName: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"t\"\n"
         "  PromotedPaths[2]\n"
         "    SelectiveXmlIndexPromotedPath\n"
         "      Name: Identifier Value=\"path1\"\n"
         "      Path: StringLiteral Value=\"/a\"\n"
         "    SelectiveXmlIndexPromotedPath\n"
         "      Name: Identifier Value=\"p2\"\n"
         "  XmlNamespaces: XmlNamespaces\n"},
        {"ALTER INDEX i ON t REBUILD WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1 MINUTES, "
         "ABORT_AFTER_WAIT = SELF)))",
         "          LowPriorityLockWaitAbortAfterWaitOption LowPriorityLockWaitOptionKind=AbortAfterWait "
         "AbortAfterWaitType=Self\n"},
    };
    ExpectFragments(trees);
    const Case errors[] = {
        {"ALTER INDEX i ON t REBUILD WITH (DATA_COMPRESSION = PAGE ON PARTITIONS (1))",
         "SQL46061 1:34 In an ALTER TABLE REBUILD or ALTER INDEX REBUILD statement, when a partition is specified "
         "in a DATA_COMPRESSION or XML_COMPRESSION clause, same PARTITION must be specified."},
        {"ALTER INDEX i ON t SHRINK", "SQL46010 1:20 Incorrect syntax near 'SHRINK'."},
        {"ALTER INDEX i ON t REBUILD 5", "SQL46010 1:20 Incorrect syntax near 'REBUILD'."},
        {"ALTER INDEX i ON t REORGANIZE WITH (MAX_DURATION = 5 MINUTES)",
         "SQL46057 1:37 Option 'MAX_DURATION' is not a valid index option in 'ALTER INDEX REORGANIZE' statement."},
        {"ALTER INDEX i ON t REORGANIZE WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, "
         "ABORT_AFTER_WAIT = NONE)))",
         "SQL46057 1:37 Option 'ONLINE' is not a valid index option in 'ALTER INDEX REORGANIZE' statement."},
        {"ALTER INDEX i ON t REBUILD PARTITION = 1 WITH (FILLFACTOR = 50)",
         "SQL46057 1:48 Option 'FILLFACTOR' is not a valid index option in 'ALTER INDEX REBUILD PARTITION' "
         "statement."},
    };
    ExpectErrors(errors);
}

}  // namespace
}  // namespace kelvra::tsql::test::indexes
