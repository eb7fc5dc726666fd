// Row-set functions used as table sources.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/options/OptionTableClasses.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using area::Versions;
using T = TSqlTokenType;

namespace {

bool IsStringToken(TSqlGrammar& p, unsigned i) {
    return p.LAIs(i, T::AsciiStringLiteral) || p.LAIs(i, T::UnicodeStringLiteral);
}

bool IsPlainName(TSqlGrammar& p, unsigned i) {
    return p.LAIs(i, T::Identifier) || p.LAIs(i, T::QuotedIdentifier);
}

constexpr std::int64_t Bit(BulkInsertOptionKind kind) { return std::int64_t{1} << static_cast<unsigned>(kind); }

}  // namespace

// name type [ COLLATE c ]: the column of a WITH schema.
ColumnDefinitionBase* TSqlGrammar::rowsetSchemaColumn() {
    auto* column = Create<ColumnDefinitionBase>();
    Identifier* name = identifier();
    if (!IsGuessing()) column->SetColumnIdentifier(name);
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) column->SetDataType(type);
    if (LAIs(1, T::Collate)) collation(column);
    return column;
}

// ---- OPENXML -------------------------------------------------------------------------------------

TableReference* TSqlGrammar::openXmlTableReference() {
    RuleScope scope(*this);
    const MatchedToken word = MatchTokenPlain(T::OpenXml);
    ConsumeToken(T::LeftParenthesis);
    OpenXmlTableReference* node = openXmlParams();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    openXmlWithClauseOpt(node);
    simpleTableReferenceAliasOpt(node);
    UpdateTokenInfo(node, word);
    UpdateTokenInfo(node, close);
    return node;
}

OpenXmlTableReference* TSqlGrammar::openXmlParams() {
    auto* node = Create<OpenXmlTableReference>();
    VariableReference* handle = variable();
    ConsumeToken(T::Comma);
    ValueExpression* pattern = stringOrVariable();
    if (!IsGuessing()) {
        node->SetVariable(handle);
        node->SetRowPattern(pattern);
    }
    if (LAIs(1, T::RightParenthesis)) return node;
    if (!LAIs(1, T::Comma)) ThrowNoViableAlt();
    consume();
    ValueExpression* flags = integerOrVariable();
    if (!IsGuessing()) node->SetFlags(flags);
    return node;
}

void TSqlGrammar::openXmlWithClauseOpt(OpenXmlTableReference* node) {
    if (!LAIs(1, T::With)) return;
    if (LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        ConsumeToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(node, node->SchemaDeclarationItems(), openXmlSchemaItem());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(node, node->SchemaDeclarationItems(), openXmlSchemaItem());
        }
        UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
        return;
    }
    if (LAIs(2, T::Dot) || IsPlainName(*this, 2)) {
        ConsumeToken(T::With);
        SchemaObjectName* table = schemaObjectThreePartName();
        if (!IsGuessing()) node->SetTableName(table);
    }
}

SchemaDeclarationItem* TSqlGrammar::openXmlSchemaItem() {
    auto* item = Create<SchemaDeclarationItem>();
    ColumnDefinitionBase* column = rowsetSchemaColumn();
    if (!IsGuessing()) item->SetColumnDefinition(column);
    if (LAIs(1, T::Comma) || LAIs(1, T::RightParenthesis)) return item;
    if (IsStringToken(*this, 1) || LAIs(1, T::Variable)) {
        ValueExpression* pattern = stringOrVariable();
        if (!IsGuessing()) item->SetValueExpression(pattern);
        return item;
    }
    ThrowNoViableAlt();
}

// ---- OPENJSON ------------------------------------------------------------------------------------

TableReference* TSqlGrammar::openJsonTableReference() {
    RuleScope scope(*this);
    if (!LAIs(1, T::Identifier) || !NextTokenMatches("OPENJSON")) ThrowNoViableAlt();
    const MatchedToken word = MatchTokenPlain(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    OpenJsonTableReference* node = openJsonParams();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    openJsonWithClauseOpt(node);
    simpleTableReferenceAliasOpt(node);
    UpdateTokenInfo(node, word);
    UpdateTokenInfo(node, close);
    return node;
}

OpenJsonTableReference* TSqlGrammar::openJsonParams() {
    auto* node = Create<OpenJsonTableReference>();
    ScalarExpression* json = expressionBinaryPri2(expr::NoFlags);
    if (!IsGuessing()) node->SetVariable(json);
    if (LAIs(1, T::RightParenthesis)) return node;
    if (!LAIs(1, T::Comma)) ThrowNoViableAlt();
    consume();
    ScalarExpression* path = expressionBinaryPri2(expr::NoFlags);
    if (!IsGuessing()) node->SetRowPattern(path);
    return node;
}

void TSqlGrammar::openJsonWithClauseOpt(OpenJsonTableReference* node) {
    if (!LAIs(1, T::With) || !LAIs(2, T::LeftParenthesis)) return;
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(node, node->SchemaDeclarationItems(), openJsonSchemaItem());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(node, node->SchemaDeclarationItems(), openJsonSchemaItem());
    }
    UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
}

SchemaDeclarationItemOpenjson* TSqlGrammar::openJsonSchemaItem() {
    auto* item = Create<SchemaDeclarationItemOpenjson>();
    ColumnDefinitionBase* column = rowsetSchemaColumn();
    if (!IsGuessing()) {
        item->SetColumnDefinition(column);
        item->SetIsAsJson(false);
    }
    if (IsStringToken(*this, 1)) {
        StringLiteral* path = stringLiteral();
        if (!IsGuessing()) item->SetValueExpression(path);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma) && !LAIs(1, T::As)) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::As)) {
        ConsumeToken(T::As);
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(word.get(), "JSON");
            item->SetIsAsJson(true);
        }
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return item;
}

// ---- OPENROWSET / OPENQUERY / OPENDATASOURCE -----------------------------------------------------

TableReferenceWithAlias* TSqlGrammar::openRowset() {
    RuleScope scope(*this);
    TableReferenceWithAlias* node = nullptr;
    switch (LAType(1)) {
        case T::OpenDataSource: node = adhocRowset(); break;
        case T::OpenQuery: node = openQueryRowset(); break;
        case T::OpenRowSet: return openRowsetRowset();
        default: ThrowNoViableAlt();
    }
    simpleTableReferenceAliasOpt(node);
    return node;
}

OpenQueryTableReference* TSqlGrammar::openQueryRowset() {
    auto* node = Create<OpenQueryTableReference>();
    const MatchedToken word = MatchTokenPlain(T::OpenQuery);
    UpdateTokenInfo(node, word);
    ConsumeToken(T::LeftParenthesis);
    Identifier* server = identifier();
    ConsumeToken(T::Comma);
    StringLiteral* query = stringLiteral();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        node->SetLinkedServer(server);
        node->SetQuery(query);
    }
    UpdateTokenInfo(node, close);
    return node;
}

AdHocDataSource* TSqlGrammar::adhocDataSource() {
    auto* source = Create<AdHocDataSource>();
    const MatchedToken word = MatchTokenPlain(T::OpenDataSource);
    UpdateTokenInfo(source, word);
    ConsumeToken(T::LeftParenthesis);
    StringLiteral* provider = stringLiteral();
    ConsumeToken(T::Comma);
    StringLiteral* init = stringLiteral();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        source->SetFirstLiteral(provider);
        source->SetSecondLiteral(init);
    }
    UpdateTokenInfo(source, close);
    return source;
}

AdHocTableReference* TSqlGrammar::adhocRowset() {
    auto* node = Create<AdHocTableReference>();
    AdHocDataSource* source = adhocDataSource();
    if (!IsGuessing()) node->SetAdHocDataSource(source);
    ConsumeToken(T::Dot);
    SchemaObjectNameOrValueExpression* object = objectOrString();
    if (!IsGuessing()) node->SetSchemaObjectNameOrValueExpression(object);
    return node;
}

SchemaObjectNameOrValueExpression* TSqlGrammar::objectOrString() {
    auto* node = Create<SchemaObjectNameOrValueExpression>();
    if (LAIs(1, T::Dot) || IsPlainName(*this, 1)) {
        SchemaObjectName* name = schemaObjectThreePartName();
        if (!IsGuessing()) node->SetSchemaObjectName(name);
    } else if (IsStringToken(*this, 1)) {
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) node->SetValueExpression(value);
    } else {
        ThrowNoViableAlt();
    }
    return node;
}

TableReferenceWithAlias* TSqlGrammar::openRowsetRowset() {
    const MatchedToken word = MatchTokenPlain(T::OpenRowSet);
    ConsumeToken(T::LeftParenthesis);
    TableReferenceWithAlias* node = nullptr;
    if (LAIs(1, T::Bulk) && Has(GrammarFeature::OpenRowsetBulk))
        node = openRowsetBulk();
    else if (IsStringToken(*this, 1))
        node = openRowsetParams();
    else if (IsPlainName(*this, 1) && (LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma)))
        node = internalOpenRowsetArgs();
    else if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))
        node = openRowsetCosmos();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(node, word);
    return node;
}

void TSqlGrammar::openRowsetSchemaOpt(TSqlFragment* node, NodeList<OpenRowsetColumnDefinition>& columns) {
    if (!LAIs(1, T::With) || !LAIs(2, T::LeftParenthesis)) return;
    UpdateTokenInfo(node, MatchTokenPlain(T::With));
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(node, columns, openRowsetColumn());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(node, columns, openRowsetColumn());
    }
    UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
}

OpenRowsetTableReference* TSqlGrammar::openRowsetParams() {
    auto* node = Create<OpenRowsetTableReference>();
    StringLiteral* provider = stringLiteral();
    if (!IsGuessing()) node->SetProviderName(provider);
    ConsumeToken(T::Comma);
    if (IsStringToken(*this, 1) && LAIs(2, T::Semicolon)) {
        StringLiteral* source = stringLiteral();
        if (!IsGuessing()) node->SetDataSource(source);
        ConsumeToken(T::Semicolon);
        if (!LAIs(1, T::Semicolon)) {
            if (!IsStringToken(*this, 1)) ThrowNoViableAlt();
            StringLiteral* user = stringLiteral();
            if (!IsGuessing()) node->SetUserId(user);
        }
        ConsumeToken(T::Semicolon);
        if (!LAIs(1, T::Comma)) {
            if (!IsStringToken(*this, 1)) ThrowNoViableAlt();
            StringLiteral* password = stringLiteral();
            if (!IsGuessing()) node->SetPassword(password);
        }
    } else if (IsStringToken(*this, 1) && LAIs(2, T::Comma)) {
        StringLiteral* providerString = stringLiteral();
        if (!IsGuessing()) node->SetProviderString(providerString);
    } else {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::Comma);
    if (LAIs(1, T::Dot) || IsPlainName(*this, 1)) {
        SchemaObjectName* object = schemaObjectThreePartName();
        if (!IsGuessing()) node->SetObject(object);
    } else if (IsStringToken(*this, 1)) {
        StringLiteral* query = stringLiteral();
        if (!IsGuessing()) node->SetQuery(query);
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
    if (Has(GrammarFeature::ProviderRowsetSchema)) openRowsetSchemaOpt(node, node->WithColumns());
    simpleTableReferenceAliasOpt(node);
    return node;
}

InternalOpenRowset* TSqlGrammar::internalOpenRowsetArgs() {
    auto* node = Create<InternalOpenRowset>();
    Identifier* name = identifier();
    if (!IsGuessing()) node->SetIdentifier(name);
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(node, node->VarArgs(), possibleNegativeConstant());
    }
    UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
    simpleTableReferenceAliasOpt(node);
    return node;
}

BulkOpenRowset* TSqlGrammar::openRowsetBulk() {
    auto* node = Create<BulkOpenRowset>();
    // BATCHSIZE and KILOBYTES_PER_BATCH have no meaning here: they count as already given.
    std::int64_t mask = Bit(BulkInsertOptionKind::BatchSize) | Bit(BulkInsertOptionKind::KilobytesPerBatch);
    ConsumeToken(T::Bulk);
    StringLiteral* lastFile = nullptr;
    if (Has(GrammarFeature::BulkDataFileLists) && LAIs(1, T::LeftParenthesis)) {
        consume();
        lastFile = stringLiteral();
        AddAndUpdateTokenInfo(node, node->DataFiles(), lastFile);
        while (LAIs(1, T::Comma) && IsStringToken(*this, 2)) {
            consume();
            lastFile = stringLiteral();
            AddAndUpdateTokenInfo(node, node->DataFiles(), lastFile);
        }
        if (LAIs(1, T::Comma) && LAIs(2, T::RightParenthesis)) consume();
        else if (!LAIs(1, T::RightParenthesis)) ThrowNoViableAlt();
        ConsumeToken(T::RightParenthesis);
    } else if (IsStringToken(*this, 1)) {
        lastFile = stringLiteral();
        AddAndUpdateTokenInfo(node, node->DataFiles(), lastFile);
    } else {
        ThrowNoViableAlt();
    }
    while (LAIs(1, T::Comma)) {
        consume();
        antlr::RefToken first = LT(1);
        BulkInsertOption* option = openRowsetBulkHint();
        if (!IsGuessing()) {
            CheckOptionDuplication(mask, static_cast<std::int32_t>(option->BulkInsertOptionKind()), first.get());
            AddAndUpdateTokenInfo(node, node->Options(), option);
        }
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        if (Has(GrammarFeature::BulkFormatFileRequired)) CheckForFormatFileOptionInOpenRowsetBulk(mask, lastFile);
        CheckForDataFileFormatProhibitedOptionsInOpenRowsetBulk(mask, lastFile);
        CheckForParquetFormatProhibitedOptionsInOpenRowsetBulk(mask, node);
    }
    UpdateTokenInfo(node, close);
    if (Has(GrammarFeature::BulkRowsetSchema)) openRowsetSchemaOpt(node, node->WithColumns());
    simpleTableReferenceAliasOpt(node);
    if (LAIs(1, T::LeftParenthesis) && IsPlainName(*this, 2)) columnNameList(node, node->Columns());
    return node;
}

BulkInsertOption* TSqlGrammar::openRowsetBulkHint() {
    if (LAIs(1, T::Order)) return openRowsetBulkOrderHint();
    if (LAIs(1, T::Identifier) && (LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma))) return openRowsetBulkHintNoValue();
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) return simpleBulkInsertOptionWithValue();
    ThrowNoViableAlt();
}

BulkInsertOption* TSqlGrammar::openRowsetBulkHintNoValue() {
    auto* option = Create<BulkInsertOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        option->SetBulkInsertOptionKind(OpenRowsetBulkHintOptionsHelper::Instance().MatchOption(*word, Versions(*this)));
        UpdateTokenInfo(option, word.get());
    }
    return option;
}

OpenRowsetCosmos* TSqlGrammar::openRowsetCosmos() {
    auto* node = Create<OpenRowsetCosmos>();
    std::int64_t mask = 0;
    for (;;) {
        antlr::RefToken first = LT(1);
        LiteralOpenRowsetCosmosOption* option = openRowsetCosmosOptionHint();
        if (!IsGuessing()) {
            CheckOptionDuplication(mask, static_cast<std::int32_t>(option->OpenRowsetCosmosOptionKind()), first.get());
            AddAndUpdateTokenInfo(node, node->Options(), option);
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) CheckForConflictingOptionsInOpenRowsetBulkCosmos(node);
    UpdateTokenInfo(node, close);
    openRowsetSchemaOpt(node, node->WithColumns());
    simpleTableReferenceAliasOpt(node);
    return node;
}

LiteralOpenRowsetCosmosOption* TSqlGrammar::openRowsetCosmosOptionHint() {
    auto* option = Create<LiteralOpenRowsetCosmosOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = nonEmptyString();
    if (!IsGuessing()) {
        option->SetOpenRowsetCosmosOptionKind(OpenRowsetCosmosOptionsHelper::Instance().MatchOption(*word, Versions(*this)));
        UpdateTokenInfo(option, word.get());
        option->SetValue(value);
    }
    return option;
}

OpenRowsetColumnDefinition* TSqlGrammar::openRowsetColumn() {
    auto* column = Create<OpenRowsetColumnDefinition>();
    ColumnDefinitionBase* basic = rowsetSchemaColumn();
    if (!IsGuessing()) {
        column->SetColumnIdentifier(basic->ColumnIdentifier());
        column->SetDataType(basic->DataType());
        if (basic->Collation() != nullptr) column->SetCollation(basic->Collation());
    }
    if (LAIs(1, T::Integer)) {
        IntegerLiteral* ordinal = integer();
        if (!IsGuessing()) column->SetColumnOrdinal(ordinal);
    } else if (IsStringToken(*this, 1)) {
        StringLiteral* path = stringLiteral();
        if (!IsGuessing()) column->SetJsonPath(path);
    } else if (!LAIs(1, T::Comma) && !LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    return column;
}

// ---- full-text and semantic tables ---------------------------------------------------------------

TableReference* TSqlGrammar::fulltextTableReference() {
    RuleScope scope(*this);
    auto* node = Create<FullTextTableReference>();
    FullTextFunctionType type = FullTextFunctionType::None;
    if (LAIs(1, T::ContainsTable))
        type = FullTextFunctionType::Contains;
    else if (LAIs(1, T::FreeTextTable))
        type = FullTextFunctionType::FreeText;
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(node, LT(1).get());
    consume();
    if (!IsGuessing()) node->SetFullTextFunctionType(type);
    ConsumeToken(T::LeftParenthesis);
    SchemaObjectName* table = schemaObjectFourPartName();
    if (!IsGuessing()) node->SetTableName(table);
    ConsumeToken(T::Comma);
    fulltextTableColumnList(node);
    ConsumeToken(T::Comma);
    ValueExpression* search = stringOrVariable();
    if (!IsGuessing()) node->SetSearchCondition(search);
    if (LAIs(1, T::Comma))
        fulltextTableOptions(node);
    else if (!LAIs(1, T::RightParenthesis))
        ThrowNoViableAlt();
    UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
    simpleTableReferenceAliasOpt(node);
    return node;
}

void TSqlGrammar::fulltextTableColumnList(FullTextTableReference* node) {
    static constexpr TokenSet kFirst{T::LeftParenthesis, T::Star, T::Dot, T::Identifier, T::QuotedIdentifier};
    static constexpr TokenSet kSecond{T::Star, T::Comma, T::Dot, T::Identifier, T::QuotedIdentifier};
    if (kFirst.member(LA(1)) && kSecond.member(LA(2))) {
        fulltextSemanticTableColumnList(node, node->Columns());
        return;
    }
    if (Has(GrammarFeature::SearchPropertyLists) && LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        ColumnReferenceExpression* column = identifierColumnReferenceExpression();
        if (!IsGuessing()) Match(word.get(), "PROPERTY");
        ConsumeToken(T::Comma);
        StringLiteral* property = stringLiteral();
        ConsumeToken(T::RightParenthesis);
        if (!IsGuessing()) {
            AddAndUpdateTokenInfo(node, node->Columns(), column);
            node->SetPropertyName(property);
        }
        return;
    }
    ThrowNoViableAlt();
}

void TSqlGrammar::fulltextSemanticTableColumnList(TSqlFragment* node, NodeList<ColumnReferenceExpression>& columns) {
    if (LAIs(1, T::Star)) {
        AddAndUpdateTokenInfo(node, columns, starColumnReferenceExpression());
    } else if (LAIs(1, T::Dot) || IsPlainName(*this, 1)) {
        AddAndUpdateTokenInfo(node, columns, identifierColumnReferenceExpression());
    } else if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::Star)) {
        consume();
        AddAndUpdateTokenInfo(node, columns, starColumnReferenceExpression());
        ConsumeToken(T::RightParenthesis);
    } else if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::Dot) || IsPlainName(*this, 2))) {
        consume();
        AddAndUpdateTokenInfo(node, columns, identifierColumnReferenceExpression());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(node, columns, identifierColumnReferenceExpression());
        }
        ConsumeToken(T::RightParenthesis);
    } else {
        ThrowNoViableAlt();
    }
}

void TSqlGrammar::fulltextTableOptions(FullTextTableReference* node) {
    ConsumeToken(T::Comma);
    if (LAIs(1, T::Identifier)) {
        ValueExpression* language = languageExpression();
        if (!IsGuessing()) node->SetLanguage(language);
        if (LAIs(1, T::Comma)) {
            consume();
            ValueExpression* top = integerOrVariable();
            if (!IsGuessing()) node->SetTopN(top);
        } else if (!LAIs(1, T::RightParenthesis)) {
            ThrowNoViableAlt();
        }
    } else if (LAIs(1, T::Integer) || LAIs(1, T::Variable)) {
        ValueExpression* top = integerOrVariable();
        if (!IsGuessing()) node->SetTopN(top);
        if (LAIs(1, T::Comma)) {
            consume();
            if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
            ValueExpression* language = languageExpression();
            if (!IsGuessing()) node->SetLanguage(language);
        } else if (!LAIs(1, T::RightParenthesis)) {
            ThrowNoViableAlt();
        }
    } else {
        ThrowNoViableAlt();
    }
}

ValueExpression* TSqlGrammar::languageExpression() {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "LANGUAGE");
    switch (LAType(1)) {
        case T::Integer: return integer();
        case T::HexLiteral: return binary();
        case T::AsciiStringLiteral:
        case T::UnicodeStringLiteral: return stringLiteral();
        case T::Variable: return variable();
        default: ThrowNoViableAlt();
    }
}

TableReference* TSqlGrammar::semanticTableReference() {
    RuleScope scope(*this);
    auto* node = Create<SemanticTableReference>();
    SemanticFunctionType type = SemanticFunctionType::None;
    switch (LAType(1)) {
        case T::SemanticKeyPhraseTable: type = SemanticFunctionType::SemanticKeyPhraseTable; break;
        case T::SemanticSimilarityTable: type = SemanticFunctionType::SemanticSimilarityTable; break;
        case T::SemanticSimilarityDetailsTable: type = SemanticFunctionType::SemanticSimilarityDetailsTable; break;
        default: ThrowNoViableAlt();
    }
    antlr::RefToken word = LT(1);
    consume();
    ConsumeToken(T::LeftParenthesis);
    SchemaObjectName* table = schemaObjectFourPartName();
    if (!IsGuessing()) {
        UpdateTokenInfo(node, word.get());
        node->SetSemanticFunctionType(type);
        node->SetSchemaObjectName(table);
    }
    ConsumeToken(T::Comma);
    if (type == SemanticFunctionType::SemanticSimilarityDetailsTable) {
        ColumnReferenceExpression* source = identifierColumnReferenceExpression();
        AddAndUpdateTokenInfo(node, node->Columns(), source);
        ConsumeToken(T::Comma);
        ScalarExpression* sourceKey = possibleNegativeConstant();
        ConsumeToken(T::Comma);
        ColumnReferenceExpression* matched = identifierColumnReferenceExpression();
        ConsumeToken(T::Comma);
        ScalarExpression* matchedKey = possibleNegativeConstant();
        if (!IsGuessing()) {
            node->SetSourceKey(sourceKey);
            node->SetMatchedColumn(matched);
            node->SetMatchedKey(matchedKey);
        }
    } else {
        fulltextSemanticTableColumnList(node, node->Columns());
        const bool keyRequired = type == SemanticFunctionType::SemanticSimilarityTable;
        if (keyRequired || LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            ScalarExpression* sourceKey = possibleNegativeConstant();
            if (!IsGuessing()) node->SetSourceKey(sourceKey);
        } else if (!LAIs(1, T::RightParenthesis)) {
            ThrowNoViableAlt();
        }
    }
    UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
    simpleTableReferenceAliasOpt(node);
    return node;
}

}  // namespace kelvra::tsql
