// The resource governor, resource pools, external resource pools, workload
// groups and classifiers: the fields each form sets and the value checks.
#include "../fulltext/GrammarAreaSupport.h"

namespace kelvra::tsql::test::governor {
namespace {

using areas::ExpectProbes;
using areas::Probe;

TEST(ResourceGovernor, Commands) {
    const Probe probes[] = {
        {"ALTER RESOURCE GOVERNOR RECONFIGURE", "AlterResourceGovernorCommandType=Reconfigure"},
        {"ALTER RESOURCE GOVERNOR DISABLE", "AlterResourceGovernorCommandType=Disable"},
        {"ALTER RESOURCE GOVERNOR RESET STATISTICS", "AlterResourceGovernorCommandType=ResetStatistics"},
        {"ALTER RESOURCE GOVERNOR WITH (CLASSIFIER_FUNCTION = NULL)",
         "AlterResourceGovernorStatement AlterResourceGovernorCommandType=ClassifierFunction\n"},
        {"ALTER RESOURCE GOVERNOR WITH (CLASSIFIER_FUNCTION = dbo.f)",
         "ClassifierFunction: SchemaObjectName\n    Identifiers[2]"},
        {"ALTER RESOURCE GOVERNOR ENABLE", "SQL46005 1:25 Expected DISABLE but encountered ENABLE instead."},
        {"ALTER RESOURCE GOVERNOR REST STATISTICS", "SQL46005 1:25 Expected RESET but encountered REST instead."},
    };
    ExpectProbes(probes);
    // CLASSIFIER_FUNCTION = NULL stores no function
    EXPECT_EQ(names::ParseScript("ALTER RESOURCE GOVERNOR WITH (CLASSIFIER_FUNCTION = NULL)").find("ClassifierFunction:"),
              std::string::npos);
}

TEST(ResourcePool, Parameters) {
    const Probe probes[] = {
        {"CREATE RESOURCE POOL p", "CreateResourcePoolStatement\n  Name: Identifier Value=\"p\""},
        {"CREATE RESOURCE POOL p WITH (MIN_CPU_PERCENT = 0, MAX_CPU_PERCENT = 100, MIN_IOPS_PER_VOLUME = 5000)",
         "ResourcePoolParameterType=MinCpuPercent\nResourcePoolParameterType=MaxCpuPercent\n"
         "ResourcePoolParameterType=MinIopsPerVolume"},
        // a parameter may repeat; its range is its value
        {"ALTER RESOURCE POOL p WITH (MAX_CPU_PERCENT = 5, MAX_CPU_PERCENT = 6)",
         "ResourcePoolParameter @15..15 ResourcePoolParameterType=MaxCpuPercent\n"
         "ResourcePoolParameter @22..22 ResourcePoolParameterType=MaxCpuPercent",
         true},
        {"CREATE RESOURCE POOL p WITH (MAX_CPU_PERCENT = 0)", "SQL46045 1:30 The integer value 0 is out of range."},
        {"CREATE RESOURCE POOL p WITH (MIN_MEMORY_PERCENT = 101)",
         "SQL46045 1:30 The integer value 101 is out of range."},
        {"CREATE RESOURCE POOL p WITH (MAX_IOPS_PER_VOLUME = 99999999999)",
         "SQL46010 1:52 Incorrect syntax near '99999999999'."},
        {"CREATE RESOURCE POOL p WITH (MAX_THINGS = 1)", "SQL46010 1:30 Incorrect syntax near 'MAX_THINGS'."},
        {"CREATE RESOURCE POOL p WITH (AFFINITY SCHEDULER = AUTO)",
         "ResourcePoolAffinitySpecification ResourcePoolAffinityType=Scheduler IsAuto=true"},
        {"CREATE RESOURCE POOL p WITH (AFFINITY NUMANODE = (0, 2 TO 3))",
         "ResourcePoolAffinityType=NumaNode\n  PoolAffinityRanges[2]\nTo: IntegerLiteral Value=\"3\""},
        {"CREATE RESOURCE POOL p WITH (AFFINITY NUMANODE = AUTO)", "SQL46010 1:50 Incorrect syntax near 'AUTO'."},
        {"CREATE RESOURCE POOL p WITH (AFFINITY CORE = AUTO)", "SQL46010 1:39 Incorrect syntax near 'CORE'."},
        {"ALTER RESOURCE POOOL p", "SQL46010 1:16 Incorrect syntax near 'POOOL'."},
        {"CREATE RESOURCE POOOL p", "SQL46005 1:17 Expected POOL but encountered POOOL instead."},
        {"CREATE RESOURCE POOL p MAX_CPU_PERCENT = 1", "SQL46010 1:24 Incorrect syntax near 'MAX_CPU_PERCENT'."},
    };
    ExpectProbes(probes);
}

TEST(ExternalResourcePool, Parameters) {
    const Probe probes[] = {
        {"CREATE EXTERNAL RESOURCE POOL ep WITH (MAX_CPU_PERCENT = 10, MAX_PROCESSES = 0, AFFINITY CPU = (1 TO 4))",
         "CreateExternalResourcePoolStatement\nExternalResourcePoolParameterType=MaxProcesses\n"
         "ExternalResourcePoolAffinityType=Cpu"},
        {"ALTER EXTERNAL RESOURCE POOL ep WITH (AFFINITY CPU = AUTO)", "AlterExternalResourcePoolStatement\nIsAuto=true"},
        {"ALTER EXTERNAL RESOURCE POOL ep WITH (MAX_MEMORY_PERCENT = 101)",
         "SQL46045 1:39 The integer value 101 is out of range."},
        {"CREATE EXTERNAL RESOURCE POOL ep WITH (MAX_PROCESSES = 1, MAX_PROCESSES = 2)",
         "SQL46049 1:59 Option MAX_PROCESSES is specified more than once."},
    };
    ExpectProbes(probes);
}

TEST(WorkloadGroup, Pools) {
    const Probe probes[] = {
        {"CREATE WORKLOAD GROUP g\nSELECT 1", "CreateWorkloadGroupStatement\n  Name: Identifier Value=\"g\""},
        {"CREATE WORKLOAD GROUP g USING p, EXTERNAL e",
         "PoolName: Identifier Value=\"p\"\nExternalPoolName: Identifier Value=\"e\""},
        {"ALTER WORKLOAD GROUP g WITH (MAX_DOP = 4) USING [default]", "AlterWorkloadGroupStatement\nPoolName"},
        {"CREATE WORKLOAD GROUP g USING p1, p2", "SQL46049 1:35 Option pool_name is specified more than once."},
        {"CREATE WORKLOAD GROUP g USING EXTERNAL e1, EXTERNAL e2",
         "SQL46049 1:44 Option EXTERNAL is specified more than once."},
        {"CREATE WORKLOAD GRUOP g", "SQL46005 1:17 Expected CLASSIFIER but encountered GRUOP instead."},
    };
    ExpectProbes(probes);
}

TEST(WorkloadGroup, Parameters) {
    const Probe probes[] = {
        {"CREATE WORKLOAD GROUP g WITH (MAX_DOP = 64)", "WorkloadGroupParameterType=MaxDop"},
        {"CREATE WORKLOAD GROUP g WITH (MAX_DOP = 65)", "SQL46045 1:31 The integer value 65 is out of range."},
        {"CREATE WORKLOAD GROUP g WITH (MAX_DOP = 2.5)", "ParameterValue: NumericLiteral Value=\"2.5\""},
        {"CREATE WORKLOAD GROUP g WITH (IMPORTANCE = high)", "ImportanceParameterType=High"},
        {"CREATE WORKLOAD GROUP g WITH (IMPORTANCE = 5)", "SQL46010 1:31 Incorrect syntax near 'IMPORTANCE'."},
        {"CREATE WORKLOAD GROUP g WITH (MAX_DOP = LOW)", "SQL46005 1:31 Expected IMPORTANCE but encountered MAX_DOP instead."},
        {"CREATE WORKLOAD GROUP g WITH (IMPORTANCE = URGENT)", "SQL46010 1:44 Incorrect syntax near 'URGENT'."},
        {"CREATE WORKLOAD GROUP g WITH (REQUEST_MIN_RESOURCE_GRANT_PERCENT = 0.5)",
         "SQL46045 1:31 The integer value 0.5 is out of range."},
        {"CREATE WORKLOAD GROUP g WITH (REQUEST_MIN_RESOURCE_GRANT_PERCENT = 12.5)",
         "WorkloadGroupParameterType=RequestMinResourceGrantPercent"},
        {"CREATE WORKLOAD GROUP g WITH (REQUEST_MIN_RESOURCE_GRANT_PERCENT = 12.6)",
         "SQL46133 1:31 REQUEST_MIN_RESOURCE_GRANT_PERCENT must be a multiple of 0.25."},
        {"CREATE WORKLOAD GROUP g WITH (REQUEST_MIN_RESOURCE_GRANT_PERCENT = 200)",
         "WorkloadGroupParameterType=RequestMinResourceGrantPercent"},
        {"CREATE WORKLOAD GROUP g WITH (MAX_DOP = 4, MAX_DOP = 8)",
         "SQL46049 1:44 Option MAX_DOP is specified more than once."},
    };
    ExpectProbes(probes);
}

TEST(WorkloadClassifier, Options) {
    const Probe probes[] = {
        {"CREATE WORKLOAD CLASSIFIER c WITH (WORKLOAD_GROUP = 'g', START_TIME = '9:30', END_TIME = '17:00')",
         "CreateWorkloadClassifierStatement\nWorkloadGroupName: StringLiteral Value=\"g\"\n"
         "ClassifierStartTimeOption WorkloadClassifierOptionType=StartTime\nTimeString: StringLiteral Value=\"17:00\""},
        {"CREATE WORKLOAD CLASSIFIER c WITH (MEMBERNAME = 'm', WLM_LABEL = 'l', WLM_CONTEXT = 'x', IMPORTANCE = "
         "above_normal)",
         "MemberName: StringLiteral\nWlmLabel: StringLiteral\nWlmContext: StringLiteral\n"
         "ImportanceParameterType=Above_Normal"},
        {"CREATE WORKLOAD CLASSIFIER c WITH (START_TIME = '9:3')", "SQL46134 1:49 Time input should be in HH:MM format"},
        {"CREATE WORKLOAD CLASSIFIER c WITH (START_TIME = '24:00')",
         "SQL46134 1:49 Time input should be in HH:MM format"},
        {"CREATE WORKLOAD CLASSIFIER c\nSELECT 1", "SQL46010 2:1 Incorrect syntax near 'SELECT'."},
        {"CREATE WORKLOAD CLASSIFIER c WITH (MEMBERNAME = 'a', MEMBERNAME = 'b')",
         "SQL46049 1:54 Option MEMBERNAME is specified more than once."},
        {"CREATE WORKLOAD CLASSIFIER c WITH (COLOUR = 'b')", "SQL46010 1:36 Incorrect syntax near 'COLOUR'."},
    };
    ExpectProbes(probes);
}

}  // namespace
}  // namespace kelvra::tsql::test::governor
