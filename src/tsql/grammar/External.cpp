// External objects: CREATE EXTERNAL TABLE, DATA SOURCE, FILE FORMAT, RESOURCE
// POOL, STREAM and MODEL, and ALTER EXTERNAL DATA SOURCE, RESOURCE POOL and MODEL.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using modules::Word;
using modules::WordIs;

// ---- dispatch ------------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createExternalStatements() {
    antlr::RefToken create = MatchToken(T::Create);
    MatchToken(T::External);
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Table))
        result = createExternalTableStatement();
    else if (LAIs(1, T::File))
        result = createExternalFileFormatStatement();
    else if (NextTokenMatches("DATA") && LAIs(2, T::Identifier))
        result = createExternalDataSourceStatement();
    else if (NextTokenMatches("RESOURCE") && LAIs(2, T::Identifier))
        result = createExternalResourcePoolStatement();
    else if (NextTokenMatches("STREAM"))
        result = createExternalStreamStatement();
    else if (NextTokenMatches("MODEL"))
        result = createExternalModelStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, create.get());
    return result;
}

TSqlStatement* TSqlGrammar::alterExternalStatements() {
    antlr::RefToken alter = MatchToken(T::Alter);
    MatchToken(T::External);
    TSqlStatement* result = nullptr;
    if (NextTokenMatches("DATA") && LAIs(2, T::Identifier))
        result = alterExternalDataSourceStatement();
    else if (NextTokenMatches("RESOURCE") && LAIs(2, T::Identifier))
        result = alterExternalResourcePoolStatement();
    else if (NextTokenMatches("MODEL") && (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier)))
        result = alterExternalModelStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, alter.get());
    return result;
}

// ---- tables ----------------------------------------------------------------------------------------

// TABLE name { WITH ( options ) AS SELECT ... | ( columns ) WITH ( options ) }
CreateExternalTableStatement* TSqlGrammar::createExternalTableStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateExternalTableStatement>();
    MatchToken(T::Table);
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
    UpdateTokenInfo(result, MatchToken(T::RightParenthesis).get());
    withExternalTableOptions(result);
    return result;
}

// ---- data sources ----------------------------------------------------------------------------------

CreateExternalDataSourceStatement* TSqlGrammar::createExternalDataSourceStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateExternalDataSourceStatement>();
    result->SetExternalDataSourceType(ExternalDataSourceType::Other);
    Word(*this, "DATA");
    Word(*this, "SOURCE");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    MatchToken(T::With);
    MatchToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    for (;;) {
        externalDataSourceItem(result, true, seen);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(result, MatchToken(T::RightParenthesis).get());
    return result;
}

// DATA SOURCE name SET item { , item } (no parentheses, no TYPE)
AlterExternalDataSourceStatement* TSqlGrammar::alterExternalDataSourceStatement() {
    RuleScope scope(*this);
    auto* result = Create<AlterExternalDataSourceStatement>();
    Word(*this, "DATA");
    Word(*this, "SOURCE");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    MatchToken(T::Set);
    std::uint64_t seen = 0;
    for (;;) {
        externalDataSourceItem(result, false, seen);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    return result;
}

// ---- file formats ----------------------------------------------------------------------------------

// FILE FORMAT name WITH ( FORMAT_TYPE = type [ , options ] )
CreateExternalFileFormatStatement* TSqlGrammar::createExternalFileFormatStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateExternalFileFormatStatement>();
    MatchToken(T::File);
    Word(*this, "FORMAT");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    MatchToken(T::With);
    MatchToken(T::LeftParenthesis);
    antlr::RefToken word = MatchToken(T::Identifier);
    MatchToken(T::EqualsSign);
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
            result->SetFormatType(value);
            result->SetExternalFileFormatType(value);
            found = true;
            break;
        }
        if (!found) ThrowIncorrectSyntaxErrorException(type.get());
        UpdateTokenInfo(result, type.get());
    }
    if (LAIs(1, T::Comma)) {
        UpdateTokenInfo(result, MatchToken(T::Comma).get());
        externalFileFormatOptions(result);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, MatchToken(T::RightParenthesis).get());
    return result;
}

// ---- resource pools --------------------------------------------------------------------------------

CreateExternalResourcePoolStatement* TSqlGrammar::createExternalResourcePoolStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateExternalResourcePoolStatement>();
    Word(*this, "RESOURCE");
    Word(*this, "POOL");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    externalResourcePoolStatementBody(result);
    return result;
}

AlterExternalResourcePoolStatement* TSqlGrammar::alterExternalResourcePoolStatement() {
    RuleScope scope(*this);
    auto* result = Create<AlterExternalResourcePoolStatement>();
    Word(*this, "RESOURCE");
    Word(*this, "POOL");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    externalResourcePoolStatementBody(result);
    return result;
}

// ---- streams and models ----------------------------------------------------------------------------

CreateExternalStreamStatement* TSqlGrammar::createExternalStreamStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateExternalStreamStatement>();
    Word(*this, "STREAM");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    MatchToken(T::With);
    MatchToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    for (;;) {
        externalStreamItem(result, seen);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(result, MatchToken(T::RightParenthesis).get());
    return result;
}

// MODEL name [ AUTHORIZATION owner ] WITH ( item { , item } )
CreateExternalModelStatement* TSqlGrammar::createExternalModelStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateExternalModelStatement>();
    Word(*this, "MODEL");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    authorizationOpt(result);
    MatchToken(T::With);
    MatchToken(T::LeftParenthesis);
    for (;;) {
        externalModelItem(result);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(result, MatchToken(T::RightParenthesis).get());
    return result;
}

// MODEL name SET ( item { , item } )
AlterExternalModelStatement* TSqlGrammar::alterExternalModelStatement() {
    RuleScope scope(*this);
    auto* result = Create<AlterExternalModelStatement>();
    Word(*this, "MODEL");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    MatchToken(T::Set);
    MatchToken(T::LeftParenthesis);
    for (;;) {
        externalModelItem(result);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(result, MatchToken(T::RightParenthesis).get());
    return result;
}

}  // namespace kelvra::tsql
