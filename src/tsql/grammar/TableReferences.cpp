// The FROM clause: table sources separated by commas, joins and APPLY,
// parenthesised joins, named tables with their hints, derived tables,
// table-valued function calls and table variables.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/parsers/options/OptionTableClasses.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

bool IsNameToken(std::int32_t type) { return type == +T::Identifier || type == +T::QuotedIdentifier; }

// What can begin a table source.
constexpr TokenSet kTableSourceStart{T::LeftParenthesis, T::Dot,        T::Identifier,
                                     T::QuotedIdentifier, T::Variable,  T::OpenQuery,
                                     T::OpenXml,          T::OpenDataSource};
// The words that continue a table source.
constexpr TokenSet kJoinWords{T::Cross, T::Full, T::Inner, T::Join, T::Left, T::Outer, T::Right};

}  // namespace

// ---- FROM and joins ---------------------------------------------------------------------

FromClause* TSqlGrammar::fromClause(SubDmlFlags flags) {
    auto* clause = Create<FromClause>();
    antlr::RefToken word = MatchToken(T::From);
    UpdateTokenInfo(clause, word.get());
    AddAndUpdateTokenInfo(clause, clause->TableReferences(), selectTableReferenceWithOdbc(flags));
    while (LAIs(1, T::Comma)) {
        MatchToken(T::Comma);
        AddAndUpdateTokenInfo(clause, clause->TableReferences(), selectTableReferenceWithOdbc(flags));
    }
    return clause;
}

TableReference* TSqlGrammar::selectTableReferenceWithOdbc(SubDmlFlags flags) {
    // The ODBC { OJ ... } escape is not built yet.
    if (!kTableSourceStart.member(LA(1))) ThrowNoViableAlt();
    return selectTableReference(flags);
}

TableReference* TSqlGrammar::selectTableReference(SubDmlFlags flags) {
    RuleScope scope(*this);
    TableReference* current = selectTableReferenceElement(flags);
    // PIVOT and UNPIVOT are not built yet.
    while (kJoinWords.member(LA(1))) joinElement(flags, current);
    return current;
}

TableReference* TSqlGrammar::selectTableReferenceElement(SubDmlFlags flags) {
    RuleScope scope(*this);
    if (LAIs(1, T::LeftParenthesis) && kTableSourceStart.member(LA(2)) && !LAIs(2, T::Select) &&
        Guess([&] { joinParenthesis(flags); }))
        return joinParenthesis(flags);
    return selectTableReferenceElementWithoutJoinParenthesis(flags);
}

JoinParenthesisTableReference* TSqlGrammar::joinParenthesis(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* node = Create<JoinParenthesisTableReference>();
    antlr::RefToken open = MatchToken(T::LeftParenthesis);
    UpdateTokenInfo(node, open.get());
    TableReference* inner = joinTableReference(flags);
    if (!IsGuessing()) node->SetJoin(inner);
    antlr::RefToken close = MatchToken(T::RightParenthesis);
    UpdateTokenInfo(node, close.get());
    return node;
}

TableReference* TSqlGrammar::joinTableReference(SubDmlFlags flags) {
    RuleScope scope(*this);
    TableReference* current = nullptr;
    if (LAIs(1, T::LeftParenthesis) && kTableSourceStart.member(LA(2)) && Guess([&] { joinParenthesis(flags); })) {
        current = joinParenthesis(flags);
    } else {
        current = selectTableReferenceElementWithoutJoinParenthesis(flags);
        if (!kJoinWords.member(LA(1))) ThrowNoViableAlt();
    }
    while (kJoinWords.member(LA(1))) joinElement(flags, current);
    return current;
}

void TSqlGrammar::joinElement(SubDmlFlags flags, TableReference*& current) {
    if (LAIs(1, T::Cross) || LAIs(1, T::Outer))
        unqualifiedJoin(flags, current);
    else if (kJoinWords.member(LA(1)))
        qualifiedJoin(flags, current);
    else
        ThrowNoViableAlt();
}

void TSqlGrammar::unqualifiedJoin(SubDmlFlags flags, TableReference*& current) {
    RuleScope scope(*this);
    auto* join = Create<UnqualifiedJoin>();
    UnqualifiedJoinType type = UnqualifiedJoinType::CrossJoin;
    if (LAIs(1, T::Cross)) {
        MatchToken(T::Cross);
        if (LAIs(1, T::Join)) {
            MatchToken(T::Join);
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken apply = MatchToken(T::Identifier);
            if (!IsGuessing()) Match(apply.get(), "APPLY");
            type = UnqualifiedJoinType::CrossApply;
        } else {
            ThrowNoViableAlt();
        }
    } else {
        MatchToken(T::Outer);
        antlr::RefToken apply = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(apply.get(), "APPLY");
        type = UnqualifiedJoinType::OuterApply;
    }
    TableReference* second = selectTableReferenceElement(flags);
    if (!IsGuessing()) {
        join->SetUnqualifiedJoinType(type);
        join->SetFirstTableReference(current);
        join->SetSecondTableReference(second);
        current = join;
    }
}

void TSqlGrammar::qualifiedJoin(SubDmlFlags flags, TableReference*& current) {
    RuleScope scope(*this);
    auto* join = Create<QualifiedJoin>();
    QualifiedJoinType type = QualifiedJoinType::Inner;
    JoinHint hint = JoinHint::None;
    if (LAIs(1, T::Join)) {
        MatchToken(T::Join);
    } else {
        switch (LAType(1)) {
            case T::Inner: type = QualifiedJoinType::Inner; break;
            case T::Left: type = QualifiedJoinType::LeftOuter; break;
            case T::Right: type = QualifiedJoinType::RightOuter; break;
            case T::Full: type = QualifiedJoinType::FullOuter; break;
            default: ThrowNoViableAlt();
        }
        const bool outerAllowed = !LAIs(1, T::Inner);
        MatchToken(LAType(1));
        if (outerAllowed && LAIs(1, T::Outer))
            MatchToken(T::Outer);
        else if (!LAIs(1, T::Join) && !LAIs(1, T::Merge) && !LAIs(1, T::Identifier))
            ThrowNoViableAlt();
        if (LAIs(1, T::Merge)) {
            MatchToken(T::Merge);
            hint = JoinHint::Merge;
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken word = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                const text::StringView w = TextOf(word);
                if (text::EqualsIgnoreCaseAscii(w, "LOOP"))
                    hint = JoinHint::Loop;
                else if (text::EqualsIgnoreCaseAscii(w, "HASH"))
                    hint = JoinHint::Hash;
                else if (text::EqualsIgnoreCaseAscii(w, "REMOTE"))
                    hint = JoinHint::Remote;
                else
                    ThrowIncorrectSyntaxErrorException(word.get());
            }
        }
        MatchToken(T::Join);
    }
    TableReference* second = selectTableReferenceWithOdbc(flags);
    MatchToken(T::On);
    BooleanExpression* condition = booleanExpressionOr(NoFlags);
    if (!IsGuessing()) {
        join->SetQualifiedJoinType(type);
        join->SetJoinHint(hint);
        join->SetFirstTableReference(current);
        join->SetSecondTableReference(second);
        join->SetSearchCondition(condition);
        current = join;
    }
}

// ---- table reference primaries -------------------------------------------------------------

TableReference* TSqlGrammar::selectTableReferenceElementWithoutJoinParenthesis(SubDmlFlags flags) {
    RuleScope scope(*this);
    switch (LAType(1)) {
        case T::LeftParenthesis: return derivedTable(flags);
        case T::Variable: return variableTableReferences();
        case T::Identifier:
        case T::QuotedIdentifier:
        case T::Dot: return schemaObjectOrFunctionTableReference();
        default: ThrowNoViableAlt();
    }
}

TableReference* TSqlGrammar::derivedTable(SubDmlFlags flags) {
    RuleScope scope(*this);
    TableReferenceWithAliasAndColumns* node = nullptr;
    if (LAIs(2, T::Values)) {
        auto* inline_ = Create<InlineDerivedTable>();
        antlr::RefToken open = MatchToken(T::LeftParenthesis);
        UpdateTokenInfo(inline_, open.get());
        MatchToken(T::Values);
        do {
            if (LAIs(1, T::Comma)) MatchToken(T::Comma);
            auto* row = Create<RowValue>();
            antlr::RefToken rowOpen = MatchToken(T::LeftParenthesis);
            UpdateTokenInfo(row, rowOpen.get());
            AddAndUpdateTokenInfo(row, row->Values(), expressionBinaryPri2(NoFlags));
            while (LAIs(1, T::Comma)) {
                MatchToken(T::Comma);
                AddAndUpdateTokenInfo(row, row->Values(), expressionBinaryPri2(NoFlags));
            }
            antlr::RefToken rowClose = MatchToken(T::RightParenthesis);
            UpdateTokenInfo(row, rowClose.get());
            AddAndUpdateTokenInfo(inline_, inline_->RowValues(), row);
        } while (LAIs(1, T::Comma));
        antlr::RefToken close = MatchToken(T::RightParenthesis);
        UpdateTokenInfo(inline_, close.get());
        node = inline_;
    } else {
        auto* query = Create<QueryDerivedTable>();
        antlr::RefToken open = MatchToken(T::LeftParenthesis);
        UpdateTokenInfo(query, open.get());
        QueryExpression* inner = subqueryExpression(flags);
        if (!IsGuessing()) query->SetQueryExpression(inner);
        antlr::RefToken close = MatchToken(T::RightParenthesis);
        UpdateTokenInfo(query, close.get());
        node = query;
    }
    if (LAIs(1, T::For) && LAIs(2, T::Identifier)) {
        MatchToken(T::For);
        antlr::RefToken path = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(path.get(), "PATH");
            node->SetIsForPath(true);
        }
        UpdateTokenInfo(node, path.get());
    }
    // Without an alias a WINDOW clause may follow directly.
    if (!(LAIs(1, T::Identifier) && NextTokenMatches("WINDOW") && IsNameToken(LA(2)) && TokenMatches(3, "AS")))
        simpleTableReferenceAlias(node);
    if (LAIs(1, T::LeftParenthesis) && IsNameToken(LA(2))) columnNameList(node, node->Columns());
    return node;
}

TableReference* TSqlGrammar::variableTableReferences() {
    if (LAIs(2, T::Dot)) {
        auto* node = Create<VariableMethodCallTableReference>();
        VariableReference* target = variable();
        MatchToken(T::Dot);
        Identifier* method = identifier();
        if (!IsGuessing()) {
            node->SetVariable(target);
            node->SetMethodName(method);
        }
        parenthesizedOptExpressionWithDefaultList(node, node->Parameters());
        simpleTableReferenceAlias(node);
        columnNameList(node, node->Columns());
        return node;
    }
    auto* node = Create<VariableTableReference>();
    VariableReference* target = variable();
    if (!IsGuessing()) node->SetVariable(target);
    simpleTableReferenceAliasOpt(node);
    return node;
}

TableReference* TSqlGrammar::schemaObjectOrFunctionTableReference() {
    RuleScope scope(*this);
    antlr::RefToken first = LT(1);
    SchemaObjectName* name = schemaObjectFourPartName();
    if (LAIs(1, T::LeftParenthesis) && !IsTableReference(false)) {
        auto* call = Create<SchemaObjectFunctionTableReference>();
        UpdateTokenInfo(call, first.get());
        if (!IsGuessing()) call->SetSchemaObjectName(name);
        parenthesizedOptExpressionWithDefaultList(call, call->Parameters());
        simpleTableReferenceAliasOpt(call);
        if (LAIs(1, T::LeftParenthesis) && IsNameToken(LA(2))) columnNameList(call, call->Columns());
        return call;
    }
    auto* table = Create<NamedTableReference>();
    UpdateTokenInfo(table, first.get());
    if (!IsGuessing()) table->SetSchemaObjectName(name);
    if (LAIs(1, T::LeftParenthesis)) {
        // The old form t ( hint , ... ) without WITH.
        MatchToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(table, table->TableHints(), tableHint());
        while (LAIs(1, T::Comma)) {
            MatchToken(T::Comma);
            AddAndUpdateTokenInfo(table, table->TableHints(), tableHint());
        }
        antlr::RefToken close = MatchToken(T::RightParenthesis);
        UpdateTokenInfo(table, close.get());
    }
    simpleTableReferenceAliasOpt(table);
    tableHintsOpt(table);
    return table;
}

void TSqlGrammar::tableHintsOpt(NamedTableReference* node) {
    if (!(LAIs(1, T::With) && LAIs(2, T::LeftParenthesis))) return;
    MatchToken(T::With);
    MatchToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(node, node->TableHints(), tableHint());
    while (LAIs(1, T::Comma) || LAIs(1, T::Identifier) || LAIs(1, T::HoldLock) || LAIs(1, T::Index)) {
        if (LAIs(1, T::Comma)) MatchToken(T::Comma);
        AddAndUpdateTokenInfo(node, node->TableHints(), tableHint());
    }
    antlr::RefToken close = MatchToken(T::RightParenthesis);
    UpdateTokenInfo(node, close.get());
}

TableHint* TSqlGrammar::tableHint() {
    if (LAIs(1, T::Index)) {
        auto* hint = Create<IndexTableHint>();
        antlr::RefToken word = MatchToken(T::Index);
        UpdateTokenInfo(hint, word.get());
        if (!IsGuessing()) hint->SetTableHintKind(TableHintKind::Index);
        auto value = [&] {
            IdentifierOrValueExpression* v = nullptr;
            if (LAIs(1, T::Integer)) {
                auto* wrapper = Create<IdentifierOrValueExpression>();
                Literal* number = integerOrRealOrNumeric();
                if (!IsGuessing()) wrapper->SetValueExpression(number);
                v = wrapper;
            } else {
                auto* wrapper = Create<IdentifierOrValueExpression>();
                Identifier* id = identifier();
                if (!IsGuessing()) wrapper->SetIdentifier(id);
                v = wrapper;
            }
            AddAndUpdateTokenInfo(hint, hint->IndexValues(), v);
        };
        if (LAIs(1, T::EqualsSign)) {
            MatchToken(T::EqualsSign);
            value();
            return hint;
        }
        MatchToken(T::LeftParenthesis);
        value();
        while (LAIs(1, T::Comma)) {
            MatchToken(T::Comma);
            value();
        }
        antlr::RefToken close = MatchToken(T::RightParenthesis);
        UpdateTokenInfo(hint, close.get());
        return hint;
    }
    auto* hint = Create<TableHint>();
    antlr::RefToken word = LT(1);
    if (!LAIs(1, T::Identifier) && !LAIs(1, T::HoldLock)) ThrowNoViableAlt();
    consume();
    UpdateTokenInfo(hint, word.get());
    if (!IsGuessing()) {
        std::int32_t value = 0;
        if (!TableHintOptionsHelper::Instance().TryMatchValue(*word, Profile().VersionFlags(), value))
            ThrowIncorrectSyntaxErrorException(word.get());
        hint->SetTableHintKind(static_cast<TableHintKind>(value));
    }
    return hint;
}

bool TSqlGrammar::TableAliasAhead() {
    if (LAIs(1, T::QuotedIdentifier)) return true;
    if (!LAIs(1, T::Identifier)) return false;
    // WINDOW w AS ( ... ) opens the window clause; APPLY belongs to OUTER/CROSS.
    if (NextTokenMatches("WINDOW") && IsNameToken(LA(2)) && TokenMatches(3, "AS")) return false;
    return true;
}

void TSqlGrammar::simpleTableReferenceAliasOpt(TableReferenceWithAlias* node) {
    if (LAIs(1, T::As) || TableAliasAhead()) simpleTableReferenceAlias(node);
}

void TSqlGrammar::simpleTableReferenceAlias(TableReferenceWithAlias* node) {
    if (LAIs(1, T::As))
        MatchToken(T::As);
    else if (!IsNameToken(LA(1)))
        ThrowNoViableAlt();
    Identifier* alias = identifier();
    if (!IsGuessing()) node->SetAlias(alias);
}

}  // namespace kelvra::tsql
