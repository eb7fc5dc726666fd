// CREATE TABLE in all its forms (element list, graph node and edge tables,
// FileTables, CREATE TABLE AS SELECT) and the options of its WITH clause.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;
using area::IsName;

namespace {

// What may follow a statement, and LT(2) after it.
bool StatementEndAhead(TSqlGrammar& p) {
    return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(1)) &&
           p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(2));
}

// The end of an option inside WITH ( ... ): ")" or ",".
void RequireOptionEnd(TSqlGrammar& p) {
    if (!p.LAIs(1, T::RightParenthesis) && !p.LAIs(1, T::Comma)) p.ThrowNoViableAlt();
}

// = { OFF | ON } of `option`; true when ON was read.
template <class Option>
bool OnOffState(TSqlGrammar& p, Option* option) {
    p.ConsumeToken(T::EqualsSign);
    if (p.LAIs(1, T::Off)) {
        p.consume();
        if (!p.IsGuessing()) option->SetOptionState(OptionState::Off);
        return false;
    }
    p.ConsumeToken(T::On);
    if (!p.IsGuessing()) option->SetOptionState(OptionState::On);
    return true;
}

// WORD = { OFF | ON [ ( ] }: the word widens `option`; true when a
// parenthesised list follows ON (its "(" read).
template <class Option>
bool OnOffOptionHead(TSqlGrammar& p, Option* option, const antlr::RefToken& word) {
    p.UpdateTokenInfo(option, word.get());
    if (!OnOffState(p, option)) return false;
    if (!p.LAIs(1, T::LeftParenthesis)) {
        RequireOptionEnd(p);
        return false;
    }
    p.consume();
    return true;
}

// ON | OFF as a sub-option value.
OptionState OnOffValue(TSqlGrammar& p) {
    OptionState state = OptionState::NotSet;
    if (p.LAIs(1, T::On))
        state = OptionState::On;
    else if (p.LAIs(1, T::Off))
        state = OptionState::Off;
    else
        p.ThrowNoViableAlt();
    p.consume();
    return state;
}

// A sub-option given twice: SQL46010 at the option word, naming the sub-option.
void RefuseRepeat(TSqlGrammar& p, const antlr::RefToken& word, bool& seen, std::u16string_view name) {
    if (!p.IsGuessing() && seen)
        TSqlGrammar::ThrowParseErrorException("SQL46010", word.get(), TSqlParserResource::SQL46010Message, {name});
    seen = true;
}

// A node kept without a token range: the range the setters gave it is undone.
void DropRange(TSqlFragment* node) {
    node->SetFirstTokenIndex(-1);
    node->SetLastTokenIndex(-1);
}

}  // namespace

// ---- CREATE TABLE -------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createTableStatement() {
    RuleScope scope(*this);
    auto* statement = Create<CreateTableStatement>();
    UpdateTokenInfo(statement, MatchTokenPlain(T::Create));
    ConsumeToken(T::Table);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) statement->SetSchemaObjectName(name);

    static constexpr TokenSet kElementStart{T::Check,   T::Constraint, T::Default,    T::Foreign,         T::Index,
                                            T::Primary, T::Unique,     T::Identifier, T::QuotedIdentifier};
    const TokenSet afterDefinition =
        Profile().Set(GrammarSet::StatementFollow1) | TokenSet{T::On, T::Identifier, T::QuotedIdentifier};
    const bool ctas = Has(GrammarFeature::DistributedTables);
    if (ctas && LAIs(1, T::LeftParenthesis) && IsName(*this, 2) &&
        (LAType(3) == T::Comma || LAType(3) == T::RightParenthesis)) {
        ctasCreateTableStatement(statement);
    } else if (LAIs(1, T::LeftParenthesis) && (!ctas || kElementStart.member(LA(2)))) {
        consume();
        TableDefinition* definition = tableDefinitionCreateTable();
        if (!IsGuessing()) statement->SetDefinition(definition);
        UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
        if (LAIs(1, T::As))
            graphAsNodeOrEdge(statement);
        else if (!afterDefinition.member(LA(1)))
            ThrowNoViableAlt();
    } else if (ctas && (LAIs(1, T::With) || LAIs(1, T::LeftParenthesis)) &&
               (LAIs(2, T::LeftParenthesis) || IsName(*this, 2))) {
        ctasCreateTableStatement(statement);
    } else if (LAIs(1, T::As) && LAIs(2, T::Identifier) && Has(GrammarFeature::FabricDWOnly)) {
        cloneOfTable(statement);
    } else if (LAIs(1, T::As) && (LAIs(2, T::Identifier) || !ctas) &&
               (Has(GrammarFeature::FileTables) || Has(GrammarFeature::GraphTables))) {
        // AS alone chooses this form where no CREATE TABLE AS SELECT competes for it
        // (as "(" alone chooses the definition): a word that is no Identifier
        // (AS FILE) is refused there, not at AS.
        consume();
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (Has(GrammarFeature::FileTables) && text::EqualsIgnoreCaseAscii(TextOf(word), "FILETABLE")) {
                statement->SetAsFileTable(true);
            } else {
                // Without graph tables FILETABLE is the only word here.
                Match(word.get(), Has(GrammarFeature::GraphTables) ? "EDGE" : "FILETABLE");
                statement->SetAsEdge(true);
            }
        }
        UpdateTokenInfo(statement, word.get());
    } else if (ctas && LAIs(1, T::As) && afterDefinition.member(LA(2))) {
        consume();
        if (!IsGuessing()) {
            SelectStatement* select = ctasSelectStatement();
            statement->SetSelectStatement(select);
        }
    } else {
        ThrowNoViableAlt();
    }

    if (LAIs(1, T::On)) {
        consume();
        FileGroupOrPartitionScheme* place = filegroupOrPartitionScheme();
        if (!IsGuessing()) statement->SetOnFileGroupOrPartitionScheme(place);
    }
    if (Has(GrammarFeature::Federations) && IsName(*this, 1) && LAIs(2, T::On) && NextTokenMatches("FEDERATED")) {
        FederationScheme* scheme = federatedOn(statement);
        if (!IsGuessing()) statement->SetFederationScheme(scheme);
    } else if (!LAIs(1, T::Identifier) && !StatementEndAhead(*this)) {
        // A word opens TEXTIMAGE_ON and the like, also where no statement begins with one.
        ThrowNoViableAlt();
    }
    largeDataOnOpt(statement);
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis) && Has(GrammarFeature::DataCompression)) {
        withTableOptions(statement);
        if (!IsGuessing()) {
            CheckHekatonTableForInlineFilteredIndexes(statement);
            CheckHekatonTableForNonClusteredColumnStoreIndexes(statement);
        }
    } else if (!StatementEndAhead(*this)) {
        ThrowNoViableAlt();
    }
    return statement;
}

// AS CLONE OF source [ AT 'point in time' ]
void TSqlGrammar::cloneOfTable(CreateTableStatement* statement) {
    ConsumeToken(T::As);
    antlr::RefToken clone = MatchToken(T::Identifier);
    ConsumeToken(T::Of);
    SchemaObjectName* source = schemaObjectThreePartName();
    if (!IsGuessing()) {
        Match(clone.get(), "CLONE");
        statement->SetCloneSource(source);
    }
    if (LAIs(1, T::Identifier) && (LAIs(2, T::AsciiStringLiteral) || LAIs(2, T::UnicodeStringLiteral))) {
        antlr::RefToken at = MatchToken(T::Identifier);
        StringLiteral* point = stringLiteral();
        if (!IsGuessing()) {
            Match(at.get(), "AT");
            statement->SetClonePointInTime(point);
        }
    } else if (!((Profile().Set(GrammarSet::StatementFollow1).member(LA(1)) || LAIs(1, T::On) ||
                  LAIs(1, T::QuotedIdentifier)) &&
                 Profile().Set(GrammarSet::StatementFollow2).member(LA(2)))) {
        ThrowNoViableAlt();
    }
}

// [ ( column , ... ) ] WITH ( options ) AS query
void TSqlGrammar::ctasCreateTableStatement(CreateTableStatement* statement) {
    if (LAIs(1, T::LeftParenthesis))
        columnNameList(statement, statement->CtasColumns());
    else if (!LAIs(1, T::With))
        ThrowNoViableAlt();
    withTableOptions(statement);
    ConsumeToken(T::As);
    SelectStatement* select = ctasSelectStatement();
    if (IsGuessing()) return;
    statement->SetSelectStatement(select);
    CheckCtasStatementHasDistributionOption(statement);
}

SelectStatement* TSqlGrammar::ctasSelectStatement() {
    WithCtesAndXmlNamespaces* with = nullptr;
    if (LAIs(1, T::With))
        with = withCommonTableExpressionsAndXmlNamespaces();
    else if (!LAIs(1, T::Select) && !LAIs(1, T::LeftParenthesis))
        ThrowNoViableAlt();
    SelectStatement* query = select(SubDmlFlags::None);
    if (!IsGuessing() && with != nullptr) query->SetWithCtesAndXmlNamespaces(with);
    return query;
}

void TSqlGrammar::withTableOptions(CreateTableStatement* statement) {
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(statement, statement->Options(), createTableOption());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(statement, statement->Options(), createTableOption());
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

// AS { NODE | EDGE }
void TSqlGrammar::graphAsNodeOrEdge(CreateTableStatement* statement) {
    if (!Has(GrammarFeature::GraphTables)) ThrowNoViableAlt();
    ConsumeToken(T::As);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        if (text::EqualsIgnoreCaseAscii(TextOf(word), "EDGE")) {
            statement->SetAsEdge(true);
        } else {
            Match(word.get(), "NODE");
            statement->SetAsNode(true);
        }
    }
    UpdateTokenInfo(statement, word.get());
}

// FEDERATED ON ( distribution = column )
FederationScheme* TSqlGrammar::federatedOn(CreateTableStatement* statement) {
    identifier();
    ConsumeToken(T::On);
    auto* scheme = Create<FederationScheme>();
    ConsumeToken(T::LeftParenthesis);
    Identifier* distribution = identifier();
    if (!IsGuessing()) scheme->SetDistributionName(distribution);
    ConsumeToken(T::EqualsSign);
    Identifier* column = identifier();
    if (!IsGuessing()) scheme->SetColumnName(column);
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    return scheme;
}

// [ TEXTIMAGE_ON place ] [ FILESTREAM_ON place ], in either order.
void TSqlGrammar::largeDataOnOpt(CreateTableStatement* statement) {
    static constexpr TokenSet kValue{T::AsciiStringLiteral, T::UnicodeStringLiteral, T::Identifier, T::QuotedIdentifier};
    for (int i = 0; i < 2; ++i) {
        if (!LAIs(1, T::Identifier) || !kValue.member(LA(2))) {
            if (!StatementEndAhead(*this)) ThrowNoViableAlt();
            return;
        }
        antlr::RefToken word = MatchToken(T::Identifier);
        IdentifierOrValueExpression* value = stringOrIdentifier();
        if (IsGuessing()) continue;
        if (text::EqualsIgnoreCaseAscii(TextOf(word), "TEXTIMAGE_ON")) {
            if (statement->TextImageOn() != nullptr)
                ThrowParseErrorException("SQL46058", word.get(), TSqlParserResource::SQL46058Message, {TextOf(word)});
            statement->SetTextImageOn(value);
        } else {
            if (!Has(GrammarFeature::SparseAndFileStreamColumns)) Match(word.get(), "TEXTIMAGE_ON");
            Match(word.get(), "FILESTREAM_ON");
            if (statement->FileStreamOn() != nullptr)
                ThrowParseErrorException("SQL46058", word.get(), TSqlParserResource::SQL46058Message, {TextOf(word)});
            statement->SetFileStreamOn(value);
        }
    }
}

// ---- the options of CREATE TABLE ... WITH ( ... ) -------------------------------------------

// CLUSTER BY ( column , ... ) (Fabric DW)
ClusterByTableOption* TSqlGrammar::clusterByTableOption() {
    auto* option = Create<ClusterByTableOption>();
    antlr::RefToken word = TableWord("CLUSTER");
    UpdateTokenInfo(option, word.get());
    ConsumeToken(T::By);
    identifierColumnList(option, option->Columns());
    return option;
}

TableOption* TSqlGrammar::createTableOption() {
    if (TableOptionAhead("DATA_COMPRESSION")) {
        auto* option = Create<TableDataCompressionOption>();
        DataCompressionOption* compression = dataCompressionOption();
        if (!IsGuessing()) {
            option->SetTableOptionKind(TableOptionKind::DataCompression);
            option->SetDataCompressionOption(compression);
        }
        return option;
    }
    if (Has(GrammarFeature::XmlCompression) && TableOptionAhead("XML_COMPRESSION")) {
        auto* option = Create<TableXmlCompressionOption>();
        XmlCompressionOption* compression = xmlCompressionOption();
        if (!IsGuessing()) {
            option->SetTableOptionKind(TableOptionKind::XmlCompression);
            option->SetXmlCompressionOption(compression);
        }
        return option;
    }
    const bool fileTables = Has(GrammarFeature::FileTables);
    if (fileTables && TableOptionAhead("FILETABLE_DIRECTORY")) return fileTableDirectoryTableOption();
    if (fileTables && TableOptionAhead("FILETABLE_COLLATE_FILENAME")) {
        auto* option = Create<FileTableCollateFileNameTableOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        Identifier* value = nonQuotedIdentifier();
        if (!IsGuessing()) {
            Match(word.get(), "FILETABLE_COLLATE_FILENAME");
            option->SetTableOptionKind(TableOptionKind::FileTableCollateFileName);
            option->SetValue(value);
        }
        return option;
    }
    if (fileTables && LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign) &&
        NextTokenMatchesOneOf({"FILETABLE_PRIMARY_KEY_CONSTRAINT_NAME", "FILETABLE_STREAMID_UNIQUE_CONSTRAINT_NAME",
                               "FILETABLE_FULLPATH_UNIQUE_CONSTRAINT_NAME"})) {
        auto* option = Create<FileTableConstraintNameTableOption>();
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        ConsumeToken(T::EqualsSign);
        Identifier* value = identifier();
        if (!IsGuessing()) {
            const text::StringView w = TextOf(word);
            option->SetTableOptionKind(
                text::EqualsIgnoreCaseAscii(w, "FILETABLE_PRIMARY_KEY_CONSTRAINT_NAME")
                    ? TableOptionKind::FileTablePrimaryKeyConstraintName
                : text::EqualsIgnoreCaseAscii(w, "FILETABLE_STREAMID_UNIQUE_CONSTRAINT_NAME")
                    ? TableOptionKind::FileTableStreamIdUniqueConstraintName
                    : TableOptionKind::FileTableFullPathUniqueConstraintName);
            option->SetValue(value);
        }
        return option;
    }
    if (TableOptionAhead("MEMORY_OPTIMIZED")) return memoryOptimizedTableOption();
    if (Has(GrammarFeature::MemoryOptimizedTables) && TableOptionAhead("DURABILITY")) {
        auto* option = Create<DurabilityTableOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(word.get(), "DURABILITY");
            option->SetTableOptionKind(TableOptionKind::Durability);
            if (text::EqualsIgnoreCaseAscii(TextOf(value), "SCHEMA_ONLY"))
                option->SetDurabilityTableOptionKind(DurabilityTableOptionKind::SchemaOnly);
            else if (text::EqualsIgnoreCaseAscii(TextOf(value), "SCHEMA_AND_DATA"))
                option->SetDurabilityTableOptionKind(DurabilityTableOptionKind::SchemaAndData);
            else
                throw GetUnexpectedTokenErrorException(value.get());
        }
        return option;
    }
    if (Has(GrammarFeature::RemoteDataArchive) && TableOptionAhead("REMOTE_DATA_ARCHIVE"))
        return remoteDataArchiveTableOption();
    if (Has(GrammarFeature::TemporalTables) && TableOptionAhead("SYSTEM_VERSIONING"))
        return systemVersioningTableOnOffOption();
    if (TableOptionAhead("LEDGER")) return ledgerTableOption();
    if (!Has(GrammarFeature::DistributedTables)) ThrowNoViableAlt();
    if (TableOptionAhead("DISTRIBUTION")) return tableDistributionOption();
    if (Has(GrammarFeature::FabricDWOnly) && TableWordAhead(1, "CLUSTER") && LAIs(2, T::By))
        return clusterByTableOption();
    static constexpr TokenSet kIndexSecond{T::Index, T::RightParenthesis, T::Comma, T::Identifier};
    if ((LAIs(1, T::Clustered) || LAIs(1, T::Identifier)) && kIndexSecond.member(LA(2))) return tableIndexOption();
    if (TableWordAhead(1, "PARTITION") && LAIs(2, T::LeftParenthesis)) return tablePartitionOption();
    if (TableOptionAhead("LOCATION")) {
        auto* option = Create<LocationOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        UpdateTokenInfo(option, word.get());
        ConsumeToken(T::EqualsSign);
        Identifier* value = identifier();
        if (!IsGuessing()) {
            Match(word.get(), "LOCATION");
            if (!text::EqualsIgnoreCaseAscii(value->Value(), "USER_DB")) throw GetUnexpectedTokenErrorException(value);
            option->SetTableOptionKind(TableOptionKind::Location);
            option->SetLocationValue(value);
        }
        return option;
    }
    if (Has(GrammarFeature::DataRetention) && TableOptionAhead("DATA_DELETION")) return dataRetentionOption();
    ThrowNoViableAlt();
}

// FILETABLE_DIRECTORY = 'name' | NULL
TableOption* TSqlGrammar::fileTableDirectoryTableOption() {
    auto* option = Create<FileTableDirectoryTableOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    Literal* value = stringLiteralOrNull();
    if (!IsGuessing()) {
        Match(word.get(), "FILETABLE_DIRECTORY");
        option->SetTableOptionKind(TableOptionKind::FileTableDirectory);
        option->SetValue(value);
    }
    return option;
}

// MEMORY_OPTIMIZED = { ON | OFF }
MemoryOptimizedTableOption* TSqlGrammar::memoryOptimizedTableOption() {
    auto* option = Create<MemoryOptimizedTableOption>();
    if (!Has(GrammarFeature::MemoryOptimizedTables)) ThrowNoViableAlt();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(option);
    if (!IsGuessing()) {
        Match(word.get(), "MEMORY_OPTIMIZED");
        option->SetTableOptionKind(TableOptionKind::MemoryOptimized);
        option->SetOptionState(state);
    }
    return option;
}

// REMOTE_DATA_ARCHIVE = ON ( settings ): CREATE TABLE takes no FILTER_PREDICATE.
TableOption* TSqlGrammar::remoteDataArchiveTableOption() {
    auto* option = Create<RemoteDataArchiveTableOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    ConsumeToken(T::On);
    if (!IsGuessing()) {
        Match(word.get(), "REMOTE_DATA_ARCHIVE");
        option->SetTableOptionKind(TableOptionKind::RemoteDataArchive);
        option->SetRdaTableOption(RdaTableOption::On);
    }
    ConsumeToken(T::LeftParenthesis);
    MigrationState state = MigrationState::Paused;
    bool stateSeen = false;
    bool filterSeen = false;
    FunctionCall* filter = nullptr;
    remoteDataArchiveTableSettings(state, stateSeen, filterSeen, filter);
    if (!IsGuessing()) {
        option->SetMigrationState(state);
        if (filterSeen) ThrowIncorrectSyntaxErrorException(word.get());
    }
    UpdateTokenInfo(option, MatchTokenPlain(T::RightParenthesis));
    return option;
}

void TSqlGrammar::remoteDataArchiveTableSettings(MigrationState& state, bool& stateSeen, bool& filterSeen,
                                                 FunctionCall*& filter) {
    for (;;) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        if (LAIs(1, T::Identifier) && (LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma))) {
            antlr::RefToken value = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                Match(word.get(), "MIGRATION_STATE");
                if (stateSeen) ThrowIncorrectSyntaxErrorException(word.get());
                const text::StringView v = TextOf(value);
                if (text::EqualsIgnoreCaseAscii(v, "PAUSED"))
                    state = MigrationState::Paused;
                else if (text::EqualsIgnoreCaseAscii(v, "OUTBOUND"))
                    state = MigrationState::Outbound;
                else if (text::EqualsIgnoreCaseAscii(v, "INBOUND"))
                    state = MigrationState::Inbound;
                else
                    throw GetUnexpectedTokenErrorException(value.get());
                stateSeen = true;
            }
        } else if ((LAIs(1, T::Dot) || IsName(*this, 1)) &&
                   (LAIs(2, T::LeftParenthesis) || LAIs(2, T::Dot) || IsName(*this, 2))) {
            SchemaObjectName* name = schemaObjectThreePartName();
            if (!IsGuessing()) {
                Match(word.get(), "FILTER_PREDICATE");
                CheckTwoPartNameForSchemaObjectName(name, "FILTER_PREDICATE");
                if (filterSeen) ThrowIncorrectSyntaxErrorException(word.get());
            }
            auto* identifiers = Create<MultiPartIdentifier>();
            if (!IsGuessing())
                for (Identifier* part : name->Identifiers()) AddAndUpdateTokenInfo(identifiers, identifiers->Identifiers(), part);
            FunctionCall* call = userFunctionCall(identifiers);
            if (!IsGuessing()) {
                filterSeen = true;
                filter = call;
            }
        } else if (LAIs(1, T::Null)) {
            consume();
            if (!IsGuessing()) {
                Match(word.get(), "FILTER_PREDICATE");
                if (filterSeen) ThrowIncorrectSyntaxErrorException(word.get());
                filter = nullptr;
                filterSeen = true;
            }
        } else {
            ThrowNoViableAlt();
        }
        if (!LAIs(1, T::Comma) || !LAIs(2, T::Identifier)) return;
        consume();
    }
}

// SYSTEM_VERSIONING = { OFF | ON [ ( HISTORY_TABLE = t , DATA_CONSISTENCY_CHECK = s , HISTORY_RETENTION_PERIOD = p ) ] }
TableOption* TSqlGrammar::systemVersioningTableOnOffOption() {
    auto* option = Create<SystemVersioningTableOption>();
    antlr::RefToken word = TableWord("SYSTEM_VERSIONING");
    if (!OnOffOptionHead(*this, option, word)) return option;
    if (!Has(GrammarFeature::SystemVersioningSubOptions)) {
        systemVersioningOrderedSubOptions(option);
        return option;
    }
    bool historySeen = false;
    bool checkSeen = false;
    bool periodSeen = false;
    auto repeated = [&](bool& seen, std::u16string_view name) { RefuseRepeat(*this, word, seen, name); };
    for (;;) {
        if (TableOptionAhead("HISTORY_TABLE")) {
            TableWord("HISTORY_TABLE");
            repeated(historySeen, u"HISTORY_TABLE");
            ConsumeToken(T::EqualsSign);
            SchemaObjectName* table = schemaObjectNonEmptyTwoPartName();
            if (!IsGuessing()) option->SetHistoryTable(table);
        } else if (TableOptionAhead("DATA_CONSISTENCY_CHECK")) {
            TableWord("DATA_CONSISTENCY_CHECK");
            repeated(checkSeen, u"DATA_CONSISTENCY_CHECK");
            ConsumeToken(T::EqualsSign);
            const OptionState state = OnOffValue(*this);
            if (!IsGuessing()) option->SetDataConsistencyCheckOptionState(state);
        } else if (TableOptionAhead("HISTORY_RETENTION_PERIOD")) {
            TableWord("HISTORY_RETENTION_PERIOD");
            repeated(periodSeen, u"HISTORY_RETENTION_PERIOD");
            ConsumeToken(T::EqualsSign);
            auto* period = Create<RetentionPeriodDefinition>();
            retentionPeriod(period, false);
            if (!IsGuessing()) {
                const std::int32_t first = option->FirstTokenIndex();
                const std::int32_t last = option->LastTokenIndex();
                option->SetRetentionPeriod(period);
                option->SetFirstTokenIndex(first);
                option->SetLastTokenIndex(last);
            }
        } else {
            ThrowNoViableAlt();
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    ConsumeToken(T::RightParenthesis);
    return option;
}

// HISTORY_TABLE = t [ , DATA_CONSISTENCY_CHECK = { ON | OFF } ] ) where the
// sub-options come in this order and there is no retention period.
void TSqlGrammar::systemVersioningOrderedSubOptions(SystemVersioningTableOption* option) {
    TableWord("HISTORY_TABLE");
    ConsumeToken(T::EqualsSign);
    SchemaObjectName* table = schemaObjectNonEmptyTwoPartName();
    if (!IsGuessing()) option->SetHistoryTable(table);
    if (LAIs(1, T::Comma)) {
        consume();
        TableWord("DATA_CONSISTENCY_CHECK");
        ConsumeToken(T::EqualsSign);
        const OptionState state = OnOffValue(*this);
        if (!IsGuessing()) option->SetDataConsistencyCheckOptionState(state);
    }
    ConsumeToken(T::RightParenthesis);
}

// INFINITE | [ - ] n unit; the period keeps no token range.
void TSqlGrammar::retentionPeriod(RetentionPeriodDefinition* period, bool infiniteHasDuration) {
    if (LAIs(1, T::Minus) || LAIs(1, T::Integer)) {
        ScalarExpression* duration = signedInteger();
        antlr::RefToken unit = MatchToken(T::Identifier);
        if (IsGuessing()) return;
        CheckRetentionPeriodDuration(duration);
        static constexpr std::pair<std::string_view, TemporalRetentionPeriodUnit> kUnits[] = {
            {"DAY", TemporalRetentionPeriodUnit::Day},     {"DAYS", TemporalRetentionPeriodUnit::Days},
            {"WEEK", TemporalRetentionPeriodUnit::Week},   {"WEEKS", TemporalRetentionPeriodUnit::Weeks},
            {"MONTH", TemporalRetentionPeriodUnit::Month}, {"MONTHS", TemporalRetentionPeriodUnit::Months},
            {"YEAR", TemporalRetentionPeriodUnit::Year},   {"YEARS", TemporalRetentionPeriodUnit::Years}};
        bool known = false;
        for (const auto& [text, value] : kUnits) {
            if (text::EqualsIgnoreCaseAscii(TextOf(unit), text)) {
                period->SetTemporalRetentionPeriodUnit(value);
                known = true;
            }
        }
        if (!known) throw GetUnexpectedTokenErrorException(unit.get());
        period->SetIsInfinity(false);
        period->SetDuration(duration);
        DropRange(period);
        return;
    }
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    TableWord("INFINITE");
    if (IsGuessing()) return;
    period->SetIsInfinity(true);
    if (infiniteHasDuration) {
        auto* minusOne = Create<IntegerLiteral>();
        minusOne->SetValue(Keep(u"-1"));
        period->SetDuration(minusOne);
    }
}

// LEDGER = { OFF | ON [ ( LEDGER_VIEW = v [ ( columns ) ] , APPEND_ONLY = s ) ] }
TableOption* TSqlGrammar::ledgerTableOption() {
    if (!Has(GrammarFeature::LedgerTables)) ThrowNoViableAlt();
    auto* option = Create<LedgerTableOption>();
    auto* view = Create<LedgerViewOption>();
    if (!IsGuessing()) option->SetLedgerViewOption(view);
    antlr::RefToken word = TableWord("LEDGER");
    if (!OnOffOptionHead(*this, option, word)) return option;
    bool seen[6] = {};
    auto repeated = [&](int i, std::u16string_view name) { RefuseRepeat(*this, word, seen[i], name); };
    for (;;) {
        if (TableOptionAhead("LEDGER_VIEW")) {
            TableWord("LEDGER_VIEW");
            repeated(0, u"LEDGER_VIEW");
            ConsumeToken(T::EqualsSign);
            SchemaObjectName* name = schemaObjectNonEmptyTwoPartName();
            if (!IsGuessing()) view->SetSchemaObjectName(name);
            if (LAIs(1, T::LeftParenthesis)) {
                consume();
                static constexpr std::string_view kWords[] = {"TRANSACTION_ID_COLUMN_NAME", "SEQUENCE_NUMBER_COLUMN_NAME",
                                                              "OPERATION_TYPE_COLUMN_NAME",
                                                              "OPERATION_TYPE_DESC_COLUMN_NAME"};
                static constexpr std::u16string_view kNames[] = {u"TRANSACTION_ID_COLUMN_NAME", u"SEQUENCE_NUMBER_COLUMN_NAME",
                                                                 u"OPERATION_TYPE_COLUMN_NAME",
                                                                 u"OPERATION_TYPE_DESC_COLUMN_NAME"};
                for (;;) {
                    int which = -1;
                    for (int i = 0; i < 4; ++i)
                        if (which < 0 && TableOptionAhead(kWords[i])) which = i;
                    if (which < 0) ThrowNoViableAlt();
                    TableWord(kWords[which]);
                    repeated(2 + which, kNames[which]);
                    ConsumeToken(T::EqualsSign);
                    Identifier* column = identifier();
                    if (!IsGuessing()) {
                        switch (which) {
                            case 0: view->SetTransactionIdColumnName(column); break;
                            case 1: view->SetSequenceNumberColumnName(column); break;
                            case 2: view->SetOperationTypeColumnName(column); break;
                            default: view->SetOperationTypeDescColumnName(column); break;
                        }
                    }
                    if (!LAIs(1, T::Comma)) break;
                    consume();
                }
                ConsumeToken(T::RightParenthesis);
            } else {
                RequireOptionEnd(*this);
            }
        } else if (TableOptionAhead("APPEND_ONLY")) {
            TableWord("APPEND_ONLY");
            repeated(1, u"APPEND_ONLY");
            ConsumeToken(T::EqualsSign);
            const OptionState state = OnOffValue(*this);
            if (!IsGuessing()) option->SetAppendOnly(state);
        } else {
            ThrowNoViableAlt();
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    ConsumeToken(T::RightParenthesis);
    return option;
}

// DATA_DELETION = { OFF | ON ( FILTER_COLUMN = c [ , RETENTION_PERIOD = p ] ) }
TableOption* TSqlGrammar::dataRetentionOption() {
    auto* option = Create<DataRetentionTableOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "DATA_DELETION");
        option->SetTableOptionKind(TableOptionKind::DataDeletion);
        UpdateTokenInfo(option, word.get());
        auto* period = Create<RetentionPeriodDefinition>();
        period->SetIsInfinity(true);
        auto* minusOne = Create<IntegerLiteral>();
        minusOne->SetValue(Keep(u"-1"));
        period->SetDuration(minusOne);
        option->SetRetentionPeriod(period);
    }
    if (!OnOffState(*this, option)) return option;
    ConsumeToken(T::LeftParenthesis);
    for (int i = 0; i < 2; ++i) {
        if (i > 0) {
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
        if (TableOptionAhead("FILTER_COLUMN")) {
            UpdateTokenInfo(option, TableWord("FILTER_COLUMN").get());
            ConsumeToken(T::EqualsSign);
            Identifier* column = identifier();
            if (!IsGuessing()) option->SetFilterColumn(column);
        } else if (TableOptionAhead("RETENTION_PERIOD")) {
            UpdateTokenInfo(option, TableWord("RETENTION_PERIOD").get());
            ConsumeToken(T::EqualsSign);
            auto* period = Create<RetentionPeriodDefinition>();
            antlr::RefToken last = LT(1);
            if (LAIs(1, T::Minus) || LAIs(1, T::Integer)) last = LT(LAIs(1, T::Minus) ? 3 : 2);
            retentionPeriod(period, true);
            if (!IsGuessing()) {
                UpdateTokenInfo(option, last.get());
                const std::int32_t first = option->FirstTokenIndex();
                const std::int32_t lastIndex = option->LastTokenIndex();
                option->SetRetentionPeriod(period);
                option->SetFirstTokenIndex(first);
                option->SetLastTokenIndex(lastIndex);
            }
        } else {
            ThrowNoViableAlt();
        }
    }
    ConsumeToken(T::RightParenthesis);
    if (!IsGuessing() && option->FilterColumn() == nullptr)
        ThrowParseErrorException("SQL46135", word.get(), TSqlParserResource::SQL46135Message, {u"required"});
    return option;
}

// DISTRIBUTION = { HASH ( column , ... ) | ROUND_ROBIN | REPLICATE }
TableOption* TSqlGrammar::tableDistributionOption() {
    auto* option = Create<TableDistributionOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "DISTRIBUTION");
        option->SetTableOptionKind(TableOptionKind::Distribution);
        UpdateTokenInfo(option, word.get());
    }
    ConsumeToken(T::EqualsSign);
    TableDistributionPolicy* policy = nullptr;
    const bool ends = LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma);
    if (TableWordAhead(1, "REPLICATE") && ends) {
        policy = Create<TableReplicateDistributionPolicy>();
        UpdateTokenInfo(policy, TableWord("REPLICATE").get());
    } else if (TableWordAhead(1, "ROUND_ROBIN") && ends) {
        policy = Create<TableRoundRobinDistributionPolicy>();
        UpdateTokenInfo(policy, TableWord("ROUND_ROBIN").get());
    } else if (TableWordAhead(1, "HASH") && LAIs(2, T::LeftParenthesis)) {
        auto* hash = Create<TableHashDistributionPolicy>();
        UpdateTokenInfo(hash, TableWord("HASH").get());
        ConsumeToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(hash, hash->DistributionColumns(), identifier());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(hash, hash->DistributionColumns(), identifier());
        }
        UpdateTokenInfo(hash, MatchTokenPlain(T::RightParenthesis));
        policy = hash;
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        const std::int32_t first = option->FirstTokenIndex();
        const std::int32_t last = option->LastTokenIndex();
        option->SetTableDistributionPolicy(policy);
        option->SetFirstTokenIndex(first);
        option->SetLastTokenIndex(last);
    }
    return option;
}

// HEAP | CLUSTERED INDEX ( columns ) | CLUSTERED COLUMNSTORE INDEX [ ORDER ( columns ) ]
TableOption* TSqlGrammar::tableIndexOption() {
    auto* option = Create<TableIndexOption>();
    TableIndexType* type = nullptr;
    if (TableWordAhead(1, "HEAP")) {
        type = Create<TableNonClusteredIndexType>();
        UpdateTokenInfo(type, TableWord("HEAP").get());
    } else if (LAIs(1, T::Clustered)) {
        auto* clustered = Create<TableClusteredIndexType>();
        consume();
        if (LAIs(1, T::Index)) {
            consume();
            ConsumeToken(T::LeftParenthesis);
            AddAndUpdateTokenInfo(clustered, clustered->Columns(), columnWithSortOrder());
            while (LAIs(1, T::Comma)) {
                consume();
                AddAndUpdateTokenInfo(clustered, clustered->Columns(), columnWithSortOrder());
            }
            UpdateTokenInfo(clustered, MatchTokenPlain(T::RightParenthesis));
        } else {
            TableWord("COLUMNSTORE");
            ConsumeToken(T::Index);
            if (!IsGuessing()) clustered->SetIsColumnStore(true);
            if (LAIs(1, T::Order)) {
                consume();
                identifierColumnList(clustered, clustered->OrderColumns());
            } else {
                RequireOptionEnd(*this);
            }
        }
        type = clustered;
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        option->SetTableIndexType(type);
        DropRange(option);
    }
    return option;
}

// PARTITION ( column RANGE [ LEFT | RIGHT ] FOR VALUES ( [ value , ... ] ) )
TableOption* TSqlGrammar::tablePartitionOption() {
    auto* option = Create<TablePartitionOption>();
    auto* specs = Create<TablePartitionOptionSpecifications>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    Identifier* column = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "PARTITION");
        option->SetPartitionColumn(column);
        DropRange(option);
        option->SetTableOptionKind(TableOptionKind::Partition);
        UpdateTokenInfo(option, word.get());
    }
    antlr::RefToken range = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(range.get(), "RANGE");
    UpdateTokenInfo(specs, range.get());
    if (LAIs(1, T::Left) || LAIs(1, T::Right)) {
        if (!IsGuessing())
            specs->SetPartitionTableOptionRange(LAIs(1, T::Left) ? PartitionTableOptionRange::Left
                                                                 : PartitionTableOptionRange::Right);
        UpdateTokenInfo(specs, LT(1).get());
        consume();
    }
    ConsumeToken(T::For);
    ConsumeToken(T::Values);
    ConsumeToken(T::LeftParenthesis);
    if (!LAIs(1, T::RightParenthesis)) {
        AddAndUpdateTokenInfo(specs, specs->BoundaryValues(), expressionBinaryPri2(ExpressionFlags::None));
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(specs, specs->BoundaryValues(), expressionBinaryPri2(ExpressionFlags::None));
        }
    }
    UpdateTokenInfo(specs, MatchTokenPlain(T::RightParenthesis));
    if (!IsGuessing()) option->SetPartitionOptionSpecs(specs);
    UpdateTokenInfo(option, MatchTokenPlain(T::RightParenthesis));
    return option;
}

}  // namespace kelvra::tsql
