// External objects: CREATE EXTERNAL TABLE, DATA SOURCE, FILE FORMAT, RESOURCE
// POOL, LIBRARY, LANGUAGE, STREAM and MODEL, and ALTER EXTERNAL DATA SOURCE,
// RESOURCE POOL, LIBRARY, LANGUAGE and MODEL.
#include <optional>

#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace expr;
using area::IsName;
using area::Word;
using area::WordIs;

// ---- dispatch ------------------------------------------------------------------------------------

namespace {

// One object of CREATE / ALTER EXTERNAL chosen by its word: `word` at LA(1)
// followed by an Identifier, or by any name when `anyName`; an object that
// only some versions have names its feature.
struct ExternalObject {
    const char* word;
    bool anyName;
    TSqlStatement* (*rule)(TSqlGrammar&);
    std::optional<GrammarFeature> feature = std::nullopt;
};

TSqlStatement* ChooseExternalObject(TSqlGrammar& p, std::initializer_list<ExternalObject> objects) {
    for (const ExternalObject& object : objects) {
        if (object.feature && !p.Has(*object.feature)) continue;
        const bool named = object.anyName ? IsName(p, 2) : p.LAIs(2, T::Identifier);
        if (p.LAIs(1, T::Identifier) && named && p.NextTokenMatches(object.word)) return object.rule(p);
    }
    p.ThrowNoViableAlt();
}

}  // namespace

TSqlStatement* TSqlGrammar::createExternalStatements() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    ConsumeToken(T::External);
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Table))
        result = createExternalTableStatement();
    else if (LAIs(1, T::File))
        result = createExternalFileFormatStatement();
    else
        result = ChooseExternalObject(
            *this, {
                       {"DATA", false, [](TSqlGrammar& p) -> TSqlStatement* { return p.createExternalDataSourceStatement(); }},
                       {"RESOURCE", false,
                        [](TSqlGrammar& p) -> TSqlStatement* { return p.createExternalResourcePoolStatement(); }},
                       {"LIBRARY", true, [](TSqlGrammar& p) -> TSqlStatement* { return p.createExternalLibraryStatement(); },
                        GrammarFeature::ExternalLibraries},
                       {"LANGUAGE", true,
                        [](TSqlGrammar& p) -> TSqlStatement* { return p.createExternalLanguageStatement(); },
                        GrammarFeature::ExternalLanguages},
                       {"STREAM", true, [](TSqlGrammar& p) -> TSqlStatement* { return p.createExternalStreamStatement(); },
                        GrammarFeature::ExternalStreams},
                       {"MODEL", true, [](TSqlGrammar& p) -> TSqlStatement* { return p.createExternalModelStatement(); },
                        GrammarFeature::ExternalModels},
                   });
    UpdateTokenInfo(result, create);
    return result;
}

TSqlStatement* TSqlGrammar::alterExternalStatements() {
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    ConsumeToken(T::External);
    TSqlStatement* result = ChooseExternalObject(
        *this, {
                   {"DATA", false, [](TSqlGrammar& p) -> TSqlStatement* { return p.alterExternalDataSourceStatement(); }},
                   {"RESOURCE", false, [](TSqlGrammar& p) -> TSqlStatement* { return p.alterExternalResourcePoolStatement(); }},
                   {"LIBRARY", true, [](TSqlGrammar& p) -> TSqlStatement* { return p.alterExternalLibraryStatement(); },
                    GrammarFeature::ExternalLibraries},
                   {"LANGUAGE", true, [](TSqlGrammar& p) -> TSqlStatement* { return p.alterExternalLanguageStatement(); },
                    GrammarFeature::ExternalLanguages},
                   {"MODEL", true, [](TSqlGrammar& p) -> TSqlStatement* { return p.alterExternalModelStatement(); },
                    GrammarFeature::ExternalModels},
               });
    UpdateTokenInfo(result, alter);
    return result;
}

// ---- tables ----------------------------------------------------------------------------------------

// TABLE name { WITH ( options ) AS SELECT ... | ( columns ) WITH ( options ) }
CreateExternalTableStatement* TSqlGrammar::createExternalTableStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateExternalTableStatement>();
    ConsumeToken(T::Table);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) result->SetSchemaObjectName(name);
    if (LAIs(1, T::With)) {
        ctasCreateExternalTableStatement(result);
        return result;
    }
    if (!LAIs(1, T::LeftParenthesis)) ThrowNoViableAlt();
    consume();
    for (;;) {
        ExternalTableColumnDefinition* column = columnDefinitionCreateExternalTable();
        AddAndUpdateTokenInfo(result, result->ColumnDefinitions(), column);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    withExternalTableOptions(result);
    return result;
}

// ---- data sources ----------------------------------------------------------------------------------

namespace {

// DATA SOURCE name, stored in the statement.
template <class Statement>
Statement* DataSourceHead(TSqlGrammar& p) {
    auto* result = p.Create<Statement>();
    Word(p, "DATA");
    Word(p, "SOURCE");
    Identifier* name = p.identifier();
    if (!p.IsGuessing()) result->SetName(name);
    return result;
}

// WITH ( item { , item } ), widening `node` over the ')'.
template <class Item>
void WithItems(TSqlGrammar& p, TSqlFragment* node, Item&& item) {
    p.ConsumeToken(T::With);
    area::ParenthesizedList(p, node, item);
}

}  // namespace

CreateExternalDataSourceStatement* TSqlGrammar::createExternalDataSourceStatement() {
    RuleScope scope(*this);
    auto* result = DataSourceHead<CreateExternalDataSourceStatement>(*this);
    if (!IsGuessing()) result->SetExternalDataSourceType(ExternalDataSourceType::Other);
    if (!Has(GrammarFeature::ExternalDataSourceOptions)) {
        // WITH ( LOCATION = 'location' ) and nothing else.
        ConsumeToken(T::With);
        ConsumeToken(T::LeftParenthesis);
        externalDataSourceLocation(result);
        UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
        return result;
    }
    std::uint64_t seen = 0;
    WithItems(*this, result, [&] { externalDataSourceItem(result, true, seen); });
    return result;
}

// DATA SOURCE name SET item { , item } (no parentheses, no TYPE)
AlterExternalDataSourceStatement* TSqlGrammar::alterExternalDataSourceStatement() {
    RuleScope scope(*this);
    auto* result = DataSourceHead<AlterExternalDataSourceStatement>(*this);
    ConsumeToken(T::Set);
    if (!Has(GrammarFeature::ExternalDataSourceOptions)) {
        externalDataSourceLocation(result);
        return result;
    }
    std::uint64_t seen = 0;
    area::CommaList(*this, [&] { externalDataSourceItem(result, false, seen); });
    return result;
}

// ---- file formats ----------------------------------------------------------------------------------

// FILE FORMAT name WITH ( FORMAT_TYPE = type [ , options ] )
CreateExternalFileFormatStatement* TSqlGrammar::createExternalFileFormatStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateExternalFileFormatStatement>();
    ConsumeToken(T::File);
    Word(*this, "FORMAT");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        Match(word.get(), "FORMAT_TYPE");
        UpdateTokenInfo(result, word.get());
    }
    antlr::RefToken type = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        static constexpr std::pair<std::string_view, ExternalFileFormatType> kTypes[] = {
            {"DELIMITEDTEXT", ExternalFileFormatType::DelimitedText}, {"RCFILE", ExternalFileFormatType::RcFile},
            {"ORC", ExternalFileFormatType::Orc},   {"PARQUET", ExternalFileFormatType::Parquet},
            {"JSON", ExternalFileFormatType::Json}, {"DELTA", ExternalFileFormatType::Delta},
        };
        bool found = false;
        for (const auto& [text, value] : kTypes) {
            if (!WordIs(type, text)) continue;
            if (value == ExternalFileFormatType::Json && !Has(GrammarFeature::JsonFileFormat)) break;
            if (value == ExternalFileFormatType::Delta && !Has(GrammarFeature::DeltaFileFormat)) break;
            result->SetFormatType(value);
            result->SetExternalFileFormatType(value);
            found = true;
            break;
        }
        if (!found) ThrowIncorrectSyntaxErrorException(type.get());
        UpdateTokenInfo(result, type.get());
    }
    if (LAIs(1, T::Comma)) {
        UpdateTokenInfo(result, MatchTokenPlain(T::Comma));
        externalFileFormatOptions(result);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

// ---- resource pools --------------------------------------------------------------------------------

namespace {

// RESOURCE POOL name and the body CREATE and ALTER share.
template <class Statement>
Statement* ResourcePool(TSqlGrammar& p) {
    auto* result = p.Create<Statement>();
    Word(p, "RESOURCE");
    Word(p, "POOL");
    Identifier* name = p.identifier();
    if (!p.IsGuessing()) result->SetName(name);
    p.externalResourcePoolStatementBody(result);
    return result;
}

}  // namespace

CreateExternalResourcePoolStatement* TSqlGrammar::createExternalResourcePoolStatement() {
    RuleScope scope(*this);
    return ResourcePool<CreateExternalResourcePoolStatement>(*this);
}

AlterExternalResourcePoolStatement* TSqlGrammar::alterExternalResourcePoolStatement() {
    RuleScope scope(*this);
    return ResourcePool<AlterExternalResourcePoolStatement>(*this);
}

// ---- streams and models ----------------------------------------------------------------------------

CreateExternalStreamStatement* TSqlGrammar::createExternalStreamStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateExternalStreamStatement>();
    Word(*this, "STREAM");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    std::uint64_t seen = 0;
    WithItems(*this, result, [&] { externalStreamItem(result, seen); });
    return result;
}

namespace {

// MODEL name, stored in the statement.
template <class Statement>
Statement* ModelHead(TSqlGrammar& p) {
    auto* result = p.Create<Statement>();
    Word(p, "MODEL");
    Identifier* name = p.identifier();
    if (!p.IsGuessing()) result->SetName(name);
    return result;
}

}  // namespace

// MODEL name [ AUTHORIZATION owner ] WITH ( item { , item } )
CreateExternalModelStatement* TSqlGrammar::createExternalModelStatement() {
    RuleScope scope(*this);
    auto* result = ModelHead<CreateExternalModelStatement>(*this);
    authorizationOpt(result);
    WithItems(*this, result, [&] { externalModelItem(result); });
    return result;
}

// MODEL name SET ( item { , item } )
AlterExternalModelStatement* TSqlGrammar::alterExternalModelStatement() {
    RuleScope scope(*this);
    auto* result = ModelHead<AlterExternalModelStatement>(*this);
    ConsumeToken(T::Set);
    area::ParenthesizedList(*this, result, [&] { externalModelItem(result); });
    return result;
}

}  // namespace kelvra::tsql
