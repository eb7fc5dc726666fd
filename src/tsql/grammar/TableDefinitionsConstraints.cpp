// Column and table constraints: PRIMARY KEY, UNIQUE, FOREIGN KEY, CHECK,
// DEFAULT and the CONNECTION constraint of edge tables.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

bool FullTableKind(IndexAffectingStatement kind) {
    return kind == IndexAffectingStatement::CreateTable || kind == IndexAffectingStatement::AlterTableAddElement;
}

// The incorrect-syntax error at `token` unless the statement is CREATE TABLE or ALTER TABLE ADD.
void RequireFullTable(TSqlGrammar& p, IndexAffectingStatement kind, const antlr::RefToken& token) {
    if (!p.IsGuessing() && !FullTableKind(kind)) TSqlGrammar::ThrowIncorrectSyntaxErrorException(token.get());
}

// [ CONSTRAINT name ]: the name or null; `token` keeps CONSTRAINT.
Identifier* ConstraintNameOpt(TSqlGrammar& p, IndexAffectingStatement kind, antlr::RefToken& token) {
    if (!p.LAIs(1, T::Constraint)) return nullptr;
    token = p.MatchToken(T::Constraint);
    Identifier* name = p.identifier();
    RequireFullTable(p, kind, token);
    return name;
}

// Gives `constraint` the name read before it, widened over CONSTRAINT.
void NameConstraint(TSqlGrammar& p, ConstraintDefinition* constraint, Identifier* name, const antlr::RefToken& token) {
    if (name == nullptr || p.IsGuessing()) return;
    p.UpdateTokenInfo(constraint, token.get());
    constraint->SetConstraintIdentifier(name);
}

// The constraint keywords that end the table-element follow set's difference.
constexpr TokenSet kColumnOnlyWords{T::Check, T::Constraint, T::Default, T::Foreign, T::Identity, T::Index,
                                    T::Not,   T::Null,       T::Primary, T::References, T::RowGuidColumn, T::Unique};

}  // namespace

// [ CONSTRAINT name ] { CHECK | DEFAULT | [ FOREIGN KEY ] REFERENCES | [ NOT ] NULL | PRIMARY KEY | UNIQUE }
ConstraintDefinition* TSqlGrammar::columnConstraint(IndexAffectingStatement kind) {
    RuleScope scope(*this);
    antlr::RefToken constraintToken;
    Identifier* name = ConstraintNameOpt(*this, kind, constraintToken);
    ConstraintDefinition* result = nullptr;
    switch (LAType(1)) {
        case T::Check: result = checkConstraint(kind); break;
        case T::Default: result = defaultColumnConstraint(kind); break;
        case T::Foreign:
        case T::References: result = foreignKeyConstraint(kind, false); break;
        case T::Not:
        case T::Null: result = nullableConstraint(); break;
        case T::Primary:
        case T::Unique: result = uniqueConstraint(kind, false); break;
        default: ThrowNoViableAlt();
    }
    NameConstraint(*this, result, name, constraintToken);
    return result;
}

// [ CONSTRAINT name ] { CHECK | DEFAULT ... FOR | FOREIGN KEY | PRIMARY KEY | UNIQUE | CONNECTION }
ConstraintDefinition* TSqlGrammar::tableConstraint(IndexAffectingStatement kind) {
    RuleScope scope(*this);
    static constexpr TokenSet kStart{T::Check, T::Default, T::Constraint, T::Foreign,
                                     T::Primary, T::Unique, T::Identifier};
    if (!kStart.member(LA(1))) ThrowNoViableAlt();
    antlr::RefToken constraintToken;
    Identifier* name = ConstraintNameOpt(*this, kind, constraintToken);
    ConstraintDefinition* result = nullptr;
    switch (LAType(1)) {
        case T::Check: result = checkConstraint(kind); break;
        case T::Default: result = defaultTableConstraint(kind); break;
        case T::Foreign: result = foreignKeyConstraint(kind, true); break;
        case T::Primary:
        case T::Unique: result = uniqueConstraint(kind, true); break;
        case T::Identifier:
            if (!Has(GrammarFeature::EdgeConstraints)) ThrowNoViableAlt();
            result = graphConnectionConstraint(kind);
            break;
        default: ThrowNoViableAlt();
    }
    NameConstraint(*this, result, name, constraintToken);
    return result;
}

// CHECK [ NOT FOR REPLICATION ] ( condition )
CheckConstraintDefinition* TSqlGrammar::checkConstraint(IndexAffectingStatement kind) {
    auto* constraint = Create<CheckConstraintDefinition>();
    UpdateTokenInfo(constraint, MatchTokenPlain(T::Check));
    const bool notForReplication = replicationClauseOpt(kind, constraint);
    if (!IsGuessing()) constraint->SetIsNotForReplication(notForReplication);
    ConsumeToken(T::LeftParenthesis);
    BooleanExpression* condition = booleanExpressionOr(ExpressionFlags::SubqueriesNotAllowed);
    if (!IsGuessing()) constraint->SetCheckCondition(condition);
    UpdateTokenInfo(constraint, MatchTokenPlain(T::RightParenthesis));
    return constraint;
}

// DEFAULT value [ WITH VALUES ]
DefaultConstraintDefinition* TSqlGrammar::defaultColumnConstraint(IndexAffectingStatement kind) {
    auto* constraint = Create<DefaultConstraintDefinition>();
    antlr::RefToken defaultToken = MatchToken(T::Default);
    UpdateTokenInfo(constraint, defaultToken.get());
    ScalarExpression* value = expressionBinaryPri2(ExpressionFlags::SubqueriesNotAllowed);
    if (!IsGuessing()) constraint->SetExpression(value);
    if (LAIs(1, T::With) && LAIs(2, T::Values)) {
        if (!IsGuessing() && kind != IndexAffectingStatement::AlterTableAddElement)
            ThrowParseErrorException("SQL46013", defaultToken.get(), TSqlParserResource::SQL46013Message);
        consume();
        UpdateTokenInfo(constraint, MatchTokenPlain(T::Values));
        if (!IsGuessing()) constraint->SetWithValues(true);
    } else {
        TableRequireFollow(TableColumnFollow());
    }
    return constraint;
}

// DEFAULT value FOR column [ WITH VALUES ], of ALTER TABLE ADD only.
DefaultConstraintDefinition* TSqlGrammar::defaultTableConstraint(IndexAffectingStatement kind) {
    auto* constraint = Create<DefaultConstraintDefinition>();
    antlr::RefToken defaultToken = MatchToken(T::Default);
    if (!IsGuessing() && kind != IndexAffectingStatement::AlterTableAddElement)
        ThrowParseErrorException("SQL46014", defaultToken.get(), TSqlParserResource::SQL46014Message);
    UpdateTokenInfo(constraint, defaultToken.get());
    ScalarExpression* value = expressionBinaryPri2(ExpressionFlags::SubqueriesNotAllowed);
    if (!IsGuessing()) constraint->SetExpression(value);
    ConsumeToken(T::For);
    Identifier* column = identifier();
    if (!IsGuessing()) constraint->SetColumn(column);
    if (LAIs(1, T::With) && LAIs(2, T::Values)) {
        consume();
        UpdateTokenInfo(constraint, MatchTokenPlain(T::Values));
        if (!IsGuessing()) constraint->SetWithValues(true);
    } else if (!(TableColumnFollow() - kColumnOnlyWords).member(LA(1)) || !TableSecondGuard().member(LA(2)) ||
               LAIs(2, T::Comma)) {
        ThrowNoViableAlt();
    }
    return constraint;
}

// { PRIMARY KEY | UNIQUE } [ CLUSTERED | NONCLUSTERED [ HASH ] ]
void TSqlGrammar::uniqueConstraintHeader(UniqueConstraintDefinition* constraint) {
    if (LAIs(1, T::Primary)) {
        UpdateTokenInfo(constraint, MatchTokenPlain(T::Primary));
        UpdateTokenInfo(constraint, MatchTokenPlain(T::Key));
        if (!IsGuessing()) constraint->SetIsPrimaryKey(true);
    } else {
        UpdateTokenInfo(constraint, MatchTokenPlain(T::Unique));
    }
    const TokenSet follow = TableColumnFollow().With(T::On);
    if (LAIs(1, T::Clustered)) {
        consume();
        if (!IsGuessing()) {
            constraint->SetClustered(true);
            auto* type = Create<IndexType>();
            type->SetIndexTypeKind(IndexTypeKind::Clustered);
            constraint->SetIndexType(type);
        }
    } else if (Has(GrammarFeature::MemoryOptimizedTables) && LAIs(1, T::NonClustered) && LAIs(2, T::Identifier)) {
        consume();
        antlr::RefToken hash = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(hash.get(), "HASH");
            UpdateTokenInfo(constraint, hash.get());
            auto* type = Create<IndexType>();
            type->SetIndexTypeKind(IndexTypeKind::NonClusteredHash);
            constraint->SetIndexType(type);
        }
    } else if (LAIs(1, T::NonClustered) && follow.member(LA(2))) {
        consume();
        if (!IsGuessing()) {
            constraint->SetClustered(false);
            auto* type = Create<IndexType>();
            type->SetIndexTypeKind(IndexTypeKind::NonClustered);
            constraint->SetIndexType(type);
        }
    } else if (!follow.member(LA(1))) {
        ThrowNoViableAlt();
    }
}

UniqueConstraintDefinition* TSqlGrammar::uniqueConstraint(IndexAffectingStatement kind, bool tableLevel) {
    RuleScope scope(*this);
    auto* constraint = Create<UniqueConstraintDefinition>();
    uniqueConstraintHeader(constraint);
    const bool listAhead =
        tableLevel || (LAIs(1, T::LeftParenthesis) &&
                       (LAIs(2, T::Dot) || LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier)) && Guess([&] {
                           ConsumeToken(T::LeftParenthesis);
                           columnWithSortOrder();
                       }));
    if (listAhead) {
        ConsumeToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(constraint, constraint->Columns(), columnWithSortOrder());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(constraint, constraint->Columns(), columnWithSortOrder());
        }
        UpdateTokenInfo(constraint, MatchTokenPlain(T::RightParenthesis));
    }
    // NOT ENFORCED ends the constraint. After a table constraint's column list NOT alone chooses it, so
    // NOT NULL there fails at NULL; a column constraint leaves NOT NULL to the next constraint.
    if (Has(GrammarFeature::UnenforcedUniqueConstraints) && LAIs(1, T::Not) &&
        (tableLevel || LAIs(2, T::Identifier))) {
        consume();
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (!text::EqualsIgnoreCaseAscii(TextOf(word), "ENFORCED")) throw GetUnexpectedTokenErrorException(word.get());
            UpdateTokenInfo(constraint, word.get());
            constraint->SetIsEnforced(false);
        }
        return constraint;
    }
    const TokenSet follow = (tableLevel ? TableColumnFollow() - kColumnOnlyWords : TableColumnFollow()).With(T::On);
    if (!follow.member(LA(1)) || (!tableLevel && !TableSecondGuard().member(LA(2)))) ThrowNoViableAlt();
    uniqueConstraintTailOpt(kind, constraint);
    return constraint;
}

// [ WITH ( options ) | WITH FILLFACTOR = n ] [ ON place ] [ FILESTREAM_ON place ]
void TSqlGrammar::uniqueConstraintTailOpt(IndexAffectingStatement kind, UniqueConstraintDefinition* constraint) {
    const bool optionList = Has(GrammarFeature::RelationalIndexOptions);
    if (LAIs(1, T::With) &&
        ((optionList && LAIs(2, T::LeftParenthesis)) || LAIs(2, T::FillFactor) || LAIs(2, T::Identifier))) {
        consume();
        if (LAIs(1, T::LeftParenthesis)) {
            indexOptionList(kind, constraint->IndexOptions(), constraint);
        } else {
            // The old form WITH FILLFACTOR = n and the SORTED_DATA words.
            auto sortedData = [&] {
                antlr::RefToken word = MatchToken(T::Identifier);
                if (!IsGuessing() && !text::EqualsIgnoreCaseAscii(TextOf(word), "SORTED_DATA") &&
                    !text::EqualsIgnoreCaseAscii(TextOf(word), "SORTED_DATA_REORG"))
                    throw GetUnexpectedTokenErrorException(word.get());
            };
            // The same option as CREATE INDEX ... WITH FILLFACTOR = n, range check included.
            auto fillFactor = [&] {
                IndexExpressionOption* option = fillFactorOption();
                if (!IsGuessing()) AddAndUpdateTokenInfo(constraint, constraint->IndexOptions(), option);
            };
            const TokenSet follow = TableColumnFollow().With(T::On);
            if (LAIs(1, T::FillFactor)) {
                fillFactor();
                if (LAIs(1, T::Identifier) &&
                    (NextTokenMatches("SORTED_DATA") || NextTokenMatches("SORTED_DATA_REORG")) &&
                    follow.member(LA(2)))
                    sortedData();
            } else {
                sortedData();
                if (LAIs(1, T::FillFactor)) fillFactor();
            }
        }
    }
    if (LAIs(1, T::On)) {
        antlr::RefToken on = MatchToken(T::On);
        if (!IsGuessing() && kind == IndexAffectingStatement::CreateType) ThrowIncorrectSyntaxErrorException(on.get());
        FileGroupOrPartitionScheme* place = filegroupOrPartitionScheme();
        if (!IsGuessing()) constraint->SetOnFileGroupOrPartitionScheme(place);
    } else if (!TableColumnFollow().member(LA(1))) {
        ThrowNoViableAlt();
    }
    if (TableWordAhead(1, "FILESTREAM_ON")) fileStreamOn(constraint);
}

// [ FOREIGN KEY [ ( columns ) ] ] REFERENCES table [ ( columns ) ] [ ON DELETE a ] [ ON UPDATE a ]
// [ NOT ENFORCED ] [ NOT FOR REPLICATION ]
ForeignKeyConstraintDefinition* TSqlGrammar::foreignKeyConstraint(IndexAffectingStatement kind, bool tableLevel) {
    RuleScope scope(*this);
    auto* constraint = Create<ForeignKeyConstraintDefinition>();
    if (LAIs(1, T::Foreign)) {
        antlr::RefToken foreign = MatchToken(T::Foreign);
        RequireFullTable(*this, kind, foreign);
        UpdateTokenInfo(constraint, foreign.get());
        UpdateTokenInfo(constraint, MatchTokenPlain(T::Key));
        if (LAIs(1, T::LeftParenthesis))
            columnNameList(constraint, constraint->Columns());
        else if (!LAIs(1, T::References))
            ThrowNoViableAlt();
    } else if (tableLevel) {
        ThrowNoViableAlt();
    }
    antlr::RefToken references = MatchToken(T::References);
    RequireFullTable(*this, kind, references);
    UpdateTokenInfo(constraint, references.get());
    SchemaObjectName* table = schemaObjectThreePartName();
    if (!IsGuessing()) constraint->SetReferenceTableName(table);
    if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier)))
        columnNameList(constraint, constraint->ReferencedTableColumns());
    bool deleteSeen = false;
    if (LAIs(1, T::On) && LAIs(2, T::Delete)) {
        consume();
        consume();
        const DeleteUpdateAction action = deleteUpdateAction(constraint);
        if (!IsGuessing()) constraint->SetDeleteAction(action);
        deleteSeen = true;
    }
    if (LAIs(1, T::On)) {
        consume();
        ConsumeToken(T::Update);
        const DeleteUpdateAction action = deleteUpdateAction(constraint);
        if (!IsGuessing()) constraint->SetUpdateAction(action);
        if (LAIs(1, T::On)) {
            antlr::RefToken on = MatchToken(T::On);
            if (deleteSeen && !IsGuessing()) throw GetUnexpectedTokenErrorException(on.get());
            ConsumeToken(T::Delete);
            const DeleteUpdateAction second = deleteUpdateAction(constraint);
            if (!IsGuessing()) constraint->SetDeleteAction(second);
        }
    }
    if (Has(GrammarFeature::UnenforcedForeignKeys) && LAIs(1, T::Not) && LAIs(2, T::Identifier)) {
        consume();
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (!text::EqualsIgnoreCaseAscii(TextOf(word), "ENFORCED")) throw GetUnexpectedTokenErrorException(word.get());
            UpdateTokenInfo(constraint, word.get());
            constraint->SetIsEnforced(false);
        }
    }
    const bool notForReplication = replicationClauseOpt(kind, constraint);
    if (!IsGuessing()) constraint->SetIsNotForReplication(notForReplication);
    return constraint;
}

// CASCADE | SET NULL | SET DEFAULT | NO ACTION
DeleteUpdateAction TSqlGrammar::deleteUpdateAction(TSqlFragment* node) {
    if (LAIs(1, T::Cascade)) {
        UpdateTokenInfo(node, MatchTokenPlain(T::Cascade));
        return DeleteUpdateAction::Cascade;
    }
    if (LAIs(1, T::Set)) {
        consume();
        if (LAIs(1, T::Null)) {
            UpdateTokenInfo(node, MatchTokenPlain(T::Null));
            return DeleteUpdateAction::SetNull;
        }
        if (LAIs(1, T::Default)) {
            UpdateTokenInfo(node, MatchTokenPlain(T::Default));
            return DeleteUpdateAction::SetDefault;
        }
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Identifier)) {
        // Both words are read before either is checked: NO followed by no word fails at that token.
        antlr::RefToken no = MatchToken(T::Identifier);
        antlr::RefToken action = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(no.get(), "NO");
            Match(action.get(), "ACTION");
        }
        UpdateTokenInfo(node, action.get());
        return DeleteUpdateAction::NoAction;
    }
    ThrowNoViableAlt();
}

// CONNECTION ( node TO node , ... ) [ ON DELETE { CASCADE | NO ACTION } ]
GraphConnectionConstraintDefinition* TSqlGrammar::graphConnectionConstraint(IndexAffectingStatement kind) {
    auto* constraint = Create<GraphConnectionConstraintDefinition>();
    antlr::RefToken word = TableWord("CONNECTION");
    UpdateTokenInfo(constraint, word.get());
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        auto* pair = Create<GraphConnectionBetweenNodes>();
        SchemaObjectName* from = schemaObjectThreePartName();
        if (!IsGuessing()) pair->SetFromNode(from);
        antlr::RefToken to = MatchToken(T::To);
        RequireFullTable(*this, kind, to);
        UpdateTokenInfo(pair, to.get());
        SchemaObjectName* target = schemaObjectThreePartName();
        if (!IsGuessing()) pair->SetToNode(target);
        AddAndUpdateTokenInfo(constraint, constraint->FromNodeToNodeList(), pair);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(constraint, MatchTokenPlain(T::RightParenthesis));
    if (LAIs(1, T::On)) {
        consume();
        ConsumeToken(T::Delete);
        const DeleteUpdateAction action = deleteUpdateAction(constraint);
        if (!IsGuessing()) {
            if (action == DeleteUpdateAction::SetNull || action == DeleteUpdateAction::SetDefault)
                ThrowIncorrectSyntaxErrorException(word.get());
            constraint->SetDeleteUpdateAction(action);
        }
    } else if (!(TableColumnFollow() - kColumnOnlyWords).member(LA(1))) {
        ThrowNoViableAlt();
    }
    return constraint;
}

}  // namespace kelvra::tsql
