// Statement forms that only some grammar versions have: the closed GRANT,
// DENY and REVOKE vocabulary of grammar 80, the Fabric DW table clones and
// CLUSTER BY, and USE FEDERATION.
#include "../modules/ModulesTestSupport.h"

namespace kelvra::tsql::test::versions {
namespace {

using modules::Case;
using modules::ExpectWith;
using modules::ParseWith;

TEST(VersionForms, Grant80StatementPermissionsAndPrivileges) {
    const Case cases[] = {
        {"GRANT ALL TO u", "CommandSecurityElement80 IsAll=true\n"},
        {"GRANT ALL ON t TO u", "Privileges[1]\n      Privilege80\n"},
        {"GRANT CREATE TABLE, CREATE VIEW, BACKUP LOG TO u, v",
         "CommandSecurityElement80 CommandOptions=CreateTable|CreateView|BackupLog\n"},
        {"GRANT CREATE PROC, CREATE PROCEDURE TO u", "CommandOptions=CreateProcedure\n"},
        {"GRANT SELECT (a, b), INSERT ON dbo.t TO public", "UserType80=Public"},
        {"GRANT SELECT ON t (a, b) TO u", "PrivilegeSecurityElement80\n"},
        {"GRANT EXEC ON p TO u", "PrivilegeType80=Execute"},
        {"GRANT SELECT ON t TO u WITH GRANT OPTION AS r", "GrantStatement80 WithGrantOption=true"},
        {"GRANT SELECT ON t TO NULL", "SecurityUserClause80: SecurityUserClause80\n"},
        {"DENY SELECT ON t TO u CASCADE", "DenyStatement80 CascadeOption=true"},
        {"REVOKE GRANT OPTION FOR SELECT ON t FROM u CASCADE AS r",
         "RevokeStatement80 HasGrantOptionFor=true HasCascade=true"},
        {"REVOKE SELECT ON t TO u", "RevokeStatement80"},
        {"CREATE SCHEMA AUTHORIZATION dbo GRANT SELECT ON t TO u", "GrantStatement80"},
        // Errors: the words grammar 80 checks, and clauses out of place.
        {"GRANT BACKUP LOGS TO u", "SQL46005 1:14 Expected LOG but encountered LOGS instead."},
        {"GRANT ALL PRIVILEGE ON t TO u", "SQL46005 1:11 Expected PRIVILEGES but encountered PRIVILEGE instead."},
        {"GRANT BACKUP TRANSACTION TO u", "SQL46010 1:14 Incorrect syntax near 'TRANSACTION'."},
        {"GRANT SELECT TO u", "SQL46010 1:7 Incorrect syntax near 'SELECT'."},
        // WITH begins no statement in grammar 80: the statement before must end there.
        {"GRANT SELECT ON t TO u AS r WITH GRANT OPTION", "SQL46010 1:29 Incorrect syntax near 'WITH'."},
        {"DENY SELECT ON t TO u WITH GRANT OPTION", "SQL46010 1:23 Incorrect syntax near 'WITH'."},
        {"GRANT SELECT ON OBJECT::t TO u", "SQL46010"},
    };
    ExpectWith<TSql80Parser>(cases);
    // Later grammars keep the open permission vocabulary.
    EXPECT_NE(ParseWith<TSql90Parser>("GRANT SELECT ON OBJECT::t TO u").find("GrantStatement\n"), std::string::npos);
}

TEST(VersionForms, FabricDWCloneAndClusterBy) {
    const Case cases[] = {
        {"CREATE TABLE t2 AS CLONE OF dbo.t1", "CloneSource: SchemaObjectName"},
        {"CREATE TABLE t2 AS CLONE OF dbo.t1 AT '2024-01-01T00:00:00'",
         "ClonePointInTime: StringLiteral"},
        {"CREATE TABLE t AS COPY OF s", "SQL46005 1:19 Expected CLONE but encountered COPY instead."},
        {"CREATE TABLE t2 AS CLONE OF t1 FROM '2024'", "SQL46010 1:32 Incorrect syntax near 'FROM'."},
        {"CREATE TABLE t2 AS CLONE OF t1 SINCE '2024'", "SQL46005 1:32 Expected AT but encountered SINCE instead."},
        {"CREATE TABLE t (a int) WITH (CLUSTER BY (a, b))", "ClusterByTableOption"},
        {"ALTER TABLE t ADD (CLUSTER BY (a))", "AlterTableAddClusterByStatement"},
        {"ALTER TABLE t ADD (CLUSTER BY (a))", "ClusterByOption: ClusterByTableOption"},
        {"ALTER TABLE t ADD (CLUSTERED BY (a))", "SQL46010 1:20 Incorrect syntax near 'CLUSTERED'."},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
    // Elsewhere neither form exists.
    for (std::string_view sql : {"CREATE TABLE t2 AS CLONE OF dbo.t1", "CREATE TABLE t (a int) WITH (CLUSTER BY (a))",
                                 "ALTER TABLE t ADD (CLUSTER BY (a))"})
        EXPECT_EQ(ParseWith<TSql160Parser>(sql).rfind("SQL46", 0), 0u) << sql;
}

TEST(VersionForms, UseFederation) {
    const Case cases[] = {
        {"USE FEDERATION ROOT WITH RESET", "UseFederationStatement\n"},
        {"USE FEDERATION f (d = 1) WITH FILTERING = ON, RESET", "UseFederationStatement IsFiltering=true"},
        {"USE FEDERATION f (d = 1) WITH FILTERING = OFF, RESET", "DistributionName: Identifier"},
        {"USE FEDERATION f (d = 1) WITH FILTERS = ON, RESET",
         "SQL46005 1:31 Expected FILTERING but encountered FILTERS instead."},
        {"USE FEDERATION ROOT WITH RESET SELECT 1", "SQL46010"},
        // A database named federation stays an ordinary USE.
        {"USE federation", "UseStatement\n"},
        {"SELECT 1 USE federation", "UseStatement\n"},
    };
    ExpectWith<TSql180Parser>(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
