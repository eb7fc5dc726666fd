// DBCC: known and unknown commands, arguments and the two forms of options.
#include "DropTestSupport.h"

namespace kelvra::tsql::test::drop {
namespace {

TEST(Dbcc, CommandsAndArguments) {
    const Case cases[] = {
        {"DBCC CHECKDB", "DbccStatement @0..2 DbccCommand=CheckDB\n"},
        {"DBCC CHECKDB ()", "DbccStatement @0..5 DbccCommand=CheckDB ParenthesisRequired=true\n"},
        {"DBCC checkdb (db) WITH NO_INFOMSGS",
         "DbccStatement @0..10 DbccCommand=CheckDB\n"
         "  Literals[1]\n"
         "    DbccNamedLiteral @5..5\n"
         "      Value: IdentifierLiteral @5..5 Value=\"db\"\n"
         "  Options[1]\n"
         "    DbccOption @10..10 DbccOptionKind=NoInfoMessages\n"},
        {"DBCC MYDLL (FREE)",
         "DbccStatement @0..6 DllName=\"MYDLL\" DbccCommand=Free\n"
         "  Literals[1]\n"
         "    DbccNamedLiteral @5..5\n"
         "      Value: IdentifierLiteral @5..5 Value=\"FREE\"\n"},
        {"DBCC X (name = 1, -5, 'abc', @v, NULL)",
         "DbccStatement @0..23 DllName=\"X\" DbccCommand=Free\n"
         "  Literals[5]\n"
         "    DbccNamedLiteral @5..9 Name=\"name\"\n"
         "      Value: IntegerLiteral @9..9 Value=\"1\"\n"
         "    DbccNamedLiteral @12..13\n"
         "      Value: UnaryExpression @12..13 UnaryExpressionType=Negative\n"
         "        Expression: IntegerLiteral @13..13 Value=\"5\"\n"
         "    DbccNamedLiteral @16..16\n"
         "      Value: StringLiteral @16..16 Value=\"abc\"\n"
         "    DbccNamedLiteral @19..19\n"
         "      Value: VariableReference @19..19 Name=\"@v\"\n"
         "    DbccNamedLiteral @22..22\n"
         "      Value: NullLiteral @22..22 Value=\"NULL\"\n"},
        {"DBCC SHOW_STATISTICS ('t', ix) WITH STAT_HEADER JOIN DENSITY_VECTOR",
         "DbccStatement @0..17 DbccCommand=ShowStatistics OptionsUseJoin=true\n"
         "  Literals[2]\n"
         "    DbccNamedLiteral @5..5\n"
         "      Value: StringLiteral @5..5 Value=\"t\"\n"
         "    DbccNamedLiteral @8..8\n"
         "      Value: IdentifierLiteral @8..8 Value=\"ix\"\n"
         "  Options[2]\n"
         "    DbccOption @13..13 DbccOptionKind=StatHeader\n"
         "    DbccOption @17..17 DbccOptionKind=DensityVector\n"},
    };
    ExpectScripts(cases, true);
}

TEST(Dbcc, Options) {
    const Case cases[] = {
        {"DBCC CHECKDB WITH NO_INFOMSGS, NO_INFOMSGS",
         "DbccStatement DbccCommand=CheckDB\n"
         "  Options[2]\n"
         "    DbccOption DbccOptionKind=NoInfoMessages\n"
         "    DbccOption DbccOptionKind=NoInfoMessages\n"},
        {"DBCC SHOW_STATISTICS (t, s) WITH STAT_HEADER, HISTOGRAM",
         "DbccStatement DbccCommand=ShowStatistics\n"
         "  Literals[2]\n"
         "    DbccNamedLiteral\n"
         "      Value: IdentifierLiteral Value=\"t\"\n"
         "    DbccNamedLiteral\n"
         "      Value: IdentifierLiteral Value=\"s\"\n"
         "  Options[2]\n"
         "    DbccOption DbccOptionKind=StatHeader\n"
         "    DbccOption DbccOptionKind=Histogram\n"},
        {"DBCC CHECKDB WITH ALL_ERRORMSGS DBCC CHECKDB",
         "DbccStatement DbccCommand=CheckDB\n"
         "  Options[1]\n"
         "    DbccOption\n"
         "DbccStatement DbccCommand=CheckDB\n"},
    };
    ExpectScripts(cases);
}

TEST(Dbcc, Errors) {
    const Case cases[] = {
        {"DBCC MEMORYMAP", "SQL46010 1:6 Incorrect syntax near 'MEMORYMAP'."},
        {"DBCC CONCURRENCYVIOLATION", "SQL46010 1:6 Incorrect syntax near 'CONCURRENCYVIOLATION'."},
        {"DBCC SHOW_STATISTICS (t, s) WITH STAT_HEADER JOIN HISTOGRAM", "SQL46010 1:51 Incorrect syntax near 'HISTOGRAM'."},
        {"DBCC CHECKDB WITH BOGUS", "SQL46010 1:19 Incorrect syntax near 'BOGUS'."},
        {"DBCC CHECKDB (db", "SQL46010 1:15 Incorrect syntax near 'db'."},
        {"DBCC CHECKDB (db = )", "SQL46010 1:20 Incorrect syntax near ')'."},
        {"DBCC CHECKDB (SELECT)", "SQL46010 1:21 Incorrect syntax near ')'."},
        {"DBCC", "SQL46029 1:5 Unexpected end of file occurred."},
    };
    ExpectScripts(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::drop
