// CREATE DATABASE with its files, file groups, options and clauses; CREATE
// DATABASE ENCRYPTION KEY, AUDIT SPECIFICATION and SCOPED CREDENTIAL; the
// file declarations they share with ALTER DATABASE; sensitivity classification.
#include "DatabasesTestSupport.h"

namespace kelvra::tsql::test::databases {
namespace {

TEST(CreateDatabase, FilesAndGroups) {
    const Probe probes[] = {
        // The primary group has no name and no range; g covers FILEGROUP g and its first file only.
        {"CREATE DATABASE d ON ( NAME = a, FILENAME = 'a.mdf' ), FILEGROUP g ( NAME = b, FILENAME = 'b.ndf' ), "
         "( NAME = c, FILENAME = 'c.ndf' ) LOG ON ( NAME = l, FILENAME = 'l.ldf' )",
         "CreateDatabaseStatement @0..84\n  FileGroups[2]\n    FileGroupDefinition\n      FileDeclarations[1]\n"
         "    FileGroupDefinition @26..45\n      Name: Identifier @28..28 Value=\"g\"\n      FileDeclarations[2]\n"
         "  LogOn[1]\n",
         true},
        {"CREATE DATABASE d ON ( NAME = a ), PRIMARY ( NAME = b )",
         "FileGroups[1]\nFileDeclarations[2]\nFileDeclaration IsPrimary=true\n"},
        {"CREATE DATABASE d ON ( NAME = f1, FILENAME = 'c:\\f1.mdf', SIZE = 10, MAXSIZE = UNLIMITED, FILEGROWTH = 10 % )",
         "SizeFileDeclarationOption FileDeclarationOptionKind=Size\n"
         "MaxSizeFileDeclarationOption FileDeclarationOptionKind=MaxSize IsUnlimited=true\n"
         "FileGrowthFileDeclarationOption FileDeclarationOptionKind=FileGrowth MemoryUnit=Percent\n"},
        {"CREATE DATABASE d ON ( NAME = 'f1', MAXSIZE = 2 TB, OFFLINE )",
         "StringLiteral Value=\"f1\"\nMemoryUnit=TB\nFileDeclarationOption FileDeclarationOptionKind=Offline\n"},
        {"CREATE DATABASE d ON ( OFFLINE, NAME = f1 ), FILEGROUP fs CONTAINS FILESTREAM DEFAULT ( NAME = x )",
         "FileGroupDefinition IsDefault=true ContainsFileStream=true\n"},
        {"CREATE DATABASE d ON ( NAME = f1, NAME = f2 )", "SQL46049 1:35 Option NAME is specified more than once."},
        {"CREATE DATABASE d ON ( NAME = f1, NEWNAME = f2 )",
         "SQL46062 1:35 The NEWNAME option is allowed only with ALTER DATABASE MODIFY FILE syntax."},
        {"CREATE DATABASE d ON ( )", "SQL46010 1:24 Incorrect syntax near ')'."},
        {"CREATE DATABASE d ON ( OFFLINE = 1 )", "SQL46010 1:24 Incorrect syntax near 'OFFLINE'."},
        {"CREATE DATABASE d ON ( SIZE = 10 XB )", "SQL46010 1:34 Incorrect syntax near 'XB'."},
        {"CREATE DATABASE d ON ( SIZE = 10 % )", "SQL46010 1:34 Incorrect syntax near '%'."},
        {"CREATE DATABASE d ON ( MAXSIZE = ENDLESS )", "SQL46005 1:34 Expected UNLIMITED but encountered ENDLESS instead."},
        // A database file takes any integer size (only audit files check it
        // against a limit, SQL46054); a number beyond the integer range is no
        // integer token and so no value here.
        {"CREATE DATABASE d ON ( MAXSIZE = 2147483647 MB )",
         "MaxSizeFileDeclarationOption FileDeclarationOptionKind=MaxSize MemoryUnit=MB\n"
         "MaxSize: IntegerLiteral Value=\"2147483647\""},
        {"CREATE DATABASE d ON ( MAXSIZE = 2147483648 MB )", "SQL46010 1:34 Incorrect syntax near '2147483648'."},
        {"CREATE DATABASE d ON ( NAME = '' )", "SQL46063 1:31 An empty string is not allowed here."},
        {"CREATE DATABASE d ON ( NAME = a, FILENAME = '' )", "SQL46063 1:45 An empty string is not allowed here."},
    };
    ExpectProbes(probes);
}

TEST(CreateDatabase, ClausesAndOptions) {
    const Probe probes[] = {
        {"CREATE DATABASE d ( EDITION = 'basic', SERVICE_OBJECTIVE = 'S0' )",
         "LiteralDatabaseOption DatabaseOptionKind=Edition\nLiteralDatabaseOption DatabaseOptionKind=ServiceObjective\n"},
        {"CREATE DATABASE d AS COPY OF s.db1", "CopyOf: MultiPartIdentifier\n"},
        {"CREATE DATABASE d CONTAINMENT = PARTIAL COLLATE Latin1_General_CI_AS",
         "Containment: ContainmentDatabaseOption DatabaseOptionKind=Containment ContainmentOptionKind=Partial\n"
         "Collation: Identifier Value=\"Latin1_General_CI_AS\"\n"},
        {"CREATE DATABASE d ON ( NAME = a, FILENAME = 'a.mdf' ) FOR ATTACH_REBUILD_LOG", "AttachMode=AttachRebuildLog\n"},
        {"CREATE DATABASE snap ON ( NAME = a, FILENAME = 'x.ss' ) AS SNAPSHOT OF d",
         "DatabaseSnapshot: Identifier Value=\"d\"\n"},
        {"CREATE DATABASE d WITH TRUSTWORTHY ON, DB_CHAINING OFF, NESTED_TRIGGERS = OFF, DEFAULT_LANGUAGE = 1033, "
         "DEFAULT_FULLTEXT_LANGUAGE = us_english, CATALOG_COLLATION = [DATABASE_DEFAULT], ENABLE_BROKER, LEDGER = ON",
         "OnOffDatabaseOption DatabaseOptionKind=Trustworthy OptionState=On\n"
         "OnOffDatabaseOption DatabaseOptionKind=DBChaining OptionState=Off\n"
         "LiteralDatabaseOption DatabaseOptionKind=DefaultLanguage\n"
         "IdentifierDatabaseOption DatabaseOptionKind=DefaultFullTextLanguage\n"
         "IdentifierDatabaseOption DatabaseOptionKind=CatalogCollation\n"
         "DatabaseOption DatabaseOptionKind=EnableBroker\n"
         "OnOffDatabaseOption DatabaseOptionKind=Ledger OptionState=On\n"},
        {"CREATE DATABASE d WITH FILESTREAM ( DIRECTORY_NAME = NULL )", "DirectoryName: NullLiteral\n"},
        {"CREATE DATABASE d AS COPY OF a.b.c",
         "SQL46010 1:34 Incorrect syntax near 'c'."},
        {"CREATE DATABASE d ON ( NAME = a ) FOR LOAD", "SQL46010 1:39 Incorrect syntax near 'LOAD'."},
        {"CREATE DATABASE d ON ( NAME = a ) FOR DETACH", "SQL46010 1:39 Incorrect syntax near 'DETACH'."},
        {"CREATE DATABASE d WITH TRUSTWORTHY ON, DB_CHAINING OFF, TRUSTWORTHY OFF",
         "SQL46049 1:57 Option TRUSTWORTHY is specified more than once."},
        // Kinds past 63 have places of their own: RESTRICTED_USER is 4, LEDGER 68.
        {"CREATE DATABASE d WITH RESTRICTED_USER, LEDGER = ON",
         "DatabaseOption DatabaseOptionKind=RestrictedUser\nOnOffDatabaseOption DatabaseOptionKind=Ledger OptionState=On\n"},
        {"CREATE DATABASE d WITH LEDGER = ON, LEDGER = OFF", "SQL46049 1:37 Option LEDGER is specified more than once."},
        {"CREATE DATABASE d WITH CATALOG_COLLATION = [Latin1_General_CI_AS]",
         "SQL46010 1:44 Incorrect syntax near '[Latin1_General_CI_AS]'."},
        {"CREATE DATABASE d WITH DATA_RETAINING ON",
         "SQL46010 1:24 Incorrect syntax near 'DATA_RETAINING'."},
        {"CREATE DATABASE d WITH ENABLE_BROKERS", "SQL46010 1:24 Incorrect syntax near 'ENABLE_BROKERS'."},
    };
    ExpectProbes(probes);
}

TEST(CreateDatabase, KeysAuditsAndCredentials) {
    const Probe probes[] = {
        // No keyword widens the statement but CREATE: it covers CREATE and the encryptor.
        {"CREATE DATABASE ENCRYPTION KEY WITH ALGORITHM = AES_256 ENCRYPTION BY SERVER CERTIFICATE c",
         "CreateDatabaseEncryptionKeyStatement @0..24 DatabaseEncryptionKeyAlgorithm=Aes256\n", true},
        {"CREATE DATABASE ENCRYPTION KEY WITH ALGORITHM = DES ENCRYPTION BY SERVER CERTIFICATE c",
         "SQL46010 1:49 Incorrect syntax near 'DES'."},
        {"CREATE DATABASE ENCRYPTION KEY WITH ALGORITM = AES_128 ENCRYPTION BY SERVER CERTIFICATE c",
         "SQL46005 1:37 Expected ALGORITHM but encountered ALGORITM instead."},
        {"CREATE DATABASE AUDIT SPECIFICATION s FOR SERVER AUDIT a", "CreateDatabaseAuditSpecificationStatement\nAuditName: Identifier Value=\"a\"\n"},
        {"CREATE DATABASE AUDIT SPECIFICATION s FOR SERVER AUDIT a ADD (SCHEMA_OBJECT_ACCESS_GROUP) WITH (STATE = ON)",
         "CreateDatabaseAuditSpecificationStatement OptionState=On\nParts[1]\n"},
        {"CREATE DATABASE SCOPED CREDENTIAL c WITH IDENTITY = 'i', SECRET = 's'",
         "CreateCredentialStatement IsDatabaseScoped=true\nSecret: StringLiteral Value=\"s\"\n"},
    };
    ExpectProbes(probes);
}

TEST(SensitivityClassification, AddAndDrop) {
    const Probe probes[] = {
        {"ADD SENSITIVITY CLASSIFICATION TO dbo.t.c1, t.c2 WITH ( LABEL = 'Confidential', INFORMATION_TYPE = "
         "'Financial', RANK = HIGH )",
         "AddSensitivityClassificationStatement\nColumns[2]\nOptions[3]\n"
         "SensitivityClassificationOption OptionType=Rank\nValue: IdentifierLiteral Value=\"HIGH\"\n"},
        {"ADD SENSITIVITY CLASSIFICATION TO t.c WITH ( RANK = critical )", "IdentifierLiteral Value=\"critical\"\n"},
        {"ADD SENSITIVITY CLASSIFICATION TO t.c WITH ( RANK = 'HIGH' )",
         "SQL46122 1:46 RANK value cannot be provided as text"},
        {"ADD SENSITIVITY CLASSIFICATION TO t.c WITH ( RANK = URGENT )",
         "SQL46124 1:53 Illegal sensitivity rank value provided"},
        {"ADD SENSITIVITY CLASSIFICATION TO t.c WITH ( label = Confidential )",
         "SQL46123 1:46 LABEL value must be provided as text"},
        {"ADD SENSITIVITY CLASSIFICATION TO t.c WITH ( COLOR = 'red' )",
         "SQL46125 1:46 Illegal sensitivity option COLOR recognized. Legal options are: LABEL, LABEL_ID, "
         "INFORMATION_TYPE, INFORMATION_TYPE_ID, RANK"},
        {"ADD SENSITIVITY CLASSIFICATION TO t.c WITH ( LABEL = 'a', label = 'b' )",
         "SQL46049 1:59 Option label is specified more than once."},
        {"ADD SENSITIVITY CLASSIFICATION TO c1 WITH ( LABEL = 'x' )",
         "SQL46016 1:35 The column name is not valid. No table name was specified."},
        {"ADD SENSITIVITY CLASSIFICATION TO t.c WITH ( LABEL = '' )", "SQL46063 1:54 An empty string is not allowed here."},
    };
    ExpectProbes(probes);
}

}  // namespace
}  // namespace kelvra::tsql::test::databases
