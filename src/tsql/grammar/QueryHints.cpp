// OPTION ( ... ) query hints, WITH ( ... ) table hints, and the query body
// of views and inline functions.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/grammar/AreaSupport.h"
#include "tsql/options/OptionTableClasses.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

using area::WordIs;

// UNKNOWN, which sets the node's IsForUnknown and widens it.
template <class N>
void ForUnknown(TSqlGrammar& p, N* node) {
    if (!p.LAIs(1, T::Identifier) || !p.Has(GrammarFeature::OptimizeForUnknown)) p.ThrowNoViableAlt();
    antlr::RefToken unknown = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(unknown.get(), "UNKNOWN");
        node->SetIsForUnknown(true);
    }
    p.UpdateTokenInfo(node, unknown.get());
}

// Tokens that may follow a single table hint inside its list.
constexpr TokenSet kAfterHint{T::HoldLock, T::Index, T::RightParenthesis, T::Comma, T::Identifier};

}  // namespace

// [ WITH ctes ] query: the select statement of a view or an inline function.
SelectStatement* TSqlGrammar::subqueryExpressionWithOptionalCTE() {
    RuleScope scope(*this);
    auto* statement = Create<SelectStatement>();
    if (LAIs(1, T::With)) {
        WithCtesAndXmlNamespaces* with = withCommonTableExpressionsAndXmlNamespaces();
        if (!IsGuessing()) statement->SetWithCtesAndXmlNamespaces(with);
    } else if (!LAIs(1, T::Select) && !LAIs(1, T::LeftParenthesis)) {
        ThrowNoViableAlt();
    }
    QueryExpression* query = subqueryExpression(SubDmlFlags::InNonInsertSelect);
    if (!IsGuessing()) statement->SetQueryExpression(query);
    return statement;
}

// ---- OPTION ( hint , ... ) --------------------------------------------------------------

void TSqlGrammar::optimizerHints(TSqlFragment* parent, NodeList<OptimizerHint>& hints) {
    const MatchedToken option = MatchTokenPlain(T::Option);
    UpdateTokenInfo(parent, option);
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(parent, hints, hint());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(parent, hints, hint());
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(parent, close);
}

OptimizerHint* TSqlGrammar::hint() {
    static constexpr TokenSet kSimpleSecond{T::Group, T::Join,  T::Order,           T::Plan,
                                            T::Union, T::Comma, T::RightParenthesis, T::Identifier};
    const bool equalsForm = LAIs(2, T::EqualsSign) && Has(GrammarFeature::EqualsOptimizerHints);
    if (LAIs(1, T::Identifier) && (equalsForm || LAIs(2, T::Integer))) return literalOptimizerHint();
    if ((LAIs(1, T::Order) || LAIs(1, T::Merge) || LAIs(1, T::Identifier)) && kSimpleSecond.member(LA(2)))
        return simpleOptimizerHint();
    const bool optimizeForAndUsePlan = Has(GrammarFeature::OptimizeForAndUsePlanHints);
    // Before USE HINT, USE alone picks USE PLAN.
    if (optimizeForAndUsePlan && LAIs(1, T::Use) && (LAIs(2, T::Plan) || !Has(GrammarFeature::UseHint)))
        return usePlanOptimizerHint();
    if (optimizeForAndUsePlan && LAIs(1, T::Identifier) && LAIs(2, T::For)) return optimizeForOptimizerHint();
    if (LAIs(1, T::Table) && Has(GrammarFeature::TableHintQueryHint)) return tableHintsOptimizerHint();
    if (Has(GrammarFeature::UseHint) && LAIs(1, T::Use) && LAIs(2, T::Identifier)) return useHintClause();
    ThrowNoViableAlt();
}

OptimizerHint* TSqlGrammar::simpleOptimizerHint() {
    auto* node = Create<OptimizerHint>();
    antlr::RefToken first = LT(1);
    OptimizerHintKind kind = OptimizerHintKind::Unspecified;
    auto takeFirst = [&] {
        consume();
        UpdateTokenInfo(node, first.get());
    };
    const bool word = LAIs(1, T::Identifier);
    if (word && LAIs(2, T::Join)) {
        takeFirst();
        ConsumeToken(T::Join);
        if (!IsGuessing()) kind = ParseJoinOptimizerHint(first.get());
    } else if (LAIs(1, T::Merge) && LAIs(2, T::Join)) {
        takeFirst();
        ConsumeToken(T::Join);
        kind = OptimizerHintKind::MergeJoin;
    } else if (word && LAIs(2, T::Union)) {
        takeFirst();
        ConsumeToken(T::Union);
        if (!IsGuessing()) kind = ParseUnionOptimizerHint(first.get());
    } else if (LAIs(1, T::Merge) && LAIs(2, T::Union)) {
        takeFirst();
        ConsumeToken(T::Union);
        kind = OptimizerHintKind::MergeUnion;
    } else if (word && LAIs(2, T::Order)) {
        takeFirst();
        ConsumeToken(T::Order);
        if (!IsGuessing()) Match(first.get(), "FORCE");
        kind = OptimizerHintKind::ForceOrder;
    } else if (word && LAIs(2, T::Group)) {
        takeFirst();
        ConsumeToken(T::Group);
        if (!IsGuessing()) Match(first.get(), "HASH");
        kind = OptimizerHintKind::HashGroup;
    } else if (LAIs(1, T::Order) && (LAIs(2, T::Group) || Has(GrammarFeature::OrderGroupHintOnItsFirstWord))) {
        takeFirst();
        ConsumeToken(T::Group);
        kind = OptimizerHintKind::OrderGroup;
    } else if (word && LAIs(2, T::Plan)) {
        takeFirst();
        ConsumeToken(T::Plan);
        if (!IsGuessing() &&
            !PlanOptimizerHintHelper::Instance().TryMatchOption(*first, Profile().VersionFlags(), kind))
            ThrowIncorrectSyntaxErrorException(first.get());
    } else if (word && LAIs(2, T::Identifier)) {
        consume();
        antlr::RefToken second = MatchToken(T::Identifier);
        if (LAIs(1, T::Union)) {
            const MatchedToken union_ = MatchTokenPlain(T::Union);
            ConsumeToken(T::All);
            UpdateTokenInfo(node, union_);
            if (!IsGuessing()) {
                Match(first.get(), "OPTIMIZE");
                Match(second.get(), "CORRELATED");
            }
            kind = OptimizerHintKind::OptimizeCorrelatedUnionAll;
        } else {
            UpdateTokenInfo(node, first.get());
            if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) ThrowNoViableAlt();
            if (!IsGuessing()) {
                if (WordIs(first, "EXPAND")) {
                    Match(second.get(), "VIEWS");
                    kind = OptimizerHintKind::ExpandViews;
                } else if (WordIs(first, "PARAMETERIZATION")) {
                    if (WordIs(second, "SIMPLE")) {
                        kind = OptimizerHintKind::ParameterizationSimple;
                    } else {
                        Match(second.get(), "FORCED");
                        kind = OptimizerHintKind::ParameterizationForced;
                    }
                } else {
                    Match(first.get(), "BYPASS");
                    Match(second.get(), "OPTIMIZER_QUEUE");
                    kind = OptimizerHintKind::BypassOptimizerQueue;
                }
            }
        }
    } else if (word && (LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma))) {
        takeFirst();
        if (!IsGuessing()) kind = oneWordOptimizerHintKind(first);
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) node->SetOptimizerHintKind(kind);
    return node;
}

// A hint of one word, looked up in its table. A word the table lacks is, where the grammar
// checks the word and has one-word hints at all, the last word it knows misspelt.
OptimizerHintKind TSqlGrammar::oneWordOptimizerHintKind(const antlr::RefToken& word) {
    const MonoOptimizerHintHelper& table = MonoOptimizerHintHelper::Instance();
    OptimizerHintKind kind = OptimizerHintKind::Unspecified;
    if (table.TryMatchOption(*word, Profile().VersionFlags(), kind)) return kind;
    if (Has(GrammarFeature::CheckedOneWordHint) &&
        table.TryMatchOption(text::StringView(u"RECOMPILE"), static_cast<SqlVersionFlags>(Profile().VersionFlags()), kind))
        Match(word.get(), Has(GrammarFeature::ColumnStoreIndexes) ? "IGNORE_NONCLUSTERED_COLUMNSTORE_INDEX" : "RECOMPILE");
    ThrowIncorrectSyntaxErrorException(word.get());
}

LiteralOptimizerHint* TSqlGrammar::literalOptimizerHint() {
    auto* node = Create<LiteralOptimizerHint>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Literal* value = nullptr;
    OptimizerHintKind kind = OptimizerHintKind::Unspecified;
    bool found = false;
    if (LAIs(1, T::Integer)) {
        value = integer();
        if (!IsGuessing())
            found = IntegerOptimizerHintHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind);
    } else {
        ConsumeToken(T::EqualsSign);
        if (LAIs(1, T::Integer) || LAIs(1, T::Numeric) || LAIs(1, T::Real)) {
            value = integerOrRealOrNumeric();
            if (!IsGuessing())
                found = DoubleOptimizerHintHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind);
        } else if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
            value = stringLiteral();
            if (!IsGuessing())
                found = StringOptimizerHintHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind);
        } else {
            ThrowNoViableAlt();
        }
    }
    if (!IsGuessing()) {
        if (!found) ThrowIncorrectSyntaxErrorException(word.get());
        node->SetOptimizerHintKind(kind);
        node->SetValue(value);
    }
    return node;
}

LiteralOptimizerHint* TSqlGrammar::usePlanOptimizerHint() {
    auto* node = Create<LiteralOptimizerHint>();
    ConsumeToken(T::Use);
    ConsumeToken(T::Plan);
    StringLiteral* plan = stringLiteral();
    if (!IsGuessing()) {
        node->SetOptimizerHintKind(OptimizerHintKind::UsePlan);
        node->SetValue(plan);
    }
    return node;
}

OptimizeForOptimizerHint* TSqlGrammar::optimizeForOptimizerHint() {
    auto* node = Create<OptimizeForOptimizerHint>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::For);
    // Before signed values the word is checked once the first pair is read.
    const bool wordFirst = Has(GrammarFeature::SignedOptimizeForValues);
    auto checkWord = [&] {
        if (IsGuessing()) return;
        Match(word.get(), "OPTIMIZE");
        node->SetOptimizerHintKind(OptimizerHintKind::OptimizeFor);
    };
    if (wordFirst) checkWord();
    if (LAIs(1, T::LeftParenthesis)) {
        ConsumeToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(node, node->Pairs(), variableValuePair());
        if (!wordFirst) checkWord();
        while (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(node, node->Pairs(), variableValuePair());
        }
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(node, close);
    } else {
        ForUnknown(*this, node);
    }
    return node;
}

VariableValuePair* TSqlGrammar::variableValuePair() {
    auto* node = Create<VariableValuePair>();
    VariableReference* target = variable();
    if (!IsGuessing()) node->SetVariable(target);
    if (LAIs(1, T::EqualsSign)) {
        ConsumeToken(T::EqualsSign);
        ScalarExpression* value =
            Has(GrammarFeature::SignedOptimizeForValues) ? possibleNegativeConstant() : literal();
        if (!IsGuessing()) node->SetValue(value);
    } else {
        ForUnknown(*this, node);
    }
    return node;
}

TableHintsOptimizerHint* TSqlGrammar::tableHintsOptimizerHint() {
    auto* node = Create<TableHintsOptimizerHint>();
    const MatchedToken table = MatchTokenPlain(T::Table);
    UpdateTokenInfo(node, table);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "HINT");
        node->SetOptimizerHintKind(OptimizerHintKind::TableHints);
    }
    ConsumeToken(T::LeftParenthesis);
    SchemaObjectName* name = schemaObjectFourPartName();
    if (!IsGuessing()) node->SetObjectName(name);
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        tableHintsBody(node, node->TableHints(), true);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

UseHintList* TSqlGrammar::useHintClause() {
    auto* node = Create<UseHintList>();
    ConsumeToken(T::Use);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "HINT");
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(node, open);
    AddAndUpdateTokenInfo(node, node->Hints(), stringLiteral());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, node->Hints(), stringLiteral());
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

// ---- table hints --------------------------------------------------------------------------

void TSqlGrammar::tableHints(TSqlFragment* node, NodeList<TableHint>& hints, bool indexHintsAllowed) {
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(node, open);
    tableHintsBody(node, hints, indexHintsAllowed);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
}

// hint [ [,] hint ... ]: the comma between hints may be left out.
void TSqlGrammar::tableHintsBody(TSqlFragment* node, NodeList<TableHint>& hints, bool indexHintsAllowed) {
    AddAndUpdateTokenInfo(node, hints, tableHint(indexHintsAllowed));
    while (LAIs(1, T::HoldLock) || LAIs(1, T::Index) || LAIs(1, T::Comma) || LAIs(1, T::Identifier)) {
        if (LAIs(1, T::Comma)) ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, hints, tableHint(indexHintsAllowed));
    }
}

TableHint* TSqlGrammar::tableHint(bool indexHintsAllowed) {
    // FORCESEEK where the version's hint table has it; elsewhere the word is an unknown hint.
    TableHintKind forceSeek{};
    if (LAIs(1, T::Identifier) && NextTokenMatches("FORCESEEK") &&
        (kAfterHint.member(LA(2)) || LAIs(2, T::LeftParenthesis)) &&
        TableHintOptionsHelper::Instance().TryMatchOption(*LT(1), Profile().VersionFlags(), forceSeek))
        return forceSeekTableHint(indexHintsAllowed);
    if ((LAIs(1, T::HoldLock) || LAIs(1, T::Identifier)) && kAfterHint.member(LA(2))) return simpleTableHint();
    if (LAIs(1, T::Index)) return indexTableHint(indexHintsAllowed);
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        // Before the word = value hint every word is looked up as a hint of its own.
        if (!Has(GrammarFeature::SpatialWindowMaxCellsHint)) return simpleTableHint();
        return literalTableHint();
    }
    ThrowNoViableAlt();
}

TableHint* TSqlGrammar::simpleTableHint() {
    auto* hint = Create<TableHint>();
    antlr::RefToken word = LT(1);
    if (LAIs(1, T::HoldLock)) {
        ConsumeToken(T::HoldLock);
        if (!IsGuessing()) hint->SetTableHintKind(TableHintKind::HoldLock);
    } else {
        ConsumeToken(T::Identifier);
        if (!IsGuessing()) {
            TableHintKind kind = TableHintKind::None;
            if (!TableHintOptionsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind))
                ThrowParseErrorException("SQL46022", word.get(), TSqlParserResource::SQL46022Message,
                                         {text::String(TextOf(word))});
            hint->SetTableHintKind(kind);
        }
    }
    UpdateTokenInfo(hint, word.get());
    return hint;
}

// An index name or number as an index hint value.
IdentifierOrValueExpression* TSqlGrammar::identifierOrInteger() {
    auto* wrapper = Create<IdentifierOrValueExpression>();
    if (LAIs(1, T::Integer)) {
        Literal* number = integer();
        if (!IsGuessing()) wrapper->SetValueExpression(number);
    } else {
        Identifier* id = identifier();
        if (!IsGuessing()) wrapper->SetIdentifier(id);
    }
    return wrapper;
}

IndexTableHint* TSqlGrammar::indexTableHint(bool indexHintsAllowed) {
    auto* hint = Create<IndexTableHint>();
    antlr::RefToken word = MatchToken(T::Index);
    if (!IsGuessing()) {
        if (!indexHintsAllowed)
            ThrowParseErrorException("SQL46074", word.get(), TSqlParserResource::SQL46074Message);
        UpdateTokenInfo(hint, word.get());
        hint->SetTableHintKind(TableHintKind::Index);
    }
    if (LAIs(1, T::LeftParenthesis)) {
        ConsumeToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(hint, hint->IndexValues(), identifierOrInteger());
        while (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(hint, hint->IndexValues(), identifierOrInteger());
        }
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(hint, close);
    } else if (LAIs(1, T::EqualsSign)) {
        ConsumeToken(T::EqualsSign);
        AddAndUpdateTokenInfo(hint, hint->IndexValues(), identifierOrInteger());
    } else {
        ThrowNoViableAlt();
    }
    return hint;
}

ForceSeekTableHint* TSqlGrammar::forceSeekTableHint(bool indexHintsAllowed) {
    auto* hint = Create<ForceSeekTableHint>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "FORCESEEK");
        hint->SetTableHintKind(TableHintKind::ForceSeek);
    }
    UpdateTokenInfo(hint, word.get());
    if (kAfterHint.member(LA(1))) return hint;
    if (!LAIs(1, T::LeftParenthesis)) ThrowNoViableAlt();
    ConsumeToken(T::LeftParenthesis);
    IdentifierOrValueExpression* index = identifierOrInteger();
    if (!IsGuessing()) {
        if (!indexHintsAllowed)
            ThrowParseErrorException("SQL46074", word.get(), TSqlParserResource::SQL46074Message);
        hint->SetIndexValue(index);
    }
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(hint, hint->ColumnValues(), hintColumn());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(hint, hint->ColumnValues(), hintColumn());
    }
    ConsumeToken(T::RightParenthesis);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(hint, close);
    return hint;
}

LiteralTableHint* TSqlGrammar::literalTableHint() {
    auto* hint = Create<LiteralTableHint>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    Literal* value = integer();
    if (!IsGuessing()) {
        Match(word.get(), "SPATIAL_WINDOW_MAX_CELLS");
        hint->SetTableHintKind(TableHintKind::SpatialWindowMaxCells);
        UpdateTokenInfo(hint, word.get());
        hint->SetValue(value);
    }
    return hint;
}

// A one-part column name of FORCESEEK.
ColumnReferenceExpression* TSqlGrammar::hintColumn() {
    auto* column = Create<ColumnReferenceExpression>();
    MultiPartIdentifier* name = multiPartIdentifier(1);
    if (!IsGuessing()) {
        column->SetColumnType(ColumnType::Regular);
        column->SetMultiPartIdentifier(name);
    }
    return column;
}

// ( integer ): the old form of an index hint.
IndexTableHint* TSqlGrammar::oldForceIndex() {
    auto* hint = Create<IndexTableHint>();
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(hint, open);
    if (!IsGuessing()) hint->SetTableHintKind(TableHintKind::Index);
    auto* wrapper = Create<IdentifierOrValueExpression>();
    Literal* number = integer();
    if (!IsGuessing()) wrapper->SetValueExpression(number);
    AddAndUpdateTokenInfo(hint, hint->IndexValues(), wrapper);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(hint, close);
    return hint;
}

}  // namespace kelvra::tsql
