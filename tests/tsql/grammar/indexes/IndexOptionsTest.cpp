// Index options by kind, their value ranges and their placement by statement,
// and the options of CREATE SPATIAL INDEX.
#include "IndexesTestSupport.h"
#include "../versions/VersionPairs.h"

namespace kelvra::tsql::test::indexes {
namespace {

TEST(IndexOptions, OptionKinds) {
    const Case cases[] = {
        {"CREATE INDEX i ON t (a) WITH (FILLFACTOR = 1, PAD_INDEX = ON, OPTIMIZE_FOR_SEQUENTIAL_KEY = OFF)",
         "  IndexOptions[3]\n"
         "    IndexExpressionOption IndexOptionKind=FillFactor\n"
         "      Expression: IntegerLiteral Value=\"1\"\n"
         "    IndexStateOption OptionState=On\n"
         "    IndexStateOption IndexOptionKind=OptimizeForSequentialKey OptionState=Off\n"},
        {"CREATE INDEX i ON t (a) WITH (FILLFACTOR = 100)", "      Expression: IntegerLiteral Value=\"100\"\n"},
        {"CREATE INDEX i ON t (a) WITH (IGNORE_DUP_KEY = ON (SUPPRESS_MESSAGES = OFF))",
         "    IgnoreDupKeyIndexOption IndexOptionKind=IgnoreDupKey OptionState=On SuppressMessagesOption=false\n"},
        {"CREATE INDEX i ON t (a) WITH (IGNORE_DUP_KEY = OFF, MAXDOP = 0, SORT_IN_TEMPDB = ON)",
         "    IgnoreDupKeyIndexOption IndexOptionKind=IgnoreDupKey OptionState=Off\n"
         "    IndexExpressionOption IndexOptionKind=MaxDop\n"},
        {"CREATE INDEX i ON t (a) WITH (DATA_COMPRESSION = ROW ON PARTITIONS (2, 4, 6 TO 8), XML_COMPRESSION = OFF)",
         "    DataCompressionOption IndexOptionKind=DataCompression DataCompressionLevel=Row\n"
         "      PartitionRanges[3]\n"},
        {"CREATE INDEX i ON t (a) WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 5 MINUTES, "
         "ABORT_AFTER_WAIT = BLOCKERS)), RESUMABLE = ON, MAX_DURATION = 10)",
         "    OnlineIndexOption IndexOptionKind=Online OptionState=On\n"
         "      OnlineIndexLowPriorityLockWaitOption: OnlineIndexLowPriorityLockWaitOption\n"
         "        Options[2]\n"
         "          LowPriorityLockWaitMaxDurationOption TimeUnit=Minutes\n"
         "            MaxDuration: IntegerLiteral Value=\"5\"\n"
         "          LowPriorityLockWaitAbortAfterWaitOption LowPriorityLockWaitOptionKind=AbortAfterWait "
         "AbortAfterWaitType=Blockers\n"
         "    IndexStateOption IndexOptionKind=Resumable OptionState=On\n"
         "    MaxDurationOption IndexOptionKind=MaxDuration\n"},
        {"ALTER INDEX i ON t REBUILD WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 0, ABORT_AFTER_WAIT = NONE))",
         "    WaitAtLowPriorityOption IndexOptionKind=WaitAtLowPriority\n"},
        {"ALTER INDEX i ON t SET (COMPRESSION_DELAY = 10080)",
         "    CompressionDelayIndexOption IndexOptionKind=CompressionDelay\n"},
    };
    ExpectFragments(cases);
}

TEST(IndexOptions, OptionTokenRanges) {
    // FILLFACTOR covers word and number, BUCKET_COUNT the number alone, a
    // state option the word and its value, ORDER the word and its columns.
    const Case cases[] = {
        {"CREATE INDEX i ON t (a) WITH (FILLFACTOR = 80, PAD_INDEX = ON)",
         "    IndexExpressionOption @17..21 IndexOptionKind=FillFactor\n"
         "      Expression: IntegerLiteral @21..21 Value=\"80\"\n"
         "    IndexStateOption @24..28 OptionState=On\n"},
        {"CREATE CLUSTERED COLUMNSTORE INDEX i ON t WITH (ORDER (a, b))",
         "    OrderIndexOption @17..24 IndexOptionKind=Order\n"},
        {"CREATE VECTOR INDEX v ON t (e) WITH (METRIC = 'dot')",
         "    VectorMetricIndexOption @19..19 IndexOptionKind=VectorMetric VectorMetricType=Dot\n"},
    };
    ExpectFragments(cases, true);
}

TEST(IndexOptions, ValueErrors) {
    const Case cases[] = {
        {"CREATE INDEX i ON t (a) WITH (FILLFACTOR = 0)",
         "SQL46060 1:44 Fill factor 0 is not a valid percentage; fill factor must be between 1 and 100."},
        {"CREATE INDEX i ON t (a) WITH (FILLFACTOR = 101)",
         "SQL46060 1:44 Fill factor 101 is not a valid percentage; fill factor must be between 1 and 100."},
        // The old WITH FILLFACTOR = n of a PRIMARY KEY or UNIQUE constraint is checked alike.
        {"CREATE TABLE t (a int PRIMARY KEY WITH FILLFACTOR = 0)",
         "SQL46060 1:53 Fill factor 0 is not a valid percentage; fill factor must be between 1 and 100."},
        {"CREATE TABLE t (a int, UNIQUE (a) WITH SORTED_DATA FILLFACTOR = 101)",
         "SQL46060 1:65 Fill factor 101 is not a valid percentage; fill factor must be between 1 and 100."},
        // Too long for an integer, the number is read as a decimal and refused.
        {"CREATE INDEX i ON t (a) WITH (FILLFACTOR = 99999999999)",
         "SQL46010 1:44 Incorrect syntax near '99999999999'."},
        {"CREATE INDEX i ON t (a) WITH (MAXDOP = 32768)",
         "SQL46091 1:40 The value 32768 for index option 'maxdop' is out of range. It should be between 0 and "
         "32767."},
        {"CREATE CLUSTERED COLUMNSTORE INDEX i ON t WITH (COMPRESSION_DELAY = 10081)",
         "SQL46114 1:69 The specified COMPRESSION_DELAY option value 10081 is invalid. The valid range for "
         "disk-based table is AUTO or between (0, 10080) minutes and for memory-optimized table is AUTO, 0 or "
         "between (60, 10080) minutes."},
        {"CREATE CLUSTERED COLUMNSTORE INDEX i ON t WITH (COMPRESSION_DELAY = 5 HOURS)",
         "SQL46010 1:71 Incorrect syntax near 'HOURS'."},
        {"CREATE INDEX i ON t (a) WITH (MAX_DURATION = 5 SECONDS)",
         "SQL46005 1:48 Expected MINUTES but encountered SECONDS instead."},
        {"CREATE INDEX i ON t (a) WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 0, "
         "ABORT_AFTER_WAIT = SELF)))",
         "SQL46102 1:81 The time value 0 for MAX_DURATION is not allowed for ABORT_AFTER_WAIT = SELF."},
        {"CREATE INDEX i ON t (a) WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 71583, "
         "ABORT_AFTER_WAIT = NONE)))",
         "SQL46101 1:81 The time value 71583 for MAX_DURATION is out of range. It should be between 0 and 71582."},
        {"CREATE INDEX i ON t (a) WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, "
         "ABORT_AFTER_WAIT = LATER)))",
         "SQL46010 1:103 Incorrect syntax near 'LATER'."},
        {"CREATE INDEX i ON t (a) WITH (IGNORE_DUP_KEY = OFF (SUPPRESS_MESSAGES = ON))",
         "SQL46010 1:52 Incorrect syntax near '('."},
        {"CREATE INDEX i ON t (a) WITH (FOO = ON)", "SQL46010 1:31 Incorrect syntax near 'FOO'."},
        {"CREATE INDEX i ON t (a) WITH (PAD_INDEX = 1)", "SQL46010 1:43 Incorrect syntax near '1'."},
        {"CREATE INDEX i ON t (a) WITH (DATA_COMPRESSION = TIGHT)", "SQL46010 1:50 Incorrect syntax near 'TIGHT'."},
        {"CREATE INDEX i ON t (a) WITH (DATA_COMPRESSION = ROW ON SLICES (1))",
         "SQL46005 1:57 Expected PARTITIONS but encountered SLICES instead."},
        {"CREATE VECTOR INDEX v ON t (e) WITH (METRIC = N'cosine')", "SQL46010 1:47 Incorrect syntax near 'N'cosine''."},
        {"CREATE VECTOR INDEX v ON t (e) WITH (METRIC = 'manhattan')",
         "SQL46010 1:47 Incorrect syntax near ''manhattan''."},
        {"CREATE INDEX i ON t (a) WITH (PAD_INDEX = ON", "SQL46029 1:45 Unexpected end of file occurred."},
    };
    ExpectErrors(cases);
}

TEST(IndexOptions, PlacementByStatement) {
    const Case cases[] = {
        {"CREATE INDEX ix ON t (a) WITH (FILLFACTOR = 80, BUCKET_COUNT = 5)",
         "SQL46057 1:64 Option '5' is not a valid index option in 'CREATE INDEX' statement."},
        // COMPRESSION_DELAY outside columnstore indexes and ALTER INDEX ... SET, in any position.
        {"CREATE INDEX ix ON t (a) WITH (PAD_INDEX = ON, COMPRESSION_DELAY = 5)",
         "SQL46010 1:48 Incorrect syntax near 'COMPRESSION_DELAY'."},
        {"ALTER INDEX i ON t REBUILD WITH (COMPRESSION_DELAY = 5)",
         "SQL46010 1:34 Incorrect syntax near 'COMPRESSION_DELAY'."},
        {"CREATE XML INDEX i ON t(c) USING XML INDEX p FOR PATH WITH (PAD_INDEX = ON, IGNORE_DUP_KEY = ON)",
         "SQL46057 1:77 Option 'IGNORE_DUP_KEY' is not a valid index option in 'CREATE XML INDEX' statement."},
        {"CREATE CLUSTERED COLUMNSTORE INDEX i ON t WITH (FILLFACTOR = 50)",
         "SQL46057 1:49 Option 'FILLFACTOR' is not a valid index option in 'CREATE COLUMNSTORE INDEX' statement."},
        {"ALTER INDEX i ON t RESUME WITH (FILLFACTOR = 50)",
         "SQL46057 1:33 Option 'FILLFACTOR' is not a valid index option in 'ALTER INDEX RESUME' statement."},
    };
    ExpectErrors(cases);
}

// CREATE INDEX takes a low-priority wait in its ONLINE option from grammar 160
// on and in Fabric DW; rebuilds take it wherever the option exists.
TEST(IndexOptions, LowPriorityWaitOfCreateIndexByVersion) {
    constexpr const char* create =
        "CREATE INDEX i ON t (a) WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 5, ABORT_AFTER_WAIT = NONE)))";
    constexpr const char* refused = "SQL46057 1:44 Option 'WAIT_AT_LOW_PRIORITY' is not a valid index option in 'CREATE INDEX' statement.";
    versions::ExpectPairs<TSql160Parser, TSql150Parser>({{create, "OnlineIndexLowPriorityLockWaitOption", refused}});
    versions::ExpectPairs<TSqlFabricDWParser, TSql150Parser>({{create, "OnlineIndexLowPriorityLockWaitOption", refused}});
    versions::ExpectSameTrees<TSql150Parser, TSql160Parser>(
        {"ALTER INDEX i ON t REBUILD WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 5, ABORT_AFTER_WAIT = NONE)))"});
}

TEST(IndexOptions, SpatialIndexes) {
    const Case trees[] = {
        {"CREATE SPATIAL INDEX s ON t (g) USING geometry_grid WITH (BOUNDING_BOX = (0, 0, 500, 200), "
         "GRIDS = (LOW, LOW, MEDIUM, HIGH), CELLS_PER_OBJECT = 64, PAD_INDEX = ON) ON fg",
         "CreateSpatialIndexStatement SpatialIndexingSchemeType=GeometryGrid\n"
         "  Name: Identifier Value=\"s\"\n"
         "  OnName: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"t\"\n"
         "  SpatialColumnName: Identifier Value=\"g\"\n"
         "  SpatialIndexOptions[4]\n"
         "    BoundingBoxSpatialIndexOption\n"
         "      BoundingBoxParameters[4]\n"
         "        BoundingBoxParameter\n"
         "          Value: IntegerLiteral Value=\"0\"\n"
         "        BoundingBoxParameter\n"
         "          Value: IntegerLiteral Value=\"0\"\n"
         "        BoundingBoxParameter\n"
         "          Value: IntegerLiteral Value=\"500\"\n"
         "        BoundingBoxParameter\n"
         "          Value: IntegerLiteral Value=\"200\"\n"
         "    GridsSpatialIndexOption\n"
         "      GridParameters[4]\n"
         "        GridParameter ImportanceParameterType=Low\n"
         "        GridParameter ImportanceParameterType=Low\n"
         "        GridParameter ImportanceParameterType=Medium\n"
         "        GridParameter ImportanceParameterType=High\n"
         "    CellsPerObjectSpatialIndexOption\n"
         "      Value: IntegerLiteral Value=\"64\"\n"
         "    SpatialIndexRegularOption\n"
         "      Option: IndexStateOption OptionState=On\n"
         "  OnFileGroup: IdentifierOrValueExpression\n"},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (BOUNDING_BOX = (XMAX = 500, XMIN = 0, YMIN = -10, YMAX = 2.5))",
         "        BoundingBoxParameter BoundingBoxParameterType=XMax\n"
         "          Value: IntegerLiteral Value=\"500\"\n"
         "        BoundingBoxParameter BoundingBoxParameterType=XMin\n"
         "          Value: IntegerLiteral Value=\"0\"\n"
         "        BoundingBoxParameter BoundingBoxParameterType=YMin\n"
         "          Value: UnaryExpression UnaryExpressionType=Negative\n"
         "            Expression: IntegerLiteral Value=\"10\"\n"
         "        BoundingBoxParameter BoundingBoxParameterType=YMax\n"
         "          Value: NumericLiteral Value=\"2.5\"\n"},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (GRIDS = (LEVEL_1 = MEDIUM, LEVEL_1 = HIGH, LEVEL_2 = NORMAL))",
         "        GridParameter GridParameterType=Level1 ImportanceParameterType=Medium\n"
         "        GridParameter GridParameterType=Level1 ImportanceParameterType=High\n"
         "        GridParameter GridParameterType=Level2 ImportanceParameterType=Normal\n"},
        {"CREATE SPATIAL INDEX s ON t (g) USING GEOGRAPHY_AUTO_GRID WITH (CELLS_PER_OBJECT = 8192, "
         "IGNORE_DUP_KEY = OFF)",
         "CreateSpatialIndexStatement SpatialIndexingSchemeType=GeographyAutoGrid\n"},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (GRIDS = (LEVEL_1 = LOW), PAD_INDEX = ON)",
         "    SpatialIndexRegularOption\n"},
    };
    ExpectFragments(trees);
    const Case errors[] = {
        {"CREATE SPATIAL INDEX s ON t (g) WITH (BOUNDING_BOX = (XMIN = 0, XMIN = 1, YMIN = 2, YMAX = 3))",
         "SQL46010 1:65 Incorrect syntax near 'XMIN'."},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (BOUNDING_BOX = (0, 0, 500))",
         "SQL46066 1:39 For the BOUNDING_BOX option, four parameters must be specified."},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (BOUNDING_BOX = (0, 0, 500, 1, 2))",
         "SQL46066 1:39 For the BOUNDING_BOX option, four parameters must be specified."},
        {"CREATE SPATIAL INDEX s ON t (g) USING GEOGRAPHY_GRID WITH (BOUNDING_BOX = (0, 0, 1, 1))",
         "SQL46067 1:60 Bounding-box coordinates apply only within a USING GEOMETRY_GRID clause."},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (PAD_INDEX = ON, GRIDS = (LEVEL_1 = LOW))",
         "SQL46081 1:55 The index option GRIDS in the CREATE SPATIAL INDEX statement must appear before the "
         "general index options."},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (GRIDS = (LEVEL_5 = LOW))",
         "SQL46010 1:48 Incorrect syntax near 'LEVEL_5'."},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (GRIDS = (LEVEL_1 = HUGE))",
         "SQL46010 1:58 Incorrect syntax near 'HUGE'."},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (CELLS_PER_OBJECT = 0)",
         "SQL46073 1:58 The value for the CELLS_PER_OBJECT spatial index option should be between 1 and 8192."},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (CELLS_PER_OBJECT = 8193)",
         "SQL46073 1:58 The value for the CELLS_PER_OBJECT spatial index option should be between 1 and 8192."},
        {"CREATE SPATIAL INDEX s ON t (g) USING GEOMETRY_BOX", "SQL46010 1:39 Incorrect syntax near 'GEOMETRY_BOX'."},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (IGNORE_DUP_KEY = ON)",
         "SQL46057 1:39 Option 'IGNORE_DUP_KEY' is not a valid index option in 'CREATE SPATIAL INDEX' statement."},
        {"CREATE SPATIAL INDEX s ON t (g) WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, "
         "ABORT_AFTER_WAIT = NONE)))",
         "SQL46057 1:52 Option 'WAIT_AT_LOW_PRIORITY' is not a valid index option in 'CREATE SPATIAL INDEX' "
         "statement."},
    };
    ExpectErrors(errors);
}

}  // namespace
}  // namespace kelvra::tsql::test::indexes
