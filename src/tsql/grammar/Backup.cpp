// BACKUP DATABASE and LOG, RESTORE of databases and logs and the
// information-only RESTORE forms: files, devices, mirrors and options.
#include "tsql/grammar/DatabasesSupport.h"

namespace kelvra::tsql {

using namespace db;

namespace {

// TRAN or TRANSACTION for LOG, where the grammar still has it.
bool TransactionWordAt(TSqlGrammar& p, unsigned i) {
    return (p.LAIs(i, T::Tran) || p.LAIs(i, T::Transaction)) && p.Has(GrammarFeature::BackupRestoreTransaction);
}

// DATABASE, LOG (or another word) or TRAN: what a backup or restore of a database begins with.
bool DatabaseOrLogAt(TSqlGrammar& p, unsigned i) {
    return p.LAIs(i, T::Database) || p.LAIs(i, T::Identifier) || TransactionWordAt(p, i);
}

}  // namespace

// BACKUP, or DUMP where the grammar has it.
TSqlStatement* TSqlGrammar::backupStatements() {
    const MatchedToken backup = MatchTokenPlain(LAIs(1, T::Dump) ? T::Dump : T::Backup);
    TSqlStatement* result = nullptr;
    const bool keys = Has(GrammarFeature::Encryption);
    if (keys && NextTokenMatches("CERTIFICATE") && IsName(*this, 2))
        result = backupCertificateStatement();
    else if (keys && NextTokenMatches("SERVICE") && LAIs(2, T::Identifier))
        result = backupServiceMasterKeyStatement();
    else if (keys && LAIs(1, T::Identifier) && LAIs(2, T::Key))
        result = backupMasterKeyStatement();
    // The second token tells DATABASE or LOG from the key statements; without
    // them the first token alone chooses, and a wrong word is checked as LOG.
    else if (DatabaseOrLogAt(*this, 1) && (!keys || IsName(*this, 2) || LAIs(2, T::Variable)))
        result = backupStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, backup);
    return result;
}

// RESTORE, or LOAD where the grammar has it.
TSqlStatement* TSqlGrammar::restoreStatements() {
    const MatchedToken restore = MatchTokenPlain(LAIs(1, T::Load) ? T::Load : T::Restore);
    TSqlStatement* result = nullptr;
    const bool keys = Has(GrammarFeature::Encryption);
    if (keys && NextTokenMatches("SERVICE") && LAIs(2, T::Identifier))
        result = restoreServiceMasterKeyStatement();
    else if (keys && LAIs(1, T::Identifier) && LAIs(2, T::Key))
        result = restoreMasterKeyStatement();
    else if (DatabaseOrLogAt(*this, 1) && (LAIs(2, T::From) || IsName(*this, 2) || LAIs(2, T::Variable)))
        result = restoreStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, restore);
    return result;
}

// { DATABASE name [ files ] | LOG name } [ TO devices { MIRROR TO devices } ] [ WITH options ]
BackupStatement* TSqlGrammar::backupStatement() {
    BackupStatement* result = backupMain();
    if (LAIs(1, T::To)) backupDevices(result);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) backupOptions(result);
    return result;
}

BackupStatement* TSqlGrammar::backupMain() {
    if (LAIs(1, T::Database)) return backupDatabase();
    if (LAIs(1, T::Identifier) || TransactionWordAt(*this, 1)) return backupTransactionLog();
    ThrowNoViableAlt();
}

BackupDatabaseStatement* TSqlGrammar::backupDatabase() {
    auto* result = Create<BackupDatabaseStatement>();
    ConsumeToken(T::Database);
    IdentifierOrValueExpression* name = identifierOrVariable();
    if (!IsGuessing()) result->SetDatabaseName(name);
    backupFileListOpt(result);
    return result;
}

BackupTransactionLogStatement* TSqlGrammar::backupTransactionLog() {
    auto* result = Create<BackupTransactionLogStatement>();
    if (TransactionWordAt(*this, 1)) {
        consume();
    } else {
        antlr::RefToken log = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(log.get(), "LOG");
    }
    IdentifierOrValueExpression* name = identifierOrVariable();
    if (!IsGuessing()) result->SetDatabaseName(name);
    return result;
}

namespace {

// A file list starts here: FILE or a word, then =, a comma, `extra` or what may follow the statement.
bool FileListFollows(TSqlGrammar& p, TSqlTokenType extra) {
    return (p.LAIs(1, T::File) || p.LAIs(1, T::Identifier)) &&
           (p.LAIs(2, T::EqualsSign) || p.LAIs(2, T::Comma) || p.LAIs(2, extra) || IsStatementFollow(p, 2));
}

}  // namespace

void TSqlGrammar::backupFileListOpt(BackupDatabaseStatement* statement) {
    if (!FileListFollows(*this, T::To)) return;
    AddAndUpdateTokenInfo(statement, statement->Files(), backupRestoreFile());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(statement, statement->Files(), backupRestoreFile());
    }
}

void TSqlGrammar::backupDevices(BackupStatement* statement) {
    ConsumeToken(T::To);
    devList(statement, statement->Devices());
    while (LAIs(1, T::Identifier) && LAIs(2, T::To))
        AddAndUpdateTokenInfo(statement, statement->MirrorToClauses(), mirrorTo());
}

// MIRROR TO devices
MirrorToClause* TSqlGrammar::mirrorTo() {
    auto* result = Create<MirrorToClause>();
    antlr::RefToken mirror = MatchToken(T::Identifier);
    ConsumeToken(T::To);
    devList(result, result->Devices());
    if (!IsGuessing()) Match(mirror.get(), "MIRROR");
    return result;
}

void TSqlGrammar::backupOptions(BackupStatement* statement) {
    ConsumeToken(T::With);
    AddAndUpdateTokenInfo(statement, statement->Options(), backupOption());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(statement, statement->Options(), backupOption());
    }
}

BackupOption* TSqlGrammar::backupOption() {
    if (Has(GrammarFeature::BackupEncryption) && NextTokenMatches("ENCRYPTION") && LAIs(2, T::LeftParenthesis))
        return backupEncryptionOption();
    if (LAIs(1, T::Identifier) && IsListBoundary(*this, 2)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (IsGuessing()) return nullptr;
        auto* result = Create<BackupOption>();
        result->SetBackupOptionKind(LookUp<BackupOptionsNoValueHelper>(*this, word));
        UpdateTokenInfo(result, word.get());
        return result;
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        ScalarExpression* value = nullptr;
        if (LAIs(1, T::Integer) || LAIs(1, T::Minus) || LAIs(1, T::Variable))
            value = signedIntegerOrVariable();
        else if (IsString(*this, 1))
            value = stringLiteral();
        else
            ThrowNoViableAlt();
        if (IsGuessing()) return nullptr;
        auto* result = Create<BackupOption>();
        result->SetBackupOptionKind(LookUp<BackupOptionsWithValueHelper>(*this, word));
        result->SetValue(value);
        return result;
    }
    ThrowNoViableAlt();
}

// ENCRYPTION ( ALGORITHM = a , SERVER { CERTIFICATE | ASYMMETRIC KEY } = name )
BackupEncryptionOption* TSqlGrammar::backupEncryptionOption() {
    auto* result = Create<BackupEncryptionOption>();
    antlr::RefToken encryption = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    antlr::RefToken algorithm = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken value = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(encryption.get(), "ENCRYPTION");
        Match(algorithm.get(), "ALGORITHM");
        result->SetEncryptionAlgorithm(LookUp<EncryptionAlgorithmsHelper>(*this, value));
    }
    ConsumeToken(T::Comma);
    CryptoMechanism* encryptor = backupEncrytor();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        StoreWithoutWidening(result, [&] { result->SetEncryptor(encryptor); });
        UpdateTokenInfo(result, close);
    }
    return result;
}

CryptoMechanism* TSqlGrammar::backupEncrytor() {
    auto* result = Create<CryptoMechanism>();
    dekEncryptorType(result);
    ConsumeToken(T::EqualsSign);
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetIdentifier(name);
    return result;
}

void TSqlGrammar::dekEncryptorType(CryptoMechanism* mechanism) {
    antlr::RefToken server = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(server.get(), "SERVER");
    if (LAIs(1, T::Identifier) && (LAIs(2, T::EqualsSign) || IsName(*this, 2))) {
        antlr::RefToken certificate = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(certificate.get(), "CERTIFICATE");
            mechanism->SetCryptoMechanismType(CryptoMechanismType::Certificate);
        }
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::Key)) {
        antlr::RefToken asymmetric = MatchToken(T::Identifier);
        ConsumeToken(T::Key);
        if (!IsGuessing()) {
            Match(asymmetric.get(), "ASYMMETRIC");
            mechanism->SetCryptoMechanismType(CryptoMechanismType::AsymmetricKey);
        }
    } else {
        ThrowNoViableAlt();
    }
}

// ---- RESTORE -------------------------------------------------------------------------------

RestoreStatement* TSqlGrammar::restoreStatement() {
    auto* result = Create<RestoreStatement>();
    if (DatabaseOrLogAt(*this, 1) && (IsName(*this, 2) || LAIs(2, T::Variable))) {
        restoreMain(result);
        if (LAIs(1, T::From)) {
            ConsumeToken(T::From);
            devList(result, result->Devices());
        }
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::From)) {
        antlr::RefToken kind = MatchToken(T::Identifier);
        ConsumeToken(T::From);
        devList(result, result->Devices());
        if (!IsGuessing()) result->SetRestoreStatementKind(LookUp<RestoreStatementKindsHelper>(*this, kind));
    } else {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::With) && (LAIs(2, T::File) || LAIs(2, T::Identifier))) {
        ConsumeToken(T::With);
        restoreOptionsList(result);
    }
    return result;
}

void TSqlGrammar::restoreMain(RestoreStatement* statement) {
    if (LAIs(1, T::Database)) {
        ConsumeToken(T::Database);
        IdentifierOrValueExpression* name = identifierOrVariable();
        if (!IsGuessing()) {
            statement->SetRestoreStatementKind(RestoreStatementKind::Database);
            statement->SetDatabaseName(name);
        }
    } else if (TransactionWordAt(*this, 1)) {
        // The TRAN form takes no file list.
        consume();
        IdentifierOrValueExpression* name = identifierOrVariable();
        if (!IsGuessing()) {
            statement->SetRestoreStatementKind(RestoreStatementKind::TransactionLog);
            statement->SetDatabaseName(name);
        }
        return;
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken log = MatchToken(T::Identifier);
        IdentifierOrValueExpression* name = identifierOrVariable();
        if (!IsGuessing()) {
            Match(log.get(), "LOG");
            statement->SetRestoreStatementKind(RestoreStatementKind::TransactionLog);
            statement->SetDatabaseName(name);
        }
    } else {
        ThrowNoViableAlt();
    }
    restoreFileListOpt(statement);
}

void TSqlGrammar::restoreFileListOpt(RestoreStatement* statement) {
    if (!FileListFollows(*this, T::From)) return;
    AddAndUpdateTokenInfo(statement, statement->Files(), backupRestoreFile());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(statement, statement->Files(), backupRestoreFile());
    }
}

namespace {

ValueExpression* FileValue(TSqlGrammar& p) {
    if (!IsString(p, 1) && !p.LAIs(1, T::Variable)) p.ThrowNoViableAlt();
    return p.stringOrVariable();
}

}  // namespace

BackupRestoreFileInfo* TSqlGrammar::backupRestoreFile() {
    auto* result = Create<BackupRestoreFileInfo>();
    if (LAIs(1, T::File)) {
        ConsumeToken(T::File);
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) result->SetBackupRestoreItemKind(BackupRestoreItemKind::File);
        if (LAIs(1, T::LeftParenthesis))
            backupRestoreFileNameList(result);
        else
            AddAndUpdateTokenInfo(result, result->Items(), FileValue(*this));
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign) && LAIs(3, T::LeftParenthesis)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        backupRestoreFileNameList(result);
        if (!IsGuessing()) {
            Match(word.get(), "FILEGROUP");
            result->SetBackupRestoreItemKind(BackupRestoreItemKind::FileGroup);
        }
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        ValueExpression* value = FileValue(*this);
        if (!IsGuessing()) {
            if (TextIs(word, "PAGE")) {
                result->SetBackupRestoreItemKind(BackupRestoreItemKind::Page);
            } else {
                Match(word.get(), "FILEGROUP");
                result->SetBackupRestoreItemKind(BackupRestoreItemKind::FileGroup);
            }
            UpdateTokenInfo(result, word.get());
            AddAndUpdateTokenInfo(result, result->Items(), value);
        }
    } else if (LAIs(1, T::Identifier) && !Has(GrammarFeature::ReadWriteFileGroupsItem)) {
        // Without READ_WRITE_FILEGROUPS every file group word takes '=' and a value.
        MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        ThrowNoViableAlt();
    } else if (LAIs(1, T::Identifier) &&
               (LAIs(2, T::From) || LAIs(2, T::To) || LAIs(2, T::Comma) || IsStatementFollow(*this, 2))) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(word.get(), "READ_WRITE_FILEGROUPS");
            result->SetBackupRestoreItemKind(BackupRestoreItemKind::ReadWriteFileGroups);
            UpdateTokenInfo(result, word.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ( value { , value } )
void TSqlGrammar::backupRestoreFileNameList(BackupRestoreFileInfo* file) {
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(file, file->Items(), FileValue(*this));
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(file, file->Items(), FileValue(*this));
    }
    UpdateTokenInfo(file, MatchTokenPlain(T::RightParenthesis));
}

void TSqlGrammar::devList(TSqlFragment* node, NodeList<DeviceInfo>& list) {
    AddAndUpdateTokenInfo(node, list, deviceInfo());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, list, deviceInfo());
    }
}

// logical_device | @variable | { DISK | TAPE | URL | ... } = 'path'
DeviceInfo* TSqlGrammar::deviceInfo() {
    auto* result = Create<DeviceInfo>();
    if ((IsName(*this, 1) || LAIs(1, T::Variable)) && IsListBoundary(*this, 2)) {
        IdentifierOrValueExpression* device = identifierOrVariable();
        if (!IsGuessing()) result->SetLogicalDevice(device);
    } else if (LAIs(1, T::Disk) && LAIs(2, T::EqualsSign)) {
        // DISK is a keyword of the grammar 80 lexer.
        ConsumeToken(T::Disk);
        if (!IsGuessing()) result->SetDeviceType(DeviceType::Disk);
        ConsumeToken(T::EqualsSign);
        ValueExpression* path = stringOrVariable();
        if (!IsGuessing()) result->SetPhysicalDevice(path);
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken type = MatchToken(T::Identifier);
        if (!IsGuessing()) result->SetDeviceType(LookUp<DeviceTypesHelper>(*this, type));
        ConsumeToken(T::EqualsSign);
        ValueExpression* path = stringOrVariable();
        if (!IsGuessing()) result->SetPhysicalDevice(path);
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

void TSqlGrammar::restoreOptionsList(RestoreStatement* statement) {
    AddAndUpdateTokenInfo(statement, statement->Options(), restoreOption());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(statement, statement->Options(), restoreOption());
    }
}

RestoreOption* TSqlGrammar::restoreOption() {
    if (Has(GrammarFeature::FileTables) && NextTokenMatches("FILESTREAM") && LAIs(2, T::LeftParenthesis))
        return fileStreamRestoreOption();
    if (LAIs(1, T::Identifier) && IsListBoundary(*this, 2)) return simpleRestoreOption();
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        const bool stringOrVariable = IsString(*this, 1) || LAIs(1, T::Variable);
        if (stringOrVariable && LAIs(2, T::Identifier) && IsStopAtBeforeMarkRestoreOption(word.get())) {
            ValueExpression* mark = this->stringOrVariable();
            ValueExpression* after = afterClause();
            if (IsGuessing()) return nullptr;
            return CreateStopRestoreOption(word.get(), mark, after);
        }
        if (LAIs(1, T::Minus) || LAIs(1, T::Integer)) {
            ScalarExpression* value = signedInteger();
            if (IsGuessing()) return nullptr;
            return CreateSimpleRestoreOptionWithValue(word.get(), value);
        }
        if (stringOrVariable && IsListBoundary(*this, 2)) {
            ValueExpression* value = this->stringOrVariable();
            if (IsGuessing()) return nullptr;
            if (IsStopAtBeforeMarkRestoreOption(word.get())) return CreateStopRestoreOption(word.get(), value, nullptr);
            return CreateSimpleRestoreOptionWithValue(word.get(), value);
        }
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Identifier) && (IsString(*this, 2) || LAIs(2, T::Variable))) return moveRestoreOption();
    if (LAIs(1, T::File)) return fileRestoreOption();
    ThrowNoViableAlt();
}

RestoreOption* TSqlGrammar::simpleRestoreOption() {
    auto* result = Create<RestoreOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        result->SetRestoreOptionKind(LookUp<RestoreOptionNoValueHelper>(*this, word));
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

// MOVE 'logical' TO 'path'
MoveRestoreOption* TSqlGrammar::moveRestoreOption() {
    auto* result = Create<MoveRestoreOption>();
    antlr::RefToken move = MatchToken(T::Identifier);
    ValueExpression* logical = stringOrVariable();
    ConsumeToken(T::To);
    ValueExpression* path = stringOrVariable();
    if (!IsGuessing()) {
        Match(move.get(), "MOVE");
        result->SetRestoreOptionKind(RestoreOptionKind::Move);
        result->SetLogicalFileName(logical);
        result->SetOSFileName(path);
    }
    return result;
}

// FILE = n
ScalarExpressionRestoreOption* TSqlGrammar::fileRestoreOption() {
    auto* result = Create<ScalarExpressionRestoreOption>();
    ConsumeToken(T::File);
    ConsumeToken(T::EqualsSign);
    ScalarExpression* value = signedIntegerOrVariable();
    if (!IsGuessing()) {
        result->SetRestoreOptionKind(RestoreOptionKind::File);
        result->SetValue(value);
    }
    return result;
}

FileStreamRestoreOption* TSqlGrammar::fileStreamRestoreOption() {
    auto* result = Create<FileStreamRestoreOption>();
    FileStreamDatabaseOption* option = fileStreamCreateAlterDbOption();
    if (!IsGuessing()) {
        result->SetRestoreOptionKind(RestoreOptionKind::FileStream);
        result->SetFileStreamOption(option);
    }
    return result;
}

// AFTER 'time'
ValueExpression* TSqlGrammar::afterClause() {
    antlr::RefToken after = MatchToken(T::Identifier);
    ValueExpression* value = stringOrVariable();
    if (!IsGuessing()) Match(after.get(), "AFTER");
    return value;
}

}  // namespace kelvra::tsql
