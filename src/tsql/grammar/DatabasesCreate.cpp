// CREATE DATABASE with its files, file groups and options; CREATE DATABASE
// ENCRYPTION KEY; ALTER DATABASE SCOPED CONFIGURATION; ADD SENSITIVITY
// CLASSIFICATION.
#include "tsql/grammar/DatabasesSupport.h"

namespace kelvra::tsql {

using namespace db;

namespace {

bool AzureOptionsFollow(TSqlGrammar& p) {
    return p.Has(GrammarFeature::AzureDatabaseOptions) && p.LAIs(1, T::LeftParenthesis) && p.LAIs(2, T::Identifier) &&
           (p.TokenMatches(2, "MAXSIZE") || p.TokenMatches(2, "EDITION") ||
            (p.Has(GrammarFeature::AzureServiceObjectives) && p.TokenMatches(2, "SERVICE_OBJECTIVE")));
}

}  // namespace

// name [ AS COPY OF ... ] [ ( azure ) ] [ CONTAINMENT = ... ] [ ON ... ] [ LOG ON ... ]
// [ COLLATE c ] [ ( azure ) ] [ FOR ... | AS SNAPSHOT OF name ] [ WITH options ]
CreateDatabaseStatement* TSqlGrammar::createDatabase() {
    auto* result = Create<CreateDatabaseStatement>();
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetDatabaseName(name);
    if (Has(GrammarFeature::AzureDatabaseOptions) && LAIs(1, T::As) && LAIs(2, T::Identifier) &&
        TokenMatches(2, "COPY"))
        azureAsCopyOf(result);
    if (AzureOptionsFollow(*this)) azureOptions(result, result->Options());
    if (Has(GrammarFeature::ContainedDatabases) && LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        ContainmentDatabaseOption* containment = dbContainmentOption();
        if (!IsGuessing()) result->SetContainment(containment);
    }
    recoveryUnitList(result);
    collationOpt(result);
    if (AzureOptionsFollow(*this)) azureOptions(result, result->Options());
    if (Has(GrammarFeature::CreateDatabaseForLoad) && LAIs(1, T::For))
        dbAddendumsForLoad(result);
    else if (LAIs(1, T::For) || (LAIs(1, T::As) && Has(GrammarFeature::CreateDatabaseSnapshotsAndOptions)))
        dbAddendums(result);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier) && Has(GrammarFeature::CreateDatabaseSnapshotsAndOptions))
        withCreateDbOptions(result);
    return result;
}

// AS COPY OF [ server . ] database
void TSqlGrammar::azureAsCopyOf(CreateDatabaseStatement* statement) {
    ConsumeToken(T::As);
    antlr::RefToken copy = MatchToken(T::Identifier);
    ConsumeToken(T::Of);
    MultiPartIdentifier* source = multiPartIdentifier(2);
    if (!IsGuessing()) {
        Match(copy.get(), "COPY");
        statement->SetCopyOf(source);
    }
}

void TSqlGrammar::recoveryUnitList(CreateDatabaseStatement* statement) {
    if (LAIs(1, T::On)) onDisk(statement);
    if (NextTokenMatches("LOG") && LAIs(2, T::On)) {
        ConsumeToken(T::Identifier);
        ConsumeToken(T::On);
        fileDeclBodyList(statement, statement->LogOn());
    }
}

// ON file { , file | , FILEGROUP ... }
void TSqlGrammar::onDisk(CreateDatabaseStatement* statement) {
    // The primary group is always first; it has no name and no range.
    auto* primary = Create<FileGroupDefinition>();
    if (!IsGuessing()) statement->FileGroups().Add(Arena(), primary);
    FileGroupDefinition* current = primary;
    ConsumeToken(T::On);
    FileDeclaration* file = fileDecl(false);
    if (!IsGuessing()) {
        current->FileDeclarations().Add(Arena(), file);
        statement->UpdateTokenInfo(file);
    }
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        if (LAIs(1, T::Primary) || LAIs(1, T::LeftParenthesis)) {
            FileDeclaration* next = fileDecl(false);
            // A later file joins the current group without widening it.
            if (!IsGuessing()) {
                current->FileDeclarations().Add(Arena(), next);
                statement->UpdateTokenInfo(next);
            }
        } else if (LAIs(1, T::Identifier)) {
            FileGroupDefinition* group = fileGroupDecl();
            if (!IsGuessing()) {
                AddAndUpdateTokenInfo(statement, statement->FileGroups(), group);
                current = group;
            }
        } else {
            ThrowNoViableAlt();
        }
    }
}

// FILEGROUP name [ CONTAINS word ] [ DEFAULT ] ( file options )
FileGroupDefinition* TSqlGrammar::fileGroupDecl() {
    auto* result = Create<FileGroupDefinition>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "FILEGROUP");
        UpdateTokenInfo(result, word.get());
        result->SetName(name);
    }
    if (LAIs(1, T::Contains) && Has(GrammarFeature::SparseAndFileStreamColumns)) {
        ContainsClause(*this, result);
    } else if (!LAIs(1, T::Default) && !LAIs(1, T::LeftParenthesis)) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Default)) {
        ConsumeToken(T::Default);
        if (!IsGuessing()) result->SetIsDefault(true);
    } else if (!LAIs(1, T::LeftParenthesis)) {
        ThrowNoViableAlt();
    }
    AddAndUpdateTokenInfo(result, result->FileDeclarations(), fileDeclBody(false));
    return result;
}

// FOR { ATTACH | ATTACH_REBUILD_LOG | ATTACH_FORCE_REBUILD_LOG } | AS SNAPSHOT OF name
void TSqlGrammar::dbAddendums(CreateDatabaseStatement* statement) {
    if (LAIs(1, T::For)) {
        ConsumeToken(T::For);
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            const AttachMode mode = LookUp<AttachModeHelper>(*this, word);
            if (mode == AttachMode::Load) throw GetUnexpectedTokenErrorException(word.get());
            statement->SetAttachMode(mode);
            UpdateTokenInfo(statement, word.get());
        }
    } else if (LAIs(1, T::As)) {
        ConsumeToken(T::As);
        antlr::RefToken snapshot = MatchToken(T::Identifier);
        ConsumeToken(T::Of);
        Identifier* source = identifier();
        if (!IsGuessing()) {
            Match(snapshot.get(), "SNAPSHOT");
            statement->SetDatabaseSnapshot(source);
        }
    } else {
        ThrowNoViableAlt();
    }
}

void TSqlGrammar::withCreateDbOptions(CreateDatabaseStatement* statement) {
    WideOptionKinds seen;
    ConsumeToken(T::With);
    AddAndUpdateTokenInfo(statement, statement->Options(), createAlterDbOption(seen));
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(statement, statement->Options(), createAlterDbOption(seen));
    }
}

// ENCRYPTION KEY WITH ALGORITHM = a ENCRYPTION BY SERVER ...
CreateDatabaseEncryptionKeyStatement* TSqlGrammar::createDatabaseEncryptionKey() {
    auto* result = Create<CreateDatabaseEncryptionKeyStatement>();
    antlr::RefToken encryption = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    ConsumeToken(T::With);
    antlr::RefToken algorithm = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken value = MatchToken(T::Identifier);
    antlr::RefToken encryptionBy = MatchToken(T::Identifier);
    ConsumeToken(T::By);
    CryptoMechanism* mechanism = dekEncryptor();
    if (!IsGuessing()) {
        Match(encryption.get(), "ENCRYPTION");
        Match(encryptionBy.get(), "ENCRYPTION");
        Match(algorithm.get(), "ALGORITHM");
        result->SetDatabaseEncryptionKeyAlgorithm(LookUp<DatabaseEncryptionKeyAlgorithmHelper>(*this, value));
        result->SetEncryptor(mechanism);
    }
    return result;
}

// ---- scoped configuration ------------------------------------------------------------

// SCOPED CONFIGURATION [ FOR SECONDARY ] { SET option | CLEAR option }
AlterDatabaseScopedConfigurationStatement* TSqlGrammar::alterDatabaseScopedConfigurationStatement(
    const antlr::RefToken& alter) {
    antlr::RefToken scoped = MatchToken(T::Identifier);
    antlr::RefToken configuration = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(scoped.get(), "SCOPED");
        Match(configuration.get(), "CONFIGURATION");
    }
    antlr::RefToken secondary;
    if (LAIs(1, T::For)) {
        ConsumeToken(T::For);
        // The word after FOR is an identifier (the reserved PRIMARY is refused), checked
        // as SECONDARY only where the grammar says so.
        secondary = MatchToken(T::Identifier);
        if (!IsGuessing() && HasUntil(GrammarFeature::CheckedScopedSecondaryWord, GrammarFeature::ReadingsOf150Dropped))
            Match(secondary.get(), "SECONDARY");
    } else if (!LAIs(1, T::Set) && !LAIs(1, T::Identifier)) {
        ThrowNoViableAlt();
    }
    const bool isSecondary = secondary && !IsGuessing();
    AlterDatabaseScopedConfigurationStatement* result = nullptr;
    if (LAIs(1, T::Set))
        result = alterDatabaseScopedConfigSet(isSecondary);
    else if (LAIs(1, T::Identifier))
        result = alterDatabaseScopedConfigClear();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) {
        if (isSecondary) {
            result->SetIsSecondary(true);
            UpdateTokenInfo(result, secondary.get());
        }
        UpdateTokenInfo(result, alter.get());
    }
    return result;
}

AlterDatabaseScopedConfigurationSetStatement* TSqlGrammar::alterDatabaseScopedConfigSet(bool secondary) {
    auto* result = Create<AlterDatabaseScopedConfigurationSetStatement>();
    ConsumeToken(T::Set);
    DatabaseConfigurationSetOption* option = nullptr;
    if (!Has(GrammarFeature::OpenScopedConfigurations)) {
        // Only the words of the table, each with a node of its own.
        if (NextTokenMatches("DW_COMPATIBILITY_LEVEL") && LAIs(2, T::EqualsSign))
            option = alterDatabaseScopedDWCompatibilityLevelOption();
        else if (NextTokenMatches("MAXDOP") && LAIs(2, T::EqualsSign))
            option = alterDatabaseScopedMaxDopOption(secondary);
        else if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))
            option = alterDatabaseScopedOnOffPrimaryOption(secondary);
        else
            ThrowNoViableAlt();
    } else if (NextTokenMatches("MAXDOP") && LAIs(2, T::EqualsSign))
        option = alterDatabaseScopedMaxDopOption(secondary);
    else if (NextTokenMatchesOneOf({"QUERY_OPTIMIZER_HOTFIXES", "PARAMETER_SNIFFING", "LEGACY_CARDINALITY_ESTIMATION"}) &&
             LAIs(2, T::EqualsSign))
        option = alterDatabaseScopedOnOffPrimaryOption(secondary);
    else if (IsName(*this, 1) && LAIs(2, T::EqualsSign))
        option = alterDatabaseScopedGenericOption(secondary);
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) result->SetOption(option);
    return result;
}

namespace {

[[noreturn]] void ThrowPrimaryWithoutSecondary(const antlr::Token* at) {
    TSqlGrammar::ThrowParseErrorException("SQL46115", at, TSqlParserResource::SQL46115Message);
}

}  // namespace

// MAXDOP = { n | PRIMARY }
MaxDopConfigurationOption* TSqlGrammar::alterDatabaseScopedMaxDopOption(bool secondary) {
    auto* result = Create<MaxDopConfigurationOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        result->SetDatabaseConfigSetOptionKind(LookUp<DatabaseConfigSetOptionKindHelper>(*this, word));
        UpdateTokenInfo(result, word.get());
    }
    if (LAIs(1, T::Integer)) {
        IntegerLiteral* value = integer();
        // The value is stored but does not widen the option.
        if (!IsGuessing()) StoreWithoutWidening(result, [&] { result->SetValue(value); });
    } else if (LAIs(1, T::Primary)) {
        const MatchedToken primary = MatchTokenPlain(T::Primary);
        if (!IsGuessing()) {
            if (!secondary) ThrowPrimaryWithoutSecondary(word.get());
            result->SetIsPrimary(true);
            UpdateTokenInfo(result, primary);
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// DW_COMPATIBILITY_LEVEL = n
DWCompatibilityLevelConfigurationOption* TSqlGrammar::alterDatabaseScopedDWCompatibilityLevelOption() {
    auto* result = Create<DWCompatibilityLevelConfigurationOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        result->SetDatabaseConfigSetOptionKind(LookUp<DatabaseConfigSetOptionKindHelper>(*this, word));
        UpdateTokenInfo(result, word.get());
    }
    IntegerLiteral* value = integer();
    // The value is stored but does not widen the option.
    if (!IsGuessing()) StoreWithoutWidening(result, [&] { result->SetValue(value); });
    return result;
}

// word = { ON | OFF | PRIMARY }
OnOffPrimaryConfigurationOption* TSqlGrammar::alterDatabaseScopedOnOffPrimaryOption(bool secondary) {
    auto* result = Create<OnOffPrimaryConfigurationOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        result->SetDatabaseConfigSetOptionKind(LookUp<DatabaseConfigSetOptionKindHelper>(*this, word));
        UpdateTokenInfo(result, word.get());
    }
    ConsumeToken(T::EqualsSign);
    const DatabaseConfigurationOptionState state = databaseConfigurationOptionOnOffPrimary(result);
    if (!IsGuessing()) {
        if (state == DatabaseConfigurationOptionState::Primary && !secondary) ThrowPrimaryWithoutSecondary(word.get());
        result->SetDatabaseConfigurationOptionState(state);
    }
    return result;
}

DatabaseConfigurationOptionState TSqlGrammar::databaseConfigurationOptionOnOffPrimary(TSqlFragment* node) {
    DatabaseConfigurationOptionState state{};
    if (LAIs(1, T::Off)) {
        state = DatabaseConfigurationOptionState::Off;
        UpdateTokenInfo(node, MatchTokenPlain(T::Off));
    } else if (LAIs(1, T::On)) {
        state = DatabaseConfigurationOptionState::On;
        UpdateTokenInfo(node, MatchTokenPlain(T::On));
    } else if (LAIs(1, T::Primary)) {
        state = DatabaseConfigurationOptionState::Primary;
        ConsumeToken(T::Primary);
    } else {
        ThrowNoViableAlt();
    }
    return IsGuessing() ? DatabaseConfigurationOptionState::NotSet : state;
}

// name = value
GenericConfigurationOption* TSqlGrammar::alterDatabaseScopedGenericOption(bool secondary) {
    auto* result = Create<GenericConfigurationOption>();
    antlr::RefToken first = LT(1);
    Identifier* name = identifier();
    if (!IsGuessing()) StoreWithoutWidening(result, [&] { result->SetGenericOptionKind(name); });
    ConsumeToken(T::EqualsSign);
    IdentifierOrScalarExpression* value = nullptr;
    if (LAIs(1, T::On) || LAIs(1, T::Off)) {
        Identifier* word = onOff();
        if (!IsGuessing()) value = CreateIdentifierOrScalarExpressionFromIdentifier(word);
    } else if (LAIs(1, T::Rollback)) {
        antlr::RefToken rollback = MatchToken(T::Rollback);
        if (!IsGuessing())
            value = CreateIdentifierOrScalarExpressionFromIdentifier(CreateIdentifierFromToken(rollback.get()));
    } else if (LAIs(1, T::Minus) || LAIs(1, T::Integer) || IsString(*this, 1) || IsName(*this, 1)) {
        value = stringOrSignedIntegerOrIdentifier();
    } else if (LAIs(1, T::Primary)) {
        antlr::RefToken primary = MatchToken(T::Primary);
        if (!IsGuessing()) {
            value = CreateIdentifierOrScalarExpressionFromIdentifier(CreateIdentifierFromToken(primary.get()));
            UpdateTokenInfo(value, first.get());
            if (!secondary) ThrowPrimaryWithoutSecondary(first.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) StoreWithoutWidening(result, [&] { result->SetValue(value); });
    return result;
}

IdentifierOrScalarExpression* TSqlGrammar::stringOrSignedIntegerOrIdentifier() {
    auto* result = Create<IdentifierOrScalarExpression>();
    LiteralOrIdentifier<true, false>(*this, result, &IdentifierOrScalarExpression::SetScalarExpression);
    return result;
}

// CLEAR option
AlterDatabaseScopedConfigurationClearStatement* TSqlGrammar::alterDatabaseScopedConfigClear() {
    auto* result = Create<AlterDatabaseScopedConfigurationClearStatement>();
    antlr::RefToken clear = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(clear.get(), "CLEAR");
        UpdateTokenInfo(result, clear.get());
    }
    DatabaseConfigurationClearOption* option = databaseConfigurationClearOption();
    if (!IsGuessing()) result->SetOption(option);
    return result;
}

// PROCEDURE_CACHE [ plan_handle ]
DatabaseConfigurationClearOption* TSqlGrammar::databaseConfigurationClearOption() {
    auto* result = Create<DatabaseConfigurationClearOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        result->SetDatabaseConfigClearOptionKind(LookUp<DatabaseConfigClearOptionKindHelper>(*this, word));
        UpdateTokenInfo(result, word.get());
    }
    if (LAIs(1, T::HexLiteral) && Has(GrammarFeature::ScopedClearPlanHandle)) {
        BinaryLiteral* handle = binary();
        if (!IsGuessing()) result->SetPlanHandle(handle);
    } else if (!IsStatementFollow(*this, 1)) {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- sensitivity classification --------------------------------------------------------

// ADD SENSITIVITY CLASSIFICATION TO column { , column } WITH ( option { , option } )
TSqlStatement* TSqlGrammar::addSensitivityClassificationStatement() {
    auto* result = Create<AddSensitivityClassificationStatement>();
    const MatchedToken add = MatchTokenPlain(T::Add);
    antlr::RefToken sensitivity = MatchToken(T::Identifier);
    antlr::RefToken classification = MatchToken(T::Identifier);
    ConsumeToken(T::To);
    if (!IsGuessing()) {
        Match(sensitivity.get(), "SENSITIVITY");
        Match(classification.get(), "CLASSIFICATION");
    }
    CommaList(*this, [&] {
        ColumnReferenceExpression* c = column();
        if (!IsGuessing()) {
            CheckTableNameExistsForColumn(c, true);
            AddAndUpdateTokenInfo(result, result->Columns(), c);
        }
    });
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    CommaList(*this, [&] {
        antlr::RefToken first = LT(1);
        SensitivityClassificationOption* option = sensitivityClassificationOption();
        if (!IsGuessing()) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(Require(option)->OptionType()), first.get());
            AddAndUpdateTokenInfo(result, result->Options(), option);
        }
    });
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    UpdateTokenInfo(result, add);
    return result;
}

namespace {

// LABEL, LABEL_ID, INFORMATION_TYPE, INFORMATION_TYPE_ID, RANK; SQL46125 for another word.
SensitivityClassificationOptionType OptionTypeOf(const antlr::RefToken& word) {
    struct Entry {
        std::string_view name;
        SensitivityClassificationOptionType type;
    };
    static constexpr Entry kTypes[] = {
        {"LABEL", SensitivityClassificationOptionType::Label},
        {"LABEL_ID", SensitivityClassificationOptionType::LabelId},
        {"INFORMATION_TYPE", SensitivityClassificationOptionType::InformationType},
        {"INFORMATION_TYPE_ID", SensitivityClassificationOptionType::InformationTypeId},
        {"RANK", SensitivityClassificationOptionType::Rank},
    };
    for (const Entry& e : kTypes)
        if (TextIs(word, e.name)) return e.type;
    TSqlGrammar::ThrowParseErrorException("SQL46125", word.get(), TSqlParserResource::SQL46125Message,
                                          {expr::TextOf(word)});
}

bool IsRankName(text::StringView value) {
    for (std::string_view rank : {"NONE", "LOW", "MEDIUM", "HIGH", "CRITICAL"})
        if (text::EqualsIgnoreCaseAscii(value, rank)) return true;
    return false;
}

}  // namespace

// word = { 'text' | rank }
SensitivityClassificationOption* TSqlGrammar::sensitivityClassificationOption() {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (IsString(*this, 1)) {
        StringLiteral* value = nonEmptyString();
        if (IsGuessing()) return nullptr;
        const SensitivityClassificationOptionType type = OptionTypeOf(word);
        if (type == SensitivityClassificationOptionType::Rank)
            ThrowParseErrorException("SQL46122", word.get(), TSqlParserResource::SQL46122Message);
        auto* result = Create<SensitivityClassificationOption>();
        result->SetValue(value);
        result->SetOptionType(type);
        UpdateTokenInfo(result, word.get());
        return result;
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken value = MatchToken(T::Identifier);
        if (IsGuessing()) return nullptr;
        const SensitivityClassificationOptionType type = OptionTypeOf(word);
        if (type != SensitivityClassificationOptionType::Rank) {
            const text::String upper = text::ToUpperInvariant(TextOf(word));
            ThrowParseErrorException("SQL46123", word.get(), TSqlParserResource::SQL46123Message, {upper});
        }
        if (!IsRankName(TextOf(value)))
            ThrowParseErrorException("SQL46124", value.get(), TSqlParserResource::SQL46124Message);
        auto* result = Create<SensitivityClassificationOption>();
        // The rank literal is made directly: it has no token range.
        auto* rank = Arena().New<IdentifierLiteral>();
        rank->SetValue(Keep(TextOf(value)));
        rank->SetQuoteType(QuoteType::NotQuoted);
        StoreWithoutWidening(result, [&] { result->SetValue(rank); });
        result->SetOptionType(type);
        UpdateTokenInfo(result, word.get());
        return result;
    }
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
