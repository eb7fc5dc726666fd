// DECLARE of variables and SET @variable.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

TSqlStatement* TSqlGrammar::declareStatements() {
    static constexpr TokenSet kVariableSecond{T::As,       T::Cursor,     T::Double,
                                              T::National, T::Identifier, T::QuotedIdentifier};
    antlr::RefToken declare = MatchToken(T::Declare);
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Variable) && (LAIs(2, T::As) || LAIs(2, T::Table)) && Guess([&] {
            MatchToken(T::Variable);
            if (LAIs(1, T::As)) consume();
            MatchToken(T::Table);
        })) {
        // Table variables need the table definition rules, which are not read yet.
        ThrowNoViableAlt();
    } else if (LAIs(1, T::Variable) && kVariableSecond.member(LA(2))) {
        result = declareVariableStatement();
    } else {
        // DECLARE cursor is not read yet.
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, declare.get());
    return result;
}

DeclareVariableStatement* TSqlGrammar::declareVariableStatement() {
    auto* result = Create<DeclareVariableStatement>();
    for (;;) {
        AddAndUpdateTokenInfo(result, result->Declarations(), declareVariableElement());
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    return result;
}

// @name [ AS ] type [ = value ]
DeclareVariableElement* TSqlGrammar::declareVariableElement() {
    auto* result = Create<DeclareVariableElement>();
    Identifier* name = identifierVariable();
    if (!IsGuessing()) result->SetVariableName(name);
    if (LAIs(1, T::As)) consume();
    // A cursor variable is not read yet.
    if (LAIs(1, T::Cursor)) ThrowNoViableAlt();
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) result->SetDataType(type);
    if (LAIs(1, T::EqualsSign)) {
        consume();
        ScalarExpression* value = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) result->SetValue(value);
    }
    return result;
}

// @v { = | += | -= | *= | /= | %= | &= | |= | ^= } expression
SetVariableStatement* TSqlGrammar::setVariableStatement() {
    struct Operator {
        TSqlTokenType token;
        AssignmentKind kind;
    };
    static constexpr Operator kOperators[] = {
        {T::EqualsSign, AssignmentKind::Equals},
        {T::AddEquals, AssignmentKind::AddEquals},
        {T::SubtractEquals, AssignmentKind::SubtractEquals},
        {T::MultiplyEquals, AssignmentKind::MultiplyEquals},
        {T::DivideEquals, AssignmentKind::DivideEquals},
        {T::ModEquals, AssignmentKind::ModEquals},
        {T::BitwiseAndEquals, AssignmentKind::BitwiseAndEquals},
        {T::BitwiseOrEquals, AssignmentKind::BitwiseOrEquals},
        {T::BitwiseXorEquals, AssignmentKind::BitwiseXorEquals},
        {T::ConcatEquals, AssignmentKind::ConcatEquals},
    };
    auto* result = Create<SetVariableStatement>();
    VariableReference* target = variable();
    if (!IsGuessing()) result->SetVariable(target);
    const Operator* found = nullptr;
    for (const Operator& op : kOperators)
        if (LAIs(1, op.token)) found = &op;
    // Method calls and property assignments (@v.m(), @v::m()) are not read yet.
    if (found == nullptr) ThrowNoViableAlt();
    consume();
    if (!IsGuessing()) result->SetAssignmentKind(found->kind);
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) result->SetExpression(value);
    return result;
}

}  // namespace kelvra::tsql
