// The items of the WITH lists of external data sources, streams, models and
// file formats.
#include "tsql/grammar/ModulesSupport.h"
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace expr;
using modules::Word;
using modules::WordIs;

namespace {

using area::IsName;
using area::IsString;

// The next tokens are `word =`.
bool ItemIs(TSqlGrammar& p, std::string_view word) {
    return p.LAIs(1, T::Identifier) && p.LAIs(2, T::EqualsSign) && p.NextTokenMatches(word);
}

}  // namespace

// ---- data sources ----------------------------------------------------------------------------------

// LOCATION = 'location', the word checked once the string is read.
void TSqlGrammar::externalDataSourceLocation(ExternalDataSourceStatement* statement) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* location = stringLiteral();
    if (!IsGuessing()) {
        Match(word.get(), "LOCATION");
        statement->SetLocation(location);
    }
}

void TSqlGrammar::externalDataSourceItem(ExternalDataSourceStatement* statement, bool typeAllowed,
                                         std::uint64_t& seen) {
    if (typeAllowed && ItemIs(*this, "TYPE")) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) {
            Match(word.get(), "TYPE");
            UpdateTokenInfo(statement, word.get());
        }
        antlr::RefToken type = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            ExternalDataSourceType value = ExternalDataSourceType::Other;
            if (WordIs(type, "HADOOP"))
                value = ExternalDataSourceType::Hadoop;
            else if (WordIs(type, "RDBMS"))
                value = ExternalDataSourceType::Rdbms;
            else if (WordIs(type, "SHARD_MAP_MANAGER"))
                value = ExternalDataSourceType::ShardMapManager;
            else if (WordIs(type, "BLOB_STORAGE") && Has(GrammarFeature::BlobStorageDataSources))
                value = ExternalDataSourceType::BlobStorage;
            else if (!Has(GrammarFeature::ExternalDataSourceAnyType))
                ThrowIncorrectSyntaxErrorException(type.get());
            statement->SetExternalDataSourceType(value);
            UpdateTokenInfo(statement, type.get());
        }
        return;
    }
    if (ItemIs(*this, "LOCATION")) {
        ConsumeToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* location = stringLiteral();
        if (!IsGuessing()) statement->SetLocation(location);
        return;
    }
    if (ItemIs(*this, "PUSHDOWN") && Has(GrammarFeature::ExternalDataSourcePushdown)) {
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) UpdateTokenInfo(statement, word);
        if (!LAIs(1, T::On) && !LAIs(1, T::Off)) ThrowNoViableAlt();
        const bool on = LAIs(1, T::On);
        const MatchedToken value = MatchTokenPlain(LAType(1));
        if (!IsGuessing()) {
            statement->SetExternalDataSourcePushdownOption(on ? ExternalDataSourcePushdownOption::On
                                                               : ExternalDataSourcePushdownOption::Off);
            UpdateTokenInfo(statement, value);
        }
        return;
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = LT(1);
        ExternalDataSourceLiteralOrIdentifierOption* option = externalDataSourceLiteralOrIdentifierOption();
        if (!IsGuessing()) {
            const ErrorAt at = HasUntil(GrammarFeature::RepeatedOptionAtWord, GrammarFeature::AtWordAndRemoveChecksDropped) ? ErrorAt(word) : ErrorAt(GetFirstToken(option));
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->ExternalDataSourceOptionKind()), at);
            AddAndUpdateTokenInfo(statement, statement->ExternalDataSourceOptions(), option);
        }
        return;
    }
    ThrowNoViableAlt();
}

ExternalDataSourceLiteralOrIdentifierOption* TSqlGrammar::externalDataSourceLiteralOrIdentifierOption() {
    auto* result = Create<ExternalDataSourceLiteralOrIdentifierOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ExternalDataSourceOptionKind kind{};
    if (!IsGuessing()) {
        if (!ExternalDataSourceOptionHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, kind))
            ThrowIncorrectSyntaxErrorException(word.get());
        if (kind == ExternalDataSourceOptionKind::ConnectionOptions &&
            !Has(GrammarFeature::ExternalDataSourceConnectionOptions))
            ThrowIncorrectSyntaxErrorException(word.get());
        result->SetExternalDataSourceOptionKind(kind);
    }
    ConsumeToken(T::EqualsSign);
    const bool credential = kind == ExternalDataSourceOptionKind::Credential;
    if (IsString(*this, 1)) {
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) {
            if (credential) ThrowIncorrectSyntaxErrorException(word.get());
            result->SetValue(MakeIdentifierOrValueExpression(value));
        }
    } else if (IsName(*this, 1)) {
        Identifier* value = identifier();
        if (!IsGuessing()) {
            if (!credential) ThrowIncorrectSyntaxErrorException(word.get());
            result->SetValue(MakeIdentifierOrValueExpression(value));
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- streams ---------------------------------------------------------------------------------------

void TSqlGrammar::externalStreamItem(ExternalStreamStatement* statement, std::uint64_t& seen) {
    auto stringItem = [&](auto store) {
        ConsumeToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) store(value);
    };
    if (ItemIs(*this, "LOCATION")) return stringItem([&](StringLiteral* v) { statement->SetLocation(v); });
    if (ItemIs(*this, "INPUT_OPTIONS")) return stringItem([&](StringLiteral* v) { statement->SetInputOptions(v); });
    if (ItemIs(*this, "OUTPUT_OPTIONS"))
        return stringItem([&](StringLiteral* v) { statement->SetOutputOptions(v); });
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = LT(1);
        ExternalStreamLiteralOrIdentifierOption* option = externalStreamLiteralOrIdentifierOption();
        if (!IsGuessing()) {
            const ErrorAt at = HasUntil(GrammarFeature::RepeatedOptionAtWord, GrammarFeature::AtWordAndRemoveChecksDropped) ? ErrorAt(word) : ErrorAt(GetFirstToken(option));
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->ExternalStreamOptionKind()), at);
            AddAndUpdateTokenInfo(statement, statement->ExternalStreamOptions(), option);
        }
        return;
    }
    ThrowNoViableAlt();
}

ExternalStreamLiteralOrIdentifierOption* TSqlGrammar::externalStreamLiteralOrIdentifierOption() {
    auto* result = Create<ExternalStreamLiteralOrIdentifierOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        ExternalStreamOptionKind kind{};
        if (!ExternalStreamOptionHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, kind))
            ThrowIncorrectSyntaxErrorException(word.get());
        result->SetExternalStreamOptionKind(kind);
    }
    ConsumeToken(T::EqualsSign);
    if (IsString(*this, 1)) {
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) result->SetValue(MakeIdentifierOrValueExpression(value));
    } else if (IsName(*this, 1)) {
        Identifier* value = identifier();
        if (!IsGuessing()) result->SetValue(MakeIdentifierOrValueExpression(value));
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- models ----------------------------------------------------------------------------------------

void TSqlGrammar::externalModelItem(ExternalModelStatement* statement) {
    // word = 'string' items; the word is checked once the value is read.
    auto stringItem = [&](std::string_view keyword, auto store) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) {
            Match(word.get(), keyword);
            store(value);
        }
    };
    if (ItemIs(*this, "LOCATION"))
        return stringItem("LOCATION", [&](StringLiteral* v) { statement->SetLocation(v); });
    if (ItemIs(*this, "API_FORMAT"))
        return stringItem("API_FORMAT", [&](StringLiteral* v) { statement->SetApiFormat(v); });
    if (ItemIs(*this, "MODEL_TYPE")) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ExternalModelTypeSpecification* type = nullptr;
        if (!IsGuessing()) {
            Match(word.get(), "MODEL_TYPE");
            type = Create<ExternalModelTypeSpecification>();
            UpdateTokenInfo(type, word.get());
        }
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (!WordIs(value, "EMBEDDINGS")) ThrowIncorrectSyntaxErrorException(value.get());
            type->SetExternalModelType(ExternalModelType::Embeddings);
            UpdateTokenInfo(type, value.get());
            statement->SetExternalModelTypeSpecification(type);
            statement->SetExternalModelType(ExternalModelType::Embeddings);
        }
        return;
    }
    if (ItemIs(*this, "MODEL")) return stringItem("MODEL", [&](StringLiteral* v) { statement->SetModelName(v); });
    if (ItemIs(*this, "CREDENTIAL")) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        Identifier* credential = identifier();
        if (!IsGuessing()) {
            Match(word.get(), "CREDENTIAL");
            statement->SetCredential(credential);
        }
        return;
    }
    if (ItemIs(*this, "LOCAL_RUNTIME_PATH"))
        return stringItem("LOCAL_RUNTIME_PATH", [&](StringLiteral* v) { statement->SetLocalRuntimePath(v); });
    if (ItemIs(*this, "PARAMETERS"))
        return stringItem("PARAMETERS", [&](StringLiteral* v) { statement->SetParameters(v); });
    ThrowNoViableAlt();
}

// ---- file formats ----------------------------------------------------------------------------------

void TSqlGrammar::externalFileFormatOptions(CreateExternalFileFormatStatement* statement) {
    const bool repeatsRefused = HasUntil(GrammarFeature::RepeatedFileFormatLiteralRefused, GrammarFeature::ReadingsOf160Dropped);
    std::uint64_t seen = 0;
    for (;;) {
        if (LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis) && NextTokenMatches("FORMAT_OPTIONS")) {
            ExternalFileFormatContainerOption* option = externalFormatingContainerOption();
            AddAndUpdateTokenInfo(statement, statement->ExternalFileFormatOptions(), option);
        } else if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign) &&
                   NextTokenMatchesOneOf({"SERDE_METHOD", "DATA_COMPRESSION"})) {
            ExternalFileFormatLiteralOption* option = externalFileFormatLiteralOption();
            // the word does not widen the option: a repeat is named by its string
            if (!IsGuessing() && repeatsRefused)
                CheckOptionDuplication(seen, static_cast<std::int32_t>(option->ExternalFileFormatOptionKind()),
                                       ErrorAt(GetFirstToken(option)));
            AddAndUpdateTokenInfo(statement, statement->ExternalFileFormatOptions(), option);
        } else {
            ThrowNoViableAlt();
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

ExternalFileFormatLiteralOption* TSqlGrammar::externalFileFormatLiteralOption() {
    auto* result = Create<ExternalFileFormatLiteralOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ExternalFileFormatOptionKind kind{};
    if (!IsGuessing()) {
        if (!ExternalFileFormatOptionHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, kind))
            ThrowIncorrectSyntaxErrorException(word.get());
        result->SetExternalFileFormatOptionKind(kind);
    }
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        if (kind != ExternalFileFormatOptionKind::SerDeMethod && kind != ExternalFileFormatOptionKind::DataCompression)
            ThrowIncorrectSyntaxErrorException(word.get());
        result->SetValue(value);
    }
    return result;
}

// FORMAT_OPTIONS ( option { , option } )
ExternalFileFormatContainerOption* TSqlGrammar::externalFormatingContainerOption() {
    auto* result = Create<ExternalFileFormatContainerOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    if (!IsGuessing()) {
        Match(word.get(), "FORMAT_OPTIONS");
        UpdateTokenInfo(result, word.get());
        result->SetExternalFileFormatOptionKind(ExternalFileFormatOptionKind::FormatOptions);
    }
    std::uint64_t seen = 0;
    for (;;) {
        // a repeated sub-option is named by its first token (its value), or by its word where the grammar says so
        antlr::RefToken word = LT(1);
        ExternalFileFormatOption* option = externalDataFormatOption();
        if (!IsGuessing()) {
            const ErrorAt at = HasUntil(GrammarFeature::RepeatedOptionAtWord, GrammarFeature::AtWordAndRemoveChecksDropped) ? ErrorAt(word) : ErrorAt(GetFirstToken(option));
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->ExternalFileFormatOptionKind()), at);
            AddAndUpdateTokenInfo(result, result->Suboptions(), option);
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

ExternalFileFormatOption* TSqlGrammar::externalDataFormatOption() {
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    if (NextTokenMatches("USE_TYPE_DEFAULT")) {
        auto* result = Create<ExternalFileFormatUseDefaultTypeOption>();
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) {
            result->SetExternalFileFormatOptionKind(ExternalFileFormatOptionKind::UseTypeDefault);
            UpdateTokenInfo(result, word);
        }
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (WordIs(value, "TRUE"))
                result->SetExternalFileFormatUseDefaultType(ExternalFileFormatUseDefaultType::True);
            else if (WordIs(value, "FALSE"))
                result->SetExternalFileFormatUseDefaultType(ExternalFileFormatUseDefaultType::False);
            else
                ThrowIncorrectSyntaxErrorException(value.get());
            UpdateTokenInfo(result, value.get());
        }
        return result;
    }
    auto* result = Create<ExternalFileFormatLiteralOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    Literal* value = nullptr;
    const bool isInteger = LAIs(1, T::Integer);
    if (isInteger)
        value = integer();
    else if (IsString(*this, 1))
        value = stringLiteral();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) {
        ExternalFileFormatOptionKind kind{};
        if (!ExternalFileFormatOptionHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, kind))
            ThrowIncorrectSyntaxErrorException(word.get());
        using K = ExternalFileFormatOptionKind;
        const bool stringKind = kind == K::FieldTerminator || kind == K::StringDelimiter || kind == K::DateFormat ||
                                (kind == K::Encoding && !HasUntil(GrammarFeature::FileFormatWithoutEncoding, GrammarFeature::ReadingsOf150Dropped)) ||
                                (kind == K::ParserVersion && Has(GrammarFeature::FileFormatParserVersion));
        if (isInteger ? kind != K::FirstRow : !stringKind) ThrowIncorrectSyntaxErrorException(word.get());
        result->SetExternalFileFormatOptionKind(kind);
        result->SetValue(value);
    }
    return result;
}

}  // namespace kelvra::tsql
