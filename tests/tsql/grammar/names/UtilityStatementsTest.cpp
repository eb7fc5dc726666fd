// USE, LINENO, CHECKPOINT, RECONFIGURE, SHUTDOWN, SETUSER, PRINT and KILL as
// whole scripts.
#include "NamesTestSupport.h"

namespace kelvra::tsql::test::names {
namespace {

TEST(UtilityStatements, ParseWithTheirFields) {
    const Case cases[] = {
        {"USE master;", "UseStatement @0..3\n  DatabaseName: Identifier @2..2 Value=\"master\"\n"},
        {"LINENO 42", "LineNoStatement @0..2\n  LineNo: IntegerLiteral @2..2 Value=\"42\"\n"},
        {"CHECKPOINT", "CheckpointStatement @0..0\n"},
        {"CHECKPOINT 10", "CheckpointStatement @0..2\n  Duration: IntegerLiteral @2..2 Value=\"10\"\n"},
        {"RECONFIGURE", "ReconfigureStatement @0..0\n"},
        {"RECONFIGURE WITH OVERRIDE", "ReconfigureStatement @0..4 WithOverride=true\n"},
        {"SHUTDOWN WITH NOWAIT", "ShutdownStatement @0..4 WithNoWait=true\n"},
        {"SHUTDOWN", "ShutdownStatement @0..0\n"},
        {"SETUSER", "SetUserStatement @0..0\n"},
        {"SETUSER 'dbo'", "SetUserStatement @0..2\n  UserName: StringLiteral @2..2 Value=\"dbo\"\n"},
        {"SETUSER N'dbo' WITH NORESET",
         "SetUserStatement @0..6 WithNoReset=true\n  UserName: StringLiteral @2..2 Value=\"dbo\" IsNational=true\n"},
        {"SETUSER @u", "SetUserStatement @0..2\n  UserName: VariableReference @2..2 Name=\"@u\"\n"},
        {"PRINT 'done'", "PrintStatement @0..2\n  Expression: StringLiteral @2..2 Value=\"done\"\n"},
        {"KILL 53", "KillStatement @0..2\n  Parameter: IntegerLiteral @2..2 Value=\"53\"\n"},
        {"KILL 52 WITH STATUSONLY", "KillStatement @0..6 WithStatusOnly=true\n"
                                    "  Parameter: IntegerLiteral @2..2 Value=\"52\"\n"},
        {"KILL -1", "KillStatement @0..3\n  Parameter: UnaryExpression @2..3 UnaryExpressionType=Negative\n"
                    "    Expression: IntegerLiteral @3..3 Value=\"1\"\n"},
        {"KILL 'uow-string'", "KillStatement @0..2\n  Parameter: StringLiteral @2..2 Value=\"uow-string\"\n"},
        {"KILL QUERY NOTIFICATION SUBSCRIPTION ALL", "KillQueryNotificationSubscriptionStatement @0..8 IsAll=true\n"},
        {"KILL QUERY NOTIFICATION SUBSCRIPTION 12",
         "KillQueryNotificationSubscriptionStatement @0..8\n  SubscriptionId: IntegerLiteral @8..8 Value=\"12\"\n"},
        {"KILL STATS JOB 5", "KillStatsJobStatement @0..6\n  JobId: IntegerLiteral @6..6 Value=\"5\"\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseScript(c.sql, true, true), c.expected) << c.sql;
}

TEST(UtilityStatements, FollowedDirectlyByAnotherStatement) {
    EXPECT_EQ(ParseScript("USE db PRINT 1 CHECKPOINT RECONFIGURE SETUSER KILL 5 SHUTDOWN"),
              "UseStatement\n  DatabaseName: Identifier Value=\"db\"\n"
              "PrintStatement\n  Expression: IntegerLiteral Value=\"1\"\n"
              "CheckpointStatement\nReconfigureStatement\nSetUserStatement\n"
              "KillStatement\n  Parameter: IntegerLiteral Value=\"5\"\nShutdownStatement\n");
}

TEST(UtilityStatements, NumberedErrors) {
    const Case cases[] = {
        {"CHECKPOINT -10", "SQL46010 1:12 Incorrect syntax near '-'."},
        {"RECONFIGURE WITH NOWAIT", "SQL46005 1:18 Expected OVERRIDE but encountered NOWAIT instead."},
        {"SHUTDOWN WITH OVERRIDE", "SQL46005 1:15 Expected NOWAIT but encountered OVERRIDE instead."},
        {"SETUSER 'dbo' WITH RESET", "SQL46005 1:20 Expected NORESET but encountered RESET instead."},
        {"SETUSER [dbo]", "SQL46010 1:9 Incorrect syntax near '[dbo]'."},
        {"KILL @spid", "SQL46010 1:6 Incorrect syntax near '@spid'."},
        {"KILL 5 WITH STATUS", "SQL46005 1:13 Expected STATUSONLY but encountered STATUS instead."},
        {"KILL QUERY NOTIFICATIONS SUBSCRIPTION ALL",
         "SQL46005 1:12 Expected NOTIFICATION but encountered NOTIFICATIONS instead."},
        {"KILL STATS JOBS 5", "SQL46005 1:12 Expected JOB but encountered JOBS instead."},
        {"KILL", "SQL46029 1:5 Unexpected end of file occurred."},
        {"USE", "SQL46029 1:4 Unexpected end of file occurred."},
        {"LINENO x", "SQL46010 1:8 Incorrect syntax near 'x'."},
        {"PRINT", "SQL46029 1:6 Unexpected end of file occurred."},
        {"RECONFIGURE 1", "SQL46010 1:13 Incorrect syntax near '1'."},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseScript(c.sql), c.expected) << c.sql;
}

TEST(UtilityStatements, AFailedStatementDoesNotStopTheNext) {
    TSql180Parser parser(true);
    TSqlParseResult result = parser.Parse(kelvra::test::U("RECONFIGURE WITH NOWAIT\nGO\nUSE db"));
    EXPECT_EQ(ErrorsText(result.Errors()), "SQL46005 1:18 Expected OVERRIDE but encountered NOWAIT instead.");
    ASSERT_NE(result.Script(), nullptr);
    std::string dump;
    for (const TSqlBatch* b : result.Script()->Batches())
        for (const TSqlStatement* s : b->Statements()) dump += DumpTree(s);
    EXPECT_EQ(dump, "UseStatement\n  DatabaseName: Identifier Value=\"db\"\n");
}

}  // namespace
}  // namespace kelvra::tsql::test::names

namespace kelvra::tsql::test::names {
namespace {

TEST(UtilityStatements, RequiredSemicolon) {
    const Case cases[] = {
        {"x;", "UseStatement @0..1\n  DatabaseName: Identifier @0..0 Value=\"x\"\n"},
        {"x ; PRINT 1", "UseStatement @0..2\n  DatabaseName: Identifier @0..0 Value=\"x\"\n(stopped at 'PRINT')\n"},
        {"x PRINT 1", "SQL46097 1:1 A MERGE statement must be terminated by a semi-colon (;)"},
        {"x", "SQL46097 1:1 A MERGE statement must be terminated by a semi-colon (;)"},
        {"x ; ,", "SQL46010 1:3 Incorrect syntax near ';'."},
        {"x , y", "SQL46010 1:3 Incorrect syntax near ','."},
    };
    ExpectRule(cases, [](TSqlGrammar& g) {
                      auto* statement = g.Create<UseStatement>();
                      statement->SetDatabaseName(g.identifier());
                      g.requiredSemicolon(statement, "MERGE");
                      return statement;
                  }, true);
}

}  // namespace
}  // namespace kelvra::tsql::test::names
