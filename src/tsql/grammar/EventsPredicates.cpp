// The predicates of event declarations and server audits (comparisons of an
// event field with a constant, package comparison functions, AND, OR, NOT and
// parentheses) and the constants they and the SET parameters use.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {
using T = TSqlTokenType;

// The comparison type of "source NOT LIKE value"; comparisons of the main
// expression grammar have no member for it.
constexpr auto kNotLike = static_cast<BooleanComparisonType>(13);

}  // namespace

BooleanExpression* TSqlGrammar::eventBooleanExpressionOr() {
    RuleScope scope(*this);
    BooleanExpression* result = eventBooleanExpressionAnd();
    while (LAIs(1, T::Or)) {
        consume();
        BooleanExpression* operand = eventBooleanExpressionAnd();
        if (!IsGuessing()) AddBinaryExpression(result, operand, BooleanBinaryExpressionType::Or);
    }
    return result;
}

BooleanExpression* TSqlGrammar::eventBooleanExpressionAnd() {
    RuleScope scope(*this);
    BooleanExpression* result = eventBooleanExpressionUnary();
    while (LAIs(1, T::And)) {
        consume();
        BooleanExpression* operand = eventBooleanExpressionUnary();
        if (!IsGuessing()) AddBinaryExpression(result, operand, BooleanBinaryExpressionType::And);
    }
    return result;
}

BooleanExpression* TSqlGrammar::eventBooleanExpressionUnary() {
    RuleScope scope(*this);
    switch (LAType(1)) {
        case T::Not: {
            const MatchedToken notToken = MatchTokenPlain(T::Not);
            BooleanExpression* operand = eventBooleanExpressionUnary();
            if (IsGuessing()) return operand;
            auto* result = Create<BooleanNotExpression>();
            UpdateTokenInfo(result, notToken);
            result->SetExpression(operand);
            return result;
        }
        case T::LeftParenthesis: return eventBooleanExpressionParenthesis();
        case T::Identifier:
        case T::QuotedIdentifier: return eventDeclarationPredicateParameter();
        default: ThrowNoViableAlt();
    }
}

BooleanParenthesisExpression* TSqlGrammar::eventBooleanExpressionParenthesis() {
    RuleScope scope(*this);
    auto* result = Create<BooleanParenthesisExpression>();
    UpdateTokenInfo(result, MatchTokenPlain(T::LeftParenthesis));
    BooleanExpression* inner = eventBooleanExpressionOr();
    if (!IsGuessing()) result->SetExpression(inner);
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

BooleanExpression* TSqlGrammar::eventDeclarationPredicateParameter() {
    EventSessionObjectName* name = eventSessionOneOrTwoOrThreePartObjectName();
    if (LAIs(1, T::LeftParenthesis)) {
        if (!IsGuessing()) {
            const MultiPartIdentifier* parts = name->MultiPartIdentifier();
            if (parts == nullptr || parts->Identifiers().Count() < 2)
                throw GetUnexpectedTokenErrorException(LT(1).get());
        }
        auto* function = Create<EventDeclarationCompareFunctionParameter>();
        if (!IsGuessing()) function->SetName(name);
        eventDeclarationCompareFunction(function);
        return function;
    }
    switch (LAType(1)) {
        case T::LessThan:
        case T::EqualsSign:
        case T::GreaterThan:
        case T::Bang:
        case T::Not: {
            auto* comparison = Create<BooleanComparisonExpression>();
            eventDeclarationComparisonPredicate(comparison, name);
            return comparison;
        }
        default: ThrowNoViableAlt();
    }
}

// ( source , value )
void TSqlGrammar::eventDeclarationCompareFunction(EventDeclarationCompareFunctionParameter* function) {
    ConsumeToken(T::LeftParenthesis);
    EventSessionObjectName* source = eventSessionOneOrTwoOrThreePartObjectName();
    ConsumeToken(T::Comma);
    ScalarExpression* value = eventDeclarationValue();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        auto* declaration = Create<SourceDeclaration>();
        declaration->SetValue(source);
        function->SetSourceDeclaration(declaration);
        function->SetEventValue(value);
        UpdateTokenInfo(function, close);
    }
}

// operator value | NOT LIKE value (LIKE alone, IS, IN and BETWEEN are not operators here)
void TSqlGrammar::eventDeclarationComparisonPredicate(BooleanComparisonExpression* comparison,
                                                      EventSessionObjectName* source) {
    BooleanComparisonType type = BooleanComparisonType::Equals;
    if (LAIs(1, T::Bang) || LAIs(1, T::LessThan) || LAIs(1, T::EqualsSign) || LAIs(1, T::GreaterThan)) {
        type = comparisonOperator();
    } else if (LAIs(1, T::Not) && LAIs(2, T::Like)) {
        consume();
        consume();
        type = kNotLike;
    } else {
        ThrowNoViableAlt();
    }
    ScalarExpression* value = eventDeclarationValue();
    if (!IsGuessing()) {
        auto* declaration = Create<SourceDeclaration>();
        declaration->SetValue(source);
        comparison->SetFirstExpression(declaration);
        comparison->SetBooleanComparisonType(type);
        comparison->SetSecondExpression(value);
    }
}

EventSessionObjectName* TSqlGrammar::eventSessionOneOrTwoOrThreePartObjectName() {
    auto* name = Create<EventSessionObjectName>();
    MultiPartIdentifier* parts = oneOrTwoOrThreePartObjectName();
    if (!IsGuessing()) name->SetMultiPartIdentifier(parts);
    return name;
}

ScalarExpression* TSqlGrammar::eventDeclarationValue() {
    RuleScope scope(*this);
    switch (LAType(1)) {
        case T::LeftParenthesis: return eventSessionExpressionParenthesis();
        case T::Minus: {
            const MatchedToken minus = MatchTokenPlain(T::Minus);
            Literal* operand = integerOrRealOrNumeric();
            if (IsGuessing()) return operand;
            auto* result = Create<UnaryExpression>();
            result->SetUnaryExpressionType(UnaryExpressionType::Negative);
            UpdateTokenInfo(result, minus);
            result->SetExpression(operand);
            return result;
        }
        case T::Integer:
        case T::Numeric:
        case T::Real:
        case T::AsciiStringLiteral:
        case T::UnicodeStringLiteral: return eventSessionLiteral();
        default: ThrowNoViableAlt();
    }
}

ParenthesisExpression* TSqlGrammar::eventSessionExpressionParenthesis() {
    RuleScope scope(*this);
    auto* result = Create<ParenthesisExpression>();
    UpdateTokenInfo(result, MatchTokenPlain(T::LeftParenthesis));
    ScalarExpression* inner = eventDeclarationValue();
    if (!IsGuessing()) result->SetExpression(inner);
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

Literal* TSqlGrammar::eventSessionLiteral() {
    switch (LAType(1)) {
        case T::Integer: return integer();
        case T::Numeric: return numeric();
        case T::Real: return real();
        case T::AsciiStringLiteral:
        case T::UnicodeStringLiteral: return stringLiteral();
        default: ThrowNoViableAlt();
    }
}

}  // namespace kelvra::tsql
