// What grammar 150 added and grammar 140 lacks: each construct under 150,
// where it builds its node, and under 140, where it is refused.
#include "../modules/ModulesTestSupport.h"

namespace kelvra::tsql::test::versions {
namespace {

using modules::ParseWith;

struct Pair {
    const char* sql;
    const char* under150;  // a fragment of the 150 dump
    const char* under140;  // a fragment of the 140 dump, or the start of its error
};

TEST(Version140, WhatGrammar150Added) {
    const Pair pairs[] = {
        // External languages and streams.
        {"CREATE EXTERNAL LANGUAGE l FROM (CONTENT = 'x', FILE_NAME = 'y')", "CreateExternalLanguageStatement",
         "SQL46010"},
        {"ALTER EXTERNAL LANGUAGE l ADD (CONTENT = 'x', FILE_NAME = 'y')", "AlterExternalLanguageStatement",
         "SQL46010"},
        {"DROP EXTERNAL LANGUAGE l", "DropExternalLanguageStatement", "SQL46010"},
        {"CREATE EXTERNAL STREAM s WITH (LOCATION = 'x')", "CreateExternalStreamStatement", "SQL46010"},
        // Graph tables: edge constraints and path patterns.
        {"CREATE TABLE e (a int, CONSTRAINT ec CONNECTION (n1 TO n2)) AS EDGE", "GraphConnectionConstraintDefinition",
         "SQL46010"},
        {"ALTER TABLE e ADD CONSTRAINT ec CONNECTION (n1 TO n2)", "GraphConnectionConstraintDefinition", "SQL46010"},
        {"SELECT n1.a FROM n1, e FOR PATH AS e, n2 FOR PATH AS n2 WHERE MATCH(SHORTEST_PATH(n1(-(e)->n2)+))",
         "GraphMatchRecursivePredicate", "SQL46010"},
        {"SELECT STRING_AGG(n2.a, ',') WITHIN GROUP (GRAPH PATH) FROM n1, e FOR PATH AS e, n2 FOR PATH AS n2",
         "HasGraphPath=true", "SQL46010"},
        // Table and database options.
        {"CREATE TABLE t (a int) WITH (DATA_DELETION = ON (FILTER_COLUMN = a, RETENTION_PERIOD = 1 DAY))",
         "DataRetentionTableOption", "SQL46010"},
        {"ALTER DATABASE d SET ACCELERATED_DATABASE_RECOVERY = ON", "AcceleratedDatabaseRecovery", "SQL46010"},
        // Option-table words whose entries begin at 150.
        {"CREATE INDEX i ON t (a) WITH (OPTIMIZE_FOR_SEQUENTIAL_KEY = ON)", "OptimizeForSequentialKey", "SQL46010"},
        {"CREATE INDEX i ON t (a) WITH (ONLINE = ON, RESUMABLE = ON)", "Resumable", "SQL46"},
        {"BULK INSERT t FROM 'f' WITH (ESCAPECHAR = '\\')", "EscapeChar", "SQL46010"},
    };
    for (const Pair& p : pairs) {
        const std::string with = ParseWith<TSql150Parser>(p.sql);
        EXPECT_NE(with.find(p.under150), std::string::npos) << "150: " << p.sql << "\n" << with;
        const std::string without = ParseWith<TSql140Parser>(p.sql);
        EXPECT_NE(without.find(p.under140), std::string::npos) << "140: " << p.sql << "\n" << without;
    }
}

// The neighbours of the gated forms read the same under both.
TEST(Version140, NeighboursOfTheGatedFormsAgree) {
    for (const char* sql : {
             "CREATE EXTERNAL LIBRARY l FROM (CONTENT = 'x') WITH (LANGUAGE = 'R')",
             "CREATE TABLE e (a int, CONSTRAINT pk PRIMARY KEY (a)) AS EDGE",
             "SELECT n1.a FROM n1, e, n2 WHERE MATCH(n1-(e)->n2)",
             "SELECT STRING_AGG(a, ',') WITHIN GROUP (ORDER BY a) FROM t",
             "ALTER DATABASE d SET AUTO_CLOSE ON",
         }) {
        const std::string dump = ParseWith<TSql140Parser>(sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseWith<TSql150Parser>(sql)) << sql;
    }
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
