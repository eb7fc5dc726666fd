// CREATE and ALTER DATABASE dispatch; ALTER DATABASE name with its file,
// file group, modify, set, collate, rebuild and cutover actions; ALTER
// DATABASE ENCRYPTION KEY and the small rules CREATE DATABASE shares.
#include "tsql/grammar/DatabasesSupport.h"

namespace kelvra::tsql {

using namespace db;

namespace {

// SCOPED CREDENTIAL name WITH IDENTITY = '...' [ , SECRET = '...' ] after CREATE DATABASE.
CreateCredentialStatement* CreateScopedCredential(TSqlGrammar& p) {
    auto* result = p.Create<CreateCredentialStatement>();
    antlr::RefToken scoped = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(scoped.get(), "SCOPED");
        result->SetIsDatabaseScoped(true);
    }
    p.credentialStatementBody(result);
    return result;
}

}  // namespace

// CREATE DATABASE ...
TSqlStatement* TSqlGrammar::createDatabaseStatements() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    ConsumeToken(T::Database);
    TSqlStatement* result = nullptr;
    if (NextTokenMatches("AUDIT") && TokenMatches(2, "SPECIFICATION") && Has(GrammarFeature::ServerAudits)) {
        result = createDatabaseAuditSpecification();
    } else if (Has(GrammarFeature::DatabaseScopedSettings) && NextTokenMatches("SCOPED") &&
               TokenMatches(2, "CREDENTIAL")) {
        result = CreateScopedCredential(*this);
    } else if (Has(GrammarFeature::DatabaseEncryptionKeys) && LAIs(1, T::Identifier) && LAIs(2, T::Key)) {
        result = createDatabaseEncryptionKey();
    } else if (IsName(*this, 1)) {
        result = createDatabase();
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, create);
    return result;
}

// ALTER DATABASE ...
TSqlStatement* TSqlGrammar::alterDatabaseStatements() {
    antlr::RefToken alter = MatchToken(T::Alter);
    ConsumeToken(T::Database);
    if (NextTokenMatches("AUDIT") && TokenMatches(2, "SPECIFICATION") && Has(GrammarFeature::ServerAudits))
        return alterDatabaseAuditSpecification(alter);
    const bool scoped = Has(GrammarFeature::DatabaseScopedSettings) && NextTokenMatches("SCOPED");
    if (scoped && TokenMatches(2, "CREDENTIAL")) return alterDatabaseScopedCredentialStatement(alter);
    if (scoped && TokenMatches(2, "CONFIGURATION")) return alterDatabaseScopedConfigurationStatement(alter);
    const bool current = Has(GrammarFeature::AlterCurrentDatabase) && LAIs(1, T::Current);
    const bool database = current || LAIs(1, T::SqlCommandIdentifier) || IsName(*this, 1);
    // Without the key form a name is all there is to choose: it is read,
    // and a wrong action fails after it.
    const bool keys = Has(GrammarFeature::DatabaseEncryptionKeys);
    if (database &&
        (!keys || LAIs(2, T::Add) || LAIs(2, T::Collate) || LAIs(2, T::Set) || LAIs(2, T::Identifier)))
        return alterDatabase(alter);
    if (keys && LAIs(1, T::Identifier) && LAIs(2, T::Key)) return alterDatabaseEncryptionKey(alter);
    ThrowNoViableAlt();
}

// ( CURRENT | $(name) | name ) action
AlterDatabaseStatement* TSqlGrammar::alterDatabase(const antlr::RefToken& alter) {
    antlr::RefToken current;
    Identifier* name = nullptr;
    if (LAIs(1, T::Current) && Has(GrammarFeature::AlterCurrentDatabase))
        current = MatchToken(T::Current);
    else if (LAIs(1, T::SqlCommandIdentifier))
        name = sqlCommandIdentifier();
    else if (IsName(*this, 1))
        name = identifier();
    else
        ThrowNoViableAlt();

    AlterDatabaseStatement* result = nullptr;
    if (LAIs(1, T::Add)) {
        result = alterDbAdd();
    } else if (LAIs(1, T::Collate)) {
        result = alterDbCollate();
    } else if (LAIs(1, T::Set)) {
        result = alterDbSet();
    } else if (NextTokenMatches("REMOVE") && (LAIs(2, T::File) || LAIs(2, T::Identifier))) {
        result = alterDbRemove();
    } else if (NextTokenMatches("MODIFY") &&
               (LAIs(2, T::File) || LAIs(2, T::LeftParenthesis) || LAIs(2, T::Identifier))) {
        result = alterDbModify();
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier)) {
        result = alterDbRebuild();
    } else if (Has(GrammarFeature::PerformCutover) && LAIs(1, T::Identifier) && IsStatementFollow(*this, 2)) {
        result = alterDbPerformCutover();
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        Require(result);
        if (current) {
            result->SetIsCurrent(true);
            UpdateTokenInfo(result, current.get());
        } else {
            result->SetDatabaseName(name);
        }
        UpdateTokenInfo(result, alter.get());
    }
    return result;
}

AlterDatabaseStatement* TSqlGrammar::alterDbAdd() {
    ConsumeToken(T::Add);
    if ((LAIs(1, T::File) || LAIs(1, T::Identifier)) && (LAIs(2, T::File) || LAIs(2, T::LeftParenthesis)))
        return alterDbAddFile();
    if (LAIs(1, T::Identifier) && IsName(*this, 2)) return alterDbAddFilegroup();
    ThrowNoViableAlt();
}

// [ LOG ] FILE ( ... ) { , ( ... ) } [ TO FILEGROUP name ]
AlterDatabaseAddFileStatement* TSqlGrammar::alterDbAddFile() {
    auto* result = Create<AlterDatabaseAddFileStatement>();
    const bool log = !LAIs(1, T::File);
    if (log) {
        if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
        antlr::RefToken log = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(log.get(), "LOG");
            result->SetIsLog(true);
        }
    }
    ConsumeToken(T::File);
    fileDeclBodyList(result, result->FileDeclarations());
    if (LAIs(1, T::To) && log && !Has(GrammarFeature::LogFilesToFilegroup)) {
        // A log file names no filegroup here: the name after TO FILEGROUP is where it stops.
        ConsumeToken(T::To);
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(word.get(), "FILEGROUP");
        throw GetUnexpectedTokenErrorException(LT(1).get());
    }
    if (LAIs(1, T::To)) {
        Identifier* group = toFilegroup();
        if (!IsGuessing()) result->SetFileGroup(group);
    }
    return result;
}

void TSqlGrammar::fileDeclBodyList(TSqlFragment* node, NodeList<FileDeclaration>& list) {
    AddAndUpdateTokenInfo(node, list, fileDeclBody(false));
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, list, fileDeclBody(false));
    }
}

Identifier* TSqlGrammar::toFilegroup() {
    ConsumeToken(T::To);
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) Match(word.get(), "FILEGROUP");
    return name;
}

// FILEGROUP name [ CONTAINS { FILESTREAM | MEMORY_OPTIMIZED_DATA } ]
AlterDatabaseAddFileGroupStatement* TSqlGrammar::alterDbAddFilegroup() {
    auto* result = Create<AlterDatabaseAddFileGroupStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "FILEGROUP");
        result->SetFileGroup(name);
    }
    if (LAIs(1, T::Contains) && Has(GrammarFeature::SparseAndFileStreamColumns)) {
        ContainsClause(*this, result);
    }
    return result;
}

// REMOVE { FILE name | FILEGROUP name }
AlterDatabaseStatement* TSqlGrammar::alterDbRemove() {
    antlr::RefToken remove = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(remove.get(), "REMOVE");
    if (LAIs(1, T::File)) {
        ConsumeToken(T::File);
        Identifier* name = identifier();
        if (IsGuessing()) return nullptr;
        auto* result = Create<AlterDatabaseRemoveFileStatement>();
        result->SetFile(name);
        return result;
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        Identifier* name = identifier();
        if (IsGuessing()) return nullptr;
        Match(word.get(), "FILEGROUP");
        auto* result = Create<AlterDatabaseRemoveFileGroupStatement>();
        result->SetFileGroup(name);
        return result;
    }
    ThrowNoViableAlt();
}

// MODIFY { FILE ... | ( azure options ) | NAME = name | FILEGROUP ... }
AlterDatabaseStatement* TSqlGrammar::alterDbModify() {
    antlr::RefToken modify = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(modify.get(), "MODIFY");
    if (LAIs(1, T::File)) return alterDbModifyFile();
    if (Has(GrammarFeature::AzureDatabaseOptions) && LAIs(1, T::LeftParenthesis)) return alterDbModifyAzureOptions();
    if (NextTokenMatches("NAME") && LAIs(2, T::EqualsSign)) {
        ConsumeToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        Identifier* name = identifier();
        if (IsGuessing()) return nullptr;
        auto* result = Create<AlterDatabaseModifyNameStatement>();
        result->SetNewName(name);
        return result;
    }
    if (LAIs(1, T::Identifier) && IsName(*this, 2)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(word.get(), "FILEGROUP");
        return alterDbModifyFilegroup();
    }
    ThrowNoViableAlt();
}

AlterDatabaseModifyFileStatement* TSqlGrammar::alterDbModifyFile() {
    auto* result = Create<AlterDatabaseModifyFileStatement>();
    ConsumeToken(T::File);
    FileDeclaration* file = fileDecl(true);
    if (!IsGuessing()) result->SetFileDeclaration(file);
    return result;
}

// name { NAME = name | DEFAULT | option [ termination ] } (FILEGROUP already matched)
AlterDatabaseModifyFileGroupStatement* TSqlGrammar::alterDbModifyFilegroup() {
    auto* result = Create<AlterDatabaseModifyFileGroupStatement>();
    Identifier* group = identifier();
    if (!IsGuessing()) result->SetFileGroup(group);
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        Identifier* name = identifier();
        if (!IsGuessing()) {
            Match(word.get(), "NAME");
            result->SetNewName(name);
        }
    } else if (LAIs(1, T::Default)) {
        const MatchedToken token = MatchTokenPlain(T::Default);
        if (!IsGuessing()) {
            result->SetIsDefault(true);
            UpdateTokenInfo(result, token);
        }
    } else if (LAIs(1, T::Identifier) && IsStatementFollow(*this, 2)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            result->SetModifyFileGroupOption(LookUp<ModifyFilegroupOptionsHelper>(*this, word));
            UpdateTokenInfo(result, word.get());
        }
        if (LAIs(1, T::With) && (LAIs(2, T::Rollback) || LAIs(2, T::Identifier))) {
            AlterDatabaseTermination* termination = xactTermination();
            if (!IsGuessing()) result->SetTermination(termination);
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ( azure options ) [ WITH MANUAL_CUTOVER ]
AlterDatabaseSetStatement* TSqlGrammar::alterDbModifyAzureOptions() {
    auto* result = Create<AlterDatabaseSetStatement>();
    azureOptions(result, result->Options());
    if (Has(GrammarFeature::PerformCutover) && LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(word.get(), "MANUAL_CUTOVER");
            result->SetWithManualCutover(true);
            UpdateTokenInfo(result, word.get());
        }
    }
    return result;
}

void TSqlGrammar::azureOptions(TSqlFragment* node, NodeList<DatabaseOption>& list) {
    WideOptionKinds seen;
    ConsumeToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        DatabaseOption* option = azureOption();
        if (!IsGuessing()) {
            CheckDuplicate(seen, static_cast<std::int32_t>(option->DatabaseOptionKind()), option);
            AddAndUpdateTokenInfo(node, list, option);
        }
    });
    UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
}

DatabaseOption* TSqlGrammar::azureOption() {
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    if (NextTokenMatches("MAXSIZE")) return azureMaxSizeDatabaseOption();
    // Without service objectives, any other word is a misspelt EDITION.
    if (NextTokenMatches("EDITION") || !Has(GrammarFeature::AzureServiceObjectives)) return azureEditionDatabaseOption();
    if (LAIs(3, T::Identifier)) return azureElasticPoolServiceObjectiveDatabaseOption();
    return azureServiceObjectiveDatabaseOption();
}

// MAXSIZE = n { GB | MB }
MaxSizeDatabaseOption* TSqlGrammar::azureMaxSizeDatabaseOption() {
    auto* result = Create<MaxSizeDatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* size = integer();
    antlr::RefToken unit = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "MAXSIZE");
        result->SetDatabaseOptionKind(DatabaseOptionKind::MaxSize);
        UpdateTokenInfo(result, word.get());
        result->SetMaxSize(size);
        if (!Has(GrammarFeature::AzureServiceObjectives)) Match(unit.get(), "GB");
        if (TextIs(unit, "GB"))
            result->SetMemoryUnit(MemoryUnit::GB);
        else if (TextIs(unit, "MB"))
            result->SetMemoryUnit(MemoryUnit::MB);
        else
            throw GetUnexpectedTokenErrorException(unit.get());
        UpdateTokenInfo(result, unit.get());
    }
    return result;
}

// EDITION = 'name'
LiteralDatabaseOption* TSqlGrammar::azureEditionDatabaseOption() {
    auto* result = Create<LiteralDatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        Match(word.get(), "EDITION");
        result->SetDatabaseOptionKind(DatabaseOptionKind::Edition);
        UpdateTokenInfo(result, word.get());
        result->SetValue(value);
    }
    return result;
}

// SERVICE_OBJECTIVE = ELASTIC_POOL ( NAME = name )
ElasticPoolSpecification* TSqlGrammar::azureElasticPoolServiceObjectiveDatabaseOption() {
    auto* result = Create<ElasticPoolSpecification>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken pool = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    antlr::RefToken nameWord = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    Identifier* name = identifier();
    ConsumeToken(T::RightParenthesis);
    if (!IsGuessing()) {
        Match(word.get(), "SERVICE_OBJECTIVE");
        Match(pool.get(), "ELASTIC_POOL");
        Match(nameWord.get(), "NAME");
        result->SetDatabaseOptionKind(DatabaseOptionKind::ServiceObjective);
        UpdateTokenInfo(result, word.get());
        result->SetElasticPoolName(name);
    }
    return result;
}

// SERVICE_OBJECTIVE = 'name'
LiteralDatabaseOption* TSqlGrammar::azureServiceObjectiveDatabaseOption() {
    auto* result = Create<LiteralDatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        Match(word.get(), "SERVICE_OBJECTIVE");
        result->SetDatabaseOptionKind(DatabaseOptionKind::ServiceObjective);
        UpdateTokenInfo(result, word.get());
        result->SetValue(value);
    }
    return result;
}

// SET options [ termination ]
AlterDatabaseSetStatement* TSqlGrammar::alterDbSet() {
    ConsumeToken(T::Set);
    AlterDatabaseSetStatement* result = dbOptionStateList();
    if (LAIs(1, T::With) && (LAIs(2, T::Rollback) || LAIs(2, T::Identifier))) {
        AlterDatabaseTermination* termination = xactTermination();
        if (!IsGuessing()) result->SetTermination(termination);
    }
    return result;
}

AlterDatabaseTermination* TSqlGrammar::xactTermination() {
    auto* result = Create<AlterDatabaseTermination>();
    UpdateTokenInfo(result, MatchTokenPlain(T::With));
    if (LAIs(1, T::Rollback)) {
        ConsumeToken(T::Rollback);
        if (LAIs(1, T::Identifier) && LAIs(2, T::Integer)) {
            antlr::RefToken after = MatchToken(T::Identifier);
            IntegerLiteral* seconds = integer();
            if (!IsGuessing()) {
                Match(after.get(), "AFTER");
                result->SetRollbackAfter(seconds);
            }
            if (LAIs(1, T::Identifier) && IsStatementFollow(*this, 2)) {
                antlr::RefToken unit = MatchToken(T::Identifier);
                if (!IsGuessing()) {
                    Match(unit.get(), "SECONDS");
                    UpdateTokenInfo(result, unit.get());
                }
            }
        } else if (LAIs(1, T::Identifier) && IsStatementFollow(*this, 2)) {
            antlr::RefToken immediate = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                Match(immediate.get(), "IMMEDIATE");
                UpdateTokenInfo(result, immediate.get());
                result->SetIsImmediateRollback(true);
            }
        } else {
            ThrowNoViableAlt();
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken noWait = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(noWait.get(), "NO_WAIT");
            UpdateTokenInfo(result, noWait.get());
            result->SetIsNoWait(true);
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

AlterDatabaseCollateStatement* TSqlGrammar::alterDbCollate() {
    auto* result = Create<AlterDatabaseCollateStatement>();
    collation(result);
    return result;
}

// REBUILD LOG [ ON ( file options ) ]
AlterDatabaseRebuildLogStatement* TSqlGrammar::alterDbRebuild() {
    auto* result = Create<AlterDatabaseRebuildLogStatement>();
    antlr::RefToken rebuild = MatchToken(T::Identifier);
    antlr::RefToken log = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(rebuild.get(), "REBUILD");
        Match(log.get(), "LOG");
        UpdateTokenInfo(result, log.get());
    }
    if (LAIs(1, T::On)) {
        ConsumeToken(T::On);
        FileDeclaration* file = fileDecl(false);
        if (!IsGuessing()) result->SetFileDeclaration(file);
    }
    return result;
}

AlterDatabasePerformCutoverStatement* TSqlGrammar::alterDbPerformCutover() {
    auto* result = Create<AlterDatabasePerformCutoverStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "PERFORM_CUTOVER");
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

FileDeclaration* TSqlGrammar::fileDecl(bool newNameAllowed) {
    if (LAIs(1, T::Primary)) {
        const MatchedToken primary = MatchTokenPlain(T::Primary);
        FileDeclaration* result = fileDeclBody(newNameAllowed);
        if (!IsGuessing()) {
            result->SetIsPrimary(true);
            UpdateTokenInfo(result, primary);
        }
        return result;
    }
    if (LAIs(1, T::LeftParenthesis)) return fileDeclBody(newNameAllowed);
    ThrowNoViableAlt();
}

Identifier* TSqlGrammar::onOff() {
    auto* result = Create<Identifier>();
    if (!LAIs(1, T::On) && !LAIs(1, T::Off)) ThrowNoViableAlt();
    const MatchedToken token = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        UpdateTokenInfo(result, token);
        result->SetValue(TextOf(token));
        result->SetQuoteType(QuoteType::NotQuoted);
    }
    return result;
}

SqlCommandIdentifier* TSqlGrammar::sqlCommandIdentifier() {
    auto* result = Create<SqlCommandIdentifier>();
    const MatchedToken token = MatchTokenPlain(T::SqlCommandIdentifier);
    if (!IsGuessing()) {
        UpdateTokenInfo(result, token);
        result->SetValue(TextOf(token));
        result->SetQuoteType(QuoteType::NotQuoted);
    }
    return result;
}

// ENCRYPTION KEY { REGENERATE WITH ALGORITHM = a [ ENCRYPTION BY ... ] | ENCRYPTION BY ... }
AlterDatabaseEncryptionKeyStatement* TSqlGrammar::alterDatabaseEncryptionKey(const antlr::RefToken& alter) {
    auto* result = Create<AlterDatabaseEncryptionKeyStatement>();
    antlr::RefToken encryption = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    if (!IsGuessing()) {
        UpdateTokenInfo(result, alter.get());
        Match(encryption.get(), "ENCRYPTION");
    }
    bool encryptor = false;
    if (LAIs(1, T::Identifier) && LAIs(2, T::With)) {
        antlr::RefToken regenerate = MatchToken(T::Identifier);
        ConsumeToken(T::With);
        antlr::RefToken algorithm = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(regenerate.get(), "REGENERATE");
            Match(algorithm.get(), "ALGORITHM");
            result->SetRegenerate(true);
            result->SetDatabaseEncryptionKeyAlgorithm(LookUp<DatabaseEncryptionKeyAlgorithmHelper>(*this, value));
            UpdateTokenInfo(result, value.get());
        }
        encryptor = NextTokenMatches("ENCRYPTION") && LAIs(2, T::By);
        if (!encryptor) {
            if (Has(GrammarFeature::RegeneratedKeyEndsOnTwoTokens))
                securityStatementEnd();
            else if (!SecurityStatementEndsHere())
                ThrowNoViableAlt();
        }
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::By)) {
        encryptor = true;
    } else {
        ThrowNoViableAlt();
    }
    if (encryptor) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::By);
        CryptoMechanism* mechanism = dekEncryptor();
        if (!IsGuessing()) {
            Match(word.get(), "ENCRYPTION");
            result->SetEncryptor(mechanism);
        }
    }
    return result;
}

CryptoMechanism* TSqlGrammar::dekEncryptor() {
    auto* result = Create<CryptoMechanism>();
    dekEncryptorType(result);
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetIdentifier(name);
    return result;
}

}  // namespace kelvra::tsql
