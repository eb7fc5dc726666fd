// DECLARE of variables and SET @variable.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

TSqlStatement* TSqlGrammar::declareStatements() {
    static constexpr TokenSet kVariableSecond{T::As,       T::Cursor,     T::Double,
                                              T::National, T::Identifier, T::QuotedIdentifier};
    const MatchedToken declare = MatchTokenPlain(T::Declare);
    TSqlStatement* result = nullptr;
    const bool tableAs = Has(GrammarFeature::TableVariableAs);
    // @name [AS] TABLE is told by its first three tokens alone: no guess
    // (a failed guess unwinds, and DECLARE @v AS int is common).
    if (LAIs(1, T::Variable) && ((tableAs && LAIs(2, T::As) && LAIs(3, T::Table)) || LAIs(2, T::Table))) {
        DeclareTableVariableBody* body = declareTableBody(IndexAffectingStatement::DeclareTableVariable);
        auto* statement = Create<DeclareTableVariableStatement>();
        if (!IsGuessing()) statement->SetBody(body);
        result = statement;
    } else if (LAIs(1, T::Variable) && kVariableSecond.member(LA(2))) {
        result = declareVariableStatement();
    } else if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
        result = declareCursorStatement();
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, declare);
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

// @name [ AS ] { CURSOR | type } [ [ NOT ] NULL ] [ = value ]
DeclareVariableElement* TSqlGrammar::declareVariableElement() {
    static constexpr TokenSet kTypeFirst{T::Double, T::National, T::Identifier, T::QuotedIdentifier};
    auto* result = Create<DeclareVariableElement>();
    Identifier* name = identifierVariable();
    if (!IsGuessing()) result->SetVariableName(name);
    if (LAIs(1, T::As)) consume();
    DataTypeReference* type = nullptr;
    if (LAIs(1, T::Cursor))
        type = cursorDataType();
    else if (kTypeFirst.member(LA(1)))
        type = scalarDataType();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) result->SetDataType(type);
    const TokenSet follow = Profile().Set(GrammarSet::StatementFollow1) | TokenSet{T::Comma};
    auto initializerAhead = [&] { return LAIs(1, T::EqualsSign) && Has(GrammarFeature::DeclareInitializers); };
    if ((LAIs(1, T::Not) || LAIs(1, T::Null)) && Has(GrammarFeature::DeclareNullability)) {
        NullableConstraintDefinition* nullable = nullableConstraint();
        if (!IsGuessing()) result->SetNullable(nullable);
    } else if (!follow.member(LA(1)) && !initializerAhead()) {
        ThrowNoViableAlt();
    }
    if (initializerAhead()) {
        consume();
        ScalarExpression* value = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) result->SetValue(value);
    } else if (!follow.member(LA(1))) {
        ThrowNoViableAlt();
    }
    return result;
}

// @v { = | += | -= | *= | /= | %= | &= | |= | ^= } expression
SetVariableStatement* TSqlGrammar::setVariableStatement() {
    auto* result = Create<SetVariableStatement>();
    VariableReference* target = variable();
    if (!IsGuessing()) result->SetVariable(target);
    AssignmentKind kind{};
    if (AssignmentKindOf(LA(1), kind) && Profile().Set(GrammarSet::ExpressionStart).member(LA(2))) {
        consume();
        ScalarExpression* value = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) {
            result->SetAssignmentKind(kind);
            result->SetExpression(value);
        }
        return result;
    }
    if (LAIs(1, T::EqualsSign) && LAIs(2, T::Cursor)) {
        consume();
        std::vector<CursorOption*> options;
        CursorDefinition* definition = cursorDefinitionOptions(options);
        if (!IsGuessing()) result->SetCursorDefinition(definition);
        return result;
    }
    if (LAIs(1, T::Dot) || LAIs(1, T::DoubleColon)) {
        const SeparatorType separator = LAIs(1, T::Dot) ? SeparatorType::Dot : SeparatorType::DoubleColon;
        consume();
        Identifier* member = identifier();
        if (!IsGuessing()) {
            result->SetSeparatorType(separator);
            result->SetIdentifier(member);
        }
        if (LAIs(1, T::LeftParenthesis)) {
            parenthesizedOptExpressionWithDefaultList(result, result->Parameters());
            if (!IsGuessing()) result->SetIsMethodCall(true);
            return result;
        }
        if (!AssignmentKindOf(LA(1), kind)) ThrowNoViableAlt();
        consume();
        ScalarExpression* value = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) {
            result->SetAssignmentKind(kind);
            result->SetExpression(value);
        }
        return result;
    }
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
