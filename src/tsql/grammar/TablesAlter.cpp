// ALTER TABLE in its forms, with the options of SET and the elements of DROP;
// TRUNCATE TABLE and RENAME OBJECT.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;
using area::IsName;

namespace {

// The end of an ALTER TABLE form: LT(1) may follow a statement, LT(2) stand second.
void RequireEnd(TSqlGrammar& p) {
    if (!p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(1)) ||
        !p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(2)))
        p.ThrowNoViableAlt();
}

bool BoundaryAhead(TSqlGrammar& p, unsigned i) { return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(i)); }

template <class S>
S* Statement(TSqlGrammar& p) {
    return p.Create<S>();
}

}  // namespace

TSqlStatement* TSqlGrammar::alterTableStatement() {
    RuleScope scope(*this);
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    ConsumeToken(T::Table);
    SchemaObjectName* name = schemaObjectThreePartName();
    AlterTableStatement* result = nullptr;
    switch (LAType(1)) {
        case T::Add:
            if (Has(GrammarFeature::FabricDWOnly) && LAIs(2, T::LeftParenthesis)) {
                result = alterTableAddClusterByStatement();
                break;
            }
            [[fallthrough]];
        case T::Check:
        case T::NoCheck:
        case T::With: {
            ConstraintEnforcement enforcement = ConstraintEnforcement::NotSpecified;
            if (LAIs(1, T::With)) {
                consume();
                enforcement = constraintEnforcement();
            }
            if (LAIs(1, T::Add))
                result = alterTableAddTableElementStatement(enforcement);
            else if (LAIs(1, T::Check) || LAIs(1, T::NoCheck))
                result = alterTableConstraintModificationStatement(enforcement);
            else
                ThrowNoViableAlt();
            break;
        }
        case T::Drop: result = alterTableDropTableElementStatement(); break;
        case T::Set:
            if (!Has(GrammarFeature::AlterTableSet)) ThrowNoViableAlt();
            result = alterTableSetStatement();
            break;
        default:
            if (LAIs(1, T::Alter) && LAIs(2, T::Column))
                result = alterTableAlterColumnStatement();
            else if (Has(GrammarFeature::AlterTableAlterIndex) && LAIs(1, T::Alter) && LAIs(2, T::Index))
                result = alterTableAlterIndexStatement();
            else if (LAIs(1, T::Identifier) && LAIs(2, T::Trigger))
                result = alterTableTriggerModificationStatement();
            // Before change tracking SWITCH is the only form that begins with a word
            // followed by TO or a word, so any word leads to it and is checked there.
            else if ((TableWordAhead(1, "SWITCH") || (LAIs(1, T::Identifier) && !Has(GrammarFeature::ChangeTracking))) &&
                     (LAIs(2, T::To) || LAIs(2, T::Identifier)) && Has(GrammarFeature::Partitioning))
                result = alterTableSwitchStatement();
            else if (TableWordAhead(1, "REBUILD") && BoundaryAhead(*this, 2) && Has(GrammarFeature::AlterTableRebuild))
                result = alterTableRebuildStatement();
            else if ((LAIs(1, T::Merge) || TableWordAhead(1, "SPLIT") || TableWordAhead(1, "MERGE")) &&
                     LAIs(2, T::Identifier) && Has(GrammarFeature::AlterTableSplitMergeRange))
                result = alterTableAlterPartitionStatement();
            // Before FILETABLE_NAMESPACE the change-tracking form is the only one of two
            // words, and it takes any two words.
            else if (LAIs(1, T::Identifier) &&
                     (TableWordAhead(2, "CHANGE_TRACKING") || (!Has(GrammarFeature::FileTables) && LAIs(2, T::Identifier))) &&
                     Has(GrammarFeature::ChangeTracking))
                result = alterTableChangeTrackingModificationStatement();
            else if (Has(GrammarFeature::FileTables) && LAIs(1, T::Identifier) &&
                     TableWordAhead(2, "FILETABLE_NAMESPACE"))
                result = alterTableFileTableNamespaceStatement();
            else
                ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        UpdateTokenInfo(result, alter);
        result->SetSchemaObjectName(name);
    }
    return result;
}

// CHECK | NOCHECK
ConstraintEnforcement TSqlGrammar::constraintEnforcement() {
    if (LAIs(1, T::Check)) {
        consume();
        return IsGuessing() ? ConstraintEnforcement::NotSpecified : ConstraintEnforcement::Check;
    }
    if (LAIs(1, T::NoCheck)) {
        consume();
        return IsGuessing() ? ConstraintEnforcement::NotSpecified : ConstraintEnforcement::NoCheck;
    }
    ThrowNoViableAlt();
}

// ADD element , ...
AlterTableStatement* TSqlGrammar::alterTableAddTableElementStatement(ConstraintEnforcement enforcement) {
    auto* statement = Statement<AlterTableAddTableElementStatement>(*this);
    if (!IsGuessing()) statement->SetConstraintEnforcement(enforcement);
    ConsumeToken(T::Add);
    TableDefinition* definition = tableDefinition(IndexAffectingStatement::AlterTableAddElement, statement);
    if (!IsGuessing()) statement->SetDefinition(definition);
    return statement;
}

AlterTableStatement* TSqlGrammar::alterTableAddClusterByStatement() {
    auto* statement = Statement<AlterTableAddClusterByStatement>(*this);
    UpdateTokenInfo(statement, MatchTokenPlain(T::Add));
    ConsumeToken(T::LeftParenthesis);
    ClusterByTableOption* option = clusterByTableOption();
    if (!IsGuessing()) statement->SetClusterByOption(option);
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    return statement;
}

// { CHECK | NOCHECK } CONSTRAINT { ALL | name , ... }
AlterTableStatement* TSqlGrammar::alterTableConstraintModificationStatement(ConstraintEnforcement enforcement) {
    auto* statement = Statement<AlterTableConstraintModificationStatement>(*this);
    if (!IsGuessing()) statement->SetWithConstraintEnforcement(enforcement);
    const ConstraintEnforcement own = constraintEnforcement();
    ConsumeToken(T::Constraint);
    if (!IsGuessing()) statement->SetConstraintEnforcement(own);
    if (LAIs(1, T::All)) {
        UpdateTokenInfo(statement, MatchTokenPlain(T::All));
        if (!IsGuessing()) statement->SetIsAll(true);
    } else if (IsName(*this, 1)) {
        AddAndUpdateTokenInfo(statement, statement->ConstraintNames(), identifier());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(statement, statement->ConstraintNames(), identifier());
        }
    } else {
        ThrowNoViableAlt();
    }
    return statement;
}

// ALTER COLUMN name { type ... | { ADD | DROP } property } [ WITH ( options ) ]
AlterTableStatement* TSqlGrammar::alterTableAlterColumnStatement() {
    auto* statement = Statement<AlterTableAlterColumnStatement>(*this);
    ConsumeToken(T::Alter);
    ConsumeToken(T::Column);
    Identifier* column = identifier();
    if (!IsGuessing()) statement->SetColumn(column);
    const TokenSet boundary = Profile().Set(GrammarSet::StatementFollow1);
    using O = AlterTableAlterColumnOption;
    auto setOption = [&](O option) {
        if (!IsGuessing()) statement->SetAlterTableAlterColumnOption(option);
    };
    const bool masking = Has(GrammarFeature::DynamicDataMasking);
    const bool temporal = Has(GrammarFeature::TemporalTables);
    const bool encryption = Has(GrammarFeature::AlwaysEncrypted);
    const bool sparse = Has(GrammarFeature::SparseAndFileStreamColumns);
    if (LAIs(1, T::Add) || LAIs(1, T::Drop)) {
        const bool add = LAIs(1, T::Add);
        consume();
        if (LAIs(1, T::Not)) {
            consume();
            ConsumeToken(T::For);
            UpdateTokenInfo(statement, MatchTokenPlain(T::Replication));
            setOption(add ? O::AddNotForReplication : O::DropNotForReplication);
        } else if (LAIs(1, T::RowGuidColumn)) {
            UpdateTokenInfo(statement, MatchTokenPlain(T::RowGuidColumn));
            setOption(add ? O::AddRowGuidCol : O::DropRowGuidCol);
        } else if (Has(GrammarFeature::PersistedComputedColumns) &&
                   (sparse ? TableWordAhead(1, "PERSISTED") && boundary.member(LA(2)) : LAIs(1, T::Identifier))) {
            // Before sparse columns PERSISTED is the only word here: any other is a misspelt one.
            UpdateTokenInfo(statement, TableWord("PERSISTED").get());
            setOption(add ? O::AddPersisted : O::DropPersisted);
        } else if (sparse && TableWordAhead(1, "SPARSE") && boundary.member(LA(2))) {
            UpdateTokenInfo(statement, TableWord("SPARSE").get());
            setOption(add ? O::AddSparse : O::DropSparse);
        } else if (masking && add && TableWordAhead(1, "MASKED") && LAIs(2, T::With)) {
            setOption(O::AddMaskingFunction);
            maskedClause(statement);
        } else if (masking && !add && TableWordAhead(1, "MASKED") && boundary.member(LA(2))) {
            TableWord("MASKED");
            setOption(O::DropMaskingFunction);
        } else if (temporal && TableWordAhead(1, "HIDDEN") && boundary.member(LA(2))) {
            UpdateTokenInfo(statement, TableWord("HIDDEN").get());
            setOption(add ? O::AddHidden : O::DropHidden);
        } else if (sparse && !masking && LAIs(1, T::Identifier)) {
            // Before masked columns the words here are PERSISTED and SPARSE only:
            // any other word is read as a misspelt SPARSE.
            antlr::RefToken word = MatchToken(T::Identifier);
            if (!IsGuessing()) Match(word.get(), "SPARSE");
            ThrowNoViableAlt();
        } else {
            ThrowNoViableAlt();
        }
    } else if (IsName(*this, 1) || LAIs(1, T::Double) || LAIs(1, T::National)) {
        DataTypeReference* type = scalarDataType();
        if (!IsGuessing()) statement->SetDataType(type);
        collationOpt(statement);
        const TokenSet partEnd = boundary | TokenSet{T::Not, T::Null};
        const bool hiddenOnItsOwn = Has(GrammarFeature::HiddenAfterColumnType);
        if (temporal && TableWordAhead(1, "GENERATED") && LAIs(2, T::Identifier)) {
            generatedAlwaysClauseInAlter(statement);
            if (antlr::RefToken hidden = hiddenWordAfterGeneratedAlways(partEnd); hidden && !IsGuessing()) {
                statement->SetIsHidden(true);
                UpdateTokenInfo(statement, hidden.get());
            }
        }
        if (masking && TableWordAhead(1, "MASKED") && LAIs(2, T::With)) maskedClause(statement);
        if (encryption && TableWordAhead(1, "ENCRYPTED") && LAIs(2, T::With)) {
            ColumnEncryptionDefinition* encryption = columnEncryptionClause();
            if (!IsGuessing()) statement->SetEncryption(encryption);
        }
        // Before HIDDEN stood on its own, any word here opens the storage clause
        // and is checked as one of its words.
        const bool storageWord = !hiddenOnItsOwn ? LAIs(1, T::Identifier)
                                                 : TableWordAhead(1, "SPARSE") || TableWordAhead(1, "FILESTREAM") ||
                                                       TableWordAhead(1, "COLUMN_SET");
        if (sparse && storageWord && (partEnd.member(LA(2)) || LAIs(2, T::For))) {
            ColumnStorageOptions* storage = columnStorageClause(IndexAffectingStatement::AlterTableAddElement, type,
                                                                hiddenOnItsOwn ? nullptr : &partEnd);
            if (!IsGuessing()) statement->SetStorageOptions(storage);
        }
        if (temporal && hiddenOnItsOwn && TableWordAhead(1, "HIDDEN") && partEnd.member(LA(2))) {
            consume();
            if (!IsGuessing()) statement->SetIsHidden(true);
        }
        if (LAIs(1, T::Null) || LAIs(1, T::Not)) {
            const bool nullable = nullNotNull(statement);
            setOption(nullable ? O::Null : O::NotNull);
        } else if (!boundary.member(LA(1))) {
            ThrowNoViableAlt();
        }
    } else {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        consume();
        indexOptionList(IndexAffectingStatement::AlterTableAlterColumn, statement->Options(), statement);
    } else {
        RequireEnd(*this);
    }
    return statement;
}

// GENERATED ALWAYS AS { SUSER_SID | SUSER_SNAME } { START | END } (and ROW in 140)
void TSqlGrammar::generatedAlwaysClauseInAlter(AlterTableAlterColumnStatement* statement) {
    const bool row = HasUntil(GrammarFeature::RowGeneratedInAlterColumn, GrammarFeature::ReadingsOf140Dropped);
    const std::optional<GeneratedAlwaysType> type = generatedAlwaysWords(
        row ? GeneratedWord::Row : GeneratedWord::SuserSid, GeneratedWord::TransactionId, statement);
    if (type.has_value()) statement->SetGeneratedAlwaysType(*type);
}

// ALTER INDEX name REBUILD WITH ( BUCKET_COUNT = n ): exactly one option
AlterTableStatement* TSqlGrammar::alterTableAlterIndexStatement() {
    auto* statement = Statement<AlterTableAlterIndexStatement>(*this);
    ConsumeToken(T::Alter);
    ConsumeToken(T::Index);
    if (!IsName(*this, 1)) ThrowNoViableAlt();
    Identifier* index = identifier();
    if (!IsGuessing()) statement->SetIndexIdentifier(index);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        AlterIndexType type{};
        if (!AlterIndexTypeHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, type))
            throw GetUnexpectedTokenErrorException(word.get());
        statement->SetAlterIndexType(type);
    }
    ConsumeToken(T::With);
    alterTableAlterIndexOptionList(IndexAffectingStatement::AlterTableAlterIndexRebuild, statement->Options(),
                                   statement);
    return statement;
}

// { ENABLE | DISABLE } TRIGGER { ALL | name , ... }
AlterTableStatement* TSqlGrammar::alterTableTriggerModificationStatement() {
    auto* statement = Statement<AlterTableTriggerModificationStatement>(*this);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) statement->SetTriggerEnforcement(ParseTriggerEnforcement(word.get()));
    ConsumeToken(T::Trigger);
    if (LAIs(1, T::All)) {
        UpdateTokenInfo(statement, MatchTokenPlain(T::All));
        if (!IsGuessing()) statement->SetIsAll(true);
    } else if (IsName(*this, 1)) {
        AddAndUpdateTokenInfo(statement, statement->TriggerNames(), identifier());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(statement, statement->TriggerNames(), identifier());
        }
    } else {
        ThrowNoViableAlt();
    }
    return statement;
}

// DROP element , ...
AlterTableStatement* TSqlGrammar::alterTableDropTableElementStatement() {
    auto* statement = Statement<AlterTableDropTableElementStatement>(*this);
    ConsumeToken(T::Drop);
    AddAndUpdateTokenInfo(statement, statement->AlterTableDropTableElements(), alterTableDropTableElement());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(statement, statement->AlterTableDropTableElements(), alterTableDropTableElement());
    }
    return statement;
}

AlterTableDropTableElement* TSqlGrammar::alterTableDropTableElement() {
    auto* element = Create<AlterTableDropTableElement>();
    auto ifExists = [&] {
        if (LAIs(1, T::If) && Has(GrammarFeature::DropIfExists)) {
            consume();
            ConsumeToken(T::Exists);
            if (!IsGuessing()) element->SetIsIfExists(true);
        }
    };
    auto setName = [&] {
        Identifier* name = identifier();
        if (!IsGuessing()) element->SetName(name);
    };
    const TokenSet boundary = Profile().Set(GrammarSet::StatementFollow1);
    if (LAIs(1, T::Column)) {
        consume();
        if (!LAIs(1, T::If) && !IsName(*this, 1)) ThrowNoViableAlt();
        ifExists();
        setName();
        if (!IsGuessing()) element->SetTableElementType(TableElementType::Column);
        return element;
    }
    if (LAIs(1, T::Index)) {
        consume();
        setName();
        if (!IsGuessing()) element->SetTableElementType(TableElementType::Index);
        return element;
    }
    if (Has(GrammarFeature::TemporalTables) && LAIs(1, T::Identifier) && LAIs(2, T::For)) {
        TableWord("PERIOD");
        ConsumeToken(T::For);
        TableWord("SYSTEM_TIME");
        if (!IsGuessing()) element->SetTableElementType(TableElementType::Period);
        return element;
    }
    // CONSTRAINT is followed by its name, which grammar 80 cannot begin a statement with.
    if ((LAIs(1, T::Constraint) && IsName(*this, 2)) ||
        ((LAIs(1, T::Constraint) || IsName(*this, 1)) &&
         (boundary.member(LA(2)) || LAIs(2, T::Comma) || LAIs(2, T::QuotedIdentifier)))) {
        if (LAIs(1, T::Constraint)) {
            consume();
            ifExists();
            if (!IsGuessing()) element->SetTableElementType(TableElementType::Constraint);
        }
        setName();
        if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
            consume();
            consume();
            AddAndUpdateTokenInfo(element, element->DropClusteredConstraintOptions(), dropClusteredConstraintOption());
            while (LAIs(1, T::Comma)) {
                consume();
                AddAndUpdateTokenInfo(element, element->DropClusteredConstraintOptions(),
                                      dropClusteredConstraintOption());
            }
            UpdateTokenInfo(element, MatchTokenPlain(T::RightParenthesis));
        } else if (!boundary.member(LA(1)) && !LAIs(1, T::Comma)) {
            ThrowNoViableAlt();
        }
        return element;
    }
    ThrowNoViableAlt();
}

// MAXDOP = n | ONLINE = { ON | OFF } | MOVE TO place | WAIT_AT_LOW_PRIORITY ( ... )
DropClusteredConstraintOption* TSqlGrammar::dropClusteredConstraintOption() {
    if (TableOptionAhead("MAXDOP")) {
        auto* option = Create<DropClusteredConstraintValueOption>();
        consume();
        consume();
        IntegerLiteral* value = integer();
        if (!IsGuessing()) {
            option->SetDropClusteredConstraintOptionKind(DropClusteredConstraintOptionKind::MaxDop);
            option->SetOptionValue(value);
        }
        return option;
    }
    if (TableOptionAhead("ONLINE")) {
        auto* option = Create<DropClusteredConstraintStateOption>();
        consume();
        consume();
        const OptionState state = optionOnOff(option);
        if (!IsGuessing()) {
            option->SetDropClusteredConstraintOptionKind(DropClusteredConstraintOptionKind::Online);
            option->SetOptionState(state);
        }
        return option;
    }
    if (TableWordAhead(1, "MOVE") && LAIs(2, T::To)) {
        auto* option = Create<DropClusteredConstraintMoveOption>();
        consume();
        consume();
        FileGroupOrPartitionScheme* place = filegroupOrPartitionScheme();
        if (!IsGuessing()) {
            option->SetDropClusteredConstraintOptionKind(DropClusteredConstraintOptionKind::MoveTo);
            option->SetOptionValue(place);
        }
        return option;
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis) && Has(GrammarFeature::DropWithLowPriorityWait)) {
        auto* option = Create<DropClusteredConstraintWaitAtLowPriorityLockOption>();
        lowPriorityLockWaitOption(option->Options(), option);
        return option;
    }
    ThrowNoViableAlt();
}

// SWITCH [ PARTITION n ] TO table [ PARTITION n ]
// [ WITH ( { TRUNCATE_TARGET = { ON | OFF } | WAIT_AT_LOW_PRIORITY ( ... ) } ) ]
AlterTableStatement* TSqlGrammar::alterTableSwitchStatement() {
    auto* statement = Statement<AlterTableSwitchStatement>(*this);
    TableWord("SWITCH");
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ScalarExpression* source = expressionBinaryPri2(ExpressionFlags::None);
        if (!IsGuessing()) {
            Match(word.get(), "PARTITION");
            statement->SetSourcePartition(source);
        }
    } else if (!LAIs(1, T::To)) {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::To);
    SchemaObjectName* target = schemaObjectThreePartName();
    if (!IsGuessing()) statement->SetTargetTable(target);
    if (TableWordAhead(1, "PARTITION") && Profile().Set(GrammarSet::ExpressionStart).member(LA(2))) {
        consume();
        ScalarExpression* partition = expressionBinaryPri2(ExpressionFlags::None);
        if (!IsGuessing()) statement->SetTargetPartition(partition);
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis) && Has(GrammarFeature::LowPriorityLockWait)) {
        consume();
        consume();
        if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign) && Has(GrammarFeature::TruncateTargetSwitchOption)) {
            auto* option = Create<TruncateTargetTableSwitchOption>();
            truncateTargetOption(option);
            if (!IsGuessing()) {
                option->SetTableSwitchOptionKind(TableSwitchOptionKind::TruncateTarget);
                statement->Options().Add(Arena(), option);
            }
        } else if (LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis)) {
            auto* option = Create<LowPriorityLockWaitTableSwitchOption>();
            lowPriorityLockWaitOption(option->Options(), option);
            if (!IsGuessing()) {
                option->SetTableSwitchOptionKind(TableSwitchOptionKind::LowPriorityLockWait);
                statement->Options().Add(Arena(), option);
            }
        } else {
            ThrowNoViableAlt();
        }
        UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    } else {
        RequireEnd(*this);
    }
    return statement;
}

// REBUILD [ PARTITION = { ALL | n } ] [ WITH ( options ) ]
AlterTableStatement* TSqlGrammar::alterTableRebuildStatement() {
    auto* statement = Statement<AlterTableRebuildStatement>(*this);
    UpdateTokenInfo(statement, TableWord("REBUILD").get());
    PartitionSpecifier* partition = nullptr;
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        partition = Create<PartitionSpecifier>();
        TableWord("PARTITION");
        ConsumeToken(T::EqualsSign);
        if (LAIs(1, T::All)) {
            UpdateTokenInfo(partition, MatchTokenPlain(T::All));
            if (!IsGuessing()) partition->SetIsAll(true);
        } else {
            ScalarExpression* number = expressionBinaryPri2(ExpressionFlags::None);
            if (!IsGuessing()) partition->SetNumber(number);
        }
        if (!IsGuessing()) statement->SetPartition(partition);
    } else if (!(LAIs(1, T::With) && LAIs(2, T::LeftParenthesis))) {
        RequireEnd(*this);
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        consume();
        const bool onePartition = partition != nullptr && !IsGuessing() && !partition->IsAll();
        indexOptionList(onePartition ? IndexAffectingStatement::AlterTableRebuildOnePartition
                                     : IndexAffectingStatement::AlterTableRebuildAllPartitions,
                        statement->Options(), statement);
        if (!IsGuessing()) CheckPartitionAllSpecifiedForIndexRebuild(partition, statement->Options());
    } else {
        RequireEnd(*this);
    }
    return statement;
}

// { MERGE | SPLIT } RANGE ( boundary )
AlterTableStatement* TSqlGrammar::alterTableAlterPartitionStatement() {
    auto* statement = Statement<AlterTableAlterPartitionStatement>(*this);
    if (LAIs(1, T::Merge)) {
        UpdateTokenInfo(statement, MatchTokenPlain(T::Merge));
    } else if (TableWordAhead(1, "MERGE")) {
        UpdateTokenInfo(statement, MatchTokenPlain(T::Identifier));
    } else {
        UpdateTokenInfo(statement, TableWord("SPLIT").get());
        if (!IsGuessing()) statement->SetIsSplit(true);
    }
    UpdateTokenInfo(statement, TableWord("RANGE").get());
    ConsumeToken(T::LeftParenthesis);
    ScalarExpression* boundary = expressionBinaryPri2(ExpressionFlags::None);
    if (!IsGuessing()) statement->SetBoundaryValue(boundary);
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    return statement;
}

// { ENABLE | DISABLE } CHANGE_TRACKING [ WITH ( TRACK_COLUMNS_UPDATED = { ON | OFF } ) ]
AlterTableStatement* TSqlGrammar::alterTableChangeTrackingModificationStatement() {
    auto* statement = Statement<AlterTableChangeTrackingModificationStatement>(*this);
    antlr::RefToken first = MatchToken(T::Identifier);
    antlr::RefToken second = MatchToken(T::Identifier);
    bool enable = false;
    if (!IsGuessing()) {
        Match(second.get(), "CHANGE_TRACKING");
        enable = EnableDisableMatcher(first.get(), true, false);
        statement->SetIsEnable(enable);
        UpdateTokenInfo(statement, second.get());
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        consume();
        consume();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        auto* scratch = Create<AlterTableChangeTrackingModificationStatement>();
        const OptionState state = optionOnOff(scratch);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            Match(word.get(), "TRACK_COLUMNS_UPDATED");
            if (!enable) ThrowIncorrectSyntaxErrorException(first.get());
            statement->SetOptionState(state);
            UpdateTokenInfo(statement, close);
        }
    } else {
        RequireEnd(*this);
    }
    return statement;
}

// { ENABLE | DISABLE } FILETABLE_NAMESPACE
AlterTableStatement* TSqlGrammar::alterTableFileTableNamespaceStatement() {
    auto* statement = Statement<AlterTableFileTableNamespaceStatement>(*this);
    antlr::RefToken first = MatchToken(T::Identifier);
    antlr::RefToken second = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(second.get(), "FILETABLE_NAMESPACE");
        statement->SetIsEnable(EnableDisableMatcher(first.get(), true, false));
        UpdateTokenInfo(statement, second.get());
    }
    return statement;
}

// SET ( option , ... )
AlterTableStatement* TSqlGrammar::alterTableSetStatement() {
    auto* statement = Statement<AlterTableSetStatement>(*this);
    ConsumeToken(T::Set);
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(statement, statement->Options(), tableOption());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(statement, statement->Options(), tableOption());
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    return statement;
}

TableOption* TSqlGrammar::tableOption() {
    if (TableOptionAhead("LOCK_ESCALATION")) {
        auto* option = Create<LockEscalationTableOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        LockEscalationMethod method = LockEscalationMethod::Table;
        if (LAIs(1, T::Table)) {
            UpdateTokenInfo(option, MatchTokenPlain(T::Table));
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken value = MatchToken(T::Identifier);
            UpdateTokenInfo(option, value.get());
            if (text::EqualsIgnoreCaseAscii(TextOf(value), "AUTO"))
                method = LockEscalationMethod::Auto;
            else if (text::EqualsIgnoreCaseAscii(TextOf(value), "DISABLE"))
                method = LockEscalationMethod::Disable;
            else if (!IsGuessing())
                throw GetUnexpectedTokenErrorException(value.get());
        } else {
            ThrowNoViableAlt();
        }
        if (!IsGuessing()) {
            Match(word.get(), "LOCK_ESCALATION");
            option->SetTableOptionKind(TableOptionKind::LockEscalation);
            option->SetLockEscalationMethod(method);
        }
        return option;
    }
    if (TableOptionAhead("FILESTREAM_ON")) {
        auto* option = Create<FileStreamOnTableOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        IdentifierOrValueExpression* value = stringOrIdentifier();
        if (!IsGuessing()) {
            Match(word.get(), "FILESTREAM_ON");
            option->SetTableOptionKind(TableOptionKind::FileStreamOn);
            option->SetValue(value);
        }
        return option;
    }
    if (Has(GrammarFeature::FileTables) && TableOptionAhead("FILETABLE_DIRECTORY"))
        return fileTableDirectoryTableOption();
    if (Has(GrammarFeature::TemporalTables) && TableOptionAhead("SYSTEM_VERSIONING"))
        return systemVersioningTableOnOffOption();
    if (Has(GrammarFeature::RemoteDataArchive) && TableOptionAhead("REMOTE_DATA_ARCHIVE")) {
        auto* option = Create<RemoteDataArchiveAlterTableOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        RdaTableOption state = RdaTableOption::Off;
        if (LAIs(1, T::Off)) {
            UpdateTokenInfo(option, MatchTokenPlain(T::Off));
        } else if (LAIs(1, T::On)) {
            UpdateTokenInfo(option, MatchTokenPlain(T::On));
            state = RdaTableOption::On;
        } else if (LAIs(1, T::Identifier)) {
            UpdateTokenInfo(option, TableWord("OFF_WITHOUT_DATA_RECOVERY").get());
            state = RdaTableOption::OffWithoutDataRecovery;
        } else {
            ThrowNoViableAlt();
        }
        if (!IsGuessing()) {
            Match(word.get(), "REMOTE_DATA_ARCHIVE");
            option->SetTableOptionKind(TableOptionKind::RemoteDataArchive);
            option->SetRdaTableOption(state);
        }
        ConsumeToken(T::LeftParenthesis);
        MigrationState migration = MigrationState::Paused;
        bool stateSeen = false;
        bool filterSeen = false;
        FunctionCall* filter = nullptr;
        remoteDataArchiveTableSettings(migration, stateSeen, filterSeen, filter);
        if (!IsGuessing()) {
            option->SetIsMigrationStateSpecified(stateSeen);
            option->SetMigrationState(migration);
            option->SetIsFilterPredicateSpecified(filterSeen);
            if (filter != nullptr) option->SetFilterPredicate(filter);
        }
        UpdateTokenInfo(option, MatchTokenPlain(T::RightParenthesis));
        return option;
    }
    if (Has(GrammarFeature::DataRetention) && TableOptionAhead("DATA_DELETION")) return dataRetentionOption();
    // With only two options, any other word = value is read as a misspelt FILESTREAM_ON.
    if (!Has(GrammarFeature::FileTables) && LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(word.get(), "FILESTREAM_ON");
    }
    ThrowNoViableAlt();
}

// ---- TRUNCATE TABLE and RENAME ----------------------------------------------------------------

// TRUNCATE TABLE name [ WITH ( PARTITIONS ( range , ... ) ) ]
TSqlStatement* TSqlGrammar::truncateTableStatement() {
    auto* statement = Create<TruncateTableStatement>();
    UpdateTokenInfo(statement, MatchTokenPlain(T::Truncate));
    ConsumeToken(T::Table);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) statement->SetTableName(name);
    if (Has(GrammarFeature::TruncatePartitions) && LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        consume();
        consume();
        antlr::RefToken partitions = MatchToken(T::Identifier);
        if (!IsGuessing() && Has(GrammarFeature::CheckedTruncatePartitionsWord) &&
            !HasUntil(GrammarFeature::AnyTruncatePartitionsWord, GrammarFeature::ReadingsOf140Dropped))
            Match(partitions.get(), "PARTITIONS");
        ConsumeToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(statement, statement->PartitionRanges(), compressionPartitionRange());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(statement, statement->PartitionRanges(), compressionPartitionRange());
        }
        ConsumeToken(T::RightParenthesis);
        ConsumeToken(T::RightParenthesis);
    } else {
        RequireEnd(*this);
    }
    return statement;
}

// RENAME OBJECT [ :: ] name TO new_name
TSqlStatement* TSqlGrammar::renameEntityStatement() {
    // The word RENAME chooses the statement only before a class word.
    static constexpr TokenSet kRenameSecond = (TokenSet::Range(T::Add, T::StopList) -
                                               TokenSet{T::From, T::Grant, T::On, T::To, T::Where, T::Dump, T::Load}) |
                                              TokenSet{T::Identifier} | sets::PermissionOnlyTypes;
    if (!kRenameSecond.member(LA(2))) ThrowNoViableAlt();
    auto* statement = Create<RenameEntityStatement>();
    antlr::RefToken rename = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(rename.get(), "RENAME");
    Identifier* kind = securityStatementPermission();
    if (!IsGuessing()) {
        const SecurityObjectKind objectKind = ParseSecurityObjectKind(kind);
        if (objectKind != SecurityObjectKind::Object) throw GetUnexpectedTokenErrorException(kind);
        statement->SetSecurityObjectKind(objectKind);
    }
    if (LAIs(1, T::DoubleColon)) {
        consume();
        if (!IsGuessing()) statement->SetSeparatorType(SeparatorType::DoubleColon);
    } else if (!LAIs(1, T::Dot) && !IsName(*this, 1)) {
        ThrowNoViableAlt();
    }
    SchemaObjectName* oldName = schemaObjectThreePartName();
    if (!IsGuessing()) statement->SetOldName(oldName);
    ConsumeToken(T::To);
    Identifier* newName = identifier();
    if (!IsGuessing()) {
        statement->SetNewName(newName);
        UpdateTokenInfo(statement, rename.get());
    }
    return statement;
}

}  // namespace kelvra::tsql
