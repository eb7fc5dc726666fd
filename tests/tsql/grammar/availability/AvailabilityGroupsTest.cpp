// CREATE and ALTER AVAILABILITY GROUP as whole scripts: the group option,
// replica options, every ALTER action and their errors.
#include "../broker/BrokerTestSupport.h"

namespace kelvra::tsql::test::availability {
namespace {

using broker::ExpectFailures;
using broker::ExpectShapes;

constexpr const char* kReplica = "'srv' WITH (ENDPOINT_URL = 'TCP://srv:5022')";

TEST(AvailabilityGroupCreate, HeadDatabasesAndReplicas) {
    ExpectShapes({
        {"CREATE AVAILABILITY GROUP ag WITH (REQUIRED_COPIES_TO_COMMIT = 1) FOR DATABASE d1, d2 REPLICA ON "
         "'a' WITH (AVAILABILITY_MODE = SYNCHRONOUS_COMMIT), 'b' WITH (FAILOVER_MODE = MANUAL)",
         {"CreateAvailabilityGroupStatement @0..54\n  Name: Identifier @6..6 Value=\"ag\"",
          "Options[1]\n    LiteralAvailabilityGroupOption @15..15\n      Value: IntegerLiteral @15..15 Value=\"1\"",
          "Databases[2]\n    Identifier @22..22 Value=\"d1\"\n    Identifier @25..25 Value=\"d2\"",
          "AvailabilityReplica @31..41\n      ServerName: StringLiteral @31..31 Value=\"a\"",
          "AvailabilityModeReplicaOption @40..40\n", "AvailabilityReplica @44..54",
          "FailoverModeReplicaOption @53..53 AvailabilityReplicaOptionKind=FailoverMode FailoverMode=Manual"}},
        {"CREATE AVAILABILITY GROUP ag FOR REPLICA ON 'a' WITH (SESSION_TIMEOUT = 10)",
         {"CreateAvailabilityGroupStatement @0..24\n  Name", "Replicas[1]\n    AvailabilityReplica @14..24",
          "LiteralReplicaOption @23..23 AvailabilityReplicaOptionKind=SessionTimeout\n"
          "          Value: IntegerLiteral @23..23 Value=\"10\""}},
    }, true);
    ExpectFailures({
        {"CREATE AVAILABILITY GROUP ag REPLICA ON 'a' WITH (SESSION_TIMEOUT = 10)", "SQL46010", "REPLICA",
         "Incorrect syntax near 'REPLICA'."},
        {"CREATE AVAILABILITY GROUP ag WITH (REQUIRED_COPIES_TO_COMMIT = 1, REQUIRED_COPIES_TO_COMMIT = 2) FOR "
         "REPLICA ON 'a' WITH (SESSION_TIMEOUT = 1)", "SQL46010", ",", "Incorrect syntax near ','."},
        {"CREATE AVAILABILITY GROUP ag WITH (COPIES = 1) FOR REPLICA ON 'a' WITH (SESSION_TIMEOUT = 1)", "SQL46005",
         "COPIES", "Expected REQUIRED_COPIES_TO_COMMIT but encountered COPIES instead."},
        {"CREATE AVAILABILITY GROUP ag FOR REPLICAS ON 'a' WITH (SESSION_TIMEOUT = 1)", "SQL46005", "REPLICAS",
         "Expected REPLICA but encountered REPLICAS instead."},
        // The dispatcher wants the keyword GROUP after AVAILABILITY.
        {"CREATE AVAILABILITY GROUPS ag FOR REPLICA ON 'a' WITH (SESSION_TIMEOUT = 1)", "SQL46010", "AVAILABILITY",
         "Incorrect syntax near 'AVAILABILITY'."},
    });
}

TEST(AvailabilityGroupReplicaOptions, KindsAndValues) {
    ExpectShapes({
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH (AVAILABILITY_MODE = asynchronous_commit, "
         "FAILOVER_MODE = AUTOMATIC, ENDPOINT_URL = N'TCP://x:1', APPLY_DELAY = 5)",
         {"AvailabilityModeOptionKind=AsynchronousCommit", "FailoverModeReplicaOption @", "AvailabilityReplicaOptionKind=FailoverMode\n",
          "AvailabilityReplicaOptionKind=EndpointUrl", "AvailabilityReplicaOptionKind=ApplyDelay"}},
        {"ALTER AVAILABILITY GROUP g MODIFY REPLICA ON 'srv' WITH (SECONDARY_ROLE (ALLOW_CONNECTIONS = READ_ONLY), "
         "PRIMARY_ROLE (ALLOW_CONNECTIONS = ALL))",
         {"SecondaryRoleReplicaOption @26..27 AvailabilityReplicaOptionKind=SecondaryRole "
          "AllowConnectionsOptionKind=ReadOnly",
          "PrimaryRoleReplicaOption @37..38 AvailabilityReplicaOptionKind=PrimaryRole AllowConnectionsOptionKind=All",
          "AlterAvailabilityGroupStatementType=ModifyReplica"}},
        {"ALTER AVAILABILITY GROUP g MODIFY REPLICA ON 'srv' WITH (PRIMARY_ROLE (ALLOW_CONNECTIONS = no), "
         "SECONDARY_ROLE (ALLOW_CONNECTIONS = NO))",
         {"PrimaryRoleReplicaOption @26..27 AvailabilityReplicaOptionKind=PrimaryRole\n",
          "SecondaryRoleReplicaOption @37..38 AvailabilityReplicaOptionKind=SecondaryRole\n"}},
        {"ALTER AVAILABILITY GROUP g MODIFY REPLICA ON 'srv' WITH (PRIMARY_ROLE (ALLOW_CONNECTIONS = READ_WRITE))",
         {"AllowConnectionsOptionKind=ReadWrite"}},
    }, true);
    ExpectFailures({
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH (AVAILABILITY_MODE = SYNCHRONOUS_COMMIT, "
         "FAILOVER_MODE = AUTOMATIC, AVAILABILITY_MODE = ASYNCHRONOUS_COMMIT)",
         "SQL46049", "ASYNCHRONOUS_COMMIT", "Option ASYNCHRONOUS_COMMIT is specified more than once."},
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH (SECONDARY_ROLE (ALLOW_CONNECTIONS = READ_WRITE))",
         "SQL46005", "READ_WRITE", "Expected READ_ONLY but encountered READ_WRITE instead."},
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH (SECONDARY_ROLE (CONNECTIONS = ALL))", "SQL46005",
         "CONNECTIONS", "Expected ALLOW_CONNECTIONS but encountered CONNECTIONS instead."},
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH (SECONDARY_ROLE (ALLOW_CONNECTIONS = 1))", "SQL46010",
         "1", "Incorrect syntax near '1'."},
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH (FAILOVER_MODE = SOMETIMES)", "SQL46005", "SOMETIMES",
         "Expected MANUAL but encountered SOMETIMES instead."},
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH (ENDPOINT_URL = 10)", "SQL46005", "ENDPOINT_URL",
         "Expected APPLY_DELAY but encountered ENDPOINT_URL instead."},
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH (SESSION_TIMEOUT = 'x')", "SQL46005",
         "SESSION_TIMEOUT", "Expected ENDPOINT_URL but encountered SESSION_TIMEOUT instead."},
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH (TERTIARY_ROLE (ALLOW_CONNECTIONS = ALL))", "SQL46010",
         "TERTIARY_ROLE", "Incorrect syntax near 'TERTIARY_ROLE'."},
        {"ALTER AVAILABILITY GROUP g ADD REPLICA ON 'srv' WITH ()", "SQL46010", ")", "Incorrect syntax near ')'."},
    });
}

TEST(AvailabilityGroupAlter, DatabaseReplicaAndSetForms) {
    const std::string add = std::string("ALTER AVAILABILITY GROUP g ADD REPLICA ON ") + kReplica + ", " + kReplica;
    ExpectShapes({
        {"ALTER AVAILABILITY GROUP g ADD DATABASE d1, d2",
         {"AlterAvailabilityGroupStatement @0..15\n  Name: Identifier @6..6",
          "Databases[2]\n    Identifier @12..12 Value=\"d1\"\n    Identifier @15..15 Value=\"d2\""}},
        {"ALTER AVAILABILITY GROUP g REMOVE DATABASE d1", {"AlterAvailabilityGroupStatementType=RemoveDatabase"}},
        {add.c_str(), {"AlterAvailabilityGroupStatementType=AddReplica", "Replicas[2]"}},
        {"ALTER AVAILABILITY GROUP g REMOVE REPLICA ON 'a', 'b'",
         {"AlterAvailabilityGroupStatement @0..17 AlterAvailabilityGroupStatementType=RemoveReplica",
          "Replicas[2]\n    AvailabilityReplica @14..14\n      ServerName: StringLiteral @14..14 Value=\"a\"\n"
          "    AvailabilityReplica @17..17\n"}},
        {"ALTER AVAILABILITY GROUP g SET (REQUIRED_COPIES_TO_COMMIT = 1);",
         {"AlterAvailabilityGroupStatement @0..17 AlterAvailabilityGroupStatementType=Set",
          "LiteralAvailabilityGroupOption @15..15"}},
    }, true);
    ExpectFailures({
        {"ALTER AVAILABILITY GROUP g SET (REQUIRED_COPIES_TO_COMMIT = 1, REQUIRED_COPIES_TO_COMMIT = 2)", "SQL46010",
         ",", "Incorrect syntax near ','."},
        {"ALTER AVAILABILITY GROUP g DETACH DATABASE d1", "SQL46005", "DETACH",
         "Expected REMOVE but encountered DETACH instead."},
        {"ALTER AVAILABILITY GROUP g DROP DATABASE d1", "SQL46010", "DROP", "Incorrect syntax near 'DROP'."},
        {"ALTER AVAILABILITY GROUP g ADD REPLICAS ON 'a' WITH (SESSION_TIMEOUT = 1)", "SQL46005", "REPLICAS",
         "Expected REPLICA but encountered REPLICAS instead."},
        // A name-only replica ends the statement: WITH starts the next one.
        {"ALTER AVAILABILITY GROUP g REMOVE REPLICA ON 'a' WITH (SESSION_TIMEOUT = 1)", "SQL46010", "(",
         "Incorrect syntax near '('."},
    });
}

TEST(AvailabilityGroupAlter, Actions) {
    ExpectShapes({
        {"ALTER AVAILABILITY GROUP g FAILOVER",
         {"AlterAvailabilityGroupStatement @0..8 AlterAvailabilityGroupStatementType=Action",
          "Action: AlterAvailabilityGroupFailoverAction @8..8\n"}},
        {"ALTER AVAILABILITY GROUP g FORCE_FAILOVER_ALLOW_DATA_LOSS",
         {"Action: AlterAvailabilityGroupAction @8..8 AlterAvailabilityGroupActionType=ForceFailoverAllowDataLoss"}},
        {"ALTER AVAILABILITY GROUP g JOIN;", {"Action: AlterAvailabilityGroupAction @8..8 AlterAvailabilityGroupActionType=Join"}},
        {"ALTER AVAILABILITY GROUP g online", {"AlterAvailabilityGroupActionType=Online"}},
        {"ALTER AVAILABILITY GROUP g OFFLINE", {"AlterAvailabilityGroupActionType=Offline"}},
        {"ALTER AVAILABILITY GROUP g FAILOVER WITH (TARGET = 'srv')",
         {"AlterAvailabilityGroupFailoverAction @8..18", "AlterAvailabilityGroupFailoverOption @17..17\n"
                                                           "        Value: StringLiteral @17..17 Value=\"srv\""}},
        {"DROP AVAILABILITY GROUP g", {"DropAvailabilityGroupStatement"}},
    }, true);
    ExpectFailures({
        {"ALTER AVAILABILITY GROUP g RESTART", "SQL46010", "RESTART", "Incorrect syntax near 'RESTART'."},
        {"ALTER AVAILABILITY GROUP g FAILOVER WITH (TARGET = 'a', TARGET = 'b')", "SQL46010", ",",
         "Incorrect syntax near ','."},
        {"ALTER AVAILABILITY GROUP g FAILOVER WITH (SOURCE = 'a')", "SQL46005", "SOURCE",
         "Expected TARGET but encountered SOURCE instead."},
        {"ALTER AVAILABILITY GROUP g", "SQL46029", "", "Unexpected end of file occurred."},
    });
}

TEST(AvailabilityGroupVersions, RefusedBeforeTheyExist) {
    // Grammar 100 has no availability groups; 110 has them.
    for (const char* sql : {"ALTER AVAILABILITY GROUP g JOIN", "CREATE AVAILABILITY GROUP g FOR REPLICA ON 'a' WITH "
                                                                 "(SESSION_TIMEOUT = 1)"}) {
        EXPECT_TRUE(TSql100Parser(true).Parse(kelvra::test::U(sql)).HasErrors()) << sql;
        EXPECT_FALSE(TSql110Parser(true).Parse(kelvra::test::U(sql)).HasErrors()) << sql;
    }
}

}  // namespace
}  // namespace kelvra::tsql::test::availability
