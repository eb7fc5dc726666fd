// Database options whose shape CREATE DATABASE ... WITH and ALTER DATABASE
// ... SET share (broker words, word ON/OFF, FILESTREAM, word = value,
// REMOTE_DATA_ARCHIVE settings), and the declaration of a database file.
#include "tsql/grammar/DatabasesSupport.h"

namespace kelvra::tsql {

using namespace db;

namespace {

// DEFAULT_LANGUAGE, DEFAULT_FULLTEXT_LANGUAGE or the one other word that an
// option of this value shape takes.
DatabaseOptionKind LanguageOrWord(const antlr::RefToken& word, std::string_view other, DatabaseOptionKind kind) {
    return ValueOfWord<DatabaseOptionKind>(word, {{"DEFAULT_LANGUAGE", DatabaseOptionKind::DefaultLanguage},
                                                  {"DEFAULT_FULLTEXT_LANGUAGE", DatabaseOptionKind::DefaultFullTextLanguage},
                                                  {other, kind}});
}

}  // namespace

DatabaseOption* TSqlGrammar::createDbServiceBrokerOption() {
    auto* result = Create<DatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        switch (LookUp<ServiceBrokerOptionsHelper>(*this, word)) {
            case ServiceBrokerOption::EnableBroker: result->SetDatabaseOptionKind(DatabaseOptionKind::EnableBroker); break;
            case ServiceBrokerOption::NewBroker: result->SetDatabaseOptionKind(DatabaseOptionKind::NewBroker); break;
            default: result->SetDatabaseOptionKind(DatabaseOptionKind::ErrorBrokerConversations); break;
        }
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

DatabaseOption* TSqlGrammar::restrictedUserCreateDbOption() {
    auto* result = Create<DatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "RESTRICTED_USER");
        result->SetDatabaseOptionKind(DatabaseOptionKind::RestrictedUser);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

// { DB_CHAINING | TRUSTWORTHY | DATA_RETENTION } { ON | OFF }
OnOffDatabaseOption* TSqlGrammar::createDbOnOffOption() {
    auto* result = Create<OnOffDatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    UpdateTokenInfo(result, word.get());
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        // Any other word must read the last word the grammar has (SQL46005).
        if (Has(GrammarFeature::DataRetention))
            result->SetDatabaseOptionKind(ValueOfWord<DatabaseOptionKind>(
                word, {{"DB_CHAINING", DatabaseOptionKind::DBChaining},
                       {"TRUSTWORTHY", DatabaseOptionKind::Trustworthy},
                       {"DATA_RETENTION", DatabaseOptionKind::DataRetention}}));
        else
            result->SetDatabaseOptionKind(ValueOfWord<DatabaseOptionKind>(
                word, {{"DB_CHAINING", DatabaseOptionKind::DBChaining}, {"TRUSTWORTHY", DatabaseOptionKind::Trustworthy}}));
        result->SetOptionState(state);
    }
    return result;
}

// FILESTREAM ( option { , option } )
FileStreamDatabaseOption* TSqlGrammar::fileStreamCreateAlterDbOption() {
    auto* result = Create<FileStreamDatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    if (!IsGuessing()) {
        Match(word.get(), "FILESTREAM");
        result->SetDatabaseOptionKind(DatabaseOptionKind::FileStream);
        UpdateTokenInfo(result, word.get());
    }
    fileStreamOption(result);
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        fileStreamOption(result);
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

// NON_TRANSACTED_ACCESS = { OFF | READ_ONLY | FULL } | DIRECTORY_NAME = { 'name' | NULL }
void TSqlGrammar::fileStreamOption(FileStreamDatabaseOption* option) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::Full) || LAIs(1, T::Off) || LAIs(1, T::Identifier)) {
        const TSqlTokenType type = LAType(1);
        antlr::RefToken value = MatchToken(type);
        if (IsGuessing()) return;
        NonTransactedFileStreamAccess access = NonTransactedFileStreamAccess::Full;
        if (type == T::Identifier) {
            Match(value.get(), "READ_ONLY");
            access = NonTransactedFileStreamAccess::ReadOnly;
        } else if (type == T::Off) {
            access = NonTransactedFileStreamAccess::Off;
        }
        Match(word.get(), "NON_TRANSACTED_ACCESS");
        if (option->NonTransactedFileStreamAccess().has_value())
            ThrowParseErrorException("SQL46049", word.get(), TSqlParserResource::SQL46049Message, {TextOf(word)});
        option->SetNonTransactedFileStreamAccess(access);
    } else if (LAIs(1, T::Null) || IsString(*this, 1)) {
        Literal* name = stringLiteralOrNull();
        if (IsGuessing()) return;
        Match(word.get(), "DIRECTORY_NAME");
        if (option->DirectoryName() != nullptr)
            ThrowParseErrorException("SQL46049", word.get(), TSqlParserResource::SQL46049Message, {TextOf(word)});
        option->SetDirectoryName(name);
    } else {
        ThrowNoViableAlt();
    }
}

// word = { integer | name | ON | OFF }
DatabaseOption* TSqlGrammar::createAlterDbEqualsSignOption() {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::Integer)) return createAlterDbLiteralOption(word);
    if (IsName(*this, 1)) return createAlterDbIdentifierOption(word);
    if (LAIs(1, T::On) || LAIs(1, T::Off)) return createAlterDbOnOffOption(word);
    ThrowNoViableAlt();
}

LiteralDatabaseOption* TSqlGrammar::createAlterDbLiteralOption(const antlr::RefToken& word) {
    auto* result = Create<LiteralDatabaseOption>();
    IntegerLiteral* value = integer();
    if (!IsGuessing()) {
        result->SetDatabaseOptionKind(LanguageOrWord(word, "TWO_DIGIT_YEAR_CUTOFF", DatabaseOptionKind::TwoDigitYearCutoff));
        UpdateTokenInfo(result, word.get());
        result->SetValue(value);
    }
    return result;
}

IdentifierDatabaseOption* TSqlGrammar::createAlterDbIdentifierOption(const antlr::RefToken& word) {
    auto* result = Create<IdentifierDatabaseOption>();
    Identifier* value = identifier();
    if (!IsGuessing()) {
        const DatabaseOptionKind kind =
            Has(GrammarFeature::CatalogCollation)
                ? LanguageOrWord(word, "CATALOG_COLLATION", DatabaseOptionKind::CatalogCollation)
                : ValueOfWord<DatabaseOptionKind>(
                      word, {{"DEFAULT_LANGUAGE", DatabaseOptionKind::DefaultLanguage},
                             {"DEFAULT_FULLTEXT_LANGUAGE", DatabaseOptionKind::DefaultFullTextLanguage}});
        if (kind == DatabaseOptionKind::CatalogCollation) {
            const text::StringView v = value->Value();
            if (!text::EqualsIgnoreCaseAscii(v, "DATABASE_DEFAULT") &&
                !text::EqualsIgnoreCaseAscii(v, "SQL_LATIN1_GENERAL_CP1_CI_AS"))
                throw GetUnexpectedTokenErrorException(value);
        }
        result->SetDatabaseOptionKind(kind);
        UpdateTokenInfo(result, word.get());
        result->SetValue(value);
    }
    return result;
}

OnOffDatabaseOption* TSqlGrammar::createAlterDbOnOffOption(const antlr::RefToken& word) {
    auto* result = Create<OnOffDatabaseOption>();
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        result->SetDatabaseOptionKind(
            Has(GrammarFeature::LedgerTables)
                ? ValueOfWord<DatabaseOptionKind>(word, {{"NESTED_TRIGGERS", DatabaseOptionKind::NestedTriggers},
                                                         {"LEDGER", DatabaseOptionKind::Ledger},
                                                         {"TRANSFORM_NOISE_WORDS", DatabaseOptionKind::TransformNoiseWords}})
                : ValueOfWord<DatabaseOptionKind>(word, {{"NESTED_TRIGGERS", DatabaseOptionKind::NestedTriggers},
                                                         {"TRANSFORM_NOISE_WORDS", DatabaseOptionKind::TransformNoiseWords}}));
        UpdateTokenInfo(result, word.get());
        result->SetOptionState(state);
    }
    return result;
}

// ( setting { , setting } )
void TSqlGrammar::remoteDataArchiveDbSettingsList(RemoteDataArchiveDatabaseOption* option) {
    std::uint64_t seen = 0;
    ParenthesizedList(*this, option, [&] {
        Identifier* name = nullptr;
        RemoteDataArchiveDatabaseSetting* setting = remoteDataArchiveDbSetting(name);
        if (IsGuessing()) return;
        CheckDuplicate(seen, static_cast<std::int32_t>(Require(setting)->RemoteDataArchiveDatabaseSettingKind()), name);
        // A setting has no token range of its own: it widens nothing.
        option->Settings().Add(Arena(), setting);
    });
}

// SERVER = 'name' | CREDENTIAL = name | FEDERATED_SERVICE_ACCOUNT = { ON | OFF }
RemoteDataArchiveDatabaseSetting* TSqlGrammar::remoteDataArchiveDbSetting(Identifier*& name) {
    if (!IsName(*this, 1) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    if (NextTokenMatches("SERVER")) {
        name = identifier();
        ConsumeToken(T::EqualsSign);
        StringLiteral* server = stringLiteral();
        if (IsGuessing()) return nullptr;
        auto* result = Create<RemoteDataArchiveDbServerSetting>();
        result->SetRemoteDataArchiveDatabaseSettingKind(RemoteDataArchiveDatabaseSettingKind::Server);
        result->SetServer(server);
        return result;
    }
    if (NextTokenMatches("CREDENTIAL")) {
        name = identifier();
        ConsumeToken(T::EqualsSign);
        Identifier* credential = identifier();
        if (IsGuessing()) return nullptr;
        auto* result = Create<RemoteDataArchiveDbCredentialSetting>();
        result->SetRemoteDataArchiveDatabaseSettingKind(RemoteDataArchiveDatabaseSettingKind::Credential);
        result->SetCredential(credential);
        return result;
    }
    if (NextTokenMatches("FEDERATED_SERVICE_ACCOUNT")) {
        name = identifier();
        ConsumeToken(T::EqualsSign);
        if (!LAIs(1, T::On) && !LAIs(1, T::Off)) ThrowNoViableAlt();
        const bool on = LAIs(1, T::On);
        ConsumeToken(LAType(1));
        if (IsGuessing()) return nullptr;
        auto* result = Create<RemoteDataArchiveDbFederatedServiceAccountSetting>();
        result->SetRemoteDataArchiveDatabaseSettingKind(RemoteDataArchiveDatabaseSettingKind::FederatedServiceAccount);
        result->SetIsOn(on);
        return result;
    }
    ThrowNoViableAlt();
}

// ---- database files -------------------------------------------------------------------

// ( option { , option } )
FileDeclaration* TSqlGrammar::fileDeclBody(bool newNameAllowed) {
    auto* result = Create<FileDeclaration>();
    std::uint64_t seen = 0;
    antlr::RefToken open = MatchToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        FileDeclarationOption* option = fileOption(newNameAllowed);
        if (!IsGuessing()) {
            CheckDuplicate(seen, static_cast<std::int32_t>(Require(option)->FileDeclarationOptionKind()), option);
            UpdateTokenInfo(result, open.get());
            AddAndUpdateTokenInfo(result, result->Options(), option);
        }
    });
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    // Outside MODIFY FILE the older grammars want the file's path.
    const auto fileName = std::uint64_t{1} << static_cast<int>(FileDeclarationOptionKind::FileName);
    if (!IsGuessing() && !newNameAllowed && (seen & fileName) == 0 &&
        !Has(GrammarFeature::FileDeclarationWithoutFileName))
        ThrowParseErrorException("SQL46065", open.get(), TSqlParserResource::SQL46065Message);
    return result;
}

namespace {

// The option word: matched, widening the option; checked by the caller.
antlr::RefToken FileWord(TSqlGrammar& p, FileDeclarationOption* option, FileDeclarationOptionKind kind) {
    antlr::RefToken word = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        option->SetFileDeclarationOptionKind(kind);
        p.UpdateTokenInfo(option, word.get());
    }
    return word;
}

// [ KB | MB | GB | TB | % ] after a size; the percent sign only where `percent`.
MemoryUnit SizeUnit(TSqlGrammar& p, TSqlFragment* option, bool percent) {
    if (p.LAIs(1, T::RightParenthesis) || p.LAIs(1, T::Comma)) return MemoryUnit::Unspecified;
    if (p.LAIs(1, T::Identifier)) return MemoryUnitWord(p, option);
    if (percent && p.LAIs(1, T::PercentSign)) {
        p.UpdateTokenInfo(option, p.MatchTokenPlain(T::PercentSign));
        return MemoryUnit::Percent;
    }
    p.ThrowNoViableAlt();
}

template <class O>
O* NameOption(TSqlGrammar& p, FileDeclarationOptionKind kind, std::string_view word, bool newName) {
    auto* result = p.Create<O>();
    antlr::RefToken token = FileWord(p, result, kind);
    p.ConsumeToken(T::EqualsSign);
    IdentifierOrValueExpression* name = p.nonEmptyStringOrIdentifier();
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(token.get(), word);
        result->SetLogicalFileName(name);
        result->SetIsNewName(newName);
    }
    return result;
}

}  // namespace

FileDeclarationOption* TSqlGrammar::fileOption(bool newNameAllowed) {
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        if (NextTokenMatches("NAME"))
            return NameOption<NameFileDeclarationOption>(*this, FileDeclarationOptionKind::Name, "NAME", false);
        if (NextTokenMatches("FILENAME")) {
            auto* result = Create<FileNameFileDeclarationOption>();
            antlr::RefToken word = FileWord(*this, result, FileDeclarationOptionKind::FileName);
            ConsumeToken(T::EqualsSign);
            StringLiteral* file = nonEmptyString();
            if (!IsGuessing()) {
                Match(word.get(), "FILENAME");
                result->SetOSFileName(file);
            }
            return result;
        }
        if (NextTokenMatches("SIZE")) {
            auto* result = Create<SizeFileDeclarationOption>();
            antlr::RefToken word = FileWord(*this, result, FileDeclarationOptionKind::Size);
            ConsumeToken(T::EqualsSign);
            IntegerLiteral* size = integer();
            if (!IsGuessing()) {
                Match(word.get(), "SIZE");
                result->SetSize(size);
            }
            const MemoryUnit unit = SizeUnit(*this, result, false);
            if (!IsGuessing()) result->SetMemoryUnit(unit);
            return result;
        }
        if (NextTokenMatches("MAXSIZE")) {
            auto* result = Create<MaxSizeFileDeclarationOption>();
            antlr::RefToken word = FileWord(*this, result, FileDeclarationOptionKind::MaxSize);
            ConsumeToken(T::EqualsSign);
            if (!IsGuessing()) Match(word.get(), "MAXSIZE");
            if (LAIs(1, T::Integer)) {
                IntegerLiteral* size = integer();
                if (!IsGuessing()) result->SetMaxSize(size);
                const MemoryUnit unit = SizeUnit(*this, result, false);
                if (!IsGuessing()) result->SetMemoryUnit(unit);
            } else if (LAIs(1, T::Identifier)) {
                antlr::RefToken unlimited = MatchToken(T::Identifier);
                if (!IsGuessing()) {
                    Match(unlimited.get(), "UNLIMITED");
                    result->SetIsUnlimited(true);
                }
            } else {
                ThrowNoViableAlt();
            }
            return result;
        }
        if (NextTokenMatches("FILEGROWTH")) {
            auto* result = Create<FileGrowthFileDeclarationOption>();
            antlr::RefToken word = FileWord(*this, result, FileDeclarationOptionKind::FileGrowth);
            ConsumeToken(T::EqualsSign);
            if (!IsGuessing()) Match(word.get(), "FILEGROWTH");
            IntegerLiteral* growth = integer();
            if (!IsGuessing()) result->SetGrowthIncrement(growth);
            const MemoryUnit unit = SizeUnit(*this, result, true);
            if (!IsGuessing()) result->SetMemoryUnit(unit);
            return result;
        }
        if (NextTokenMatches("NEWNAME")) {
            antlr::RefToken first = LT(1);
            auto* result =
                NameOption<NameFileDeclarationOption>(*this, FileDeclarationOptionKind::NewName, "NEWNAME", true);
            if (!newNameAllowed && !IsGuessing())
                ThrowParseErrorException("SQL46062", first.get(), TSqlParserResource::SQL46062Message);
            return result;
        }
    }
    if (NextTokenMatches("OFFLINE") && (LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma))) {
        auto* result = Create<FileDeclarationOption>();
        antlr::RefToken word = FileWord(*this, result, FileDeclarationOptionKind::Offline);
        if (!IsGuessing()) Match(word.get(), "OFFLINE");
        return result;
    }
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
