// DROP INDEX in both forms with its options, and DROP STATISTICS.
#include "DropTestSupport.h"

namespace kelvra::tsql::test::drop {
namespace {

TEST(DropIndex, Forms) {
    const Case cases[] = {
        {"DROP INDEX t.ix",
         "DropIndexStatement @0..6\n"
         "  DropIndexClauses[1]\n"
         "    BackwardsCompatibleDropIndexClause @4..6\n"
         "      Index: ChildObjectName @4..6\n"
         "        Identifiers[2]\n"
         "          Identifier @4..4 Value=\"t\"\n"
         "          Identifier @6..6 Value=\"ix\"\n"},
        {"DROP INDEX db.s.t.ix",
         "DropIndexStatement @0..10\n"
         "  DropIndexClauses[1]\n"
         "    BackwardsCompatibleDropIndexClause @4..10\n"
         "      Index: ChildObjectName @4..10\n"
         "        Identifiers[4]\n"
         "          Identifier @4..4 Value=\"db\"\n"
         "          Identifier @6..6 Value=\"s\"\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "          Identifier @10..10 Value=\"ix\"\n"},
        {"DROP INDEX ix ON db.s.t",
         "DropIndexStatement @0..12\n"
         "  DropIndexClauses[1]\n"
         "    DropIndexClause @4..12\n"
         "      Index: Identifier @4..4 Value=\"ix\"\n"
         "      Object: SchemaObjectName @8..12\n"
         "        Identifiers[3]\n"
         "          Identifier @8..8 Value=\"db\"\n"
         "          Identifier @10..10 Value=\"s\"\n"
         "          Identifier @12..12 Value=\"t\"\n"},
        {"DROP INDEX t.ix1, ix2 ON t2",
         "DropIndexStatement @0..13\n"
         "  DropIndexClauses[2]\n"
         "    BackwardsCompatibleDropIndexClause @4..6\n"
         "      Index: ChildObjectName @4..6\n"
         "        Identifiers[2]\n"
         "          Identifier @4..4 Value=\"t\"\n"
         "          Identifier @6..6 Value=\"ix1\"\n"
         "    DropIndexClause @9..13\n"
         "      Index: Identifier @9..9 Value=\"ix2\"\n"
         "      Object: SchemaObjectName @13..13\n"
         "        Identifiers[1]\n"
         "          Identifier @13..13 Value=\"t2\"\n"},
        {"DROP INDEX IF EXISTS ix ON t WITH (ONLINE = ON), t2.j",
         "DropIndexStatement @0..27 IsIfExists=true\n"
         "  DropIndexClauses[2]\n"
         "    DropIndexClause @8..22\n"
         "      Index: Identifier @8..8 Value=\"ix\"\n"
         "      Object: SchemaObjectName @12..12\n"
         "        Identifiers[1]\n"
         "          Identifier @12..12 Value=\"t\"\n"
         "      Options[1]\n"
         "        OnlineIndexOption @17..21 IndexOptionKind=Online OptionState=On\n"
         "    BackwardsCompatibleDropIndexClause @25..27\n"
         "      Index: ChildObjectName @25..27\n"
         "        Identifiers[2]\n"
         "          Identifier @25..25 Value=\"t2\"\n"
         "          Identifier @27..27 Value=\"j\"\n"},
    };
    ExpectScripts(cases, true);
}

TEST(DropIndex, Options) {
    const Case cases[] = {
        {"DROP INDEX ix ON t WITH (MAXDOP = 0)",
         "DropIndexStatement @0..18\n"
         "  DropIndexClauses[1]\n"
         "    DropIndexClause @4..18\n"
         "      Index: Identifier @4..4 Value=\"ix\"\n"
         "      Object: SchemaObjectName @8..8\n"
         "        Identifiers[1]\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "      Options[1]\n"
         "        IndexExpressionOption @13..17 IndexOptionKind=MaxDop\n"
         "          Expression: IntegerLiteral @17..17 Value=\"0\"\n"},
        {"DROP INDEX ix ON t WITH (MAXDOP = 32767, ONLINE = OFF)",
         "DropIndexStatement @0..25\n"
         "  DropIndexClauses[1]\n"
         "    DropIndexClause @4..25\n"
         "      Index: Identifier @4..4 Value=\"ix\"\n"
         "      Object: SchemaObjectName @8..8\n"
         "        Identifiers[1]\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "      Options[2]\n"
         "        IndexExpressionOption @13..17 IndexOptionKind=MaxDop\n"
         "          Expression: IntegerLiteral @17..17 Value=\"32767\"\n"
         "        OnlineIndexOption @20..24 IndexOptionKind=Online OptionState=Off\n"},
        {"DROP INDEX ix ON t WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 5 MINUTES, ABORT_AFTER_WAIT = SELF)))",
         "DropIndexStatement @0..39\n"
         "  DropIndexClauses[1]\n"
         "    DropIndexClause @4..39\n"
         "      Index: Identifier @4..4 Value=\"ix\"\n"
         "      Object: SchemaObjectName @8..8\n"
         "        Identifiers[1]\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "      Options[1]\n"
         "        OnlineIndexOption @13..38 IndexOptionKind=Online OptionState=On\n"
         "          OnlineIndexLowPriorityLockWaitOption: OnlineIndexLowPriorityLockWaitOption @20..37\n"
         "            Options[2]\n"
         "              LowPriorityLockWaitMaxDurationOption @23..29 TimeUnit=Minutes\n"
         "                MaxDuration: IntegerLiteral @27..27 Value=\"5\"\n"
         "              LowPriorityLockWaitAbortAfterWaitOption @32..36 LowPriorityLockWaitOptionKind=AbortAfterWait AbortAfterWaitType=Self\n"},
        {"DROP INDEX ix ON t WITH (DATA_COMPRESSION = PAGE ON PARTITIONS (1, 3 TO 5))",
         "DropIndexStatement @0..33\n"
         "  DropIndexClauses[1]\n"
         "    DropIndexClause @4..33\n"
         "      Index: Identifier @4..4 Value=\"ix\"\n"
         "      Object: SchemaObjectName @8..8\n"
         "        Identifiers[1]\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "      Options[1]\n"
         "        DataCompressionOption @13..32 IndexOptionKind=DataCompression DataCompressionLevel=Page\n"
         "          PartitionRanges[2]\n"
         "            CompressionPartitionRange @24..24\n"
         "              From: IntegerLiteral @24..24 Value=\"1\"\n"
         "            CompressionPartitionRange @27..31\n"
         "              From: IntegerLiteral @27..27 Value=\"3\"\n"
         "              To: IntegerLiteral @31..31 Value=\"5\"\n"},
        {"DROP INDEX ix ON t WITH (DATA_COMPRESSION = page, XML_COMPRESSION = ON)",
         "DropIndexStatement @0..25\n"
         "  DropIndexClauses[1]\n"
         "    DropIndexClause @4..25\n"
         "      Index: Identifier @4..4 Value=\"ix\"\n"
         "      Object: SchemaObjectName @8..8\n"
         "        Identifiers[1]\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "      Options[2]\n"
         "        DataCompressionOption @13..17 IndexOptionKind=DataCompression DataCompressionLevel=Page\n"
         "        XmlCompressionOption @20..24 IndexOptionKind=XmlCompression XmlCompressionState=On\n"},
        {"DROP INDEX ix ON t WITH (MOVE TO fg)",
         "DropIndexStatement @0..18\n"
         "  DropIndexClauses[1]\n"
         "    DropIndexClause @4..18\n"
         "      Index: Identifier @4..4 Value=\"ix\"\n"
         "      Object: SchemaObjectName @8..8\n"
         "        Identifiers[1]\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "      Options[1]\n"
         "        MoveToDropIndexOption @13..17 IndexOptionKind=MoveTo\n"
         "          FileGroupOrPartitionScheme: FileGroupOrPartitionScheme @17..17\n"
         "            Name: IdentifierOrValueExpression @17..17\n"
         "              Identifier: Identifier @17..17 Value=\"fg\"\n"},
        {"DROP INDEX ix ON t WITH (MOVE TO ps (c), FILESTREAM_ON 'fs')",
         "DropIndexStatement @0..27\n"
         "  DropIndexClauses[1]\n"
         "    DropIndexClause @4..27\n"
         "      Index: Identifier @4..4 Value=\"ix\"\n"
         "      Object: SchemaObjectName @8..8\n"
         "        Identifiers[1]\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "      Options[2]\n"
         "        MoveToDropIndexOption @13..21 IndexOptionKind=MoveTo\n"
         "          FileGroupOrPartitionScheme: FileGroupOrPartitionScheme @17..21\n"
         "            Name: IdentifierOrValueExpression @17..17\n"
         "              Identifier: Identifier @17..17 Value=\"ps\"\n"
         "            PartitionSchemeColumns[1]\n"
         "              Identifier @20..20 Value=\"c\"\n"
         "        FileStreamOnDropIndexOption @24..26 IndexOptionKind=FileStreamOn\n"
         "          FileStreamOn: IdentifierOrValueExpression @26..26\n"
         "            ValueExpression: StringLiteral @26..26 Value=\"fs\"\n"},
        {"DROP INDEX ix ON t WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 0, ABORT_AFTER_WAIT = BLOCKERS))",
         "DropIndexStatement @0..29\n"
         "  DropIndexClauses[1]\n"
         "    DropIndexClause @4..29\n"
         "      Index: Identifier @4..4 Value=\"ix\"\n"
         "      Object: SchemaObjectName @8..8\n"
         "        Identifiers[1]\n"
         "          Identifier @8..8 Value=\"t\"\n"
         "      Options[1]\n"
         "        WaitAtLowPriorityOption @13..28 IndexOptionKind=WaitAtLowPriority\n"
         "          Options[2]\n"
         "            LowPriorityLockWaitMaxDurationOption @16..20\n"
         "              MaxDuration: IntegerLiteral @20..20 Value=\"0\"\n"
         "            LowPriorityLockWaitAbortAfterWaitOption @23..27 LowPriorityLockWaitOptionKind=AbortAfterWait AbortAfterWaitType=Blockers\n"},
    };
    ExpectScripts(cases, true);
}

TEST(DropIndex, Errors) {
    const Case cases[] = {
        {"DROP INDEX ix", "SQL46027 1:12 Exactly two part names are required in a DROP INDEX statement."},
        {"DROP INDEX a.b.c.d.e", "SQL46010 1:20 Incorrect syntax near 'e'."},
        {"DROP INDEX ix ON t WITH (MAXDOP = 32768)", "SQL46091 1:35 The value 32768 for index option 'maxdop' is out of range. It should be between 0 and 32767."},
        {"DROP INDEX ix ON t WITH (MAXDOP = 99999999999)", "SQL46010 1:35 Incorrect syntax near '99999999999'."},
        {"DROP INDEX ix ON t WITH (MAXDOP = 1, MAXDOP = 2)", "SQL46049 1:38 Option MAXDOP is specified more than once."},
        {"DROP INDEX ix ON t WITH (DATA_COMPRESSION = ZIP)", "SQL46010 1:45 Incorrect syntax near 'ZIP'."},
        {"DROP INDEX ix ON t WITH (XML_COMPRESSION = 1)", "SQL46010 1:44 Incorrect syntax near '1'."},
        {"DROP INDEX ix ON t WITH (FILLFACTOR = 80)", "SQL46010 1:26 Incorrect syntax near 'FILLFACTOR'."},
        {"DROP INDEX ix ON t WITH (DATA_COMPRESSION = ROW ON PARTITION (1))", "SQL46005 1:52 Expected PARTITIONS but encountered PARTITION instead."},
        {"DROP INDEX ix ON t WITH (ONLINE = ON (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 0, ABORT_AFTER_WAIT = SELF)))", "SQL46102 1:76 The time value 0 for MAX_DURATION is not allowed for ABORT_AFTER_WAIT = SELF."},
        {"DROP INDEX ix ON t WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 71583, ABORT_AFTER_WAIT = NONE))", "SQL46101 1:63 The time value 71583 for MAX_DURATION is out of range. It should be between 0 and 71582."},
        {"DROP INDEX ix ON t WITH (WAIT_AT_LOW_PRIORITY (MAX_DURATION = 1, ABORT_AFTER_WAIT = LATER))", "SQL46010 1:85 Incorrect syntax near 'LATER'."},
        {"DROP INDEX ix ON t WITH (ONLINE = 1)", "SQL46010 1:35 Incorrect syntax near '1'."},
        {"DROP INDEX 1", "SQL46010 1:12 Incorrect syntax near '1'."},
    };
    ExpectScripts(cases);
}

TEST(DropIndex, Statistics) {
    const Case cases[] = {
        {"DROP STATISTICS t.s1, db.v.s2",
         "DropStatisticsStatement @0..13\n"
         "  Objects[2]\n"
         "    ChildObjectName @4..6\n"
         "      Identifiers[2]\n"
         "        Identifier @4..4 Value=\"t\"\n"
         "        Identifier @6..6 Value=\"s1\"\n"
         "    ChildObjectName @9..13\n"
         "      Identifiers[3]\n"
         "        Identifier @9..9 Value=\"db\"\n"
         "        Identifier @11..11 Value=\"v\"\n"
         "        Identifier @13..13 Value=\"s2\"\n"},
        {"DROP STATISTICS s", "SQL46038 1:17 For DROP STATISTICS, you must provide both the object (table or view) name and the statistics name, in the form \"objectName.statisticsName\"."},
        {"DROP STATISTICS t.s, s", "SQL46038 1:22 For DROP STATISTICS, you must provide both the object (table or view) name and the statistics name, in the form \"objectName.statisticsName\"."},
    };
    ExpectScripts(cases, true);
}

}  // namespace
}  // namespace kelvra::tsql::test::drop
