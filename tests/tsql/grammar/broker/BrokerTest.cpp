// Service Broker statements as whole scripts: message types, queues, routes,
// remote service bindings, services and conversation priorities.
#include "BrokerTestSupport.h"

namespace kelvra::tsql::test::broker {
namespace {

TEST(BrokerMessageTypes, ValidationForms) {
    ExpectShapes({
        {"CREATE MESSAGE TYPE m AUTHORIZATION dbo VALIDATION = NONE",
         {"CreateMessageTypeStatement MessageValidationMethod=None", "Owner: Identifier Value=\"dbo\""}},
        {"CREATE MESSAGE TYPE [//a/b]", {"CreateMessageTypeStatement\n", "Value=\"//a/b\""}},
        {"CREATE MESSAGE TYPE m VALIDATION = VALID_XML WITH SCHEMA COLLECTION dbo.c",
         {"MessageValidationMethod=ValidXml", "XmlSchemaCollectionName: SchemaObjectName"}},
        {"ALTER MESSAGE TYPE m VALIDATION = valid_xml WITH SCHEMA COLLECTION c",
         {"AlterMessageTypeStatement MessageValidationMethod=ValidXml"}},
        {"ALTER MESSAGE TYPE m VALIDATION = WELL_FORMED_XML", {"MessageValidationMethod=WellFormedXml"}},
    });
    ExpectFailures({
        {"CREATE MESSAGE TYPE m VALIDATION = VALID_XML", "SQL46010", "VALID_XML", "Incorrect syntax near 'VALID_XML'."},
        {"CREATE MESSAGE TYPE m VALIDATION = NONE WITH SCHEMA COLLECTION c", "SQL46010", "WITH",
         "Incorrect syntax near 'WITH'."},
        {"ALTER MESSAGE TYPE m VALIDATION = STRICT", "SQL46010", "STRICT", "Incorrect syntax near 'STRICT'."},
        {"CREATE MESSAGE TYPE m CHECKING = NONE", "SQL46005", "CHECKING",
         "Expected VALIDATION but encountered CHECKING instead."},
    });
}

TEST(BrokerQueues, OptionsAndFileGroup) {
    ExpectShapes({
        {"CREATE QUEUE q;", {"CreateQueueStatement @0..5\n  Name: SchemaObjectName @4..4"}},
        {"CREATE QUEUE q ON [default]", {"OnFileGroup: IdentifierOrValueExpression"}},
        {"CREATE QUEUE dbo.q WITH STATUS = ON, RETENTION = OFF ON fg",
         {"QueueStateOption @14..14 OptionState=On",
          "QueueStateOption @21..21 QueueOptionKind=Retention OptionState=Off"}},
        {"CREATE QUEUE q WITH ACTIVATION (STATUS = ON, PROCEDURE_NAME = dbo.p, MAX_QUEUE_READERS = 5, "
         "EXECUTE AS SELF)",
         {"QueueStateOption @11..15 QueueOptionKind=ActivationStatus OptionState=On",
          "QueueProcedureOption @18..24 QueueOptionKind=ActivationProcedureName",
          "QueueValueOption @27..31 QueueOptionKind=ActivationMaxQueueReaders",
          "QueueExecuteAsOption @34..34 QueueOptionKind=ActivationExecuteAs", "ExecuteAsOption=Self"}},
        {"CREATE QUEUE q WITH ACTIVATION (STATUS = OFF)", {"QueueOptionKind=ActivationStatus OptionState=Off"}},
        {"CREATE QUEUE q WITH POISON_MESSAGE_HANDLING (STATUS = OFF)",
         {"QueueStateOption @8..16 QueueOptionKind=PoisonMessageHandlingStatus OptionState=Off"}},
        {"ALTER QUEUE q WITH ACTIVATION (DROP)", {"AlterQueueStatement", "QueueOption @11..11 QueueOptionKind=ActivationDrop"}},
        {"ALTER QUEUE q WITH ACTIVATION (PROCEDURE_NAME = p)", {"QueueOptionKind=ActivationProcedureName"}},
    }, true);
    const char* all3 = "All three options (PROCEDURE_NAME, EXECUTE AS, MAX_QUEUE_READERS) must be specified.";
    ExpectFailures({
        {"CREATE QUEUE q WITH ACTIVATION (PROCEDURE_NAME = p)", "SQL46069", "q ", all3},
        {"CREATE QUEUE dbo.q WITH ACTIVATION (MAX_QUEUE_READERS = 1, EXECUTE AS OWNER)", "SQL46069", "dbo", all3},
        {"CREATE QUEUE q WITH ACTIVATION (DROP)", "SQL46010", "DROP", "Incorrect syntax near 'DROP'."},
        {"ALTER QUEUE q WITH ACTIVATION (EXECUTE AS CALLER)", "SQL46010", "CALLER", "Incorrect syntax near 'CALLER'."},
        {"CREATE QUEUE q WITH STATE = ON", "SQL46005", "STATE", "Expected RETENTION but encountered STATE instead."},
        {"CREATE QUEUE q WITH POISON (STATUS = ON)", "SQL46005", "POISON",
         "Expected POISON_MESSAGE_HANDLING but encountered POISON instead."},
        {"CREATE QUEUE q WITH STATUS = 1", "SQL46010", "1", "Incorrect syntax near '1'."},
    });
}

TEST(BrokerRoutes, Options) {
    ExpectShapes({
        {"CREATE ROUTE r AUTHORIZATION dbo WITH SERVICE_NAME = 's', ADDRESS = 'TCP://h:4022', LIFETIME = 30",
         {"RouteOption RouteOptionKind=ServiceName", "RouteOption\n      Literal: StringLiteral Value=\"TCP://h:4022\"",
          "RouteOption RouteOptionKind=Lifetime\n      Literal: IntegerLiteral Value=\"30\""}},
        {"ALTER ROUTE r WITH BROKER_INSTANCE = 'x', MIRROR_ADDRESS = 'TCP://m:4022'",
         {"AlterRouteStatement", "RouteOptionKind=BrokerInstance", "RouteOptionKind=MirrorAddress"}},
    });
    ExpectFailures({
        {"CREATE ROUTE r WITH SERVICE_NAME = 's1', SERVICE_NAME = 's2'", "SQL46049", "SERVICE_NAME#2",
         "Option SERVICE_NAME is specified more than once."},
        {"CREATE ROUTE r WITH LIFETIME = 'x'", "SQL46010", "'x'", "Incorrect syntax near ''x''."},
        {"ALTER ROUTE r WITH PORT = 'x'", "SQL46010", "PORT", "Incorrect syntax near 'PORT'."},
    });
}

TEST(BrokerBindings, OptionsInEitherOrder) {
    ExpectShapes({
        {"CREATE REMOTE SERVICE BINDING b TO SERVICE '//s' WITH ANONYMOUS = ON, USER = u",
         {"Options[2]\n    OnOffRemoteServiceBindingOption RemoteServiceBindingOptionKind=Anonymous OptionState=On\n"
          "    UserRemoteServiceBindingOption\n",
          "Service: StringLiteral"}},
        {"ALTER REMOTE SERVICE BINDING b WITH USER = u, ANONYMOUS = OFF",
         {"AlterRemoteServiceBindingStatement", "OptionState=Off"}},
    });
    ExpectFailures({
        {"CREATE REMOTE SERVICE BINDING b TO SERVICE '//s' WITH USER = u, USER = v", "SQL46010", "USER#2",
         "Incorrect syntax near 'USER'."},
        {"ALTER REMOTE SERVICE BINDING b WITH ANONYMOUS = ON, ANONYMOUS = OFF", "SQL46010", "ANONYMOUS#2",
         "Incorrect syntax near 'ANONYMOUS'."},
        {"CREATE REMOTE SERVICE BINDING b TO SERVICES '//s' WITH USER = u", "SQL46005", "SERVICES",
         "Expected SERVICE but encountered SERVICES instead."},
    });
}

TEST(BrokerServices, CreateAndAlter) {
    ExpectShapes({
        {"CREATE SERVICE s ON QUEUE q;", {"CreateServiceStatement @0..11\n  Name: Identifier @4..4 Value=\"s\"\n  QueueName:"}},
        {"CREATE SERVICE [//s] AUTHORIZATION dbo ON QUEUE dbo.q ([//c1], [DEFAULT])",
         {"ServiceContracts[2]", "Value=\"DEFAULT\""}},
        {"ALTER SERVICE s (ADD CONTRACT c1, DROP CONTRACT c2)",
         {"ServiceContract @7..11 AlterAction=Add", "ServiceContract @14..18 AlterAction=Drop"}},
        {"ALTER SERVICE s (ADD THING c1)", {"AlterAction=Add"}},
        {"ALTER SERVICE s ON QUEUE q", {"AlterServiceStatement @0..10\n"}},
        {"ALTER SERVICE s ON QUEUE q (ADD CONTRACT c)", {"AlterServiceStatement @0..18"}},
        {"ALTER SERVICE MASTER KEY REGENERATE", {"AlterServiceMasterKeyStatement @0..8 AlterServiceMasterKeyOption=Regenerate"}},
        {"ALTER SERVICE MASTER KEY FORCE REGENERATE", {"AlterServiceMasterKeyOption=ForceRegenerate"}},
        {"ALTER SERVICE MASTER KEY WITH OLD_ACCOUNT = 'a', OLD_PASSWORD = 'p'",
         {"AlterServiceMasterKeyOption=WithOldAccount", "Account: StringLiteral", "Password: StringLiteral"}},
        {"ALTER SERVICE MASTER KEY WITH NEW_ACCOUNT = 'a', NEW_PASSWORD = 'p'",
         {"AlterServiceMasterKeyOption=WithNewAccount"}},
    }, true);
    ExpectFailures({
        {"CREATE SERVICE s ON QUEUE db.dbo.q", "SQL46021", "db", "QUEUE does not allow a database name to be specified."},
        {"ALTER SERVICE s", "SQL46010", "s", "Incorrect syntax near 's'."},
        {"ALTER SERVICE s (CHANGE CONTRACT c)", "SQL46010", "CHANGE", "Incorrect syntax near 'CHANGE'."},
        {"CREATE SERVICE s ON LINE q", "SQL46005", "LINE", "Expected QUEUE but encountered LINE instead."},
        {"ALTER SERVICE MASTER KEY WITH OLD_ACCOUNT = 'a', NEW_PASSWORD = 'p'", "SQL46005", "NEW_PASSWORD",
         "Expected OLD_PASSWORD but encountered NEW_PASSWORD instead."},
    });
}

TEST(BrokerPriorities, Parameters) {
    ExpectShapes({
        {"CREATE BROKER PRIORITY p FOR CONVERSATION SET (CONTRACT_NAME = c, LOCAL_SERVICE_NAME = ANY, "
         "REMOTE_SERVICE_NAME = N'//r', PRIORITY_LEVEL = 7)",
         {"BrokerPriorityParameter @19..19 BrokerPriorityParameterType=ContractName",
          "BrokerPriorityParameter BrokerPriorityParameterSpecialType=Any BrokerPriorityParameterType=LocalServiceName\n",
          "BrokerPriorityParameterType=RemoteServiceName\n      ParameterValue: IdentifierOrValueExpression",
          "BrokerPriorityParameterType=PriorityLevel"}},
        {"ALTER BROKER PRIORITY p FOR CONVERSATION SET (PRIORITY_LEVEL = DEFAULT)",
         {"AlterBrokerPriorityStatement @0..20", "BrokerPriorityParameterSpecialType=Default"}},
        {"CREATE BROKER PRIORITY p FOR CONVERSATION", {"CreateBrokerPriorityStatement @0..6\n  Name:"}},
    }, true);
    {
        // A SET that opens no parameter list begins the next statement.
        const std::string dump = names::ParseScript("CREATE BROKER PRIORITY p FOR CONVERSATION SET NOCOUNT ON");
        EXPECT_NE(dump.find("CreateBrokerPriorityStatement\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("PredicateSetStatement"), std::string::npos) << dump;
    }
    ExpectFailures({
        {"CREATE BROKER PRIORITY p FOR CONVERSATION SET (CONTRACT_NAME = DEFAULT)", "SQL46010", "CONTRACT_NAME",
         "Incorrect syntax near 'CONTRACT_NAME'."},
        {"CREATE BROKER PRIORITY p FOR CONVERSATION SET (PRIORITY_LEVEL = ANY)", "SQL46010", "PRIORITY_LEVEL",
         "Incorrect syntax near 'PRIORITY_LEVEL'."},
        {"CREATE BROKER PRIORITY p FOR CONVERSATION SET (PRIORITY_LEVEL = 1, PRIORITY_LEVEL = 2)", "SQL46010",
         "PRIORITY_LEVEL#2", "Incorrect syntax near 'PRIORITY_LEVEL'."},
        {"CREATE BROKER PRIORITY p FOR CONVERSATION SET (URGENCY = 1)", "SQL46010", "URGENCY",
         "Incorrect syntax near 'URGENCY'."},
        {"CREATE BROKER PRIORITY p FOR DIALOG", "SQL46005", "DIALOG",
         "Expected CONVERSATION but encountered DIALOG instead."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::broker
