// The parts the data-modification statements share: targets, OUTPUT and
// OUTPUT ... INTO, the WHERE clause with its CURRENT OF form, what INSERT
// inserts, and the SET items of UPDATE and of MERGE's UPDATE action.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/grammar/GuessSupport.h"
#include "tsql/options/OptionTableClasses.h"

namespace kelvra::tsql {

using namespace expr;
using area::IsName;

namespace {

bool IsNameStart(TSqlGrammar& p, unsigned i) { return IsName(p, i) || p.LAIs(i, T::Dot); }

// The compound assignments (every assignment operator but =), with their kinds.
bool CompoundAssignment(std::int32_t type, AssignmentKind& kind) {
    return type != +T::EqualsSign && AssignmentKindOf(type, kind);
}

bool AnyAssignment(std::int32_t type) {
    AssignmentKind kind{};
    return AssignmentKindOf(type, kind);
}

// What can begin an element of an OUTPUT list.
constexpr TokenSet kOutputElementStart = sets::ExpressionStart | TokenSet{T::Star};

// The first token of a constant argument of a function target.
constexpr TokenSet kConstantArgumentStart{T::Default, T::Null, T::LeftCurly, T::Minus,
                                          T::Integer, T::Numeric, T::Real, T::HexLiteral,
                                          T::Money, T::AsciiStringLiteral, T::UnicodeStringLiteral,
                                          T::Variable};

// What may follow the first token of a target name.
constexpr TokenSet kNameSecond{T::LeftParenthesis, T::Dot, T::Identifier, T::QuotedIdentifier};

// The tokens that can begin a search condition after WHERE.
constexpr TokenSet kSearchConditionStart =
    sets::ExpressionStart | TokenSet{T::Contains, T::Exists, T::FreeText, T::Not, T::TSEqual, T::Update};

// What may stand as the second token after a finished clause.
constexpr TokenSet kSecondGuard =
    sets::Delivered - TokenSet{T::To,           T::Where,          T::Dump,           T::Load,
                               T::RightParenthesis, T::Comma,      T::Bang,           T::PercentSign,
                               T::Ampersand,    T::RightCurly,     T::MultiplyEquals, T::Divide,
                               T::Colon,        T::LessThan,       T::EqualsSign,     T::RightOuterJoin,
                               T::GreaterThan,  T::Circumflex,     T::VerticalLine,   T::AddEquals,
                               T::SubtractEquals, T::DivideEquals, T::ModEquals,      T::BitwiseAndEquals,
                               T::BitwiseOrEquals, T::BitwiseXorEquals, T::LeftShift, T::RightShift,
                               T::Concat,       T::ConcatEquals,   T::SqlCommandIdentifier,
                               T::AsciiStringOrQuotedIdentifier,   T::ProcNameSemicolon};

}  // namespace

// ---- targets ---------------------------------------------------------------------------------

TableReference* TSqlGrammar::dmlTarget(bool indexHintsAllowed) {
    switch (LAType(1)) {
        case T::OpenDataSource:
        case T::OpenQuery:
        case T::OpenRowSet: return openRowset();
        case T::Dot:
        case T::Identifier:
        case T::QuotedIdentifier: return schemaObjectDmlTarget(indexHintsAllowed);
        case T::Variable: return variableDmlTarget();
        default: ThrowNoViableAlt();
    }
}

// The tokens that may follow a DML target's name: a statement's end, and what
// the statements with a target go on with.
static TokenSet DmlTargetFollowers(const GrammarProfile& profile) {
    return profile.Set(GrammarSet::StatementFollow1) |
           TokenSet{T::Option, T::RightParenthesis, T::As,     T::Comma, T::Default,
                    T::From,   T::QuotedIdentifier, T::Values, T::Where};
}

TableReference* TSqlGrammar::schemaObjectDmlTarget(bool indexHintsAllowed) {
    RuleScope scope(*this);
    if (!IsNameStart(*this, 1)) ThrowNoViableAlt();
    if (kNameSecond.member(LA(2)) && guess::DottedNameAndArgumentsAhead(*this, kConstantArgumentStart) && Guess([&] {
            schemaObjectFourPartName();
            ConsumeToken(T::LeftParenthesis);
            if (!LAIs(1, T::RightParenthesis) && !kConstantArgumentStart.member(LA(1))) ThrowNoViableAlt();
        }))
        return schemaObjectFunctionDmlTarget();
    // A table target: the token after the name's first token must be able to continue or follow it.
    if (!(DmlTargetFollowers(Profile()) | TokenSet{T::Dot, T::Identifier, T::With}).member(LA(2))) ThrowNoViableAlt();
    return schemaObjectTableDmlTarget(indexHintsAllowed);
}

SchemaObjectFunctionTableReference* TSqlGrammar::schemaObjectFunctionDmlTarget() {
    auto* node = Create<SchemaObjectFunctionTableReference>();
    SchemaObjectName* name = schemaObjectFourPartName();
    if (!IsGuessing()) node->SetSchemaObjectName(name);
    parenthesizedOptExpressionWithDefaultList(node, node->Parameters());
    return node;
}

NamedTableReference* TSqlGrammar::schemaObjectTableDmlTarget(bool indexHintsAllowed) {
    auto* node = Create<NamedTableReference>();
    SchemaObjectName* name = schemaObjectFourPartName();
    if (!IsGuessing()) node->SetSchemaObjectName(name);
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        tableHints(node, node->TableHints(), indexHintsAllowed);
    } else if (Has(GrammarFeature::DmlTargetFollowPair)) {
        // Without hints, the two tokens after the name must be able to follow a target.
        if (!DmlTargetFollowers(Profile()).member(LA(1)) ||
            !(kSecondGuard | TokenSet{T::RightParenthesis, T::Comma}).member(LA(2)))
            ThrowNoViableAlt();
    }
    return node;
}

VariableTableReference* TSqlGrammar::variableDmlTarget() {
    auto* node = Create<VariableTableReference>();
    VariableReference* target = variable();
    if (!IsGuessing()) node->SetVariable(target);
    return node;
}

NamedTableReference* TSqlGrammar::intoSchemaObjectTable() {
    auto* node = Create<NamedTableReference>();
    SchemaObjectName* name = schemaObjectFourPartName();
    if (!IsGuessing()) node->SetSchemaObjectName(name);
    return node;
}

// ---- OUTPUT -------------------------------------------------------------------------------------

bool TSqlGrammar::OutputFollowAhead() {
    const TokenSet follow = Profile().Set(GrammarSet::StatementFollow1) |
                            TokenSet{T::Option, T::RightParenthesis, T::Default, T::From, T::Values, T::Where};
    return follow.member(LA(1)) && kSecondGuard.member(LA(2));
}

void TSqlGrammar::outputClauseOpt(SubDmlFlags flags, DataModificationSpecification* spec) {
    if (LAIs(1, T::Identifier) && NextTokenMatches("OUTPUT") && kOutputElementStart.member(LA(2)) &&
        Has(GrammarFeature::OutputClause)) {
        outputIntoOutputClause(spec);
        return;
    }
    if (!OutputFollowAhead()) ThrowNoViableAlt();
    if (!IsGuessing() && HasFlag(flags, SubDmlFlags::InNestedDml))
        ThrowParseErrorException("SQL46079", GetFirstToken(spec), TSqlParserResource::SQL46079Message);
}

void TSqlGrammar::outputIntoOutputClause(DataModificationSpecification* spec) {
    antlr::RefToken output = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(output.get(), "OUTPUT");
    std::vector<SelectElement*> elements;
    auto element = [&] {
        SelectElement* e = outputClauseSelectElement();
        if (!IsGuessing()) elements.push_back(e);
    };
    element();
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        element();
    }
    if (LAIs(1, T::Into)) {
        OutputIntoClause* into = outputIntoClause(output, elements);
        if (!IsGuessing()) spec->SetOutputIntoClause(into);
        if (LAIs(1, T::Identifier) && NextTokenMatches("OUTPUT") && kOutputElementStart.member(LA(2))) {
            OutputClause* second = outputClause();
            if (!IsGuessing()) spec->SetOutputClause(second);
        } else if (!OutputFollowAhead()) {
            ThrowNoViableAlt();
        }
        return;
    }
    const TokenSet follow = Profile().Set(GrammarSet::StatementFollow1) |
                            TokenSet{T::Option, T::RightParenthesis, T::Default, T::From, T::Values, T::Where};
    if (!follow.member(LA(1))) ThrowNoViableAlt();
    if (IsGuessing()) return;
    auto* clause = Create<OutputClause>();
    UpdateTokenInfo(clause, output.get());
    for (SelectElement* e : elements) AddAndUpdateTokenInfo(clause, clause->SelectColumns(), e);
    spec->SetOutputClause(clause);
}

OutputIntoClause* TSqlGrammar::outputIntoClause(const antlr::RefToken& output, std::vector<SelectElement*>& elements) {
    auto* clause = Create<OutputIntoClause>();
    UpdateTokenInfo(clause, output.get());
    for (SelectElement* e : elements) AddAndUpdateTokenInfo(clause, clause->SelectColumns(), e);
    ConsumeToken(T::Into);
    TableReferenceWithAlias* table = nullptr;
    if (IsNameStart(*this, 1))
        table = intoSchemaObjectTable();
    else if (LAIs(1, T::Variable))
        table = variableDmlTarget();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) clause->SetIntoTable(table);
    if (LAIs(1, T::LeftParenthesis) &&
        (IsNameStart(*this, 2) || LAIs(2, T::PseudoColumn)))
        identifierColumnList(clause, clause->IntoTableColumns());
    else if (!OutputFollowAhead())
        ThrowNoViableAlt();
    return clause;
}

OutputClause* TSqlGrammar::outputClause() {
    auto* clause = Create<OutputClause>();
    antlr::RefToken output = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(output.get(), "OUTPUT");
    UpdateTokenInfo(clause, output.get());
    AddAndUpdateTokenInfo(clause, clause->SelectColumns(), outputClauseSelectElement());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(clause, clause->SelectColumns(), outputClauseSelectElement());
    }
    return clause;
}

SelectElement* TSqlGrammar::outputClauseSelectElement() {
    if (LAIs(1, T::Star)) return selectStarExpression();
    if (IsNameStart(*this, 1) && (LAIs(2, T::Dot) || LAIs(1, T::Dot)) && guess::StarExpressionAhead(*this) &&
        Guess([&] { selectStarExpression(); }))
        return selectStarExpression();
    if (!sets::ExpressionStart.member(LA(1))) ThrowNoViableAlt();
    auto* node = Create<SelectScalarExpression>();
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetExpression(value);
    // A bare word is an alias when what follows it can follow an OUTPUT
    // column, and unless it opens the second OUTPUT clause.
    const TokenSet afterAlias = Profile().Set(GrammarSet::StatementFollow1) |
                                TokenSet{T::Option, T::RightParenthesis, T::Default, T::From, T::Values,
                                         T::Where, T::Comma, T::Into};
    const bool alias = LAIs(1, T::As) || LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral) ||
                       LAIs(1, T::QuotedIdentifier) ||
                       (LAIs(1, T::Identifier) && !NextTokenMatches("OUTPUT") && afterAlias.member(LA(2)));
    if (alias) {
        if (LAIs(1, T::As)) ConsumeToken(T::As);
        IdentifierOrValueExpression* name = stringOrIdentifier();
        if (!IsGuessing()) node->SetAlias(name);
    }
    return node;
}

// ---- WHERE ----------------------------------------------------------------------------------------

WhereClause* TSqlGrammar::dmlWhereClause(SubDmlFlags flags) {
    if (LAIs(1, T::Where) && LAIs(2, T::Current)) return whereCurrentOfCursorClause(flags);
    if (LAIs(1, T::Where) && kSearchConditionStart.member(LA(2))) return whereClause();
    ThrowNoViableAlt();
}

WhereClause* TSqlGrammar::whereCurrentOfCursorClause(SubDmlFlags flags) {
    auto* clause = Create<WhereClause>();
    antlr::RefToken where = MatchToken(T::Where);
    ConsumeToken(T::Current);
    ConsumeToken(T::Of);
    // [ GLOBAL ] name | @variable
    auto* cursor = Create<CursorId>();
    if (LAIs(1, T::Identifier) && NextTokenMatches("GLOBAL") && IsName(*this, 2)) {
        ConsumeToken(T::Identifier);
        auto* name = Create<IdentifierOrValueExpression>();
        Identifier* id = identifier();
        if (!IsGuessing()) {
            name->SetIdentifier(id);
            cursor->SetName(name);
            cursor->SetIsGlobal(true);
        }
    } else if (IsName(*this, 1) || LAIs(1, T::Variable)) {
        IdentifierOrValueExpression* name = identifierOrVariable();
        if (!IsGuessing()) cursor->SetName(name);
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        if (HasFlag(flags, SubDmlFlags::InNestedDml))
            ThrowParseErrorException("SQL46083", where.get(), TSqlParserResource::SQL46083Message);
        UpdateTokenInfo(clause, where.get());
        clause->SetCursor(cursor);
    }
    return clause;
}

// ---- insert sources -----------------------------------------------------------------------------

ValuesInsertSource* TSqlGrammar::valuesInsertSource() { return valuesOrDefaultValues(true); }

// DEFAULT VALUES | VALUES ( ... ) [ , ( ... ) ... ] (one row only unless `manyRows`).
ValuesInsertSource* TSqlGrammar::valuesOrDefaultValues(bool manyRows) {
    auto* source = Create<ValuesInsertSource>();
    if (LAIs(1, T::Default)) {
        defaultValuesInsertSource(source);
        return source;
    }
    if (!LAIs(1, T::Values)) ThrowNoViableAlt();
    const MatchedToken values = MatchTokenPlain(T::Values);
    UpdateTokenInfo(source, values);
    AddAndUpdateTokenInfo(source, source->RowValues(), rowValueExpressionWithDefault());
    while (manyRows && LAIs(1, T::Comma) && Has(GrammarFeature::RowConstructors)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(source, source->RowValues(), rowValueExpressionWithDefault());
    }
    return source;
}

void TSqlGrammar::defaultValuesInsertSource(ValuesInsertSource* source) {
    const MatchedToken word = MatchTokenPlain(T::Default);
    const MatchedToken values = MatchTokenPlain(T::Values);
    if (IsGuessing()) return;
    UpdateTokenInfo(source, word);
    UpdateTokenInfo(source, values);
    source->SetIsDefaultValues(true);
}

RowValue* TSqlGrammar::rowValueExpressionWithDefault() {
    RuleScope scope(*this);
    auto* row = Create<RowValue>();
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(row, open);
    expressionWithDefaultList(row, row->Values());
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(row, close);
    return row;
}

SelectInsertSource* TSqlGrammar::selectInsertSource(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* source = Create<SelectInsertSource>();
    QueryExpression* query = queryExpression(flags, nullptr);
    orderByAndOffsetOpt(query);
    const TokenSet end = Profile().Set(GrammarSet::StatementFollow1) | TokenSet{T::Option, T::RightParenthesis};
    if (!end.member(LA(1))) ThrowNoViableAlt();
    if (!IsGuessing()) source->SetQueryExpression(query);
    return source;
}

ExecuteInsertSource* TSqlGrammar::executeInsertSource() {
    auto* source = Create<ExecuteInsertSource>();
    ExecuteSpecification* execute = executeSpecification();
    if (!IsGuessing()) source->SetExecuteSpecification(execute);
    return source;
}

ColumnReferenceExpression* TSqlGrammar::insertColumn() {
    auto* column = Create<ColumnReferenceExpression>();
    if (IsNameStart(*this, 1)) {
        MultiPartIdentifier* name = multiPartIdentifier(-1);
        if (!IsGuessing()) {
            column->SetMultiPartIdentifier(name);
            column->SetColumnType(ColumnType::Regular);
        }
    } else if (LAIs(1, T::PseudoColumn)) {
        systemColumn(column);
    } else {
        ThrowNoViableAlt();
    }
    return column;
}

ColumnReferenceExpression* TSqlGrammar::mergeInsertDmlColumn() {
    auto* column = Create<ColumnReferenceExpression>();
    if (IsNameStart(*this, 1)) {
        MultiPartIdentifier* name = multiPartIdentifier(1);
        if (!IsGuessing()) {
            column->SetMultiPartIdentifier(name);
            column->SetColumnType(ColumnType::Regular);
        }
    } else if (LAIs(1, T::PseudoColumn)) {
        systemColumn(column);
    } else {
        ThrowNoViableAlt();
    }
    return column;
}

// ---- SET items ----------------------------------------------------------------------------------

void TSqlGrammar::setClausesList(TSqlFragment* owner, NodeList<SetClause>& list) {
    const MatchedToken set = MatchTokenPlain(T::Set);
    if (!IsGuessing()) UpdateTokenInfo(owner, set);
    AddAndUpdateTokenInfo(owner, list, setClause());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(owner, list, setClause());
    }
}

SetClause* TSqlGrammar::setClause() {
    RuleScope scope(*this);
    if (IsNameStart(*this, 1)) {
        MultiPartIdentifier* name = multiPartIdentifier(-1);
        if (LAIs(1, T::LeftParenthesis) && Has(GrammarFeature::SetClauseMethodCalls)) return setClauseFunctionCall(name);
        if (AnyAssignment(LA(1))) return setClauseColumnAssignment(name);
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::PseudoColumn)) return setClauseSubItemSystemColumn();
    if (LAIs(1, T::Variable)) return setClauseStartingWithVariable();
    ThrowNoViableAlt();
}

AssignmentKind TSqlGrammar::dmlAssignmentOperator() {
    AssignmentKind kind = AssignmentKind::Equals;
    if (!AssignmentKindOf(LA(1), kind)) ThrowNoViableAlt();
    ConsumeToken(LAType(1));
    return IsGuessing() ? AssignmentKind::Equals : kind;
}

AssignmentSetClause* TSqlGrammar::setClauseColumnAssignment(MultiPartIdentifier* name) {
    auto* clause = Create<AssignmentSetClause>();
    const AssignmentKind kind = dmlAssignmentOperator();
    ScalarExpression* value = expressionWithDefault();
    if (!IsGuessing()) {
        CreateSetClauseColumn(clause, name);
        clause->SetAssignmentKind(kind);
        clause->SetNewValue(value);
    }
    return clause;
}

FunctionCallSetClause* TSqlGrammar::setClauseFunctionCall(MultiPartIdentifier* name) {
    auto* clause = Create<FunctionCallSetClause>();
    auto* call = Create<FunctionCall>();
    if (!IsGuessing()) PutIdentifiersIntoFunctionCall(call, name);
    parenthesizedOptExpressionWithDefaultList(call, call->Parameters());
    if (!IsGuessing()) clause->SetMutatorFunction(call);
    return clause;
}

AssignmentSetClause* TSqlGrammar::setClauseSubItemSystemColumn() {
    auto* clause = Create<AssignmentSetClause>();
    auto* column = Create<ColumnReferenceExpression>();
    systemColumn(column);
    const AssignmentKind kind = dmlAssignmentOperator();
    ScalarExpression* value = expressionWithDefault();
    if (!IsGuessing()) {
        clause->SetColumn(column);
        clause->SetAssignmentKind(kind);
        clause->SetNewValue(value);
    }
    return clause;
}

AssignmentSetClause* TSqlGrammar::setClauseStartingWithVariable() {
    auto* clause = Create<AssignmentSetClause>();
    VariableReference* target = variable();
    if (!IsGuessing()) clause->SetVariable(target);
    AssignmentKind kind{};
    if (CompoundAssignment(LA(1), kind)) {
        kind = dmlAssignmentOperator();
        ScalarExpression* value = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) {
            clause->SetAssignmentKind(kind);
            clause->SetNewValue(value);
        }
        return clause;
    }
    if (!LAIs(1, T::EqualsSign)) ThrowNoViableAlt();
    ConsumeToken(T::EqualsSign);
    // @v = column = value assigns both.
    if (IsNameStart(*this, 1) && (IsNameStart(*this, 2) || AnyAssignment(LA(2))) && Guess([&] {
            multiPartIdentifier(-1);
            dmlAssignmentOperator();
        })) {
        MultiPartIdentifier* name = multiPartIdentifier(-1);
        const AssignmentKind second = dmlAssignmentOperator();
        ScalarExpression* value = expressionWithDefault();
        if (!IsGuessing()) {
            CreateSetClauseColumn(clause, name);
            clause->SetAssignmentKind(second);
            clause->SetNewValue(value);
        }
        return clause;
    }
    if (!sets::ExpressionStart.member(LA(1)) || !sets::Set163.member(LA(2))) ThrowNoViableAlt();
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) clause->SetNewValue(value);
    return clause;
}

}  // namespace kelvra::tsql
