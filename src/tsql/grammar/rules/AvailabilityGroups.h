// Grammar area: availability groups.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// CREATE AVAILABILITY GROUP name [ WITH ( option ) ] FOR [ DATABASE names ]
// REPLICA ON replica { , replica }; matches CREATE itself.
TSqlStatement* createAvailabilityGroupStatement();
// ALTER AVAILABILITY GROUP name action; matches ALTER itself.
TSqlStatement* alterAvailabilityGroupStatement();

// REQUIRED_COPIES_TO_COMMIT = integer
LiteralAvailabilityGroupOption* availabilityGroupOption();
// 'server' WITH ( option { , option } ), each option kind at most once.
AvailabilityReplica* availabilityReplica();
// 'server' alone (REMOVE REPLICA ON).
AvailabilityReplica* availabilityReplicaName();
AvailabilityReplicaOption* availabilityReplicaOption();
AvailabilityModeReplicaOption* availabilityModeReplicaOption();
FailoverModeReplicaOption* failoverModeReplicaOption();
SecondaryRoleReplicaOption* secondaryRoleReplicaOption();
PrimaryRoleReplicaOption* primaryRoleReplicaOption();
LiteralReplicaOption* literalReplicaOption();

// The actions after ALTER AVAILABILITY GROUP name, each filling the statement.
void alterAvailabilityGroupAddDatabase(AlterAvailabilityGroupStatement* statement);
void alterAvailabilityGroupRemoveDatabase(AlterAvailabilityGroupStatement* statement);
void alterAvailabilityGroupAddReplica(AlterAvailabilityGroupStatement* statement);
void alterAvailabilityGroupModifyReplica(AlterAvailabilityGroupStatement* statement);
void alterAvailabilityGroupRemoveReplica(AlterAvailabilityGroupStatement* statement);
void alterAvailabilityGroupSetOption(AlterAvailabilityGroupStatement* statement);
void alterAvailabilityGroupTakeAction(AlterAvailabilityGroupStatement* statement);
// FAILOVER [ WITH ( TARGET = 'server' ) ]
AlterAvailabilityGroupFailoverAction* alterAvailabilityGroupFailoverAction();
// JOIN | FORCE_FAILOVER_ALLOW_DATA_LOSS | ONLINE | OFFLINE | FAILOVER
AlterAvailabilityGroupAction* alterAvailabilityGroupAction();
// TARGET = 'server'
AlterAvailabilityGroupFailoverOption* alterAvailabilityGroupFailoverOption();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_OBJECT_STATEMENT_START(Create, "AVAILABILITY", AvailabilityGroups, createAvailabilityGroupStatement, Group)
KELVRA_OBJECT_STATEMENT_START(Alter, "AVAILABILITY", AvailabilityGroups, alterAvailabilityGroupStatement, Group)
#endif
