// The special index kinds: JSON, vector, semantic, selective XML and spatial
// indexes, with the semantic column and option rules and the spatial options.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using namespace modules::lookahead;

namespace {


// word INDEX name ON table ( column ): the parts stored into the statement.
template <class S>
Identifier* IndexHead(TSqlGrammar& p, S* statement, std::string_view word, bool fourParts) {
    antlr::RefToken leading = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::Index);
    Identifier* name = p.identifier();
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(leading.get(), word);
        statement->SetName(name);
    }
    p.ConsumeToken(T::On);
    SchemaObjectName* table = fourParts ? p.schemaObjectFourPartName() : p.schemaObjectThreePartName();
    if (!p.IsGuessing()) statement->SetOnName(table);
    p.ConsumeToken(T::LeftParenthesis);
    Identifier* column = p.identifier();
    const TSqlParserRuntime::MatchedToken close = p.MatchTokenPlain(T::RightParenthesis);
    p.UpdateTokenInfo(statement, close);
    return column;
}

// [ ON location ]
template <class S>
void LocationOpt(TSqlGrammar& p, S* statement) {
    FileGroupOrPartitionScheme* location = p.indexLocationOpt();
    if (!p.IsGuessing() && location != nullptr) statement->SetOnFileGroupOrPartitionScheme(location);
}

// [ WITH ( options ) ] before an optional ON location.
void WithOptionsOpt(TSqlGrammar& p, IndexAffectingStatement kind, NodeList<IndexOption>& list, TSqlFragment* node,
                    bool onMayFollow) {
    if (p.LAIs(1, T::With) && p.LAIs(2, T::LeftParenthesis)) {
        p.ConsumeToken(T::With);
        p.indexOptionList(kind, list, node);
    } else if (!((CanFollowStatement(p, 1) || (onMayFollow && p.LAIs(1, T::On))) && SecondCanFollow(p))) {
        p.ThrowNoViableAlt();
    }
}

}  // namespace

TSqlStatement* TSqlGrammar::createSpecialIndexStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    TSqlStatement* result = nullptr;
    if (NextTokenMatches("COLUMNSTORE") && Has(GrammarFeature::ColumnStoreIndexes))
        result = createColumnStoreIndexStatement(antlr::RefToken(), std::nullopt);
    else if (NextTokenMatches("JSON") && Has(GrammarFeature::JsonVectorIndexes))
        result = createJsonIndexStatement();
    else if (NextTokenMatches("VECTOR") && Has(GrammarFeature::JsonVectorIndexes))
        result = createVectorIndexStatement();
    else if (NextTokenMatches("SEMANTIC") && Has(GrammarFeature::SemanticIndexes))
        result = createSemanticIndexStatement();
    else if (NextTokenMatches("SELECTIVE") && Has(GrammarFeature::SelectiveXmlIndexes))
        result = createSelectiveXmlIndexStatement();
    else if (NextTokenMatches("SPATIAL") && Has(GrammarFeature::SpatialIndexes))
        result = createSpatialIndexStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, create);
    return result;
}

// ---- JSON and vector indexes -------------------------------------------------------------

CreateJsonIndexStatement* TSqlGrammar::createJsonIndexStatement() {
    auto* result = Create<CreateJsonIndexStatement>();
    Identifier* column = IndexHead(*this, result, "JSON", false);
    if (!IsGuessing()) result->SetJsonColumn(column);
    if (LAIs(1, T::For)) {
        ConsumeToken(T::For);
        ConsumeToken(T::LeftParenthesis);
        for (;;) {
            AddAndUpdateTokenInfo(result, result->ForJsonPaths(), stringLiteral());
            if (!LAIs(1, T::Comma)) break;
            ConsumeToken(T::Comma);
        }
        ConsumeToken(T::RightParenthesis);
    } else if (!CanFollowStatement(*this, 1)) {
        ThrowNoViableAlt();
    }
    WithOptionsOpt(*this, IndexAffectingStatement::CreateIndex, result->IndexOptions(), result, false);
    return result;
}

CreateVectorIndexStatement* TSqlGrammar::createVectorIndexStatement() {
    auto* result = Create<CreateVectorIndexStatement>();
    Identifier* column = IndexHead(*this, result, "Vector", false);
    if (!IsGuessing()) result->SetVectorColumn(column);
    WithOptionsOpt(*this, IndexAffectingStatement::CreateIndex, result->IndexOptions(), result, true);
    LocationOpt(*this, result);
    return result;
}

// ---- selective XML indexes -----------------------------------------------------------------

CreateSelectiveXmlIndexStatement* TSqlGrammar::createSelectiveXmlIndexStatement() {
    auto* result = Create<CreateSelectiveXmlIndexStatement>();
    antlr::RefToken selective = MatchToken(T::Identifier);
    antlr::RefToken xml = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(selective.get(), "SELECTIVE");
        Match(xml.get(), "XML");
        result->SetIsSecondary(false);
    }
    ConsumeToken(T::Index);
    Identifier* name = identifier();
    ConsumeToken(T::On);
    SchemaObjectName* table = schemaObjectThreePartName();
    if (!IsGuessing()) {
        result->SetName(name);
        result->SetOnName(table);
    }
    ConsumeToken(T::LeftParenthesis);
    Identifier* column = identifier();
    if (!IsGuessing()) result->SetXmlColumn(column);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(result, close);
    if (LAIs(1, T::With)) {
        const MatchedToken with = MatchTokenPlain(T::With);
        UpdateTokenInfo(result, with);
        XmlNamespaces* namespaces = xmlNamespaces();
        if (!IsGuessing()) result->SetXmlNamespaces(namespaces);
    } else if (!LAIs(1, T::For)) {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::For);
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        AddAndUpdateTokenInfo(result, result->PromotedPaths(), promotedSelectiveXmlIndexPath());
        if (!LAIs(1, T::Comma)) break;
        ConsumeToken(T::Comma);
    }
    const MatchedToken pathsClose = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(result, pathsClose);
    WithOptionsOpt(*this, IndexAffectingStatement::CreateXmlIndex, result->IndexOptions(), result, false);
    return result;
}

// ---- semantic indexes ----------------------------------------------------------------------

namespace {

// A name or an integer.
IdentifierOrValueExpression* IdentifierOrInteger(TSqlGrammar& p) {
    auto* result = p.Create<IdentifierOrValueExpression>();
    if (p.LAIs(1, T::Integer)) {
        IntegerLiteral* value = p.integer();
        if (!p.IsGuessing()) result->SetValueExpression(value);
    } else if (IsName(p, 1)) {
        Identifier* name = p.identifier();
        if (!p.IsGuessing()) result->SetIdentifier(name);
    } else {
        p.ThrowNoViableAlt();
    }
    return result;
}

// The test after each optional part of a semantic column: LA(1) a ")" a ","
// or a word, LA(2) one of `second` or a statement follower.
void SemanticColumnFollow(TSqlGrammar& p, std::initializer_list<TSqlTokenType> second) {
    const bool first = p.LAIs(1, T::RightParenthesis) || p.LAIs(1, T::Comma) || p.LAIs(1, T::Identifier);
    bool next = CanFollowStatement(p, 2) || p.LAIs(2, T::On) || p.LAIs(2, T::QuotedIdentifier);
    for (TSqlTokenType t : second) next = next || p.LAIs(2, t);
    if (!first || !next) p.ThrowNoViableAlt();
}

SemanticIndexChunkOption* SemanticChunkOption(TSqlGrammar& p) {
    auto* result = p.Create<SemanticIndexChunkOption>();
    antlr::RefToken word = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    IdentifierOrValueExpression* value = IdentifierOrInteger(p);
    if (!p.IsGuessing()) {
        SemanticIndexChunkOptionKind kind = SemanticIndexChunkOptionKind::Overlap;
        const text::StringView text = TextOf(word);
        if (text::EqualsIgnoreCaseAscii(text, "TYPE"))
            kind = SemanticIndexChunkOptionKind::Type;
        else if (text::EqualsIgnoreCaseAscii(text, "SIZE"))
            kind = SemanticIndexChunkOptionKind::Size;
        else
            TSqlGrammar::Match(word.get(), "OVERLAP");
        result->SetSemanticIndexChunkOptionKind(kind);
        result->SetValue(value);
    }
    return result;
}

}  // namespace

SemanticIndexColumn* TSqlGrammar::semanticIndexColumnDefinition() {
    auto* result = Create<SemanticIndexColumn>();
    Identifier* column = identifier();
    if (!IsGuessing()) result->SetColumn(column);

    if (WordAt(*this, 1, "SEARCH_TYPE") && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(word.get(), "SEARCH_TYPE");
            SemanticIndexSearchType type = SemanticIndexSearchType::Hybrid;
            if (text::EqualsIgnoreCaseAscii(TextOf(value), "VECTOR"))
                type = SemanticIndexSearchType::Vector;
            else if (text::EqualsIgnoreCaseAscii(TextOf(value), "FULLTEXT"))
                type = SemanticIndexSearchType::FullText;
            else
                Match(value.get(), "HYBRID");
            result->SetSemanticIndexSearchType(type);
        }
    } else {
        SemanticColumnFollow(*this, {T::Column, T::AsciiStringLiteral, T::UnicodeStringLiteral});
    }

    if (WordAt(*this, 1, "TYPE") && LAIs(2, T::Column)) {
        ConsumeToken(T::Identifier);
        ConsumeToken(T::Column);
        Identifier* typeColumn = identifier();
        if (!IsGuessing()) result->SetTypeColumn(typeColumn);
    } else {
        SemanticColumnFollow(*this, {T::AsciiStringLiteral, T::UnicodeStringLiteral});
    }

    static constexpr TokenSet kLanguage{T::AsciiStringLiteral, T::UnicodeStringLiteral, T::Identifier,
                                        T::QuotedIdentifier};
    if (WordAt(*this, 1, "LANGUAGE") && kLanguage.member(LA(2))) {
        ConsumeToken(T::Identifier);
        IdentifierOrValueExpression* language = stringOrIdentifier();
        if (!IsGuessing()) result->SetLanguage(language);
    } else {
        SemanticColumnFollow(*this, {});
    }

    if (WordAt(*this, 1, "CHUNK_USING")) {
        ConsumeToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        for (;;) {
            AddAndUpdateTokenInfo(result, result->ChunkOptions(), SemanticChunkOption(*this));
            if (!LAIs(1, T::Comma)) break;
            ConsumeToken(T::Comma);
        }
        ConsumeToken(T::RightParenthesis);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return result;
}

void TSqlGrammar::semanticIndexWithOptions(CreateSemanticIndexStatement* statement) {
    for (;;) {
        if (WordAt(*this, 1, "EXTERNAL_MODEL") && LAIs(2, T::EqualsSign)) {
            ConsumeToken(T::Identifier);
            ConsumeToken(T::EqualsSign);
            Identifier* model = nullptr;
            if (LAIs(1, T::LeftParenthesis)) {
                ConsumeToken(T::LeftParenthesis);
                model = identifier();
                ConsumeToken(T::RightParenthesis);
            } else {
                model = identifier();
            }
            if (!IsGuessing()) statement->SetExternalModel(model);
            if (LAIs(1, T::LeftParenthesis)) {
                ConsumeToken(T::LeftParenthesis);
                antlr::RefToken word = MatchToken(T::Identifier);
                if (!IsGuessing()) Match(word.get(), "PARAMETERS");
                ConsumeToken(T::EqualsSign);
                StringLiteral* parameters = stringLiteral();
                if (!IsGuessing()) statement->SetParameters(parameters);
                ConsumeToken(T::RightParenthesis);
            } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
                ThrowNoViableAlt();
            }
        } else if (WordAt(*this, 1, "VECTOR_INDEX") && LAIs(2, T::LeftParenthesis)) {
            ConsumeToken(T::Identifier);
            ConsumeToken(T::LeftParenthesis);
            for (;;) {
                IndexOption* option = nullptr;
                if (WordAt(*this, 1, "METRIC") && LAIs(2, T::EqualsSign))
                    option = vectorMetricOption();
                else if (WordAt(*this, 1, "TYPE") && LAIs(2, T::EqualsSign))
                    option = vectorTypeOption();
                else
                    ThrowNoViableAlt();
                AddAndUpdateTokenInfo(statement, statement->VectorIndexOptions(), option);
                if (!LAIs(1, T::Comma)) break;
                ConsumeToken(T::Comma);
            }
            ConsumeToken(T::RightParenthesis);
        } else if (WordAt(*this, 1, "FULLTEXT_STOPLIST") && LAIs(2, T::EqualsSign)) {
            auto* stopList = Create<StopListFullTextIndexOption>();
            const MatchedToken word = MatchTokenPlain(T::Identifier);
            UpdateTokenInfo(stopList, word);
            ConsumeToken(T::EqualsSign);
            if (!IsGuessing()) stopList->SetFullTextIndexOptionKind(FullTextIndexOptionKind::StopList);
            if (LAIs(1, T::Off)) {
                const MatchedToken off = MatchTokenPlain(T::Off);
                UpdateTokenInfo(stopList, off);
                if (!IsGuessing()) stopList->SetIsOff(true);
            } else if (IsName(*this, 1)) {
                Identifier* name = identifier();
                if (!IsGuessing()) stopList->SetStopListName(name);
            } else {
                ThrowNoViableAlt();
            }
            if (!IsGuessing()) statement->SetFullTextStopList(stopList);
        } else if ((LAIs(1, T::FillFactor) || LAIs(1, T::Order) || LAIs(1, T::Identifier)) &&
                   (LAIs(2, T::LeftParenthesis) || LAIs(2, T::EqualsSign))) {
            AddAndUpdateTokenInfo(statement, statement->IndexOptions(), indexOption());
        } else {
            ThrowNoViableAlt();
        }
        if (!LAIs(1, T::Comma)) break;
        ConsumeToken(T::Comma);
    }
}

CreateSemanticIndexStatement* TSqlGrammar::createSemanticIndexStatement() {
    auto* result = Create<CreateSemanticIndexStatement>();
    antlr::RefToken leading = MatchToken(T::Identifier);
    ConsumeToken(T::Index);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(leading.get(), "SEMANTIC");
        result->SetName(name);
    }
    ConsumeToken(T::On);
    SchemaObjectName* table = schemaObjectThreePartName();
    if (!IsGuessing()) result->SetOnName(table);
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        AddAndUpdateTokenInfo(result, result->Columns(), semanticIndexColumnDefinition());
        if (!LAIs(1, T::Comma)) break;
        ConsumeToken(T::Comma);
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(result, close);
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        ConsumeToken(T::LeftParenthesis);
        semanticIndexWithOptions(result);
        ConsumeToken(T::RightParenthesis);
    } else if (!IndexClauseEndAhead()) {
        ThrowNoViableAlt();
    }
    LocationOpt(*this, result);
    if (!IsGuessing()) ValidateSemanticIndexExternalModel(result);
    return result;
}

// ---- spatial indexes -----------------------------------------------------------------------

CreateSpatialIndexStatement* TSqlGrammar::createSpatialIndexStatement() {
    auto* result = Create<CreateSpatialIndexStatement>();
    Identifier* column = IndexHead(*this, result, "SPATIAL", true);
    if (!IsGuessing()) result->SetSpatialColumnName(column);
    if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier)) {
        spatialIndexingScheme(result);
    } else if (!IndexClauseEndAhead()) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        spatialIndexOptionsList(result);
    } else if (!IndexClauseEndAhead()) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::On)) {
        ConsumeToken(T::On);
        IdentifierOrValueExpression* fileGroup = stringOrIdentifier();
        if (!IsGuessing()) result->SetOnFileGroup(fileGroup);
    } else if (!CanFollowStatement(*this, 1)) {
        ThrowNoViableAlt();
    }
    return result;
}

void TSqlGrammar::spatialIndexingScheme(CreateSpatialIndexStatement* statement) {
    antlr::RefToken usingWord = MatchToken(T::Identifier);
    antlr::RefToken scheme = MatchToken(T::Identifier);
    if (IsGuessing()) return;
    Match(usingWord.get(), "USING");
    SpatialIndexingSchemeType type{};
    if (!SpatialIndexingSchemeTypeHelper::Instance().TryMatchOption(*scheme, Profile().VersionFlags(), type))
        ThrowIncorrectSyntaxErrorException(scheme.get());
    statement->SetSpatialIndexingSchemeType(type);
    UpdateTokenInfo(statement, scheme.get());
}

void TSqlGrammar::spatialIndexOptionsList(CreateSpatialIndexStatement* statement) {
    bool generalOptionSeen = false;
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        SpatialIndexOption* option = spatialIndexOption(statement->SpatialIndexingSchemeType(), generalOptionSeen);
        AddAndUpdateTokenInfo(statement, statement->SpatialIndexOptions(), option);
        if (!LAIs(1, T::Comma)) break;
        ConsumeToken(T::Comma);
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(statement, close);
}

namespace {

// SQL46081 for a spatial option written after a general one.
void CheckSpatialBeforeGeneral(bool generalOptionSeen, const antlr::RefToken& word) {
    if (generalOptionSeen)
        TSqlGrammar::ThrowParseErrorException("SQL46081", word.get(), TSqlParserResource::SQL46081Message,
                                              {TextOf(word)});
}

BoundingBoxParameter* BoundingBoxValue(TSqlGrammar& p, BoundingBoxParameterType type) {
    auto* parameter = p.Create<BoundingBoxParameter>();
    ScalarExpression* value = p.signedIntegerOrReal();
    if (!p.IsGuessing()) {
        parameter->SetBoundingBoxParameterType(type);
        parameter->SetValue(value);
    }
    return parameter;
}

void BoundingBoxParameters(TSqlGrammar& p, BoundingBoxSpatialIndexOption* option) {
    p.ConsumeToken(T::LeftParenthesis);
    static constexpr TokenSet kNumber{T::Minus, T::Integer, T::Numeric, T::Real};
    if (kNumber.member(p.LA(1))) {
        for (;;) {
            p.AddAndUpdateTokenInfo(option, option->BoundingBoxParameters(),
                                    BoundingBoxValue(p, BoundingBoxParameterType::None));
            if (!p.LAIs(1, T::Comma)) break;
            p.ConsumeToken(T::Comma);
        }
    } else if (p.LAIs(1, T::Identifier)) {
        std::uint32_t seen = 0;
        for (;;) {
            antlr::RefToken name = p.MatchToken(T::Identifier);
            p.ConsumeToken(T::EqualsSign);
            BoundingBoxParameterType type = BoundingBoxParameterType::None;
            if (!p.IsGuessing()) {
                if (!BoundingBoxParameterTypeHelper::Instance().TryMatchOption(*name, SqlVersionFlags::All, type))
                    TSqlGrammar::ThrowIncorrectSyntaxErrorException(name.get());
                const std::uint32_t bit = 1u << static_cast<std::uint32_t>(type);
                if ((seen & bit) != 0) TSqlGrammar::ThrowIncorrectSyntaxErrorException(name.get());
                seen |= bit;
            }
            p.AddAndUpdateTokenInfo(option, option->BoundingBoxParameters(), BoundingBoxValue(p, type));
            if (!p.LAIs(1, T::Comma)) break;
            p.ConsumeToken(T::Comma);
        }
    } else {
        p.ThrowNoViableAlt();
    }
    const TSqlParserRuntime::MatchedToken close = p.MatchTokenPlain(T::RightParenthesis);
    p.UpdateTokenInfo(option, close);
}

ImportanceParameterType Importance(TSqlGrammar& p, const antlr::RefToken& word) {
    ImportanceParameterType importance{};
    if (!ImportanceParameterHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, importance))
        TSqlGrammar::ThrowIncorrectSyntaxErrorException(word.get());
    return importance;
}

void GridParameters(TSqlGrammar& p, GridsSpatialIndexOption* option) {
    p.ConsumeToken(T::LeftParenthesis);
    bool byName = false;
    if (p.LAIs(1, T::Identifier) && p.LAIs(2, T::EqualsSign))
        byName = true;
    else if (!(p.LAIs(1, T::Identifier) && (p.LAIs(2, T::RightParenthesis) || p.LAIs(2, T::Comma))))
        p.ThrowNoViableAlt();
    for (;;) {
        auto* parameter = p.Create<GridParameter>();
        GridParameterType level = GridParameterType::None;
        if (byName) {
            antlr::RefToken levelWord = p.MatchToken(T::Identifier);
            if (!p.IsGuessing() &&
                !GridParameterTypeHelper::Instance().TryMatchOption(*levelWord, SqlVersionFlags::All, level))
                TSqlGrammar::ThrowIncorrectSyntaxErrorException(levelWord.get());
            p.ConsumeToken(T::EqualsSign);
        }
        antlr::RefToken density = p.MatchToken(T::Identifier);
        if (!p.IsGuessing()) {
            parameter->SetGridParameterType(level);
            parameter->SetImportanceParameterType(Importance(p, density));
            option->GridParameters().Add(p.Arena(), parameter);
        }
        if (!p.LAIs(1, T::Comma)) break;
        p.ConsumeToken(T::Comma);
    }
    const TSqlParserRuntime::MatchedToken close = p.MatchTokenPlain(T::RightParenthesis);
    p.UpdateTokenInfo(option, close);
}

}  // namespace

SpatialIndexOption* TSqlGrammar::spatialIndexOption(SpatialIndexingSchemeType scheme, bool& generalOptionSeen) {
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        if (NextTokenMatches("BOUNDING_BOX")) {
            auto* option = Create<BoundingBoxSpatialIndexOption>();
            antlr::RefToken word = MatchToken(T::Identifier);
            ConsumeToken(T::EqualsSign);
            if (!IsGuessing()) {
                Match(word.get(), "BOUNDING_BOX");
                CheckSpatialBeforeGeneral(generalOptionSeen, word);
                if (scheme == SpatialIndexingSchemeType::GeographyGrid)
                    ThrowParseErrorException("SQL46067", word.get(), TSqlParserResource::SQL46067Message);
            }
            BoundingBoxParameters(*this, option);
            if (!IsGuessing() && option->BoundingBoxParameters().Count() != 4)
                ThrowParseErrorException("SQL46066", word.get(), TSqlParserResource::SQL46066Message,
                                         {TextOf(word)});
            return option;
        }
        if (NextTokenMatches("GRIDS")) {
            auto* option = Create<GridsSpatialIndexOption>();
            antlr::RefToken word = MatchToken(T::Identifier);
            ConsumeToken(T::EqualsSign);
            if (!IsGuessing()) {
                Match(word.get(), "GRIDS");
                CheckSpatialBeforeGeneral(generalOptionSeen, word);
            }
            GridParameters(*this, option);
            return option;
        }
        if (NextTokenMatches("CELLS_PER_OBJECT")) {
            auto* option = Create<CellsPerObjectSpatialIndexOption>();
            antlr::RefToken word = MatchToken(T::Identifier);
            ConsumeToken(T::EqualsSign);
            IntegerLiteral* value = integer();
            if (!IsGuessing()) {
                Match(word.get(), "CELLS_PER_OBJECT");
                CheckSpatialBeforeGeneral(generalOptionSeen, word);
                UpdateTokenInfo(option, word.get());
                CheckForCellsPerObjectValueRange(value);
                option->SetValue(value);
            }
            return option;
        }
    }
    if ((LAIs(1, T::FillFactor) || LAIs(1, T::Order) || LAIs(1, T::Identifier)) &&
        (LAIs(2, T::LeftParenthesis) || LAIs(2, T::EqualsSign))) {
        auto* option = Create<SpatialIndexRegularOption>();
        IndexOption* inner = indexOption();
        if (!IsGuessing()) {
            const IndexAffectingStatement kind = IndexAffectingStatement::CreateSpatialIndex;
            VerifyAllowedIndexOption(kind, Require(inner), static_cast<SqlVersionFlags>(Profile().VersionFlags()));
            if (const auto* online = As<OnlineIndexOption>(inner);
                online != nullptr && online->OnlineIndexLowPriorityLockWaitOption() != nullptr)
                ThrowWrongIndexOptionError(kind, online->OnlineIndexLowPriorityLockWaitOption());
            if (const auto* state = As<IndexStateOption>(inner); state != nullptr &&
                                                                  inner->IndexOptionKind() == IndexOptionKind::IgnoreDupKey &&
                                                                  state->OptionState() == OptionState::On)
                ThrowWrongIndexOptionError(kind, inner);
            option->SetOption(inner);
            generalOptionSeen = true;
        }
        return option;
    }
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
