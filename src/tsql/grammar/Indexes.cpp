// CREATE [UNIQUE] [CLUSTERED | NONCLUSTERED] INDEX, CREATE COLUMNSTORE INDEX,
// the XML indexes and XML schema collections, ALTER INDEX, the key column
// rules and the filtered-index predicate language.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using namespace modules::lookahead;

namespace {

bool NameWordAt(TSqlGrammar& p, unsigned i, std::string_view word) { return IsName(p, i) && p.TokenMatches(i, word); }

// A statement may end here: LA(1) can follow a statement, LA(2) stand second.
bool StatementEndsAt(TSqlGrammar& p) {
    return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(1)) &&
           p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(2));
}

// What may follow a complete filter predicate.
bool FilterEndsAt(TSqlGrammar& p) {
    return CanFollowStatement(p, 1) || p.LAIs(1, T::On) || p.LAIs(1, T::RightParenthesis) || p.LAIs(1, T::Comma);
}

// What may follow the NULL (or NOT) after IS in a filter: what may follow a
// column of the filter, AND and ON.  Narrower than after a general predicate:
// IS NULL OR is refused at NULL.
bool FilterNullMayFollow(TSqlGrammar& p, unsigned i) {
    static constexpr TokenSet kWords{T::Check,      T::Constraint,    T::Default,          T::Foreign,
                                     T::Identity,   T::Index,         T::Not,              T::Null,
                                     T::Primary,    T::References,    T::RowGuidColumn,    T::Unique,
                                     T::Comma,      T::RightParenthesis, T::And,           T::On};
    return CanFollowStatement(p, i) || kWords.member(p.LA(i));
}

// SQL46061: a compressed partition list in ALTER INDEX ... REBUILD without PARTITION = ...
void CheckPartitionGivenForRebuild(const AlterIndexStatement* statement) {
    if (statement->Partition() != nullptr) return;
    for (const IndexOption* option : statement->IndexOptions()) {
        bool ranges = false;
        if (const auto* data = As<DataCompressionOption>(option)) ranges = data->PartitionRanges().Count() > 0;
        if (const auto* xml = As<XmlCompressionOption>(option)) ranges = xml->PartitionRanges().Count() > 0;
        if (ranges)
            TSqlGrammar::ThrowParseErrorException("SQL46061", TSqlGrammar::GetFirstToken(option),
                                                  TSqlParserResource::SQL46061Message);
    }
}

// PARTITION = { ALL | expression }
PartitionSpecifier* PartitionClause(TSqlGrammar& p) {
    auto* result = p.Create<PartitionSpecifier>();
    antlr::RefToken word = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) TSqlGrammar::Match(word.get(), "PARTITION");
    p.ConsumeToken(T::EqualsSign);
    if (p.LAIs(1, T::All) && p.Has(GrammarFeature::RebuildAllPartitions)) {
        const TSqlParserRuntime::MatchedToken all = p.MatchTokenPlain(T::All);
        if (!p.IsGuessing()) result->SetIsAll(true);
        p.UpdateTokenInfo(result, all);
    } else if (sets::Set50.member(p.LA(1))) {
        ScalarExpression* number = p.expressionBinaryPri2(NoFlags);
        if (!p.IsGuessing()) result->SetNumber(number);
    } else {
        p.ThrowNoViableAlt();
    }
    return result;
}

}  // namespace

// ---- key columns ------------------------------------------------------------------------

ColumnReferenceExpression* TSqlGrammar::identifierColumnReferenceExpression() {
    auto* column = Create<ColumnReferenceExpression>();
    MultiPartIdentifier* name = multiPartIdentifier(1);
    if (!IsGuessing()) {
        column->SetColumnType(ColumnType::Regular);
        column->SetMultiPartIdentifier(name);
    }
    return column;
}

void TSqlGrammar::graphPseudoColumn(ColumnReferenceExpression* column) {
    systemColumn(column);
    if (IsGuessing()) return;
    switch (Require(column)->ColumnType()) {
        case ColumnType::PseudoColumnGraphNodeId:
        case ColumnType::PseudoColumnGraphEdgeId:
        case ColumnType::PseudoColumnGraphFromId:
        case ColumnType::PseudoColumnGraphToId: return;
        default: ThrowIncorrectSyntaxErrorException(GetFirstToken(column));
    }
}

SortOrder TSqlGrammar::orderByOption(TSqlFragment* node) {
    SortOrder order = SortOrder::NotSpecified;
    if (LAIs(1, T::Asc))
        order = SortOrder::Ascending;
    else if (LAIs(1, T::Desc))
        order = SortOrder::Descending;
    else
        ThrowNoViableAlt();
    const MatchedToken word = MatchTokenPlain(LAType(1));
    UpdateTokenInfo(node, word);
    return order;
}

ColumnWithSortOrder* TSqlGrammar::columnWithSortOrder() {
    auto* result = Create<ColumnWithSortOrder>();
    ColumnReferenceExpression* column = identifierColumnReferenceExpression();
    if (!IsGuessing()) result->SetColumn(column);
    if (LAIs(1, T::Asc) || LAIs(1, T::Desc)) {
        const SortOrder order = orderByOption(result);
        if (!IsGuessing()) result->SetSortOrder(order);
    }
    return result;
}

ColumnWithSortOrder* TSqlGrammar::indexKeyColumn() {
    if (LAIs(1, T::Dot) || IsName(*this, 1)) return columnWithSortOrder();
    if (!LAIs(1, T::PseudoColumn)) ThrowNoViableAlt();
    auto* result = Create<ColumnWithSortOrder>();
    auto* column = Create<ColumnReferenceExpression>();
    graphPseudoColumn(column);
    if (!IsGuessing()) result->SetColumn(column);
    if (LAIs(1, T::Asc) || LAIs(1, T::Desc)) {
        const SortOrder order = orderByOption(result);
        if (!IsGuessing()) result->SetSortOrder(order);
    }
    if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) ThrowNoViableAlt();
    return result;
}

void TSqlGrammar::indexKeyColumnList(CreateIndexStatement* statement) {
    AddAndUpdateTokenInfo(statement, statement->Columns(), indexKeyColumn());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(statement, statement->Columns(), indexKeyColumn());
    }
}

void TSqlGrammar::identifierColumnList(TSqlFragment* parent, NodeList<ColumnReferenceExpression>& list) {
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        ColumnReferenceExpression* column = nullptr;
        if (LAIs(1, T::Dot) || IsName(*this, 1)) {
            column = identifierColumnReferenceExpression();
        } else if (LAIs(1, T::PseudoColumn)) {
            column = Create<ColumnReferenceExpression>();
            graphPseudoColumn(column);
        } else {
            ThrowNoViableAlt();
        }
        AddAndUpdateTokenInfo(parent, list, column);
        if (!LAIs(1, T::Comma)) break;
        ConsumeToken(T::Comma);
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(parent, close);
}

ColumnReferenceExpression* TSqlGrammar::columnstoreIndexKeyColumn() {
    if (LAIs(1, T::Dot) || IsName(*this, 1)) return identifierColumnReferenceExpression();
    if (!LAIs(1, T::PseudoColumn)) ThrowNoViableAlt();
    auto* column = Create<ColumnReferenceExpression>();
    graphPseudoColumn(column);
    return column;
}

void TSqlGrammar::columnstoreIndexKeyColumnList(CreateColumnStoreIndexStatement* statement) {
    AddAndUpdateTokenInfo(statement, statement->Columns(), columnstoreIndexKeyColumn());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(statement, statement->Columns(), columnstoreIndexKeyColumn());
    }
}

void TSqlGrammar::fileStreamOnOpt(TSqlFragment* target) {
    static constexpr TokenSet kTarget{T::AsciiStringLiteral, T::UnicodeStringLiteral, T::Identifier,
                                      T::QuotedIdentifier};
    if (LAIs(1, T::Identifier) && kTarget.member(LA(2)) && Has(GrammarFeature::SparseAndFileStreamColumns))
        fileStreamOn(target);
}

// ---- the backward-compatible option list ------------------------------------------------

IndexOption* TSqlGrammar::indexLegacyOption() {
    if (LAIs(1, T::FillFactor)) return fillFactorOption();
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    auto* option = Create<IndexStateOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        option->SetIndexOptionKind(ParseIndexLegacyWithOption(word.get()));
        option->SetOptionState(OptionState::On);
        UpdateTokenInfo(option, word.get());
    }
    return option;
}

void TSqlGrammar::indexLegacyOptionList(CreateIndexStatement* statement) {
    for (;;) {
        IndexOption* option = indexLegacyOption();
        if (!IsGuessing()) {
            VerifyAllowedIndexOption(IndexAffectingStatement::CreateIndex, Require(option),
                                     static_cast<SqlVersionFlags>(Profile().VersionFlags()));
            AddAndUpdateTokenInfo(statement, statement->IndexOptions(), option);
        }
        if (!LAIs(1, T::Comma)) break;
        ConsumeToken(T::Comma);
    }
}

// ---- filtered-index predicates ------------------------------------------------------------

BooleanExpression* TSqlGrammar::filterClause(bool filterNotAllowed) {
    antlr::RefToken where = MatchToken(T::Where);
    BooleanExpression* predicate = filterExpression();
    if (filterNotAllowed && !IsGuessing()) ThrowIncorrectSyntaxErrorException(where.get());
    return predicate;
}

BooleanExpression* TSqlGrammar::filterExpression() {
    RuleScope scope(*this);
    BooleanExpression* first = filterExpressionPrimary();
    if (LAIs(1, T::And)) {
        ConsumeToken(T::And);
        BooleanExpression* rest = filterExpression();
        auto* both = Create<BooleanBinaryExpression>();
        if (!IsGuessing()) {
            both->SetBooleanBinaryExpressionType(BooleanBinaryExpressionType::And);
            both->SetFirstExpression(first);
            both->SetSecondExpression(rest);
        }
        return both;
    }
    if (!FilterEndsAt(*this)) ThrowNoViableAlt();
    return first;
}

ColumnReferenceExpression* TSqlGrammar::filterColumn() {
    auto* column = Create<ColumnReferenceExpression>();
    if (LAIs(1, T::IdentityColumn) || LAIs(1, T::RowGuidColumn) || LAIs(1, T::PseudoColumn)) {
        specialColumn(column);
    } else if (LAIs(1, T::Dot) || IsName(*this, 1)) {
        MultiPartIdentifier* name = multiPartIdentifier(-1);
        if (!IsGuessing()) column->SetMultiPartIdentifier(name);
        static constexpr TokenSet kNext{T::In, T::Is, T::Bang, T::LessThan, T::EqualsSign, T::GreaterThan};
        if (LAIs(1, T::Dot)) {
            ConsumeToken(T::Dot);
            specialColumn(column);
        } else if (!kNext.member(LA(1))) {
            ThrowNoViableAlt();
        }
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) CheckSpecialColumn(column);
    return column;
}

BooleanExpression* TSqlGrammar::filterExpressionPrimary() {
    RuleScope scope(*this);
    if (LAIs(1, T::LeftParenthesis)) {
        auto* node = Create<BooleanParenthesisExpression>();
        const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
        UpdateTokenInfo(node, open);
        BooleanExpression* inner = filterExpression();
        if (!IsGuessing()) node->SetExpression(inner);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(node, close);
        return node;
    }
    if (!sets::Set45.member(LA(1))) ThrowNoViableAlt();
    ColumnReferenceExpression* column = filterColumn();
    switch (LAType(1)) {
        case T::In: {
            auto* node = Create<InPredicate>();
            if (!IsGuessing()) node->SetExpression(column);
            ConsumeToken(T::In);
            ConsumeToken(T::LeftParenthesis);
            for (;;) {
                ScalarExpression* value = expressionBinaryPri2(NoFlags);
                if (!IsGuessing()) CheckComparisonOperandForIndexFilter(value, true);
                AddAndUpdateTokenInfo(node, node->Values(), value);
                if (!LAIs(1, T::Comma)) break;
                ConsumeToken(T::Comma);
            }
            const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
            UpdateTokenInfo(node, close);
            return node;
        }
        case T::Bang:
        case T::LessThan:
        case T::EqualsSign:
        case T::GreaterThan: {
            auto* node = Create<BooleanComparisonExpression>();
            const BooleanComparisonType type = comparisonOperator();
            ScalarExpression* value = expressionBinaryPri2(NoFlags);
            if (!IsGuessing()) {
                CheckComparisonOperandForIndexFilter(value, true);
                node->SetFirstExpression(column);
                node->SetBooleanComparisonType(type);
                node->SetSecondExpression(value);
            }
            return node;
        }
        case T::Is: {
            ConsumeToken(T::Is);
            if ((LAIs(1, T::Not) || LAIs(1, T::Null)) && FilterNullMayFollow(*this, 2))
                return booleanExpressionNullPredicate(column);
            // A filter reads IS [NOT] DISTINCT FROM where conditions do.
            return distinctFromPredicate(column, NoFlags, false, FilterNullMayFollow);
        }
        default: ThrowNoViableAlt();
    }
}

// ---- CREATE INDEX ---------------------------------------------------------------------------

bool TSqlGrammar::IndexClauseEndAhead() {
    return (CanFollowStatement(*this, 1) || LAIs(1, T::On)) &&
           Profile().Set(GrammarSet::StatementFollow2).member(LA(2));
}

FileGroupOrPartitionScheme* TSqlGrammar::indexLocationOpt() {
    if (!LAIs(1, T::On)) {
        if (!CanFollowStatement(*this, 1)) ThrowNoViableAlt();
        return nullptr;
    }
    ConsumeToken(T::On);
    return filegroupOrPartitionScheme();
}

TSqlStatement* TSqlGrammar::createIndexStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    antlr::RefToken unique;
    if (LAIs(1, T::Unique)) unique = MatchToken(T::Unique);
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Index)) {
        result = createRelationalIndexStatement(unique, std::nullopt);
    } else if (LAIs(1, T::Clustered) || LAIs(1, T::NonClustered)) {
        const bool clusteredWord = LAIs(1, T::Clustered);
        consume();
        std::optional<bool> clustered;
        if (!IsGuessing()) clustered = clusteredWord;
        if (LAIs(1, T::Index))
            result = createRelationalIndexStatement(unique, clustered);
        else if (LAIs(1, T::Identifier) && LAIs(2, T::Index) && Has(GrammarFeature::ColumnStoreIndexes))
            result = createColumnStoreIndexStatement(unique, clustered);
        else
            ThrowNoViableAlt();
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, create);
    return result;
}

CreateIndexStatement* TSqlGrammar::createRelationalIndexStatement(const antlr::RefToken& unique,
                                                                  std::optional<bool> clustered) {
    auto* result = Create<CreateIndexStatement>();
    if (!IsGuessing()) {
        result->SetIsUnique(unique.get() != nullptr);
        result->SetClustered(clustered);
        if (unique.get() != nullptr) UpdateTokenInfo(result, unique.get());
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
    indexKeyColumnList(result);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(result, close);

    if (WordAt(*this, 1, "INCLUDE") && LAIs(2, T::LeftParenthesis) && Has(GrammarFeature::RelationalIndexOptions)) {
        consume();
        identifierColumnList(result, result->IncludeColumns());
    } else if (!LAIs(1, T::With) && !((CanFollowStatement(*this, 1) || LAIs(1, T::On) || LAIs(1, T::Where)) &&
                                       Profile().Set(GrammarSet::StatementFollow2).member(LA(2)))) {
        ThrowNoViableAlt();
    }

    if (LAIs(1, T::Where) && Has(GrammarFeature::FilteredIndexes)) {
        BooleanExpression* filter = filterClause(clustered.has_value() && *clustered);
        if (!IsGuessing()) result->SetFilterPredicate(filter);
    } else if (!CanFollowStatement(*this, 1) && !LAIs(1, T::On) && !LAIs(1, T::With)) {
        ThrowNoViableAlt();
    }

    if (LAIs(1, T::With) && (LAIs(2, T::FillFactor) || LAIs(2, T::LeftParenthesis) || LAIs(2, T::Identifier))) {
        ConsumeToken(T::With);
        if (LAIs(1, T::LeftParenthesis) && Has(GrammarFeature::RelationalIndexOptions)) {
            indexOptionList(IndexAffectingStatement::CreateIndex, result->IndexOptions(), result);
        } else {
            indexLegacyOptionList(result);
            if (!IsGuessing()) result->SetIsLegacyOptionList(true);
        }
    } else if (!IndexClauseEndAhead()) {
        ThrowNoViableAlt();
    }

    FileGroupOrPartitionScheme* location = indexLocationOpt();
    if (!IsGuessing() && location != nullptr) result->SetOnFileGroupOrPartitionScheme(location);
    fileStreamOnOpt(result);
    return result;
}

CreateColumnStoreIndexStatement* TSqlGrammar::createColumnStoreIndexStatement(const antlr::RefToken& unique,
                                                                              std::optional<bool> clustered) {
    if (unique.get() != nullptr && !IsGuessing()) ThrowIncorrectSyntaxErrorException(unique.get());
    auto* result = Create<CreateColumnStoreIndexStatement>();
    if (!IsGuessing()) result->SetClustered(clustered);
    const bool isClustered = clustered.has_value() && *clustered;
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::Index);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "COLUMNSTORE");
        result->SetName(name);
    }
    ConsumeToken(T::On);
    SchemaObjectName* table = schemaObjectFourPartName();
    if (!IsGuessing()) result->SetOnName(table);

    static constexpr TokenSet kColumnFirst{T::Dot, T::PseudoColumn, T::Identifier, T::QuotedIdentifier};
    if (LAIs(1, T::LeftParenthesis) && kColumnFirst.member(LA(2))) {
        ConsumeToken(T::LeftParenthesis);
        columnstoreIndexKeyColumnList(result);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(result, close);
        if (!IsGuessing() && isClustered && result->Columns().Count() > 0)
            ThrowIncorrectSyntaxErrorException(GetFirstToken(result->Columns()[0]));
    } else if (!((CanFollowStatement(*this, 1) || LAIs(1, T::Order) || LAIs(1, T::Where) || LAIs(1, T::On)) &&
                 Profile().Set(GrammarSet::StatementFollow2).member(LA(2)))) {
        ThrowNoViableAlt();
    }

    const bool clauses = Has(GrammarFeature::ColumnStoreIndexClauses);
    if (clauses && LAIs(1, T::Order)) {
        ConsumeToken(T::Order);
        identifierColumnList(result, result->OrderedColumns());
        if (!IsGuessing()) {
            for (const ColumnReferenceExpression* column : result->OrderedColumns())
                if (PseudoColumnHelper::IsGraphPseudoColumn(column))
                    ThrowIncorrectSyntaxErrorException(GetFirstToken(column));
        }
    } else if (!CanFollowStatement(*this, 1) && !LAIs(1, T::Where) && !LAIs(1, T::On)) {
        ThrowNoViableAlt();
    }
    if (!IsGuessing() && !isClustered && result->Columns().Count() == 0)
        ThrowIncorrectSyntaxErrorException(GetFirstToken(table));

    if (clauses && LAIs(1, T::Where)) {
        BooleanExpression* filter = filterClause(isClustered);
        if (!IsGuessing()) result->SetFilterPredicate(filter);
    } else if (!CanFollowStatement(*this, 1) && !LAIs(1, T::On)) {
        ThrowNoViableAlt();
    }

    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        indexOptionList(IndexAffectingStatement::CreateColumnStoreIndex, result->IndexOptions(), result);
    } else if (!IndexClauseEndAhead()) {
        ThrowNoViableAlt();
    }

    FileGroupOrPartitionScheme* location = indexLocationOpt();
    if (!IsGuessing() && location != nullptr) result->SetOnFileGroupOrPartitionScheme(location);
    return result;
}

// ---- XML indexes and XML schema collections -------------------------------------------------

TSqlStatement* TSqlGrammar::createPrimaryXmlIndexStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    ConsumeToken(T::Primary);
    antlr::RefToken xml = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(xml.get(), "XML");
    IndexStatement* result = createXmlIndexStatement(true);
    UpdateTokenInfo(result, create);
    return result;
}

TSqlStatement* TSqlGrammar::createXmlStatements() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    ConsumeToken(T::Identifier);  // XML, tested by the statement dispatch
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Index))
        result = createXmlIndexStatement(false);
    else if (LAIs(1, T::Schema))
        result = createXmlSchemaCollectionStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, create);
    return result;
}

IndexStatement* TSqlGrammar::createXmlIndexStatement(bool primary) {
    ConsumeToken(T::Index);
    Identifier* name = identifier();
    ConsumeToken(T::On);
    SchemaObjectName* table = schemaObjectThreePartName();
    ConsumeToken(T::LeftParenthesis);
    Identifier* column = identifier();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);

    IndexStatement* result = nullptr;
    if (primary && StatementEndsAt(*this)) {
        auto* xml = Create<CreateXmlIndexStatement>();
        if (!IsGuessing()) {
            xml->SetIsPrimary(true);
            xml->SetName(name);
            xml->SetOnName(table);
            xml->SetXmlColumn(column);
        }
        UpdateTokenInfo(xml, close);
        result = xml;
    } else {
        if (!LAIs(1, T::Identifier) || !LAIs(2, T::Identifier)) ThrowNoViableAlt();
        antlr::RefToken usingWord = MatchToken(T::Identifier);
        antlr::RefToken xmlWord = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(usingWord.get(), "USING");
            Match(xmlWord.get(), "XML");
        }
        ConsumeToken(T::Index);
        Identifier* usingName = identifier();
        const bool pathsFollow = Has(GrammarFeature::SelectiveXmlIndexes);
        if (LAIs(1, T::For) && (LAIs(2, T::Identifier) || !pathsFollow)) {
            auto* secondary = Create<CreateXmlIndexStatement>();
            if (!IsGuessing()) {
                secondary->SetName(name);
                secondary->SetOnName(table);
                secondary->SetXmlColumn(column);
                secondary->SetSecondaryXmlIndexName(usingName);
            }
            UpdateTokenInfo(secondary, close);
            ConsumeToken(T::For);
            antlr::RefToken kind = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                SecondaryXmlIndexType type{};
                if (!SecondaryXmlIndexTypeHelper::Instance().TryMatchOption(*kind, SqlVersionFlags::All, type))
                    throw GetUnexpectedTokenErrorException(kind.get());
                secondary->SetSecondaryXmlIndexType(type);
                UpdateTokenInfo(secondary, kind.get());
            }
            result = secondary;
        } else if (pathsFollow && LAIs(1, T::For) && LAIs(2, T::LeftParenthesis)) {
            auto* selective = Create<CreateSelectiveXmlIndexStatement>();
            if (!IsGuessing()) {
                selective->SetIsSecondary(true);
                selective->SetName(name);
                selective->SetOnName(table);
                selective->SetXmlColumn(column);
                selective->SetUsingXmlIndexName(usingName);
            }
            UpdateTokenInfo(selective, close);
            ConsumeToken(T::For);
            ConsumeToken(T::LeftParenthesis);
            Identifier* path = identifier();
            if (!IsGuessing()) selective->SetPathName(path);
            const MatchedToken pathClose = MatchTokenPlain(T::RightParenthesis);
            UpdateTokenInfo(selective, pathClose);
            result = selective;
        } else {
            ThrowNoViableAlt();
        }
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        indexOptionList(IndexAffectingStatement::CreateXmlIndex, result->IndexOptions(), result);
    }
    return result;
}

CreateXmlSchemaCollectionStatement* TSqlGrammar::createXmlSchemaCollectionStatement() {
    auto* result = Create<CreateXmlSchemaCollectionStatement>();
    ConsumeToken(T::Schema);
    antlr::RefToken collection = MatchToken(T::Identifier);
    SchemaObjectName* name = schemaObjectNonEmptyTwoPartName();
    if (!IsGuessing()) {
        Match(collection.get(), "COLLECTION");
        result->SetName(name);
    }
    ConsumeToken(T::As);
    ScalarExpression* expression = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) result->SetExpression(expression);
    return result;
}

namespace {

// [ MAXLENGTH ( n ) ]: the closing parenthesis widens the path.
IntegerLiteral* MaxLengthOption(TSqlGrammar& p, SelectiveXmlIndexPromotedPath* path) {
    if (!NameWordAt(p, 1, "MAXLENGTH") || !p.LAIs(2, T::LeftParenthesis)) return nullptr;
    p.identifier();
    p.ConsumeToken(T::LeftParenthesis);
    IntegerLiteral* length = p.integer();
    const TSqlParserRuntime::MatchedToken close = p.MatchTokenPlain(T::RightParenthesis);
    p.UpdateTokenInfo(path, close);
    return p.IsGuessing() ? nullptr : length;
}

// [ SINGLETON ] before ")" or ",".
bool SingletonOption(TSqlGrammar& p) {
    if (NameWordAt(p, 1, "SINGLETON")) {
        p.consume();
        return !p.IsGuessing();
    }
    if (p.LAIs(1, T::RightParenthesis) || p.LAIs(1, T::Comma)) return false;
    p.ThrowNoViableAlt();
}

}  // namespace

SelectiveXmlIndexPromotedPath* TSqlGrammar::promotedSelectiveXmlIndexPath() {
    auto* result = Create<SelectiveXmlIndexPromotedPath>();
    Identifier* name = identifier();
    ConsumeToken(T::EqualsSign);
    StringLiteral* path = stringLiteral();
    if (!IsGuessing()) {
        result->SetPath(path);
        result->SetName(name);
    }
    if (LAIs(1, T::RightParenthesis) || LAIs(1, T::Comma)) return result;
    if (!LAIs(1, T::As)) ThrowNoViableAlt();
    ConsumeToken(T::As);
    static constexpr TokenSet kAfterXQuery{T::RightParenthesis, T::Comma, T::AsciiStringLiteral,
                                           T::UnicodeStringLiteral, T::Identifier, T::QuotedIdentifier};
    static constexpr TokenSet kAfterSql{T::Double, T::National, T::Identifier, T::QuotedIdentifier};
    if (NameWordAt(*this, 1, "XQUERY") && kAfterXQuery.member(LA(2))) {
        antlr::RefToken xquery = LT(1);
        identifier();
        bool typed = false;
        if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
            StringLiteral* type = stringLiteral();
            if (!IsGuessing()) result->SetXQueryDataType(type);
            typed = true;
        } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma) && !LAIs(1, T::Identifier)) {
            ThrowNoViableAlt();
        }
        IntegerLiteral* length = MaxLengthOption(*this, result);
        if (!IsGuessing() && length != nullptr) result->SetMaxLength(length);
        const bool singleton = SingletonOption(*this);
        if (!IsGuessing()) {
            result->SetIsSingleton(singleton);
            if (!typed && length == nullptr && !singleton) ThrowIncorrectSyntaxErrorException(xquery.get());
        }
    } else if (WordAt(*this, 1, "SQL") && kAfterSql.member(LA(2))) {
        antlr::RefToken sql = LT(1);
        identifier();
        if (!IsGuessing()) Match(sql.get(), "SQL");
        DataTypeReference* type = scalarDataType();
        if (!IsGuessing()) result->SetSqlDataType(type);
        const bool singleton = SingletonOption(*this);
        if (!IsGuessing()) result->SetIsSingleton(singleton);
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

SelectiveXmlIndexPromotedPath* TSqlGrammar::promotedSelectiveXmlIndexPathInAlter() {
    if (LAIs(1, T::Add)) {
        ConsumeToken(T::Add);
        return promotedSelectiveXmlIndexPath();
    }
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    antlr::RefToken remove = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(remove.get(), "REMOVE");
    Identifier* name = identifier();
    if (IsGuessing()) return nullptr;
    auto* result = Create<SelectiveXmlIndexPromotedPath>();
    result->SetName(name);
    return result;
}

// ---- ALTER INDEX ---------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::alterIndexStatement() {
    auto* result = Create<AlterIndexStatement>();
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    UpdateTokenInfo(result, alter);
    ConsumeToken(T::Index);
    if (LAIs(1, T::All)) {
        ConsumeToken(T::All);
        if (!IsGuessing()) result->SetIsAll(true);
    } else if (IsName(*this, 1)) {
        Identifier* name = identifier();
        if (!IsGuessing()) result->SetName(name);
    } else {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::On);
    SchemaObjectName* table = schemaObjectFourPartName();
    if (!IsGuessing()) result->SetOnName(table);

    if (Has(GrammarFeature::SelectiveXmlIndexes) && (LAIs(1, T::For) || LAIs(1, T::With))) {
        if (LAIs(1, T::With)) {
            const MatchedToken with = MatchTokenPlain(T::With);
            UpdateTokenInfo(result, with);
            XmlNamespaces* namespaces = xmlNamespaces();
            if (!IsGuessing()) result->SetXmlNamespaces(namespaces);
        }
        ConsumeToken(T::For);
        ConsumeToken(T::LeftParenthesis);
        for (;;) {
            AddAndUpdateTokenInfo(result, result->PromotedPaths(), promotedSelectiveXmlIndexPathInAlter());
            if (!IsGuessing()) result->SetAlterIndexType(AlterIndexType::UpdateSelectiveXmlPaths);
            if (!LAIs(1, T::Comma)) break;
            ConsumeToken(T::Comma);
        }
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(result, close);
        return result;
    }
    if (LAIs(1, T::Set)) {
        ConsumeToken(T::Set);
        indexOptionList(IndexAffectingStatement::AlterIndexSet, result->IndexOptions(), result);
        if (!IsGuessing()) result->SetAlterIndexType(AlterIndexType::Set);
        return result;
    }
    if (!LAIs(1, T::Identifier) || !CanFollowStatement(*this, 2)) ThrowNoViableAlt();
    // PAUSE and ABORT of a version without resumable operations fall to the
    // table, which refuses them at the word.
    const bool resumable = Has(GrammarFeature::ResumableIndexOperations);
    for (auto [word, type] : {std::pair{"DISABLE", AlterIndexType::Disable}, std::pair{"PAUSE", AlterIndexType::Pause},
                              std::pair{"ABORT", AlterIndexType::Abort}}) {
        if (!NextTokenMatches(word) || (type != AlterIndexType::Disable && !resumable)) continue;
        const MatchedToken token = MatchTokenPlain(T::Identifier);
        UpdateTokenInfo(result, token);
        if (!IsGuessing()) result->SetAlterIndexType(type);
        return result;
    }
    antlr::RefToken action = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        AlterIndexType type{};
        if (!AlterIndexTypeHelper::Instance().TryMatchOption(*action, Profile().VersionFlags(), type))
            throw GetUnexpectedTokenErrorException(action.get());
        result->SetAlterIndexType(type);
        UpdateTokenInfo(result, action.get());
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        PartitionSpecifier* partition = PartitionClause(*this);
        if (!IsGuessing()) result->SetPartition(partition);
    } else if (!StatementEndsAt(*this)) {
        ThrowNoViableAlt();
    }
    const IndexAffectingStatement kind =
        IsGuessing() ? IndexAffectingStatement::AlterIndexSet : GetAlterIndexStatementKind(result);
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        indexOptionList(kind, result->IndexOptions(), result);
        if (!IsGuessing() && result->AlterIndexType() == AlterIndexType::Rebuild)
            CheckPartitionGivenForRebuild(result);
    } else if (!StatementEndsAt(*this)) {
        ThrowNoViableAlt();
    }
    return result;
}

}  // namespace kelvra::tsql
