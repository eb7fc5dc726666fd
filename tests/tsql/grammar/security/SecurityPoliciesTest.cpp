// CREATE and ALTER SECURITY POLICY: predicate actions, operations, options,
// NOT FOR REPLICATION, token ranges and the numbered errors.
#include "../fulltext/GrammarAreaSupport.h"

namespace kelvra::tsql::test::security {
namespace {

using areas::ExpectProbes;
using areas::Probe;

TEST(SecurityPolicy, CreatePredicates) {
    const Probe probes[] = {
        {"CREATE SECURITY POLICY p ADD FILTER PREDICATE dbo.f(c) ON dbo.t",
         "CreateSecurityPolicyStatement\n"
         "SecurityPredicateActions[1]\n"
         "SecurityPredicateAction\n"
         "CallTarget: MultiPartIdentifierCallTarget\n"
         "FunctionName: Identifier Value=\"f\""},
        // the action runs from the call to the table, or to the operation keyword
        {"CREATE SECURITY POLICY p ADD BLOCK PREDICATE dbo.f(c) ON dbo.t AFTER INSERT",
         "SecurityPredicateAction @14..29 SecurityPredicateType=Block SecurityPredicateOperation=AfterInsert", true},
        {"CREATE SECURITY POLICY p ADD BLOCK PREDICATE f(c) ON t AFTER UPDATE", "SecurityPredicateOperation=AfterUpdate"},
        {"CREATE SECURITY POLICY p ADD BLOCK PREDICATE f(c) ON t BEFORE UPDATE", "SecurityPredicateOperation=BeforeUpdate"},
        {"CREATE SECURITY POLICY p ADD BLOCK PREDICATE f(c) ON t BEFORE DELETE", "SecurityPredicateOperation=BeforeDelete"},
        {"CREATE SECURITY POLICY p ADD FILTER PREDICATE f() ON t, ADD BLOCK PREDICATE f() ON t WITH (STATE = ON) "
         "NOT FOR REPLICATION",
         "SecurityPredicateActions[2]\nSecurityPolicyOptions[1]\nIsNotForReplication=true"},
        {"CREATE SECURITY POLICY p ADD FILTER PREDICATE f(c) ON t AFTER INSERT",
         "SQL46010 1:57 Incorrect syntax near 'AFTER'."},
        {"CREATE SECURITY POLICY p ADD BLOCK PREDICATE f(c) ON t BEFORE INSERT",
         "SQL46005 1:56 Expected AFTER but encountered BEFORE instead."},
        {"CREATE SECURITY POLICY p ADD BLOCK PREDICATE f(c) ON t AFTER DELETE",
         "SQL46005 1:56 Expected BEFORE but encountered AFTER instead."},
        {"CREATE SECURITY POLICY p ADD BLOCK PREDICATE f(c) ON t DURING UPDATE",
         "SQL46010 1:56 Incorrect syntax near 'DURING'."},
        {"CREATE SECURITY POLICY p ADD SIEVE PREDICATE f(c) ON t", "SQL46010 1:30 Incorrect syntax near 'SIEVE'."},
        {"CREATE SECURITY POLICY p ADD FILTER PREDICATES f(c) ON t",
         "SQL46005 1:37 Expected PREDICATE but encountered PREDICATES instead."},
        {"CREATE SECURITY POLICY db.s.p ADD FILTER PREDICATE f(c) ON t",
         "SQL46021 1:24 SECURITY_POLICY does not allow a database name to be specified."},
        {"CREATE SECURITY POLICY p ADD FILTER PREDICATE f(DISTINCT c) OVER () ON t",
         "SQL46086 1:49 DISTINCT is not allowed for windowed aggregate functions."},
    };
    ExpectProbes(probes);
}

TEST(SecurityPolicy, CreateOptionsAndReplication) {
    const Probe probes[] = {
        // only NOT FOR REPLICATION: the statement covers REPLICATION
        {"CREATE SECURITY POLICY p NOT FOR REPLICATION", "CreateSecurityPolicyStatement @0..12 IsNotForReplication=true",
         true},
        {"CREATE SECURITY POLICY p WITH (state = on, SCHEMABINDING = OFF)",
         "SecurityPolicyOption OptionState=On\nSecurityPolicyOption SecurityPolicyOptionKind=SchemaBinding OptionState=Off"},
        {"CREATE SECURITY POLICY p WITH (STATE = ON, STATE = OFF)",
         "SQL46049 1:44 Option STATE is specified more than once."},
        {"CREATE SECURITY POLICY p WITH (COLOUR = ON)", "SQL46010 1:32 Incorrect syntax near 'COLOUR'."},
        {"CREATE SECURITY POLICY p WITH (STATE = 1)", "SQL46010 1:40 Incorrect syntax near '1'."},
    };
    ExpectProbes(probes);
}

TEST(SecurityPolicy, Alter) {
    const Probe probes[] = {
        {"ALTER SECURITY POLICY p WITH (STATE = OFF)",
         "AlterSecurityPolicyStatement SecurityPolicyActionType=AlterState\nSecurityPolicyOptions[1]"},
        {"ALTER SECURITY POLICY p DROP NOT FOR REPLICATION",
         "AlterSecurityPolicyStatement @0..14 SecurityPolicyActionType=AlterReplication\n", true},
        {"ALTER SECURITY POLICY p ADD NOT FOR REPLICATION",
         "SecurityPolicyActionType=AlterReplication IsNotForReplication=true"},
        {"ALTER SECURITY POLICY p ADD FILTER PREDICATE f(c) ON t, ALTER BLOCK PREDICATE f(c) ON t BEFORE DELETE, "
         "DROP FILTER PREDICATE ON u",
         "SecurityPolicyActionType=AlterPredicates\nSecurityPredicateActions[3]\n"
         "SecurityPredicateAction SecurityPredicateActionType=Alter SecurityPredicateType=Block\n"
         "SecurityPredicateAction SecurityPredicateActionType=Drop\n"},
        // a dropped predicate has no function call
        {"ALTER SECURITY POLICY p DROP BLOCK PREDICATE ON t AFTER INSERT",
         "SecurityPredicateAction SecurityPredicateActionType=Drop SecurityPredicateType=Block "
         "SecurityPredicateOperation=AfterInsert\n"
         "      On: SchemaObjectName"},
        {"ALTER SECURITY POLICY p WITH (SCHEMABINDING = OFF)", "SQL46010 1:31 Incorrect syntax near 'SCHEMABINDING'."},
        {"ALTER SECURITY POLICY db.dbo.p WITH (STATE = ON)",
         "SQL46021 1:23 SECURITY_POLICY does not allow a database name to be specified."},
        {"ALTER SECURITY POLICY p", "SQL46029 1:24 Unexpected end of file occurred."},
        {"DROP SECURITY POLICY p", "DropSecurityPolicyStatement"},
    };
    ExpectProbes(probes);
}

}  // namespace
}  // namespace kelvra::tsql::test::security
