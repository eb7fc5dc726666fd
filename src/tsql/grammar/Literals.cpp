// The small literal rules that statements share: DEFAULT, variables,
// signed integers, choices between literal kinds, ON/OFF and NULL/NOT NULL.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/errors/ParseErrorMessages.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

bool IsString(TSqlGrammar& p) { return p.LAIs(1, T::AsciiStringLiteral) || p.LAIs(1, T::UnicodeStringLiteral); }

}  // namespace

// ---- one token, one literal -----------------------------------------------------------

DefaultLiteral* TSqlGrammar::defaultLiteral() {
    auto* literal = Create<DefaultLiteral>();
    const MatchedToken token = MatchTokenPlain(T::Default);
    if (!IsGuessing()) {
        UpdateTokenInfo(literal, token);
        literal->SetValue(TextOf(token));
    }
    return literal;
}

VariableReference* TSqlGrammar::variable() {
    auto* result = Create<VariableReference>();
    const MatchedToken token = MatchTokenPlain(T::Variable);
    if (!IsGuessing()) {
        UpdateTokenInfo(result, token);
        result->SetName(TextOf(token));
    }
    return result;
}

StringLiteral* TSqlGrammar::nonEmptyString() {
    StringLiteral* literal = stringLiteral();
    if (!IsGuessing() && Require(literal)->Value().empty())
        ThrowParseErrorException("SQL46063", GetFirstToken(literal), TSqlParserResource::SQL46063Message);
    return literal;
}

// ---- choices between literal rules ------------------------------------------------------

ValueExpression* TSqlGrammar::binaryOrString() {
    if (LAIs(1, T::HexLiteral)) return binary();
    if (IsString(*this)) return stringLiteral();
    ThrowNoViableAlt();
}

ValueExpression* TSqlGrammar::binaryOrVariable() {
    if (LAIs(1, T::HexLiteral)) return binary();
    if (LAIs(1, T::Variable)) return variable();
    ThrowNoViableAlt();
}

Literal* TSqlGrammar::stringLiteralOrNull() {
    if (LAIs(1, T::Null)) return nullLiteral();
    if (IsString(*this)) return stringLiteral();
    ThrowNoViableAlt();
}

ValueExpression* TSqlGrammar::stringOrVariable() {
    if (IsString(*this)) return stringLiteral();
    if (LAIs(1, T::Variable)) return variable();
    ThrowNoViableAlt();
}

ValueExpression* TSqlGrammar::integerOrVariable() {
    if (LAIs(1, T::Integer)) return integer();
    if (LAIs(1, T::Variable)) return variable();
    ThrowNoViableAlt();
}

Literal* TSqlGrammar::integerOrNumeric() {
    if (LAIs(1, T::Integer)) return integer();
    if (LAIs(1, T::Numeric)) return numeric();
    ThrowNoViableAlt();
}

Literal* TSqlGrammar::integerOrRealOrNumeric() {
    if (LAIs(1, T::Real)) return real();
    return integerOrNumeric();
}

// [ - ] integer.  The sign never becomes part of the literal: -5 is a
// UnaryExpression over the IntegerLiteral 5.
ScalarExpression* TSqlGrammar::signedInteger() {
    UnaryExpression* negative = nullptr;
    if (LAIs(1, T::Minus)) {
        const MatchedToken minus = MatchTokenPlain(T::Minus);
        if (!IsGuessing()) {
            negative = Create<UnaryExpression>();
            negative->SetUnaryExpressionType(UnaryExpressionType::Negative);
            UpdateTokenInfo(negative, minus);
        }
    } else if (!LAIs(1, T::Integer)) {
        ThrowNoViableAlt();
    }
    IntegerLiteral* value = integer();
    if (negative == nullptr) return value;
    negative->SetExpression(value);
    return negative;
}

ScalarExpression* TSqlGrammar::signedIntegerOrVariable() {
    if (LAIs(1, T::Minus) || LAIs(1, T::Integer)) return signedInteger();
    if (LAIs(1, T::Variable)) return variable();
    ThrowNoViableAlt();
}

ScalarExpression* TSqlGrammar::signedIntegerOrVariableOrNull() {
    if (LAIs(1, T::Null)) return nullLiteral();
    return signedIntegerOrVariable();
}

ScalarExpression* TSqlGrammar::possibleNegativeConstantOrIdentifier() {
    if (LAIs(1, T::Minus) || sets::Set22.member(LA(1))) return possibleNegativeConstant();
    if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) return identifierLiteral();
    ThrowNoViableAlt();
}

ScalarExpression* TSqlGrammar::possibleNegativeConstantOrIdentifierWithDefault() {
    if (LAIs(1, T::Default)) return defaultLiteral();
    return possibleNegativeConstantOrIdentifier();
}

// ---- ON/OFF and NULL/NOT NULL ---------------------------------------------------------------

OptionState TSqlGrammar::optionOnOff(TSqlFragment* node) {
    OptionState state = OptionState::NotSet;
    if (LAIs(1, T::On))
        state = OptionState::On;
    else if (LAIs(1, T::Off))
        state = OptionState::Off;
    else
        ThrowNoViableAlt();
    const MatchedToken token = MatchTokenPlain(LAType(1));
    if (IsGuessing()) return OptionState::NotSet;
    UpdateTokenInfo(node, token);
    return state;
}

bool TSqlGrammar::nullNotNull(TSqlFragment* node) {
    bool nullable = true;
    if (LAIs(1, T::Not)) {
        const MatchedToken notToken = MatchTokenPlain(T::Not);
        UpdateTokenInfo(node, notToken);
        nullable = false;
    } else if (!LAIs(1, T::Null)) {
        ThrowNoViableAlt();
    }
    const MatchedToken nullToken = MatchTokenPlain(T::Null);
    UpdateTokenInfo(node, nullToken);
    return nullable;
}

NullableConstraintDefinition* TSqlGrammar::nullableConstraint() {
    auto* constraint = Create<NullableConstraintDefinition>();
    const bool nullable = nullNotNull(constraint);
    if (!IsGuessing()) constraint->SetIsNullable(nullable);
    return constraint;
}

}  // namespace kelvra::tsql
