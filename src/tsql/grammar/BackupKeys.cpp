// BACKUP CERTIFICATE and the backup and restore of the service master key
// and of a database master key.
#include "tsql/grammar/DatabasesSupport.h"

namespace kelvra::tsql {

using namespace db;

namespace {

// [ FORCE ] at the end of a RESTORE master key statement.
template <class S>
void ForceTail(TSqlGrammar& p, S* statement) {
    if (!p.LAIs(1, T::Identifier) || !IsStatementFollow(p, 2)) return;
    antlr::RefToken force = p.MatchToken(T::Identifier);
    if (p.IsGuessing()) return;
    TSqlGrammar::Match(force.get(), "FORCE");
    statement->SetIsForce(true);
    p.UpdateTokenInfo(statement, force.get());
}

}  // namespace

// CERTIFICATE name TO FILE = 'path' [ WITH PRIVATE KEY ( ... ) ]
BackupCertificateStatement* TSqlGrammar::backupCertificateStatement() {
    auto* result = Create<BackupCertificateStatement>();
    antlr::RefToken certificate = MatchToken(T::Identifier);
    Identifier* name = identifier();
    ConsumeToken(T::To);
    ConsumeToken(T::File);
    ConsumeToken(T::EqualsSign);
    StringLiteral* file = stringLiteral();
    if (!IsGuessing()) {
        Match(certificate.get(), "CERTIFICATE");
        result->SetName(name);
        result->SetFile(file);
    }
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        privateKeySpec(result);
    }
    return result;
}

namespace {

// MASTER KEY { TO | FROM } FILE = 'path' { ENCRYPTION | DECRYPTION } BY PASSWORD = 'password'
void MasterKeyFileAndPassword(TSqlGrammar& p, BackupRestoreMasterKeyStatementBase* statement, TSqlTokenType direction,
                              std::string_view cryption) {
    antlr::RefToken master = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::Key);
    p.ConsumeToken(direction);
    p.ConsumeToken(T::File);
    p.ConsumeToken(T::EqualsSign);
    StringLiteral* file = p.stringLiteral();
    antlr::RefToken by = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::By);
    antlr::RefToken password = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    StringLiteral* secret = p.stringLiteral();
    if (p.IsGuessing()) return;
    TSqlGrammar::Match(master.get(), "MASTER");
    statement->SetFile(file);
    TSqlGrammar::Match(by.get(), cryption);
    TSqlGrammar::Match(password.get(), "PASSWORD");
    statement->SetPassword(secret);
}

}  // namespace

// MASTER KEY TO FILE = 'path' ENCRYPTION BY PASSWORD = 'password'
void TSqlGrammar::backupMasterKeyBody(BackupRestoreMasterKeyStatementBase* statement) {
    MasterKeyFileAndPassword(*this, statement, T::To, "ENCRYPTION");
}

// MASTER KEY FROM FILE = 'path' DECRYPTION BY PASSWORD = 'password'
void TSqlGrammar::restoreMasterKeyBody(BackupRestoreMasterKeyStatementBase* statement) {
    MasterKeyFileAndPassword(*this, statement, T::From, "DECRYPTION");
}

BackupServiceMasterKeyStatement* TSqlGrammar::backupServiceMasterKeyStatement() {
    auto* result = Create<BackupServiceMasterKeyStatement>();
    antlr::RefToken service = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(service.get(), "SERVICE");
    backupMasterKeyBody(result);
    return result;
}

BackupMasterKeyStatement* TSqlGrammar::backupMasterKeyStatement() {
    auto* result = Create<BackupMasterKeyStatement>();
    backupMasterKeyBody(result);
    return result;
}

RestoreServiceMasterKeyStatement* TSqlGrammar::restoreServiceMasterKeyStatement() {
    auto* result = Create<RestoreServiceMasterKeyStatement>();
    antlr::RefToken service = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(service.get(), "SERVICE");
    restoreMasterKeyBody(result);
    ForceTail(*this, result);
    return result;
}

// MASTER KEY FROM FILE = ... DECRYPTION BY PASSWORD = ... ENCRYPTION BY PASSWORD = ... [ FORCE ]
RestoreMasterKeyStatement* TSqlGrammar::restoreMasterKeyStatement() {
    auto* result = Create<RestoreMasterKeyStatement>();
    restoreMasterKeyBody(result);
    antlr::RefToken encryption = MatchToken(T::Identifier);
    ConsumeToken(T::By);
    antlr::RefToken password = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* secret = stringLiteral();
    if (!IsGuessing()) {
        Match(encryption.get(), "ENCRYPTION");
        Match(password.get(), "PASSWORD");
        result->SetEncryptionPassword(secret);
    }
    ForceTail(*this, result);
    return result;
}

}  // namespace kelvra::tsql
