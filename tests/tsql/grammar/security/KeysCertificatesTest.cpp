// Certificates, asymmetric, symmetric and master keys, credentials,
// cryptographic providers and contracts.
#include "SecurityTestSupport.h"

namespace kelvra::tsql::test::security {
namespace {

TEST(Keys, AsymmetricKeys) {
    const Holds cases[] = {
        {"CREATE ASYMMETRIC KEY k FROM FILE = 'f'", "KeySource: FileEncryptionSource\n"},
        {"CREATE ASYMMETRIC KEY k FROM EXECUTABLE FILE = 'f'", "KeySource: FileEncryptionSource IsExecutable=true"},
        {"CREATE ASYMMETRIC KEY k FROM EXECUTABLE = 'f'", "SQL46010 1:41 Incorrect syntax near '='."},
        {"CREATE ASYMMETRIC KEY k FROM ASSEMBLY a", "KeySource: AssemblyEncryptionSource"},
        {"CREATE ASYMMETRIC KEY k FROM PROVIDER p WITH PROVIDER_KEY_NAME = 'n', CREATION_DISPOSITION = open_existing",
         "    KeyOptions[2]\n"
         "      ProviderKeyNameKeyOption KeyOptionKind=ProviderKeyName\n"
         "        KeyName: StringLiteral Value=\"n\"\n"
         "      CreationDispositionKeyOption KeyOptionKind=CreationDisposition\n"},
        {"CREATE ASYMMETRIC KEY k FROM VENDOR p WITH PROVIDER_KEY_NAME = 'n'",
         "SQL46005 1:30 Expected PROVIDER but encountered VENDOR instead."},
        {"CREATE ASYMMETRIC KEY k FROM PROVIDER p", "SQL46029"},
        {"CREATE ASYMMETRIC KEY k WITH ALGORITHM = rsa_2048", "EncryptionAlgorithm=Rsa2048"},
        {"CREATE ASYMMETRIC KEY k WITH ALGORITHM = RSA_8192", "SQL46010 1:42 Incorrect syntax near 'RSA_8192'."},
        {"CREATE ASYMMETRIC KEY k WITH ALGORITHM = AES_256 ENCRYPTION BY PASSWORD = 'p'",
         "EncryptionPassword: StringLiteral Value=\"p\""},
        {"ALTER ASYMMETRIC KEY k ATTESTED BY 'file'", "AlterCertificateStatementKind=AttestedBy"},
        {"ALTER ASYMMETRIC KEY k OTHER BY 'file'", "AttestedBy: StringLiteral Value=\"file\""},
        {"ALTER ASYMMETRIC KEY k REMOVE PRIVATE KEY", "AlterCertificateStatementKind=RemovePrivateKey"},
        {"ALTER ASYMMETRIC KEY k WITH PRIVATE KEY (DECRYPTION BY PASSWORD = 'a', ENCRYPTION BY PASSWORD = 'b')",
         "AlterCertificateStatementKind=WithPrivateKey"},
    };
    ExpectHolds(cases);
}

TEST(Keys, Certificates) {
    const Holds cases[] = {
        {"CREATE CERTIFICATE c WITH SUBJECT = 's', SUBJECT = 't'", "SQL46010 1:42 Incorrect syntax near 'SUBJECT'."},
        {"CREATE CERTIFICATE c WITH EXPIRY_DATE = '2030', START_DATE = '2020', SUBJECT = 's'",
         "CertificateOption CertificateOptionKinds=Subject"},
        {"CREATE CERTIFICATE c ENCRYPTION BY PASSWORD = 'p' WITH SUBJECT = 's'",
         "EncryptionPassword: StringLiteral Value=\"p\""},
        {"CREATE CERTIFICATE c FROM FILE = 'c.cer' WITH PRIVATE KEY (FILE = 'c.pvk', decryption BY PASSWORD = 'd', "
         "ENCRYPTION BY PASSWORD = 'e')",
         "  PrivateKeyPath: StringLiteral Value=\"c.pvk\"\n"
         "  EncryptionPassword: StringLiteral Value=\"e\"\n"
         "  DecryptionPassword: StringLiteral Value=\"d\"\n"},
        {"CREATE CERTIFICATE c FROM FILE = 'c.cer' WITH PRIVATE KEY (FILE = 'a', FILE = 'b')",
         "SQL46010 1:72 Incorrect syntax near 'FILE'."},
        {"CREATE CERTIFICATE c FROM FILE = 'c.cer' WITH PRIVATE KEY (DECRYPTION BY PASSWORD = 'a', DECRYPTION BY "
         "PASSWORD = 'b')",
         "SQL46010 1:90 Incorrect syntax near 'DECRYPTION'."},
        {"CREATE CERTIFICATE c FROM FILE = 'c.cer' WITH PRIVATE KEY (SIGNING BY PASSWORD = 'a')",
         "SQL46005 1:60 Expected DECRYPTION but encountered SIGNING instead."},
        {"CREATE CERTIFICATE c FROM ASSEMBLY a ACTIVE FOR BEGIN_DIALOG = OFF",
         "CreateCertificateStatement OptionState=Off"},
        {"ALTER CERTIFICATE c WITH ACTIVE FOR BEGIN_DIALOG = ON", "AlterCertificateStatementKind=WithActiveForBeginDialog"},
        {"ALTER CERTIFICATE c WITH FOO = 1", "SQL46010 1:26 Incorrect syntax near 'FOO'."},
        {"ALTER CERTIFICATE c REMOVE ATTESTED OPTION", "AlterCertificateStatementKind=RemoveAttestedOption"},
    };
    ExpectHolds(cases);
}

TEST(Keys, SymmetricAndMasterKeys) {
    const Holds cases[] = {
        {"CREATE SYMMETRIC KEY k WITH ALGORITHM = AES_256, ALGORITHM = DES ENCRYPTION BY CERTIFICATE c",
         "SQL46010 1:50 Incorrect syntax near 'ALGORITHM'."},
        {"CREATE SYMMETRIC KEY k WITH ALGORITHM = AES_512 ENCRYPTION BY CERTIFICATE c",
         "SQL46010 1:41 Incorrect syntax near 'AES_512'."},
        {"CREATE SYMMETRIC KEY k WITH IDENTITY_VALUE = 'x', KEY_SOURCE = 'y' ENCRYPTION BY PASSWORD = 'p'",
         "    IdentityValueKeyOption KeyOptionKind=IdentityValue\n"},
        {"CREATE SYMMETRIC KEY k WITH IDENT = 'x' ENCRYPTION BY PASSWORD = 'p'",
         "SQL46005 1:29 Expected IDENTITY_VALUE but encountered IDENT instead."},
        {"CREATE SYMMETRIC KEY k FROM PROVIDER p WITH CREATION_DISPOSITION = Create_New",
         "CreationDispositionKeyOption KeyOptionKind=CreationDisposition IsCreateNew=true"},
        {"CREATE SYMMETRIC KEY k FROM PROVIDER p WITH CREATION_DISPOSITION = KEEP",
         "SQL46005 1:68 Expected OPEN_EXISTING but encountered KEEP instead."},
        {"CREATE SYMMETRIC KEY k WITH ALGORITHM = AES_256 ENCRYPTION BY CERTIFICATE [my cert], SYMMETRIC KEY k2",
         "    CryptoMechanism CryptoMechanismType=SymmetricKey\n"},
        {"CREATE SYMMETRIC KEY k WITH ALGORITHM = AES_256 ENCRYPTION BY OTHER KEY k2",
         "SQL46005 1:63 Expected ASYMMETRIC but encountered OTHER instead."},
        {"CREATE SYMMETRIC KEY k WITH ALGORITHM = AES_256;", "SQL46010 1:48 Incorrect syntax near ';'."},
        {"ALTER SYMMETRIC KEY k ADD ENCRYPTION BY PASSWORD = 'p'", "AlterSymmetricKeyStatement IsAdd=true"},
        {"ALTER SYMMETRIC KEY k REMOVE ENCRYPTION BY CERTIFICATE c", "SQL46010 1:23 Incorrect syntax near 'REMOVE'."},
        {"CREATE MASTER KEY;", "CreateMasterKeyStatement\n"},
        {"CREATE MASTER KEY ENCRYPTION BY PASSWORD = 'p'", "Password: StringLiteral Value=\"p\""},
        {"ALTER MASTER KEY FORCE REGENERATE WITH ENCRYPTION BY PASSWORD = 'p'", "AlterMasterKeyOption=ForceRegenerate"},
        {"ALTER MASTER KEY REGENERATE WITH ENCRYPTION BY PASSWORD = 'p'", "AlterMasterKeyOption=Regenerate"},
        {"ALTER MASTER KEY ADD ENCRYPTION BY SERVICE MASTER KEY", "AlterMasterKeyOption=AddEncryptionByServiceMasterKey"},
        {"ALTER MASTER KEY DROP ENCRYPTION BY PASSWORD = 'p'", "AlterMasterKeyOption=DropEncryptionByPassword"},
        {"ALTER MASTER KEY FORCE REGENERAT WITH ENCRYPTION BY PASSWORD = 'p'",
         "SQL46005 1:24 Expected REGENERATE but encountered REGENERAT instead."},
    };
    ExpectHolds(cases);
}

TEST(Keys, CredentialsProvidersContracts) {
    const Holds cases[] = {
        {"CREATE CREDENTIAL c WITH IDENTITY = 'i'", "CreateCredentialStatement\n"},
        {"CREATE CREDENTIAL c WITH IDENTITY = 'i', SECRET = 's' FOR CRYPTOGRAPHIC PROVIDER p",
         "  CryptographicProviderName: Identifier Value=\"p\"\n"},
        {"ALTER CREDENTIAL c WITH IDENTITY = 'i', SECRET = 's'", "  Secret: StringLiteral Value=\"s\"\n"},
        {"ALTER CREDENTIAL c WITH IDENTITY = 'i', PASSWORD = 's'",
         "SQL46005 1:41 Expected SECRET but encountered PASSWORD instead."},
        {"CREATE CRYPTOGRAPHIC PROVIDER p FROM FILE = 'p.dll'", "  File: StringLiteral Value=\"p.dll\"\n"},
        {"ALTER CRYPTOGRAPHIC PROVIDER p ENABLE", "AlterCryptographicProviderStatement EnableDisableOptionType=Enable"},
        {"ALTER CRYPTOGRAPHIC PROVIDER p START", "SQL46010 1:32 Incorrect syntax near 'START'."},
        {"CREATE CONTRACT c ([m1] SENT BY initiator, m2 SENT BY ANY)",
         "    ContractMessage MessageSender=Initiator\n"},
        {"CREATE CONTRACT c (m2 SENT BY ANY)", "MessageSender=Any"},
        {"CREATE CONTRACT c (m2 SENT BY OTHER)", "SQL46005 1:31 Expected TARGET but encountered OTHER instead."},
    };
    ExpectHolds(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::security
