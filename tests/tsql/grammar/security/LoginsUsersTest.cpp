// CREATE / ALTER LOGIN, USER, ROLE and APPLICATION ROLE, ALTER AUTHORIZATION
// and ALTER SCHEMA ... TRANSFER: the fields each case is about, and the
// numbered errors.
#include "SecurityTestSupport.h"

namespace kelvra::tsql::test::security {
namespace {

TEST(Logins, PasswordSource) {
    const Holds cases[] = {
        {"CREATE LOGIN l WITH PASSWORD = 'x' MUST_CHANGE HASHED", "PasswordCreateLoginSource IsHashed=true IsMustChange=true"},
        {"CREATE LOGIN l WITH PASSWORD = 0x0100 HASHED", "Password: BinaryLiteral Value=\"0x0100\""},
        {"CREATE LOGIN l WITH PASSWORD = 'x' HASHED HASHED", "SQL46010 1:43 Incorrect syntax near 'HASHED'."},
        {"CREATE LOGIN l WITH PASSWORD = 'x', CHECK_POLICY = ON, CHECK_POLICY = OFF",
         "SQL46049 1:56 Option CHECK_POLICY is specified more than once."},
        {"CREATE LOGIN l WITH PASSWORD = 'x', SID = 0x01, DEFAULT_DATABASE = d",
         "      LiteralPrincipalOption PrincipalOptionKind=Sid\n"
         "        Value: BinaryLiteral Value=\"0x01\"\n"
         "      IdentifierPrincipalOption PrincipalOptionKind=DefaultDatabase\n"},
        {"CREATE LOGIN l WITH PASSWORD = 'x', DEFAULT_DATABASE = 'd'", "SQL46010 1:56 Incorrect syntax near ''d''."},
        {"CREATE LOGIN l WITH PASSWORD = 'x', TYPE = 0x01",
         "SQL46005 1:37 Expected SID but encountered TYPE instead."},
        {"CREATE LOGIN l WITH PASSWRD = 'x'", "SQL46005 1:21 Expected PASSWORD but encountered PASSWRD instead."},
    };
    ExpectHolds(cases);
}

TEST(Logins, OtherSources) {
    const Holds cases[] = {
        {"CREATE LOGIN l FROM WINDOWS;", "Source: WindowsCreateLoginSource\n"},
        {"CREATE LOGIN l FROM WINDOWS WITH CREDENTIAL = c", "SQL46010 1:34 Incorrect syntax near 'CREDENTIAL'."},
        {"CREATE LOGIN l FROM WINDOWS WITH DEFAULT_DATABASE = a, DEFAULT_DATABASE = b",
         "SQL46049 1:75 Option b is specified more than once."},
        {"CREATE LOGIN l FROM EXTERNAL PROVIDER", "Source: ExternalCreateLoginSource\n"},
        {"CREATE LOGIN l FROM EXTERNAL PROVIDER WITH TYPE = E",
         "SQL46121 1:21 SID and type options are both required for this type of login."},
        {"CREATE LOGIN l FROM EXTERNAL PROVIDER WITH SID = 0x01, TYPE = E", "PrincipalOptionKind=Type"},
        {"CREATE LOGIN l FROM EXTERNAL PROVIDER WITH TYPE = E, TYPE = X",
         "SQL46049 1:61 Option X is specified more than once."},
        {"CREATE LOGIN l FROM EXTERNAL PROVIDER WITH OBJECT_ID = x",
         "SQL46120 1:44 OBJECT_ID option is not supported for this type of login."},
        {"CREATE LOGIN l FROM CERTIFICATE c WITH CREDENTIAL = k",
         "  Source: CertificateCreateLoginSource\n"
         "    Certificate: Identifier Value=\"c\"\n"
         "    Credential: Identifier Value=\"k\"\n"},
        {"CREATE LOGIN l FROM ASYMMETRIC KEY k", "  Source: AsymmetricKeyCreateLoginSource\n    Key: Identifier Value=\"k\"\n"},
    };
    ExpectHolds(cases);
}

TEST(Logins, Alter) {
    const Holds cases[] = {
        {"ALTER LOGIN l ENABLE", "AlterLoginEnableDisableStatement IsEnable=true"},
        {"ALTER LOGIN l DISABLE", "AlterLoginEnableDisableStatement\n"},
        {"ALTER LOGIN l ENABLED", "SQL46005 1:15 Expected DISABLE but encountered ENABLED instead."},
        {"ALTER LOGIN l WITH PASSWORD = 0x01 HASHED MUST_CHANGE, CHECK_POLICY = ON",
         "    PasswordAlterPrincipalOption PrincipalOptionKind=Password IsMustChange=true IsHashed=true\n"
         "      Password: BinaryLiteral Value=\"0x01\"\n"
         "    OnOffPrincipalOption PrincipalOptionKind=CheckPolicy OptionState=On\n"},
        {"ALTER LOGIN l WITH PASSWORD = 'n' OLD_PASSWORD = 'o'", "OldPassword: StringLiteral Value=\"o\""},
        {"ALTER LOGIN l WITH PASSWORD = 'n' UNLOCK UNLOCK", "SQL46010 1:42 Incorrect syntax near 'UNLOCK'."},
        {"ALTER LOGIN l WITH PASSWORD = 'n' LOCK", "SQL46005 1:35 Expected UNLOCK but encountered LOCK instead."},
        {"ALTER LOGIN l WITH NAME = a, NAME = b", "SQL46049 1:30 Option NAME is specified more than once."},
        {"ALTER LOGIN l WITH CREDENTIAL = c, NO CREDENTIAL", "PrincipalOption PrincipalOptionKind=NoCredential"},
        {"ALTER LOGIN l WITH NO CREDENTIAL", "    PrincipalOption PrincipalOptionKind=NoCredential"},
        {"ALTER LOGIN l WITH SID = x", "SQL46010 1:20 Incorrect syntax near 'SID'."},
        {"ALTER LOGIN l ADD CREDENTIAL c",
         "AlterLoginAddDropCredentialStatement IsAdd=true\n  Name: Identifier Value=\"l\"\n"
         "  CredentialName: Identifier Value=\"c\"\n"},
        {"ALTER LOGIN l DROP CREDENTIAL c", "AlterLoginAddDropCredentialStatement\n"},
    };
    for (const Holds& c : cases) {
        const bool ranges = false;
        const std::string out = names::ParseScript(c.sql, true, ranges);
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.sql << "\n" << out;
    }
}

TEST(Users, CreateUser) {
    const Holds cases[] = {
        {"CREATE USER u FOR LOGIN l WITH DEFAULT_SCHEMA = dbo", "PrincipalOptionKind=DefaultSchema"},
        {"CREATE USER u FOR LOGIN l WITH DEFAULT_LANGUAGE = 1033",
         "SQL46096 1:32 The parameter DEFAULT_LANGUAGE cannot be provided for users that cannot authenticate in a "
         "database."},
        {"CREATE USER u FOR LOGIN l WITH PASSWORD = 'p'",
         "SQL46096 1:32 The parameter PASSWORD cannot be provided for users that cannot authenticate in a database."},
        {"CREATE USER u WITH PASSWORD = 'p', DEFAULT_LANGUAGE = 1033", "PrincipalOptionKind=DefaultLanguage"},
        {"CREATE USER u WITHOUT LOGIN WITH SID = 0x01", "UserLoginOptionType=WithoutLogin"},
        {"CREATE USER u WITH DEFAULT_SCHEMA = NULL", "    LiteralPrincipalOption PrincipalOptionKind=DefaultSchema\n      Value: NullLiteral"},
        {"CREATE USER u WITH SID = 'x'", "SQL46005 1:20 Expected PASSWORD but encountered SID instead."},
        {"CREATE USER u WITH Object_Id = 'x'", "PrincipalOptionKind=Object_ID"},
        {"CREATE USER u FROM EXTERNAL PROVIDER", "  UserLoginOption: UserLoginOption UserLoginOptionType=External\n"},
        {"CREATE USER u FROM ASYMMETRIC KEY k", "UserLoginOptionType=AsymmetricKey"},
        {"CREATE USER u FOR ROLE r", "SQL46010 1:19 Incorrect syntax near 'ROLE'."},
        {"CREATE USER u WITH TYPE = E", "IdentifierPrincipalOption PrincipalOptionKind=Type"},
        {"CREATE USER u WITH COLOR = E", "SQL46005 1:20 Expected TYPE but encountered COLOR instead."},
        {"CREATE USER u;", "CreateUserStatement\n  Name: Identifier Value=\"u\"\n"},
    };
    ExpectHolds(cases);
}

TEST(Users, AlterUser) {
    const Holds cases[] = {
        {"ALTER USER u WITH DEFAULT_SCHEMA = NULL", "LiteralPrincipalOption PrincipalOptionKind=DefaultSchema"},
        {"ALTER USER u WITH DEFAULT_LANGUAGE = 1033", "Value: IntegerLiteral Value=\"1033\""},
        {"ALTER USER u WITH DEFAULT_LANGUAGE = us_english", "IdentifierPrincipalOption PrincipalOptionKind=DefaultLanguage"},
        {"ALTER USER u WITH SID = x", "IdentifierPrincipalOption PrincipalOptionKind=Sid"},
        {"ALTER USER u WITH NAME = 'x'", "SQL46010 1:26 Incorrect syntax near ''x''."},
        {"ALTER USER u WITH PASSWORD = 'n' OLD_PASSWORD = 'o'", "OldPassword: StringLiteral Value=\"o\""},
        {"ALTER USER u WITH COLOR = x", "SQL46010 1:19 Incorrect syntax near 'COLOR'."},
    };
    ExpectHolds(cases);
}

TEST(Roles, CreateAlterRole) {
    const Holds cases[] = {
        {"CREATE ROLE r AUTHORIZATION dbo", "  Owner: Identifier Value=\"dbo\"\n"},
        {"ALTER ROLE r ADD MEMBER m", "Action: AddMemberAlterRoleAction\n    Member: Identifier Value=\"m\"\n"},
        {"ALTER ROLE r DROP MEMBER m", "Action: DropMemberAlterRoleAction"},
        {"ALTER ROLE r WITH NAME = n", "Action: RenameAlterRoleAction\n    NewName: Identifier Value=\"n\"\n"},
        {"ALTER ROLE r ADD MEMBERS m", "SQL46005 1:18 Expected MEMBER but encountered MEMBERS instead."},
        {"CREATE APPLICATION ROLE r WITH NAME = x", "SQL46010 1:32 Incorrect syntax near 'NAME'."},
        {"CREATE APPLICATION ROLE r WITH PASSWORD = 'p', DEFAULT_SCHEMA = dbo",
         "    ApplicationRoleOption ApplicationRoleOptionKind=Password\n"
         "      Value: IdentifierOrValueExpression\n"
         "        ValueExpression: StringLiteral Value=\"p\"\n"},
        {"ALTER APPLICATION ROLE r WITH NAME = x, DEFAULT_SCHEMA = dbo", "ApplicationRoleOptionKind=DefaultSchema"},
        {"ALTER APPLICATION ROLE r WITH COLOR = x", "SQL46010 1:31 Incorrect syntax near 'COLOR'."},
    };
    ExpectHolds(cases);
}

TEST(Roles, AuthorizationAndSchemaTransfer) {
    const Holds cases[] = {
        {"ALTER AUTHORIZATION ON SCHEMA::s TO SCHEMA OWNER", "AlterAuthorizationStatement IsSchemaOwner=true"},
        {"ALTER AUTHORIZATION ON OBJECT::dbo.t TO u", "  PrincipalName: Identifier Value=\"u\"\n"},
        {"ALTER SCHEMA s TRANSFER Object::dbo.t", "AlterSchemaStatement SecurityObjectKind=Object"},
        {"ALTER SCHEMA s TRANSFER type::dbo.t", "AlterSchemaStatement SecurityObjectKind=Type"},
        {"ALTER SCHEMA s TRANSFER XML SCHEMA COLLECTION::dbo.x", "SecurityObjectKind=XmlSchemaCollection"},
        {"ALTER SCHEMA s TRANSFER thing::dbo.t", "SQL46005 1:25 Expected TYPE but encountered thing instead."},
        {"ALTER SCHEMA s TRANSFER dbo.t", "AlterSchemaStatement\n  Name: Identifier Value=\"s\"\n"},
    };
    ExpectHolds(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::security
