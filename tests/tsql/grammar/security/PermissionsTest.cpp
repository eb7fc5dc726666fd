// GRANT, DENY and REVOKE with their permissions, securables and principals,
// as whole scripts: tree dumps and numbered errors.
#include "../modules/ModulesTestSupport.h"

namespace kelvra::tsql::test::security {
namespace {

using modules::Case;
using modules::ExpectScripts;
using modules::ParseScript;

// The three statements, their flags and the AS principal
TEST(Permissions, GrantDenyRevoke) {
    const Case cases[] = {
        {"GRANT SELECT, INSERT ON OBJECT::dbo.t TO u, [v] WITH GRANT OPTION AS r",
         "GrantStatement @0..30 WithGrantOption=true\n"
         "  Permissions[2]\n"
         "    Permission @2..2\n"
         "      Identifiers[1]\n"
         "        Identifier @2..2 Value=\"SELECT\"\n"
         "    Permission @5..5\n"
         "      Identifiers[1]\n"
         "        Identifier @5..5 Value=\"INSERT\"\n"
         "  SecurityTargetObject: SecurityTargetObject @7..13 SecurityObjectKind=Object\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName @11..13\n"
         "      ObjectName: MultiPartIdentifier @11..13\n"
         "        Identifiers[2]\n"
         "          Identifier @11..11 Value=\"dbo\"\n"
         "          Identifier @13..13 Value=\"t\"\n"
         "  Principals[2]\n"
         "    SecurityPrincipal @17..17 PrincipalType=Identifier\n"
         "      Identifier: Identifier @17..17 Value=\"u\"\n"
         "    SecurityPrincipal @20..20 PrincipalType=Identifier\n"
         "      Identifier: Identifier @20..20 Value=\"v\" QuoteType=SquareBracket\n"
         "  As: Identifier @30..30 Value=\"r\"\n"},
        {"DENY SELECT ON t TO u CASCADE",
         "DenyStatement @0..12 CascadeOption=true\n"
         "  Permissions[1]\n"
         "    Permission @2..2\n"
         "      Identifiers[1]\n"
         "        Identifier @2..2 Value=\"SELECT\"\n"
         "  SecurityTargetObject: SecurityTargetObject @4..6\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName @6..6\n"
         "      ObjectName: MultiPartIdentifier @6..6\n"
         "        Identifiers[1]\n"
         "          Identifier @6..6 Value=\"t\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal @10..10 PrincipalType=Identifier\n"
         "      Identifier: Identifier @10..10 Value=\"u\"\n"},
        {"REVOKE GRANT OPTION FOR SELECT ON t FROM u CASCADE",
         "RevokeStatement @0..18 IsGrantOptionFor=true IsCascade=true\n"
         "  Permissions[1]\n"
         "    Permission @8..8\n"
         "      Identifiers[1]\n"
         "        Identifier @8..8 Value=\"SELECT\"\n"
         "  SecurityTargetObject: SecurityTargetObject @10..12\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName @12..12\n"
         "      ObjectName: MultiPartIdentifier @12..12\n"
         "        Identifiers[1]\n"
         "          Identifier @12..12 Value=\"t\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal @16..16 PrincipalType=Identifier\n"
         "      Identifier: Identifier @16..16 Value=\"u\"\n"},
        {"REVOKE SELECT ON t TO u AS r",
         "RevokeStatement @0..14\n"
         "  Permissions[1]\n"
         "    Permission @2..2\n"
         "      Identifiers[1]\n"
         "        Identifier @2..2 Value=\"SELECT\"\n"
         "  SecurityTargetObject: SecurityTargetObject @4..6\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName @6..6\n"
         "      ObjectName: MultiPartIdentifier @6..6\n"
         "        Identifiers[1]\n"
         "          Identifier @6..6 Value=\"t\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal @10..10 PrincipalType=Identifier\n"
         "      Identifier: Identifier @10..10 Value=\"u\"\n"
         "  As: Identifier @14..14 Value=\"r\"\n"},
        {"GRANT CREATE TABLE TO public, NULL",
         "GrantStatement @0..11\n"
         "  Permissions[1]\n"
         "    Permission @2..4\n"
         "      Identifiers[2]\n"
         "        Identifier @2..2 Value=\"CREATE\"\n"
         "        Identifier @4..4 Value=\"TABLE\"\n"
         "  Principals[2]\n"
         "    SecurityPrincipal @8..8 PrincipalType=Public\n"
         "    SecurityPrincipal @11..11\n"},
    };
    ExpectScripts(cases, true);
}

// Permission words, column lists and securable classes
TEST(Permissions, PermissionsAndSecurables) {
    const Case cases[] = {
        {"GRANT a b c d e f g ON t TO u",
         "GrantStatement\n"
         "  Permissions[1]\n"
         "    Permission\n"
         "      Identifiers[7]\n"
         "        Identifier Value=\"a\"\n"
         "        Identifier Value=\"b\"\n"
         "        Identifier Value=\"c\"\n"
         "        Identifier Value=\"d\"\n"
         "        Identifier Value=\"e\"\n"
         "        Identifier Value=\"f\"\n"
         "        Identifier Value=\"g\"\n"
         "  SecurityTargetObject: SecurityTargetObject\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName\n"
         "      ObjectName: MultiPartIdentifier\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"t\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal PrincipalType=Identifier\n"
         "      Identifier: Identifier Value=\"u\"\n"},
        {"GRANT SELECT (c1, c2) ON t TO u",
         "GrantStatement\n"
         "  Permissions[1]\n"
         "    Permission\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"SELECT\"\n"
         "      Columns[2]\n"
         "        Identifier Value=\"c1\"\n"
         "        Identifier Value=\"c2\"\n"
         "  SecurityTargetObject: SecurityTargetObject\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName\n"
         "      ObjectName: MultiPartIdentifier\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"t\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal PrincipalType=Identifier\n"
         "      Identifier: Identifier Value=\"u\"\n"},
        {"GRANT SELECT ON t (c1) TO u",
         "GrantStatement\n"
         "  Permissions[1]\n"
         "    Permission\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"SELECT\"\n"
         "  SecurityTargetObject: SecurityTargetObject\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName\n"
         "      ObjectName: MultiPartIdentifier\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"t\"\n"
         "    Columns[1]\n"
         "      Identifier Value=\"c1\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal PrincipalType=Identifier\n"
         "      Identifier: Identifier Value=\"u\"\n"},
        {"GRANT SELECT ON SCHEMA::s TO u",
         "GrantStatement\n"
         "  Permissions[1]\n"
         "    Permission\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"SELECT\"\n"
         "  SecurityTargetObject: SecurityTargetObject SecurityObjectKind=Schema\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName\n"
         "      ObjectName: MultiPartIdentifier\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"s\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal PrincipalType=Identifier\n"
         "      Identifier: Identifier Value=\"u\"\n"},
        {"GRANT CONTROL ON XML SCHEMA COLLECTION::x TO u",
         "GrantStatement\n"
         "  Permissions[1]\n"
         "    Permission\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"CONTROL\"\n"
         "  SecurityTargetObject: SecurityTargetObject SecurityObjectKind=XmlSchemaCollection\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName\n"
         "      ObjectName: MultiPartIdentifier\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"x\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal PrincipalType=Identifier\n"
         "      Identifier: Identifier Value=\"u\"\n"},
        {"GRANT SELECT ON EXTERNAL MODEL::m TO u",
         "GrantStatement\n"
         "  Permissions[1]\n"
         "    Permission\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"SELECT\"\n"
         "  SecurityTargetObject: SecurityTargetObject SecurityObjectKind=ExternalModel\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName\n"
         "      ObjectName: MultiPartIdentifier\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"m\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal PrincipalType=Identifier\n"
         "      Identifier: Identifier Value=\"u\"\n"},
        {"GRANT VIEW DEFINITION ON SYMMETRIC KEY::k TO u",
         "GrantStatement\n"
         "  Permissions[1]\n"
         "    Permission\n"
         "      Identifiers[2]\n"
         "        Identifier Value=\"VIEW\"\n"
         "        Identifier Value=\"DEFINITION\"\n"
         "  SecurityTargetObject: SecurityTargetObject SecurityObjectKind=SymmetricKey\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName\n"
         "      ObjectName: MultiPartIdentifier\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"k\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal PrincipalType=Identifier\n"
         "      Identifier: Identifier Value=\"u\"\n"},
        {"GRANT SELECT ON dbo.t TO u",
         "GrantStatement\n"
         "  Permissions[1]\n"
         "    Permission\n"
         "      Identifiers[1]\n"
         "        Identifier Value=\"SELECT\"\n"
         "  SecurityTargetObject: SecurityTargetObject\n"
         "    SecurityTargetObjectName: SecurityTargetObjectName\n"
         "      ObjectName: MultiPartIdentifier\n"
         "        Identifiers[2]\n"
         "          Identifier Value=\"dbo\"\n"
         "          Identifier Value=\"t\"\n"
         "  Principals[1]\n"
         "    SecurityPrincipal PrincipalType=Identifier\n"
         "      Identifier: Identifier Value=\"u\"\n"},
    };
    ExpectScripts(cases);
}

// An eighth word, unknown classes, misplaced keywords and principals
TEST(Permissions, Errors) {
    const Case cases[] = {
        {"GRANT a b c d e f g h ON t TO u",
         "SQL46010 1:21 Incorrect syntax near 'h'."},
        {"GRANT SELECT ON FOO::x TO u",
         "SQL46010 1:17 Incorrect syntax near 'FOO'."},
        {"GRANT SELECT ON MESSAGE ROLE::x TO u",
         "SQL46010 1:25 Incorrect syntax near 'ROLE'."},
        // A class of four words: the three-word class is looked up first, so
        // an unknown first word is named before the missing "::".
        {"GRANT SELECT ON a b c d::x TO u", "SQL46010 1:17 Incorrect syntax near 'a'."},
        {"GRANT SELECT ON XML SCHEMA COLLECTION d::x TO u", "SQL46010 1:39 Incorrect syntax near 'd'."},
        {"REVOKE GRANT SELECT ON t TO u",
         "SQL46010 1:14 Incorrect syntax near 'SELECT'."},
        {"GRANT SELECT (c1) ON t (c2) TO u",
         "SQL46010 1:25 Incorrect syntax near 'c2'."},
        {"GRANT SELECT ON t FROM u",
         "SQL46010 1:19 Incorrect syntax near 'FROM'."},
        {"DENY SELECT ON t TO u WITH GRANT OPTION",
         "SQL46010 1:23 Incorrect syntax near 'WITH'."},
        {"GRANT SELECT ON t TO u WITH NOWAIT",
         "SQL46010 1:29 Incorrect syntax near 'NOWAIT'."},
        {"GRANT SELECT ON t TO 'u'",
         "SQL46010 1:22 Incorrect syntax near ''u''."},
    };
    ExpectScripts(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::security
