// The filtered-index predicate language, CREATE STATISTICS and UPDATE STATISTICS.
#include "IndexesTestSupport.h"

namespace kelvra::tsql::test::indexes {
namespace {

TEST(IndexFilters, AcceptedPredicates) {
    const Case cases[] = {
        // AND chains nest to the right.
        {"CREATE INDEX i ON t (a) WHERE a > 0 AND b IS NOT NULL AND c IN (1, 2)",
         "  FilterPredicate: BooleanBinaryExpression\n"
         "    FirstExpression: BooleanComparisonExpression BooleanComparisonType=GreaterThan\n"
         "      FirstExpression: ColumnReferenceExpression\n"
         "        MultiPartIdentifier: MultiPartIdentifier\n"
         "          Identifiers[1]\n"
         "            Identifier Value=\"a\"\n"
         "      SecondExpression: IntegerLiteral Value=\"0\"\n"
         "    SecondExpression: BooleanBinaryExpression\n"
         "      FirstExpression: BooleanIsNullExpression IsNot=true\n"},
        {"CREATE INDEX i ON t (a) WHERE a = -5 AND b = (5) AND c = CAST('2020-01-01' AS date) AND d = CONVERT(int, '1')",
         "          SecondExpression: ConvertCall\n"},
        {"CREATE INDEX i ON t (a) WHERE a IS DISTINCT FROM NULL",
         "  FilterPredicate: BooleanIsNullExpression IsNot=true\n"},
        {"CREATE INDEX i ON t (a) WHERE a IS NOT DISTINCT FROM NULL", "  FilterPredicate: BooleanIsNullExpression\n"},
        // The value of IS [NOT] DISTINCT FROM is not restricted to constants.
        {"CREATE INDEX i ON t (a) WHERE a IS NOT DISTINCT FROM (SELECT 1)",
         "  FilterPredicate: DistinctPredicate IsNot=true\n"},
        {"CREATE INDEX i ON t (a) WHERE (a > 0) AND ((b < 5))",
         "    SecondExpression: BooleanParenthesisExpression\n"
         "      Expression: BooleanParenthesisExpression\n"},
        {"CREATE INDEX i ON t (a) WHERE t.$ROWGUID IS NOT NULL",
         "    Expression: ColumnReferenceExpression ColumnType=PseudoColumnRowGuid\n"},
        {"CREATE INDEX i ON t (a) WHERE a <> 'x' AND b ! = 1",
         "BooleanComparisonType=NotEqualToBrackets\n"},
    };
    ExpectFragments(cases);
}

TEST(IndexFilters, RefusedPredicates) {
    const Case cases[] = {
        {"CREATE INDEX i ON t (a) WHERE a = 1 OR b = 2", "SQL46010 1:37 Incorrect syntax near 'OR'."},
        // After IS only what may follow a filter column, AND and ON admit NULL.
        {"CREATE INDEX i ON t (a) WHERE a IS NULL OR b = 1", "SQL46010 1:36 Incorrect syntax near 'NULL'."},
        {"CREATE INDEX i ON t (a) WHERE a IS NOT NULL OR b = 1", "SQL46010 1:45 Incorrect syntax near 'OR'."},
        {"CREATE INDEX i ON t (a) WHERE NOT a = 1", "SQL46010 1:31 Incorrect syntax near 'NOT'."},
        {"CREATE INDEX i ON t (a) WHERE a BETWEEN 1 AND 2", "SQL46010 1:33 Incorrect syntax near 'BETWEEN'."},
        {"CREATE INDEX i ON t (a) WHERE a LIKE 'x%'", "SQL46010 1:33 Incorrect syntax near 'LIKE'."},
        {"CREATE INDEX i ON t (a) WHERE a NOT IN (1)", "SQL46010 1:33 Incorrect syntax near 'NOT'."},
        {"CREATE INDEX i ON t (a) WHERE a = b", "SQL46059 1:35 There is an incorrect expression in the WHERE clause."},
        {"CREATE INDEX i ON t (a) WHERE a = CAST(b AS int)",
         "SQL46059 1:40 There is an incorrect expression in the WHERE clause."},
        {"CREATE INDEX i ON t (a) WHERE a = GETDATE()",
         "SQL46059 1:35 There is an incorrect expression in the WHERE clause."},
        {"CREATE INDEX i ON t (a) WHERE a = (SELECT 1)",
         "SQL46059 1:35 There is an incorrect expression in the WHERE clause."},
        {"CREATE INDEX i ON t (a) WHERE a = CAST(CAST(1 AS int) AS int)",
         "SQL46059 1:40 There is an incorrect expression in the WHERE clause."},
        {"CREATE INDEX i ON t (a) WHERE a IN (1, b)",
         "SQL46059 1:40 There is an incorrect expression in the WHERE clause."},
        {"CREATE INDEX i ON t (a) WHERE w.x.y.z.$ROWGUID = 1",
         "SQL46028 1:31 No more than four parts can be specified for this element name."},
        {"CREATE INDEX i ON t (a) WHERE", "SQL46029 1:30 Unexpected end of file occurred."},
    };
    ExpectErrors(cases);
}

TEST(Statistics, CreateStatistics) {
    const Case trees[] = {
        {"CREATE STATISTICS s ON t (a) WHERE a > 0 WITH FULLSCAN",
         "  StatisticsOptions[1]\n"
         "    StatisticsOption\n"
         "  FilterPredicate: BooleanComparisonExpression BooleanComparisonType=GreaterThan\n"},
        {"CREATE STATISTICS s ON t (a, b) WITH SAMPLE 10 ROWS, NORECOMPUTE",
         "  StatisticsOptions[2]\n"
         "    LiteralStatisticsOption StatisticsOptionKind=SampleRows\n"
         "      Value: IntegerLiteral Value=\"10\"\n"
         "    StatisticsOption StatisticsOptionKind=NoRecompute\n"},
        {"CREATE STATISTICS s ON t (a) WITH SAMPLE 50 PERCENT",
         "    LiteralStatisticsOption StatisticsOptionKind=SamplePercent\n"},
        {"CREATE STATISTICS s ON t (c) WITH AUTO_DROP = ON, PERSIST_SAMPLE_PERCENT = OFF, STATS_STREAM = 0x01",
         "    OnOffStatisticsOption StatisticsOptionKind=AutoDrop OptionState=On\n"
         "    OnOffStatisticsOption StatisticsOptionKind=PersistSamplePercent OptionState=Off\n"
         "    LiteralStatisticsOption StatisticsOptionKind=StatsStream\n"
         "      Value: BinaryLiteral Value=\"0x01\"\n"},
    };
    ExpectFragments(trees);
    // The option covers its word and value.
    const Case ranges[] = {
        {"CREATE STATISTICS s ON t (c) WITH INCREMENTAL = OFF",
         "    OnOffStatisticsOption @16..20 StatisticsOptionKind=Incremental OptionState=Off\n"},
    };
    ExpectFragments(ranges, true);
    const Case errors[] = {
        {"CREATE STATISTICS s ON t (a) WITH SAMPLE 50 PERCENT, FULLSCAN",
         "SQL46071 1:54 Conflicting CREATE/UPDATE STATISTICS options \"SAMPLE\" and \"FULLSCAN\""},
        {"CREATE STATISTICS s ON t (c) WITH FULLSCAN, FULLSCAN",
         "SQL46071 1:45 Conflicting CREATE/UPDATE STATISTICS options \"SAMPLE\" and \"FULLSCAN\""},
        {"CREATE STATISTICS s ON t (c) WITH SAMPLE 1 ROWS, SAMPLE 2 ROWS",
         "SQL46071 1:50 Conflicting CREATE/UPDATE STATISTICS options \"SAMPLE\" and \"FULLSCAN\""},
        {"CREATE STATISTICS s ON t (c) WITH SAMPLE 10 PAGES", "SQL46019 1:45 PAGES is not a valid option for SAMPLE."},
        {"CREATE STATISTICS s ON t (c) WITH COLUMNS",
         "SQL46018 1:35 COLUMNS is not a valid option for CREATE STATISTICS."},
        {"CREATE STATISTICS s ON t (c) WITH ROWCOUNT = 1", "SQL46010 1:30 Incorrect syntax near 'WITH'."},
        {"CREATE STATISTICS s ON t (c) WITH FOO = 0x01",
         "SQL46005 1:35 Expected STATS_STREAM but encountered FOO instead."},
        {"CREATE STATISTICS s ON t (c) WHERE c = 1 OR c = 2", "SQL46010 1:42 Incorrect syntax near 'OR'."},
        {"CREATE STATISTICS s ON t", "SQL46029 1:25 Unexpected end of file occurred."},
    };
    ExpectErrors(errors);
}

TEST(Statistics, UpdateStatistics) {
    const Case trees[] = {
        {"UPDATE STATISTICS t (s1, s2) WITH FULLSCAN, NORECOMPUTE",
         "  StatisticsNames[2]\n"
         "    Identifier Value=\"s1\"\n"
         "    Identifier Value=\"s2\"\n"
         "  StatisticsOptions[2]\n"
         "    StatisticsOption\n"
         "    StatisticsOption StatisticsOptionKind=NoRecompute\n"},
        {"UPDATE STATISTICS dbo.t s1", "  StatisticsNames[1]\n    Identifier Value=\"s1\"\n"},
        {"UPDATE STATISTICS t WITH ALL, NORECOMPUTE",
         "    StatisticsOption StatisticsOptionKind=All\n    StatisticsOption StatisticsOptionKind=NoRecompute\n"},
        {"UPDATE STATISTICS t WITH INDEX, COLUMNS",
         "    StatisticsOption StatisticsOptionKind=Index\n    StatisticsOption StatisticsOptionKind=Columns\n"},
        {"UPDATE STATISTICS t WITH RESAMPLE ON PARTITIONS (1, 3 TO 5)",
         "    ResampleStatisticsOption StatisticsOptionKind=Resample\n"
         "      Partitions[2]\n"
         "        StatisticsPartitionRange\n"
         "          From: IntegerLiteral Value=\"1\"\n"
         "        StatisticsPartitionRange\n"
         "          From: IntegerLiteral Value=\"3\"\n"
         "          To: IntegerLiteral Value=\"5\"\n"},
        {"UPDATE STATISTICS t WITH ROWCOUNT = 1000, PAGECOUNT = 10",
         "    LiteralStatisticsOption StatisticsOptionKind=RowCount\n"
         "      Value: IntegerLiteral Value=\"1000\"\n"
         "    LiteralStatisticsOption StatisticsOptionKind=PageCount\n"
         "      Value: IntegerLiteral Value=\"10\"\n"},
        {"UPDATE STATISTICS t WITH SAMPLE 5 PERCENT, INCREMENTAL = ON",
         "    OnOffStatisticsOption StatisticsOptionKind=Incremental OptionState=On\n"},
        // A statement that follows directly is not read as a statistics name.
        {"UPDATE STATISTICS t SELECT 1", "UpdateStatisticsStatement\n"},
    };
    ExpectFragments(trees);
    const Case errors[] = {
        {"UPDATE STATISTICS t WITH FULLSCAN, SAMPLE 5 PERCENT",
         "SQL46071 1:36 Conflicting CREATE/UPDATE STATISTICS options \"SAMPLE\" and \"FULLSCAN\""},
        {"UPDATE STATISTICS t WITH FOO", "SQL46020 1:26 FOO is not a valid option for UPDATE STATISTICS."},
        // Any other word = value is read as PAGECOUNT.
        {"UPDATE STATISTICS t WITH MAXDOP = 1", "SQL46005 1:26 Expected PAGECOUNT but encountered MAXDOP instead."},
        {"UPDATE STATISTICS t WITH RESAMPLE ON SLICES (1)",
         "SQL46005 1:38 Expected PARTITIONS but encountered SLICES instead."},
        {"UPDATE STATISTICS t WITH RESAMPLE ON PARTITIONS (1 2)", "SQL46010 1:52 Incorrect syntax near '2'."},
        {"UPDATE STATISTICS t (s1", "SQL46029 1:24 Unexpected end of file occurred."},
    };
    ExpectErrors(errors);
}

}  // namespace
}  // namespace kelvra::tsql::test::indexes
