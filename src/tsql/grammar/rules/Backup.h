// Grammar area: BACKUP and RESTORE.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- dispatch (Backup.cpp) --------------------------------------------------------------
// BACKUP { DATABASE | LOG | CERTIFICATE | [ SERVICE ] MASTER KEY } ...
TSqlStatement* backupStatements();
// RESTORE { DATABASE | LOG | FILELISTONLY ... | [ SERVICE ] MASTER KEY } ...
TSqlStatement* restoreStatements();

// ---- BACKUP DATABASE and LOG (Backup.cpp) ------------------------------------------------
BackupStatement* backupStatement();
BackupStatement* backupMain();
BackupDatabaseStatement* backupDatabase();
BackupTransactionLogStatement* backupTransactionLog();
void backupFileListOpt(BackupDatabaseStatement* statement);
void backupDevices(BackupStatement* statement);
MirrorToClause* mirrorTo();
void backupOptions(BackupStatement* statement);
BackupOption* backupOption();
BackupEncryptionOption* backupEncryptionOption();
CryptoMechanism* backupEncrytor();
// SERVER { CERTIFICATE | ASYMMETRIC KEY } into `mechanism`.
void dekEncryptorType(CryptoMechanism* mechanism);

// ---- RESTORE (Backup.cpp) -----------------------------------------------------------------
RestoreStatement* restoreStatement();
void restoreMain(RestoreStatement* statement);
void restoreFileListOpt(RestoreStatement* statement);
// FILE = ..., FILEGROUP = ..., PAGE = ..., READ_WRITE_FILEGROUPS
BackupRestoreFileInfo* backupRestoreFile();
void backupRestoreFileNameList(BackupRestoreFileInfo* file);
void devList(TSqlFragment* node, NodeList<DeviceInfo>& list);
DeviceInfo* deviceInfo();
void restoreOptionsList(RestoreStatement* statement);
RestoreOption* restoreOption();
RestoreOption* simpleRestoreOption();
MoveRestoreOption* moveRestoreOption();
ScalarExpressionRestoreOption* fileRestoreOption();
FileStreamRestoreOption* fileStreamRestoreOption();
ValueExpression* afterClause();

// ---- certificates and master keys (BackupKeys.cpp) -----------------------------------------
BackupCertificateStatement* backupCertificateStatement();
BackupServiceMasterKeyStatement* backupServiceMasterKeyStatement();
BackupMasterKeyStatement* backupMasterKeyStatement();
void backupMasterKeyBody(BackupRestoreMasterKeyStatementBase* statement);
RestoreServiceMasterKeyStatement* restoreServiceMasterKeyStatement();
RestoreMasterKeyStatement* restoreMasterKeyStatement();
void restoreMasterKeyBody(BackupRestoreMasterKeyStatementBase* statement);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Backup, nullptr, None, nullptr, Always, backupStatements)
KELVRA_STATEMENT_START(Restore, nullptr, None, nullptr, Always, restoreStatements)
#endif
