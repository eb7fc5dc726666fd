// BACKUP and RESTORE of databases and logs, the information-only RESTORE
// forms, and the backup and restore of certificates and master keys.
#include "../databases/DatabasesTestSupport.h"

namespace kelvra::tsql::test::databases {
namespace {

TEST(Backup, DatabaseAndLog) {
    const Probe probes[] = {
        {"BACKUP DATABASE db TO DISK = 'a.bak' MIRROR TO DISK = 'b.bak' MIRROR TO DISK = 'c.bak' WITH FORMAT, "
         "COMPRESSION, STATS = 10",
         "Options[3]\nBackupOption BackupOptionKind=Format\nBackupOption BackupOptionKind=Compression\n"
         "MirrorToClauses[2]\nDevices[1]\n"},
        // A valued option covers only its value.
        {"BACKUP DATABASE db TO DISK = 'x' WITH STATS = 10", "BackupOption @20..20 BackupOptionKind=Stats\n", true},
        {"BACKUP DATABASE db FILEGROUP = 'fg1', FILE = ( 'f1', 'f2' ), READ_WRITE_FILEGROUPS TO dev1",
         "BackupRestoreFileInfo BackupRestoreItemKind=FileGroups\n      Items[1]\n"
         "BackupRestoreFileInfo BackupRestoreItemKind=Files\n      Items[2]\n"
         "BackupRestoreFileInfo BackupRestoreItemKind=ReadWriteFileGroups\n"},
        {"BACKUP DATABASE db PAGE = '1:57' TO dev1", "BackupRestoreItemKind=Page\n"},
        {"BACKUP LOG db TO dev1, @dev2",
         "BackupTransactionLogStatement\nLogicalDevice: IdentifierOrValueExpression\nValueExpression: VariableReference\n"},
        {"BACKUP DATABASE @db TO URL = @url", "DeviceType=Url\nPhysicalDevice: VariableReference\n"},
        {"BACKUP DATABASE db TO DISK = 'x' WITH INIT, INIT", "Options[2]\n"},
        {"BACKUP DATABASE db TO DISK = 'x' WITH ENCRYPTION ( ALGORITHM = AES_256, SERVER CERTIFICATE = c )",
         "BackupEncryptionOption @35..35 EncryptionAlgorithm=Aes256\n"
         "Encryptor: CryptoMechanism @33..33\n",
         true},
        {"BACKUP DATABASE db TO DISK = 'x' WITH ENCRYPTION ( ALGORITHM = AES_128, SERVER ASYMMETRIC KEY = k )",
         "CryptoMechanism CryptoMechanismType=AsymmetricKey\n"},
        {"BACKUP DATABASE db PAGE = ( '1:57' ) TO dev1",
         "SQL46005 1:20 Expected FILEGROUP but encountered PAGE instead."},
        {"BACKUP DATABASE db TO TAPE2 = 'x'", "SQL46010 1:23 Incorrect syntax near 'TAPE2'."},
        {"BACKUP DATABASE db TO DISK = 'x' WITH PASSWORD = 'p'", "SQL46010 1:39 Incorrect syntax near 'PASSWORD'."},
        {"BACKUP DATABASE db TO DISK = 'x' WITH ENCRYPTION ( ALGORITHM = AES_512, SERVER CERTIFICATE = c )",
         "SQL46010 1:64 Incorrect syntax near 'AES_512'."},
        {"BACKUP LOGS db TO dev1", "SQL46005 1:8 Expected LOG but encountered LOGS instead."},
        {"BACKUP DATABASE db TO DISK = 'a' COPY TO DISK = 'b'",
         "SQL46005 1:34 Expected MIRROR but encountered COPY instead."},
    };
    ExpectProbes(probes);
}

TEST(Restore, DatabaseLogAndInformation) {
    const Probe probes[] = {
        {"RESTORE DATABASE db FROM DISK = 'a.bak' WITH MOVE 'd' TO 'c:\\d.mdf', STOPATMARK = 'm1' AFTER '2024-01-01', "
         "RECOVERY",
         "MoveRestoreOption RestoreOptionKind=Move\nStopRestoreOption RestoreOptionKind=StopAt IsStopAt=true\n"
         "Mark: StringLiteral Value=\"m1\"\nAfter: StringLiteral Value=\"2024-01-01\"\n"
         "RestoreOption RestoreOptionKind=Recovery\n"},
        {"RESTORE LOG db FROM dev1 WITH STOPBEFOREMARK = 'm1'",
         "RestoreStatement RestoreStatementKind=TransactionLog\nStopRestoreOption RestoreOptionKind=Stop\n"},
        {"RESTORE LOG db FROM dev1 WITH STOPAT = '2024-01-01'",
         "ScalarExpressionRestoreOption RestoreOptionKind=StopAt\n"},
        {"RESTORE DATABASE db WITH RECOVERY", "RestoreStatement RestoreStatementKind=Database\n"},
        {"RESTORE HEADERONLY FROM DISK = 'a'", "RestoreStatement RestoreStatementKind=HeaderOnly\n"},
        {"RESTORE FILELISTONLY FROM DISK = 'a' WITH FILE = 2", "ScalarExpressionRestoreOption RestoreOptionKind=File\n"},
        {"RESTORE DATABASE db WITH STATS, STATS = 5",
         "RestoreOption RestoreOptionKind=Stats\nScalarExpressionRestoreOption RestoreOptionKind=Stats\n"},
        {"RESTORE DATABASE db FILEGROUP = 'fg' FROM dev WITH FILESTREAM ( DIRECTORY_NAME = 'd' ), NORECOVERY",
         "FileStreamRestoreOption RestoreOptionKind=FileStream\nBackupRestoreItemKind=FileGroups\n"},
        {"RESTORE LOG FROM DISK = 'a'", "SQL46010 1:9 Incorrect syntax near 'LOG'."},
        {"RESTORE DATABASE db WITH DBO_ONLY", "SQL46010 1:26 Incorrect syntax near 'DBO_ONLY'."},
        {"RESTORE DATABASE db WITH STOPATMARK = 'm' BEFORE 'x'",
         "SQL46005 1:43 Expected AFTER but encountered BEFORE instead."},
        {"RESTORE DATABASE db WITH SHIFT 'a' TO 'b'", "SQL46005 1:26 Expected MOVE but encountered SHIFT instead."},
    };
    ExpectProbes(probes);
}

TEST(Backup, CertificatesAndMasterKeys) {
    const Probe probes[] = {
        {"BACKUP CERTIFICATE c TO FILE = 'c.cer'", "BackupCertificateStatement\nFile: StringLiteral Value=\"c.cer\"\n"},
        {"BACKUP CERTIFICATE c TO FILE = 'c.cer' WITH PRIVATE KEY ( FILE = 'c.pvk', ENCRYPTION BY PASSWORD = 'p' )",
         "PrivateKeyPath: StringLiteral Value=\"c.pvk\"\nEncryptionPassword: StringLiteral Value=\"p\"\n"},
        {"BACKUP SERVICE MASTER KEY TO FILE = 'smk.bak' ENCRYPTION BY PASSWORD = 'p'",
         "BackupServiceMasterKeyStatement\nFile: StringLiteral Value=\"smk.bak\"\nPassword: StringLiteral Value=\"p\"\n"},
        {"RESTORE MASTER KEY FROM FILE = 'mk.bak' DECRYPTION BY PASSWORD = 'a' ENCRYPTION BY PASSWORD = 'b' FORCE",
         "RestoreMasterKeyStatement @0..34 IsForce=true\n", true},
        {"RESTORE MASTER KEY FROM FILE = 'mk.bak' DECRYPTION BY PASSWORD = 'a' ENCRYPTION BY PASSWORD = 'b'",
         "Password: StringLiteral Value=\"a\"\nEncryptionPassword: StringLiteral Value=\"b\"\n"},
        {"RESTORE SERVICE MASTER KEY FROM FILE = 'smk.bak' DECRYPTION BY PASSWORD = 'p' FORCED",
         "SQL46005 1:79 Expected FORCE but encountered FORCED instead."},
        {"BACKUP MASTER KEY TO FILE = 'mk.bak' DECRYPTION BY PASSWORD = 'p'",
         "SQL46005 1:38 Expected ENCRYPTION but encountered DECRYPTION instead."},
        {"BACKUP MISTER KEY TO FILE = 'mk.bak' ENCRYPTION BY PASSWORD = 'p'",
         "SQL46005 1:8 Expected MASTER but encountered MISTER instead."},
    };
    ExpectProbes(probes);
}

}  // namespace
}  // namespace kelvra::tsql::test::databases
