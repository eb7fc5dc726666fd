// The body of CREATE TABLE, table variables, table types and ALTER TABLE ADD:
// the element list, columns with their attributes, inline indexes and the
// SYSTEM_TIME period.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;
using area::IsName;

namespace {

constexpr TokenSet kColumnWords{T::Check,  T::Constraint, T::Default,   T::Foreign,       T::Identity,
                                T::Index,  T::Not,        T::Null,      T::Primary,       T::References,
                                T::RowGuidColumn, T::Unique, T::RightParenthesis, T::Comma};

// A token after which a table element's first token can be a constraint.
constexpr TokenSet kConstraintSecond =
    sets::ExpressionStart | TokenSet{T::Clustered, T::Key, T::NonClustered, T::Not};

// The first tokens of a constraint written as a column constraint.
constexpr TokenSet kColumnConstraintStart{T::Check, T::Constraint, T::Default, T::Foreign, T::Not,
                                          T::Null,  T::Primary,    T::References, T::Unique};

// Whether the kinds of statement allow the clauses only CREATE TABLE and ALTER TABLE ADD have.
bool FullTableKind(IndexAffectingStatement kind) {
    return kind == IndexAffectingStatement::CreateTable || kind == IndexAffectingStatement::AlterTableAddElement;
}

}  // namespace

// ---- look-ahead helpers -------------------------------------------------------------------

// A type name is a word also where no statement begins with one (grammar 80).
TokenSet TSqlGrammar::TableColumnFollow() {
    return Profile().Set(GrammarSet::StatementFollow1) | kColumnWords | TokenSet{T::Identifier};
}

// Inside a table body the second token is checked as loosely as in the union
// grammar also where a version's own set after a statement is narrower (80).
TokenSet TSqlGrammar::TableSecondGuard() {
    return sets::StatementFollow2 | Profile().Set(GrammarSet::StatementFollow2) |
           TokenSet{T::RightParenthesis, T::Comma};
}

bool TSqlGrammar::TableFollowAhead(const TokenSet& follow) {
    return follow.member(LA(1)) && TableSecondGuard().member(LA(2));
}

void TSqlGrammar::TableRequireFollow(const TokenSet& follow) {
    if (!TableFollowAhead(follow)) ThrowNoViableAlt();
}

antlr::RefToken TSqlGrammar::TableWord(std::string_view word) {
    antlr::RefToken token = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(token.get(), word);
    return token;
}

bool TSqlGrammar::TableWordAhead(unsigned i, std::string_view word) {
    return LAIs(i, T::Identifier) && TokenMatches(i, word);
}

bool TSqlGrammar::TableOptionAhead(std::string_view word) {
    return TableWordAhead(1, word) && LAIs(2, T::EqualsSign);
}

// ---- definitions ------------------------------------------------------------------------------

void TSqlGrammar::CheckTableDefinitionPeriod(const TableDefinition* definition, bool partial) {
    if (IsGuessing() || !Has(GrammarFeature::TemporalTables)) return;
    if (Has(GrammarFeature::LedgerTables))
        CheckTemporalPeriodInTableDefinition(Require(definition), partial, true);
    else
        TSql130ParserBaseInternal::CheckTemporalPeriodInTableDefinition(Require(definition), partial);
}

// element { , element }
TableDefinition* TSqlGrammar::tableDefinition(IndexAffectingStatement kind, TSqlFragment* owner) {
    RuleScope scope(*this);
    auto* definition = Create<TableDefinition>();
    tableElement(kind, definition, owner);
    while (LAIs(1, T::Comma)) {
        consume();
        tableElement(kind, definition, owner);
    }
    CheckTableDefinitionPeriod(definition, true);
    return definition;
}

// element { , element } [ , ]
TableDefinition* TSqlGrammar::tableDefinitionCreateTable() {
    RuleScope scope(*this);
    static constexpr TokenSet kNext{T::Check,   T::Constraint, T::Default,    T::Foreign,         T::Index,
                                    T::Primary, T::Unique,     T::Identifier, T::QuotedIdentifier};
    auto* definition = Create<TableDefinition>();
    tableElement(IndexAffectingStatement::CreateTable, definition, nullptr);
    while (LAIs(1, T::Comma) && kNext.member(LA(2))) {
        consume();
        tableElement(IndexAffectingStatement::CreateTable, definition, nullptr);
    }
    if (LAIs(1, T::Comma))
        consume();
    else if (!LAIs(1, T::RightParenthesis))
        ThrowNoViableAlt();
    CheckTableDefinitionPeriod(definition, false);
    return definition;
}

DeclareTableVariableBody* TSqlGrammar::declareTableBody(IndexAffectingStatement kind) {
    Identifier* name = identifierVariable();
    bool as = false;
    if (LAIs(1, T::As) && Has(GrammarFeature::TableVariableAs)) {
        consume();
        as = true;
    }
    if (!LAIs(1, T::Table)) ThrowNoViableAlt();
    consume();
    DeclareTableVariableBody* body = declareTableBodyMain(kind);
    if (!IsGuessing()) {
        body->SetVariableName(name);
        body->SetAsDefined(as);
    }
    return body;
}

DeclareTableVariableBody* TSqlGrammar::declareTableBodyMain(IndexAffectingStatement kind) {
    auto* body = Create<DeclareTableVariableBody>();
    ConsumeToken(T::LeftParenthesis);
    TableDefinition* definition = tableDefinition(kind, nullptr);
    if (!IsGuessing()) body->SetDefinition(definition);
    UpdateTokenInfo(body, MatchTokenPlain(T::RightParenthesis));
    return body;
}

void TSqlGrammar::tableElement(IndexAffectingStatement kind, TableDefinition* definition, TSqlFragment*) {
    static constexpr TokenSet kFirst{T::Check,   T::Constraint, T::Default,   T::Foreign,
                                     T::Primary, T::Unique,     T::Identifier};
    static constexpr TokenSet kColumnExtra{T::QuotedIdentifier, T::Double, T::National, T::As};
    enum class Element { Column, Constraint, Index, Period, None };
    Element element = Element::None;
    if (!Has(GrammarFeature::TwoTokenTableElements)) {
        // The first token alone chooses: a name is a column whatever follows it.
        element = IsName(*this, 1)       ? Element::Column
                  : kFirst.member(LA(1)) ? Element::Constraint
                  : LAIs(1, T::Index)    ? Element::Index
                                         : Element::None;
    } else {
        // A keyword of its own chooses the constraint; a word only before a token that can go on one.
        const bool constraintAhead =
            kFirst.member(LA(1)) && (!LAIs(1, T::Identifier) || kConstraintSecond.member(LA(2)));
        // A word directly followed by "(" opens a constraint such as CONNECTION ( ... ).
        if (constraintAhead && LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis))
            element = Element::Constraint;
        else if (IsName(*this, 1) && (TableColumnFollow() | kColumnExtra).member(LA(2)))
            element = Element::Column;
        else if (constraintAhead)
            element = Element::Constraint;
        else if (LAIs(1, T::Index))
            element = Element::Index;
        else if (IsName(*this, 1) && LAIs(2, T::For))
            element = Element::Period;
    }
    switch (element) {
        case Element::Column: {
            ColumnDefinition* column = columnDefinition(kind);
            AddAndUpdateTokenInfo(definition, definition->ColumnDefinitions(), column);
            return;
        }
        case Element::Constraint: {
            ConstraintDefinition* constraint = tableConstraint(kind);
            AddAndUpdateTokenInfo(definition, definition->TableConstraints(), constraint);
            return;
        }
        case Element::Index: {
            if (!Has(GrammarFeature::InlineIndexes)) ThrowNoViableAlt();
            IndexDefinition* index = inlineIndexDefinition(false);
            AddAndUpdateTokenInfo(definition, definition->Indexes(), index);
            return;
        }
        case Element::Period: {
            if (!Has(GrammarFeature::TemporalTables)) ThrowNoViableAlt();
            SystemTimePeriodDefinition* period = tablePeriodDefinition();
            if (!IsGuessing()) definition->SetSystemTimePeriod(period);
            return;
        }
        case Element::None:
            break;
    }
    ThrowNoViableAlt();
}

// PERIOD FOR SYSTEM_TIME ( start , end )
SystemTimePeriodDefinition* TSqlGrammar::tablePeriodDefinition() {
    Identifier* period = identifier();
    if (!IsGuessing()) Match(period, "PERIOD");
    ConsumeToken(T::For);
    Identifier* systemTime = identifier();
    if (!IsGuessing()) Match(systemTime, "SYSTEM_TIME");
    auto* result = Create<SystemTimePeriodDefinition>();
    ConsumeToken(T::LeftParenthesis);
    Identifier* start = identifier();
    if (!IsGuessing()) result->SetStartTimeColumn(start);
    ConsumeToken(T::Comma);
    Identifier* end = identifier();
    if (!IsGuessing()) result->SetEndTimeColumn(end);
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

// ---- inline indexes -----------------------------------------------------------------------

TokenSet TSqlGrammar::TableIndexFollow() {
    static constexpr TokenSet kWords{T::On,         T::Where,   T::Unique,     T::Check,          T::Constraint,
                                     T::Default,    T::Foreign, T::Identity,   T::Index,          T::Not,
                                     T::Null,       T::Primary, T::References, T::RowGuidColumn,  T::RightParenthesis,
                                     T::Comma};
    return Profile().Set(GrammarSet::StatementFollow1) | kWords;
}

IndexType* TSqlGrammar::inlineIndexType() {
    auto* type = Create<IndexType>();
    bool clustered = false;
    bool nonClustered = false;
    if (LAIs(1, T::Clustered)) {
        consume();
        clustered = true;
    } else if (LAIs(1, T::NonClustered)) {
        consume();
        nonClustered = true;
    } else if (!TableIndexFollow().member(LA(1))) {
        ThrowNoViableAlt();
    }
    bool hash = false;
    bool columnStore = false;
    antlr::RefToken word;
    if (LAIs(1, T::Identifier) && TableIndexFollow().member(LA(2))) {
        word = MatchToken(T::Identifier);
        UpdateTokenInfo(type, word.get());
        if (TextOf(word).data() != nullptr && text::EqualsIgnoreCaseAscii(TextOf(word), "HASH")) {
            hash = true;
        } else {
            // Before columnstore indexes could be written in a table body, HASH is the only word here.
            if (!IsGuessing()) Match(word.get(), Has(GrammarFeature::InlineIndexTypesAndFilters) ? "COLUMNSTORE" : "HASH");
            columnStore = true;
        }
    } else if (!TableIndexFollow().member(LA(1))) {
        ThrowNoViableAlt();
    }
    if (IsGuessing()) return type;
    if (hash) {
        if (clustered) ThrowIncorrectSyntaxErrorException(word.get());
        type->SetIndexTypeKind(IndexTypeKind::NonClusteredHash);
    } else if (clustered) {
        type->SetIndexTypeKind(columnStore ? IndexTypeKind::ClusteredColumnStore : IndexTypeKind::Clustered);
    } else if (nonClustered || columnStore) {
        type->SetIndexTypeKind(columnStore ? IndexTypeKind::NonClusteredColumnStore : IndexTypeKind::NonClustered);
    }
    return type;
}

IndexDefinition* TSqlGrammar::inlineIndexDefinition(bool columnLevel) {
    RuleScope scope(*this);
    auto* index = Create<IndexDefinition>();
    antlr::RefToken indexToken = MatchToken(T::Index);
    UpdateTokenInfo(index, indexToken.get());
    Identifier* name = identifier();
    if (!IsGuessing()) index->SetName(name);
    const bool typesAndFilters = Has(GrammarFeature::InlineIndexTypesAndFilters);
    if (typesAndFilters && LAIs(1, T::Unique) &&
        (!columnLevel || LAIs(2, T::Clustered) || LAIs(2, T::NonClustered) || TableIndexFollow().member(LA(2)))) {
        consume();
        if (!IsGuessing()) index->SetIsUnique(true);
    }
    IndexType* type = inlineIndexType();
    if (!IsGuessing()) index->SetIndexType(type);

    static constexpr TokenSet kKeyStart{T::Dot, T::PseudoColumn, T::Identifier, T::QuotedIdentifier};
    bool listed = false;
    if (LAIs(1, T::LeftParenthesis) && kKeyStart.member(LA(2)) && !LAIs(2, columnLevel ? T::PseudoColumn : T::None) &&
        (!columnLevel || Guess([&] {
            ConsumeToken(T::LeftParenthesis);
            columnWithSortOrder();
        }))) {
        // A table-level index may name graph pseudo columns among its keys; a column's own index may not.
        const auto key = [&] { return columnLevel ? columnWithSortOrder() : indexKeyColumn(); };
        ConsumeToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(index, index->Columns(), key());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(index, index->Columns(), key());
        }
        UpdateTokenInfo(index, MatchTokenPlain(T::RightParenthesis));
        listed = true;
    } else if (!columnLevel && !typesAndFilters) {
        MatchTokenPlain(T::LeftParenthesis);  // the key list of a table-level index is required
    }
    if (Has(GrammarFeature::InlineIndexIncludeColumns) && TableWordAhead(1, "INCLUDE") && LAIs(2, T::LeftParenthesis)) {
        consume();
        identifierColumnList(index, index->IncludeColumns());
    }
    if (!IsGuessing()) {
        const auto kind = type->IndexTypeKind();
        const ErrorAt at = GetFirstToken(type) != nullptr ? ErrorAt(GetFirstToken(type)) : ErrorAt(indexToken);
        if (columnLevel) {
            if (kind && (*kind == IndexTypeKind::ClusteredColumnStore || *kind == IndexTypeKind::NonClusteredColumnStore))
                ThrowIncorrectSyntaxErrorException(at);
        } else if (kind && (*kind == IndexTypeKind::ClusteredColumnStore) == listed) {
            ThrowIncorrectSyntaxErrorException(at);
        }
    }
    if (typesAndFilters && LAIs(1, T::Where)) {
        // A filter the type refuses is reported at WHERE once the predicate is read.
        const auto kind = IsGuessing() ? std::nullopt : type->IndexTypeKind();
        const bool refused =
            columnLevel ? (kind && *kind != IndexTypeKind::NonClustered)
                        : (kind && (*kind == IndexTypeKind::Clustered || *kind == IndexTypeKind::NonClusteredHash ||
                                    *kind == IndexTypeKind::ClusteredColumnStore));
        BooleanExpression* filter = filterClause(refused);
        if (!IsGuessing()) index->SetFilterPredicate(filter);
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        consume();
        indexOptionList(IndexAffectingStatement::CreateTableInlineIndex, index->IndexOptions(), index);
    }
    if (LAIs(1, T::On)) {
        consume();
        FileGroupOrPartitionScheme* on = filegroupOrPartitionScheme();
        if (!IsGuessing()) index->SetOnFileGroupOrPartitionScheme(on);
    }
    if (TableWordAhead(1, "FILESTREAM_ON") && Has(GrammarFeature::SparseAndFileStreamColumns)) fileStreamOn(index);
    return index;
}

// ---- columns ------------------------------------------------------------------------------------

ColumnDefinition* TSqlGrammar::columnDefinition(IndexAffectingStatement kind) {
    RuleScope scope(*this);
    auto* column = Create<ColumnDefinition>();
    Identifier* name = identifier();
    if (!IsGuessing()) column->SetColumnIdentifier(name);
    if (LAIs(1, T::As)) {
        computedColumnBody(column);
        computedColumnConstraintListOpt(kind, column);
    } else if (IsName(*this, 1) || LAIs(1, T::Double) || LAIs(1, T::National) ||
               TableColumnFollow().member(LA(1))) {
        regularColumnBody(kind, column);
        columnConstraintListOpt(kind, column);
    } else {
        ThrowNoViableAlt();
    }
    return column;
}

// AS expression [ PERSISTED ]
void TSqlGrammar::computedColumnBody(ColumnDefinition* column) {
    ConsumeToken(T::As);
    ScalarExpression* computed = expressionBinaryPri2(ExpressionFlags::SubqueriesNotAllowed);
    if (!IsGuessing()) column->SetComputedColumnExpression(computed);
    const TokenSet follow =
        TableColumnFollow().Without(T::Identity).Without(T::Index).Without(T::RowGuidColumn);
    if (Has(GrammarFeature::PersistedComputedColumns) && TableWordAhead(1, "PERSISTED") && follow.member(LA(2))) {
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        if (!IsGuessing()) {
            column->SetIsPersisted(true);
            UpdateTokenInfo(column, word);
        }
    } else {
        TableRequireFollow(follow);
    }
}

void TSqlGrammar::computedColumnConstraintListOpt(IndexAffectingStatement kind, ColumnDefinition* column) {
    // Grammar 80 lets a computed column carry one PRIMARY KEY or UNIQUE constraint and nothing
    // else: any other word after it is where the column definition stops.
    if (!Has(GrammarFeature::ComputedColumnConstraintLists)) {
        if (LAIs(1, T::Constraint) || LAIs(1, T::Primary) || LAIs(1, T::Unique)) {
            ConstraintDefinition* constraint = columnConstraint(kind);
            if (!IsGuessing()) AddConstraintToComputedColumn(constraint, column);
        }
        return;
    }
    while (kColumnConstraintStart.member(LA(1))) {
        ConstraintDefinition* constraint = columnConstraint(kind);
        if (!IsGuessing()) AddConstraintToComputedColumn(constraint, column);
    }
}

void TSqlGrammar::regularColumnBody(IndexAffectingStatement kind, ColumnDefinition* column) {
    const TokenSet follow = TableColumnFollow();
    // PRECISION after DOUBLE is a keyword where the lexer knows it as one.
    const TokenSet typeSecond = follow | TokenSet{T::Collate, T::Varying, T::Dot, T::QuotedIdentifier, T::Precision};
    if ((IsName(*this, 1) || LAIs(1, T::Double) || LAIs(1, T::National)) && typeSecond.member(LA(2))) {
        DataTypeReference* type = scalarDataType();
        if (!IsGuessing()) column->SetDataType(type);
        collationOpt(column);
        // Where any word opens the storage clause, GENERATED is one of those words too.
        const bool anyWord = Has(GrammarFeature::ColumnStorageAnyWord);
        if (!anyWord && TableWordAhead(1, "GENERATED") && LAIs(2, T::Identifier)) {
            generatedAlwaysClause(column);
            if (hiddenWordAfterGeneratedAlways(follow) && !IsGuessing()) column->SetIsHidden(true);
        }
        if (Has(GrammarFeature::DynamicDataMasking) && TableWordAhead(1, "MASKED") && LAIs(2, T::With))
            maskedClause(column);
        const bool encrypted = Has(GrammarFeature::AlwaysEncrypted);
        if (encrypted && TableWordAhead(1, "ENCRYPTED") && LAIs(2, T::With)) {
            ColumnEncryptionDefinition* encryption = columnEncryptionClause();
            if (!IsGuessing()) column->SetEncryption(encryption);
        }
        const bool twoWords = (TableWordAhead(1, "SPARSE") && TableWordAhead(2, "FILESTREAM")) ||
                              (TableWordAhead(1, "FILESTREAM") && TableWordAhead(2, "SPARSE"));
        const bool sparse = TableWordAhead(1, "SPARSE") && follow.member(LA(2));
        const bool storageAhead = Has(GrammarFeature::SparseAndFileStreamColumns);
        if (storageAhead && anyWord && LAIs(1, T::Identifier) && (follow.member(LA(2)) || LAIs(2, T::For))) {
            ColumnStorageOptions* storage = columnStorageClause(kind, type, &follow);
            if (!IsGuessing()) column->SetStorageOptions(storage);
        } else if (storageAhead &&
                   (twoWords || sparse || (TableWordAhead(1, "COLUMN_SET") && LAIs(2, T::For)) ||
                    (TableWordAhead(1, "FILESTREAM") && follow.member(LA(2))))) {
            // In a column definition the pair is chosen by both words: SPARSE or FILESTREAM
            // followed by any other word that may follow the column stands alone.
            const bool oneWord = !twoWords && (sparse || (TableWordAhead(1, "FILESTREAM") && follow.member(LA(2))));
            ColumnStorageOptions* storage = nullptr;
            if (oneWord) {
                storage = Create<ColumnStorageOptions>();
                antlr::RefToken word = MatchToken(T::Identifier);
                if (!IsGuessing()) {
                    if (sparse)
                        SetSparseStorageOption(storage, SparseColumnOption::Sparse, word.get(), kind);
                    else
                        SetFileStreamStorageOption(storage, word.get(), type, kind);
                    UpdateTokenInfo(storage, word.get());
                }
            } else {
                storage = columnStorageClause(kind, type);
            }
            if (!IsGuessing()) column->SetStorageOptions(storage);
            if (encrypted && sparse && !twoWords && TableWordAhead(1, "ENCRYPTED") && LAIs(2, T::With)) {
                ColumnEncryptionDefinition* encryption = columnEncryptionClause();
                if (!IsGuessing()) column->SetEncryption(encryption);
            }
        }
        if (Has(GrammarFeature::DynamicDataMasking) && TableWordAhead(1, "MASKED") && LAIs(2, T::With))
            maskedClause(column);
    }
    if (Has(GrammarFeature::HiddenAfterColumnType) && TableWordAhead(1, "HIDDEN") && follow.member(LA(2))) {
        consume();
        if (!IsGuessing()) column->SetIsHidden(true);
    }
    if (!IsGuessing()) VerifyColumnDataType(column);
    TableRequireFollow(follow);
}

// SPARSE | FILESTREAM | SPARSE FILESTREAM | FILESTREAM SPARSE | COLUMN_SET FOR ALL_SPARSE_COLUMNS
// With `secondWordFollow` any word followed by a token of that set is read as the second word;
// without it only SPARSE or FILESTREAM is.
ColumnStorageOptions* TSqlGrammar::columnStorageClause(IndexAffectingStatement kind, DataTypeReference* type,
                                                       const TokenSet* secondWordFollow) {
    auto* storage = Create<ColumnStorageOptions>();
    antlr::RefToken first = MatchToken(T::Identifier);
    if (LAIs(1, T::For)) {
        consume();
        antlr::RefToken all = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(first.get(), "COLUMN_SET");
            Match(all.get(), "ALL_SPARSE_COLUMNS");
            const auto* xml = type != nullptr && type->FragmentKind() == NodeKind::XmlDataTypeReference
                                  ? static_cast<const XmlDataTypeReference*>(type)
                                  : nullptr;
            if (xml == nullptr || xml->XmlSchemaCollection() != nullptr ||
                xml->XmlDataTypeOption() != XmlDataTypeOption::None)
                ThrowIncorrectSyntaxErrorException(first.get());
            SetSparseStorageOption(storage, SparseColumnOption::ColumnSetForAllSparseColumns, first.get(), kind);
            UpdateTokenInfo(storage, all.get());
        }
        return storage;
    }
    const bool sparseFirst = text::EqualsIgnoreCaseAscii(TextOf(first), "SPARSE");
    const bool secondWord = secondWordFollow != nullptr
                                ? LAIs(1, T::Identifier) && secondWordFollow->member(LA(2))
                                : LAIs(1, T::Identifier) && (TokenMatches(1, "SPARSE") || TokenMatches(1, "FILESTREAM"));
    if (secondWord) {
        antlr::RefToken second = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (sparseFirst) {
                SetSparseStorageOption(storage, SparseColumnOption::Sparse, first.get(), kind);
                Match(second.get(), "FILESTREAM");
                SetFileStreamStorageOption(storage, second.get(), type, kind);
            } else {
                Match(first.get(), "FILESTREAM");
                SetFileStreamStorageOption(storage, first.get(), type, kind);
                Match(second.get(), "SPARSE");
                SetSparseStorageOption(storage, SparseColumnOption::Sparse, second.get(), kind);
            }
            UpdateTokenInfo(storage, second.get());
        }
        return storage;
    }
    if (!IsGuessing()) {
        if (sparseFirst) {
            SetSparseStorageOption(storage, SparseColumnOption::Sparse, first.get(), kind);
        } else {
            Match(first.get(), "FILESTREAM");
            SetFileStreamStorageOption(storage, first.get(), type, kind);
        }
        UpdateTokenInfo(storage, first.get());
    }
    return storage;
}

// GENERATED ALWAYS AS word { START | END }
antlr::RefToken TSqlGrammar::hiddenWordAfterGeneratedAlways(const TokenSet& follow) {
    if (Has(GrammarFeature::HiddenAfterColumnType) || !LAIs(1, T::Identifier) || !follow.member(LA(2))) return {};
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "HIDDEN");
    return word;
}

void TSqlGrammar::generatedAlwaysClause(ColumnDefinition* column) {
    if (!Has(GrammarFeature::TemporalTables)) ThrowNoViableAlt();
    // The ledger columns (TRANSACTION_ID, SEQUENCE_NUMBER) come with ledger tables.
    const std::optional<GeneratedAlwaysType> type = generatedAlwaysWords(
        GeneratedWord::Row, Has(GrammarFeature::LedgerTables) ? GeneratedWord::End : GeneratedWord::TransactionId,
        column);
    if (type.has_value()) column->SetGeneratedAlwaysType(*type);
}

std::optional<GeneratedAlwaysType> TSqlGrammar::generatedAlwaysWords(GeneratedWord first, GeneratedWord end,
                                                                    TSqlFragment* node) {
    static constexpr std::pair<std::string_view, GeneratedAlwaysType> kWords[] = {
        {"ROW", GeneratedAlwaysType::RowStart},
        {"SUSER_SID", GeneratedAlwaysType::SuserSidStart},
        {"SUSER_SNAME", GeneratedAlwaysType::SuserSnameStart},
        {"TRANSACTION_ID", GeneratedAlwaysType::TransactionIdStart},
        {"SEQUENCE_NUMBER", GeneratedAlwaysType::SequenceNumberStart}};
    static_assert(std::size(kWords) == static_cast<std::size_t>(GeneratedWord::End));
    TableWord("GENERATED");
    TableWord("ALWAYS");
    ConsumeToken(T::As);
    antlr::RefToken word = MatchToken(T::Identifier);
    bool isEnd = false;
    antlr::RefToken last;
    if (TableWordAhead(1, "START")) {
        last = MatchToken(T::Identifier);
    } else if (LAIs(1, T::End)) {
        last = MatchToken(T::End);
        isEnd = true;
    } else {
        ThrowNoViableAlt();
    }
    if (IsGuessing()) return std::nullopt;
    for (std::size_t i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(end); ++i) {
        const auto& [text, value] = kWords[i];
        if (text::EqualsIgnoreCaseAscii(TextOf(word), text)) {
            UpdateTokenInfo(node, last.get());
            // Each END value follows its START value.
            return static_cast<GeneratedAlwaysType>(static_cast<int>(value) + (isEnd ? 1 : 0));
        }
    }
    ThrowIncorrectSyntaxErrorException(word.get());
}

// MASKED WITH ( FUNCTION = 'function' )
void TSqlGrammar::maskedClause(TSqlFragment* target) {
    TableWord("MASKED");
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    ConsumeToken(T::Function);
    ConsumeToken(T::EqualsSign);
    StringLiteral* function = stringLiteral();
    ConsumeToken(T::RightParenthesis);
    if (IsGuessing()) return;
    if (auto* alter = As<AlterTableAlterColumnStatement>(target);
        alter != nullptr && target->FragmentKind() == NodeKind::AlterTableAlterColumnStatement) {
        alter->SetIsMasked(true);
        alter->SetMaskingFunction(function);
    } else if (auto* column = As<ColumnDefinition>(target)) {
        column->SetIsMasked(true);
        column->SetMaskingFunction(function);
    }
}

// ENCRYPTED WITH ( parameter , parameter , parameter )
ColumnEncryptionDefinition* TSqlGrammar::columnEncryptionClause() {
    auto* encryption = Create<ColumnEncryptionDefinition>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::With);
    if (!IsGuessing()) Match(word.get(), "ENCRYPTED");
    ConsumeToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) ConsumeToken(T::Comma);
        antlr::RefToken first = LT(1);
        ColumnEncryptionDefinitionParameter* parameter = columnEncryptionDefinitionParameter();
        if (!IsGuessing()) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(parameter->ColumnEncryptionDefinitionParameterKind()),
                                   first.get());
            AddAndUpdateTokenInfo(encryption, encryption->Parameters(), parameter);
        }
    }
    ConsumeToken(T::RightParenthesis);
    return encryption;
}

ColumnEncryptionDefinitionParameter* TSqlGrammar::columnEncryptionDefinitionParameter() {
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    if (NextTokenMatches("COLUMN_ENCRYPTION_KEY")) {
        auto* parameter = Create<ColumnEncryptionKeyNameParameter>();
        antlr::RefToken word = TableWord("COLUMN_ENCRYPTION_KEY");
        UpdateTokenInfo(parameter, word.get());
        ConsumeToken(T::EqualsSign);
        Identifier* name = identifier();
        if (!IsGuessing()) {
            parameter->SetColumnEncryptionDefinitionParameterKind(ColumnEncryptionDefinitionParameterKind::ColumnEncryptionKey);
            // The value is kept without widening the parameter.
            const std::int32_t firstIndex = parameter->FirstTokenIndex();
            const std::int32_t lastIndex = parameter->LastTokenIndex();
            parameter->SetName(name);
            parameter->SetFirstTokenIndex(firstIndex);
            parameter->SetLastTokenIndex(lastIndex);
        }
        return parameter;
    }
    if (NextTokenMatches("ENCRYPTION_TYPE")) {
        auto* parameter = Create<ColumnEncryptionTypeParameter>();
        antlr::RefToken word = TableWord("ENCRYPTION_TYPE");
        UpdateTokenInfo(parameter, word.get());
        ConsumeToken(T::EqualsSign);
        if (!LAIs(1, T::Identifier) || !(LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma))) ThrowNoViableAlt();
        ColumnEncryptionType type = ColumnEncryptionType::Deterministic;
        if (NextTokenMatches("DETERMINISTIC")) {
            TableWord("DETERMINISTIC");
        } else if (NextTokenMatches("RANDOMIZED")) {
            TableWord("RANDOMIZED");
            type = ColumnEncryptionType::Randomized;
        } else {
            ThrowNoViableAlt();
        }
        if (!IsGuessing()) {
            parameter->SetColumnEncryptionDefinitionParameterKind(ColumnEncryptionDefinitionParameterKind::EncryptionType);
            parameter->SetColumnEncryptionType(type);
        }
        return parameter;
    }
    if (NextTokenMatches("ALGORITHM")) {
        auto* parameter = Create<ColumnEncryptionAlgorithmParameter>();
        antlr::RefToken word = TableWord("ALGORITHM");
        UpdateTokenInfo(parameter, word.get());
        ConsumeToken(T::EqualsSign);
        StringLiteral* algorithm = stringLiteral();
        if (!IsGuessing()) {
            parameter->SetColumnEncryptionDefinitionParameterKind(ColumnEncryptionDefinitionParameterKind::Algorithm);
            const std::int32_t firstIndex = parameter->FirstTokenIndex();
            const std::int32_t lastIndex = parameter->LastTokenIndex();
            parameter->SetAlgorithm(algorithm);
            parameter->SetFirstTokenIndex(firstIndex);
            parameter->SetLastTokenIndex(lastIndex);
        }
        return parameter;
    }
    ThrowNoViableAlt();
}

void TSqlGrammar::columnConstraintListOpt(IndexAffectingStatement kind, ColumnDefinition* column) {
    for (;;) {
        if (kColumnConstraintStart.member(LA(1))) {
            ConstraintDefinition* constraint = columnConstraint(kind);
            if (!IsGuessing()) AddConstraintToColumn(constraint, column);
        } else if (LAIs(1, T::Identity)) {
            if (!IsGuessing() && column->IdentityOptions() != nullptr)
                ThrowParseErrorException("SQL46043", LT(1).get(), TSqlParserResource::SQL46043Message);
            IdentityOptions* identity = identityConstraint(kind);
            if (!IsGuessing()) column->SetIdentityOptions(identity);
        } else if (LAIs(1, T::Index) && Has(GrammarFeature::InlineIndexes)) {
            IndexDefinition* index = inlineIndexDefinition(true);
            if (!IsGuessing()) column->SetIndex(index);
        } else if (LAIs(1, T::RowGuidColumn)) {
            rowguidcolConstraint(column);
        } else {
            return;
        }
    }
}

// IDENTITY [ ( seed , increment ) ] [ NOT FOR REPLICATION ]; Fabric DW has IDENTITY alone.
IdentityOptions* TSqlGrammar::identityConstraint(IndexAffectingStatement kind) {
    auto* identity = Create<IdentityOptions>();
    UpdateTokenInfo(identity, MatchTokenPlain(T::Identity));
    static constexpr TokenSet kSeedStart{T::Plus, T::Minus, T::Integer, T::Numeric};
    if (!Has(GrammarFeature::IdentityArguments)) return identity;  // IDENTITY alone
    if (LAIs(1, T::LeftParenthesis) && kSeedStart.member(LA(2)) && Guess([&] {
            ConsumeToken(T::LeftParenthesis);
            seedIncrement();
        })) {
        ConsumeToken(T::LeftParenthesis);
        ScalarExpression* seed = seedIncrement();
        ConsumeToken(T::Comma);
        ScalarExpression* increment = seedIncrement();
        if (!IsGuessing()) {
            identity->SetIdentitySeed(seed);
            identity->SetIdentityIncrement(increment);
        }
        UpdateTokenInfo(identity, MatchTokenPlain(T::RightParenthesis));
    }
    const bool notForReplication = replicationClauseOpt(kind, identity);
    if (!IsGuessing()) identity->SetIsNotForReplication(notForReplication);
    return identity;
}

void TSqlGrammar::rowguidcolConstraint(ColumnDefinition* column) {
    antlr::RefToken token = MatchToken(T::RowGuidColumn);
    if (IsGuessing()) return;
    if (column->IsRowGuidCol()) ThrowParseErrorException("SQL46042", token.get(), TSqlParserResource::SQL46042Message);
    UpdateTokenInfo(column, token.get());
    column->SetIsRowGuidCol(true);
}

// [ NOT FOR REPLICATION ]
bool TSqlGrammar::replicationClauseOpt(IndexAffectingStatement kind, TSqlFragment* node) {
    if (!LAIs(1, T::Not) || !LAIs(2, T::For)) return false;
    antlr::RefToken notToken = MatchToken(T::Not);
    ConsumeToken(T::For);
    const MatchedToken replication = MatchTokenPlain(T::Replication);
    if (IsGuessing()) return true;
    if (!FullTableKind(kind)) ThrowIncorrectSyntaxErrorException(notToken.get());
    UpdateTokenInfo(node, replication);
    return true;
}

}  // namespace kelvra::tsql
