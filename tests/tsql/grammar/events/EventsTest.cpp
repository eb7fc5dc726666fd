// Event notifications, event sessions and their predicates and values.
#include "../broker/BrokerTestSupport.h"

namespace kelvra::tsql::test::events {
namespace {

using broker::ExpectFailures;
using broker::ExpectShapes;

constexpr const char* kTo = " TO SERVICE 'svc', 'current database'";

std::string Notification(const char* middle) {
    return std::string("CREATE EVENT NOTIFICATION n ") + middle + kTo;
}

TEST(EventNotifications, ScopesAndEvents) {
    const std::string mixed = Notification("ON DATABASE FOR create_table, ddl_table_events");
    const std::string queue = Notification("ON QUEUE dbo.q FOR QUEUE_ACTIVATION");
    const std::string fanIn = Notification("ON SERVER WITH FAN_IN FOR AUDIT_LOGIN, TRC_TSQL");
    ExpectShapes({
        {mixed.c_str(),
         {"Scope: EventNotificationObjectScope EventNotificationTarget=Database",
          "EventTypeContainer EventNotificationEventType=CreateTable",
          "EventGroupContainer EventNotificationEventGroup=DdlTableEvents",
          "BrokerService: StringLiteral Value=\"svc\"", "BrokerInstanceSpecifier: StringLiteral"}},
        {queue.c_str(), {"EventNotificationTarget=Queue\n    QueueName: SchemaObjectName", "EventNotificationEventType=QueueActivation"}},
        {fanIn.c_str(), {"CreateEventNotificationStatement WithFanIn=true", "EventNotificationTarget=Server",
                         "EventNotificationEventType=AuditLogin", "EventNotificationEventGroup=TrcTSql"}},
    });
    const std::string unknown = Notification("ON DATABASE FOR CREATE_EXTERNAL_LIBRARY");
    const std::string noQueueName = Notification("ON QUEUE FOR CREATE_TABLE");
    const std::string wrongWith = Notification("ON SERVER WITH FAN_OUT FOR AUDIT_LOGIN");
    ExpectFailures({
        {unknown.c_str(), "SQL46010", "CREATE_EXTERNAL_LIBRARY", "Incorrect syntax near 'CREATE_EXTERNAL_LIBRARY'."},
        {noQueueName.c_str(), "SQL46005", "QUEUE", "Expected SERVER but encountered QUEUE instead."},
        {wrongWith.c_str(), "SQL46005", "FAN_OUT", "Expected FAN_IN but encountered FAN_OUT instead."},
        {"CREATE EVENT NOTIFICATION n ON SERVER FOR AUDIT_LOGIN TO SERVICE 'svc'", "SQL46029", "",
         "Unexpected end of file occurred."},
    });
}

TEST(EventSessions, CreateAndAlter) {
    ExpectShapes({
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT sqlserver.rpc_completed (SET collect_statement = (1) "
         "ACTION (sqlserver.sql_text, package0.collect_system_time) WHERE duration > 5), ADD EVENT p.e2 "
         "ADD TARGET package0.event_file (SET filename = N'x.xel', max_file_size = (5)) "
         "WITH (MAX_MEMORY = 4 MB, MAX_MEMORY = 8 KB, EVENT_RETENTION_MODE = ALLOW_SINGLE_EVENT_LOSS, "
         "MAX_DISPATCH_LATENCY = 30 SECONDS, MEMORY_PARTITION_MODE = PER_CPU, TRACK_CAUSALITY = ON, "
         "STARTUP_STATE = OFF)",
         {"EventDeclarations[2]", "EventDeclarationActionParameters[2]", "TargetDeclarationParameters[2]",
          "LiteralSessionOption SessionOptionKind=MaxMemory MemoryUnit=MB",
          "LiteralSessionOption SessionOptionKind=MaxMemory MemoryUnit=KB",
          "EventRetentionSessionOption EventSessionEventRetentionModeType=AllowSingleEventLoss",
          "MaxDispatchLatencySessionOption SessionOptionKind=MaxDispatchLatency\n",
          "EventSessionMemoryPartitionModeType=PerCpu", "OnOffSessionOption SessionOptionKind=TrackCausality OptionState=On",
          "SessionOptionKind=StartupState OptionState=Off"}},
        {"CREATE EVENT SESSION s ON DATABASE ADD EVENT p.e ()", {"CreateEventSessionStatement EventSessionScope=Database",
                                                                 "EventDeclaration\n      ObjectName"}},
        {"ALTER EVENT SESSION s ON DATABASE STATE = stop",
         {"AlterEventSessionStatement EventSessionScope=Database AlterEventSessionStatementType=StateStop"}},
        {"ALTER EVENT SESSION s ON SERVER STATE = START", {"AlterEventSessionStatementType=StateStart"}},
        {"ALTER EVENT SESSION s ON SERVER DROP EVENT p.e1, DROP EVENT p.e2",
         {"AlterEventSessionStatementType=DropEvent", "DropEvents[2]"}},
        {"ALTER EVENT SESSION s ON SERVER DROP TARGET p.t WITH (MAX_DISPATCH_LATENCY = INFINITE)",
         {"AlterEventSessionStatementType=DropTarget", "DropTargets[1]", "IsInfinite=true"}},
        {"ALTER EVENT SESSION s ON SERVER ADD TARGET p.t", {"AlterEventSessionStatementType=AddTarget"}},
        {"ALTER EVENT SESSION s ON SERVER WITH (STARTUP_STATE = ON)", {"AlterEventSessionStatementType=SetOptions"}},
    });
    ExpectFailures({
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT p.e1 ADD EVENT p.e2", "SQL46005", "EVENT#3",
         "Expected TARGET but encountered EVENT instead."},
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT p.e ADD TARGET p.t ( )", "SQL46010", "(",
         "Incorrect syntax near '('."},
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT p.e (WHERE x = 1 SET y = 2)", "SQL46010", "SET",
         "Incorrect syntax near 'SET'."},
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT p.e WITH (MAX_MEMORY = 4096)", "SQL46010", ")",
         "Incorrect syntax near ')'."},
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT p.e WITH (MAX_DISPATCH_LATENCY = 30 MINUTES)", "SQL46005",
         "MINUTES", "Expected SECONDS but encountered MINUTES instead."},
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT p.e WITH (EVENT_RETENTION_MODE = SOME_LOSS)", "SQL46010",
         "SOME_LOSS", "Incorrect syntax near 'SOME_LOSS'."},
        {"ALTER EVENT SESSION s ON SERVER STATE = PAUSE", "SQL46010", "PAUSE", "Incorrect syntax near 'PAUSE'."},
        {"ALTER EVENT SESSION s ON SERVER ADD FOO x.y", "SQL46010", "ADD", "Incorrect syntax near 'ADD'."},
        {"ALTER EVENT SESSION s ON INSTANCE STATE = START", "SQL46005", "INSTANCE",
         "Expected SERVER but encountered INSTANCE instead."},
        // Event, action and target names are always package-qualified: a
        // one-part name fails at the token after it.
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT p.e ADD TARGET event_file (SET filename = N'x.xel')", "SQL46010",
         "(", "Incorrect syntax near '('."},
        {"ALTER EVENT SESSION s ON SERVER DROP TARGET event_file WITH (STARTUP_STATE = ON)", "SQL46010", "WITH",
         "Incorrect syntax near 'WITH'."},
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT login ADD TARGET p.t", "SQL46010", "ADD#2",
         "Incorrect syntax near 'ADD'."},
    });
}

std::string Where(const char* predicate) {
    return std::string("CREATE EVENT SESSION s ON SERVER ADD EVENT p.e (WHERE ") + predicate + ")";
}

// MAX_DISPATCH_LATENCY keeps its own empty range: its number is stored without
// widening it, so only the statement covers the option's words.
TEST(EventSessions, DispatchLatencyKeepsItsRange) {
    const std::string dump = names::ParseScript(
        "CREATE EVENT SESSION s ON SERVER ADD EVENT p.e WITH (MAX_DISPATCH_LATENCY = 5 SECONDS)", true, true);
    EXPECT_NE(dump.find("MaxDispatchLatencySessionOption SessionOptionKind=MaxDispatchLatency\n"
                        "      Value: IntegerLiteral @27..27"),
              std::string::npos)
        << dump;
}

TEST(EventPredicates, ShapesAndValues) {
    const std::string compare = Where("p.f(x, 1)");
    const std::string oneSource = Where("x = 1");
    const std::string notLike = Where("x NOT LIKE 'a%'");
    const std::string notNot = Where("NOT NOT x = 1");
    const std::string andOr = Where("a = 1 OR b = 2 AND c = 3");
    const std::string orOr = Where("a = 1 OR b = 2 OR c = 3");
    const std::string paren = Where("(p.x > 5)");
    ExpectShapes({
        {compare.c_str(),
         {"EventDeclarationPredicateParameter: EventDeclarationCompareFunctionParameter\n        Name: EventSessionObjectName",
          "SourceDeclaration: SourceDeclaration", "EventValue: IntegerLiteral Value=\"1\""}},
        {oneSource.c_str(),
         {"EventDeclarationPredicateParameter: BooleanComparisonExpression\n        FirstExpression: SourceDeclaration"}},
        {notLike.c_str(), {"BooleanComparisonExpression BooleanComparisonType=13"}},
        {notNot.c_str(),
         {"EventDeclarationPredicateParameter: BooleanNotExpression\n        Expression: BooleanNotExpression\n"
          "          Expression: BooleanComparisonExpression"}},
        {andOr.c_str(),
         {"EventDeclarationPredicateParameter: BooleanBinaryExpression BooleanBinaryExpressionType=Or\n"
          "        FirstExpression: BooleanComparisonExpression",
          "        SecondExpression: BooleanBinaryExpression\n"}},
        {orOr.c_str(),
         {"EventDeclarationPredicateParameter: BooleanBinaryExpression BooleanBinaryExpressionType=Or\n"
          "        FirstExpression: BooleanBinaryExpression BooleanBinaryExpressionType=Or"}},
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT p.e (SET v = -2.5, w = ((3)), z = 'a')",
         {"EventValue: UnaryExpression UnaryExpressionType=Negative\n            Expression: NumericLiteral",
          "EventValue: ParenthesisExpression\n            Expression: ParenthesisExpression"}},
    });
    ExpectShapes({{paren.c_str(), {"EventDeclarationPredicateParameter: BooleanParenthesisExpression @23..31"}}}, true);
    const std::string onePart = Where("f(x, 1)");
    const std::string like = Where("x LIKE 'a%'");
    const std::string plus = Where("x = +2");
    ExpectFailures({
        {onePart.c_str(), "SQL46010", "(x", "Incorrect syntax near '('."},
        {like.c_str(), "SQL46010", "LIKE", "Incorrect syntax near 'LIKE'."},
        {plus.c_str(), "SQL46010", "+", "Incorrect syntax near '+'."},
        {"CREATE EVENT SESSION s ON SERVER ADD EVENT p.e (SET v = 0x10)", "SQL46010", "0x10",
         "Incorrect syntax near '0x10'."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::events
