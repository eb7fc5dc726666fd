// Scalar expressions: the operator ladder.
//
//   expressionBinaryPri2   + - & | ^ ||  and AT TIME ZONE   (loosest)
//   expressionBinaryPri1   * / % << >>
//   expressionUnary        prefix + - ~
//   expressionWithClrElements   a static member of a user-defined type, or an
//                          operand, then member accesses (.name, .name(...))
//   expressionPrimary      the operands (ExpressionPrimary.cpp)
//
// Both binary levels associate to the left and build their chains in a loop,
// so long operator chains need no recursion; only prefix operators and
// nested parentheses recurse, and each of those levels opens a RuleScope.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/grammar/GuessSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

bool AdditiveOperator(TSqlTokenType type, BinaryExpressionType& result) {
    switch (type) {
        case T::Plus: result = BinaryExpressionType::Add; return true;
        case T::Minus: result = BinaryExpressionType::Subtract; return true;
        case T::Ampersand: result = BinaryExpressionType::BitwiseAnd; return true;
        case T::VerticalLine: result = BinaryExpressionType::BitwiseOr; return true;
        case T::Circumflex: result = BinaryExpressionType::BitwiseXor; return true;
        case T::Concat: result = BinaryExpressionType::Concat; return true;
        default: return false;
    }
}

bool MultiplicativeOperator(TSqlTokenType type, BinaryExpressionType& result) {
    switch (type) {
        case T::Star: result = BinaryExpressionType::Multiply; return true;
        case T::Divide: result = BinaryExpressionType::Divide; return true;
        case T::PercentSign: result = BinaryExpressionType::Modulo; return true;
        case T::LeftShift: result = BinaryExpressionType::LeftShift; return true;
        case T::RightShift: result = BinaryExpressionType::RightShift; return true;
        default: return false;
    }
}

}  // namespace

ScalarExpression* TSqlGrammar::expressionBinaryPri2(ExpressionFlags flags) {
    RuleScope scope(*this);
    ScalarExpression* left = expressionBinaryPri1(flags);
    for (;;) {
        BinaryExpressionType type{};
        if (AdditiveOperator(LAType(1), type)) {
            ConsumeToken(LAType(1));
            ScalarExpression* right = expressionBinaryPri1(flags);
            if (!IsGuessing()) AddBinaryExpression(left, right, type);
        } else if (AtTimeZoneAhead()) {
            ConsumeToken(T::Identifier);
            ConsumeToken(T::Identifier);
            ConsumeToken(T::Identifier);
            ScalarExpression* zone = expressionBinaryPri1(flags);
            auto* call = Create<AtTimeZoneCall>();
            if (!IsGuessing()) {
                call->SetDateValue(left);
                call->SetTimeZone(zone);
            }
            left = call;
        } else {
            return left;
        }
    }
}

// AT TIME ZONE: three unquoted words.  A quoted word or a string never counts.
bool TSqlGrammar::AtTimeZoneAhead() {
    return Has(GrammarFeature::AtTimeZone) && LAIs(1, T::Identifier) && LAIs(2, T::Identifier) &&
           NextTokenMatches("AT") && TokenMatches(2, "TIME") && TokenMatches(3, "ZONE");
}

ScalarExpression* TSqlGrammar::expressionBinaryPri1(ExpressionFlags flags) {
    RuleScope scope(*this);
    ScalarExpression* left = expressionUnary(flags);
    BinaryExpressionType type{};
    while (MultiplicativeOperator(LAType(1), type)) {
        ConsumeToken(LAType(1));
        ScalarExpression* right = expressionUnary(flags);
        if (!IsGuessing()) AddBinaryExpression(left, right, type);
    }
    return left;
}

ScalarExpression* TSqlGrammar::expressionUnary(ExpressionFlags flags) {
    RuleScope scope(*this);
    UnaryExpressionType type{};
    switch (LAType(1)) {
        case T::Plus: type = UnaryExpressionType::Positive; break;
        case T::Minus: type = UnaryExpressionType::Negative; break;
        case T::Tilde: type = UnaryExpressionType::BitwiseNot; break;
        default:
            if (sets::Set215.member(LA(1))) return expressionWithClrElements(flags);
            ThrowNoViableAlt();
    }
    auto* node = Create<UnaryExpression>();
    const MatchedToken op = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        UpdateTokenInfo(node, op);
        node->SetUnaryExpressionType(type);
    }
    ScalarExpression* operand = expressionUnary(flags);
    if (!IsGuessing()) node->SetExpression(operand);
    return node;
}

PrimaryExpression* TSqlGrammar::expressionWithClrElements(ExpressionFlags flags) {
    RuleScope scope(*this);
    PrimaryExpression* current = nullptr;
    const bool nameStart = LAIs(1, T::Dot) || LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier);
    // Members of CLR values (Type::M, @v.M) came with grammar 90.
    const bool clr = Has(GrammarFeature::ClrIntegration);
    if (clr && nameStart && sets::Set214.member(LA(2)) && guess::TwoPartNameAndDoubleColonAhead(*this) && Guess([&] {
            schemaObjectTwoPartName();
            ConsumeToken(T::DoubleColon);
        })) {
        current = udtExpression();
    } else if (sets::Set215.member(LA(1)) &&
               (sets::ExpressionStart.member(LA(2)) || PrimaryFollow(*this).member(LA(2)))) {
        current = expressionPrimary(flags);
    } else {
        ThrowNoViableAlt();
    }

    while (clr && LAIs(1, T::Dot)) {
        ConsumeToken(T::Dot);
        Identifier* name = identifier();
        auto* target = Create<ExpressionCallTarget>();
        if (!IsGuessing()) target->SetExpression(current);
        // A collation follows a property from grammar 100 on, a method call from 110 on.
        bool collation = Has(GrammarFeature::MemberCollation);
        if (LAIs(1, T::LeftParenthesis) && sets::Set154.member(LA(2))) {
            collation = collation && Has(GrammarFeature::MethodCallCollation);
            FunctionCall* call = expressionWithClrElementsFunctionCallPart();
            if (!IsGuessing()) {
                call->SetCallTarget(target);
                call->SetFunctionName(name);
            }
            current = call;
        } else if (MemberFollow(*this).member(LA(1)) && sets::Set122.member(LA(2))) {
            auto* access = Create<UserDefinedTypePropertyAccess>();
            if (!IsGuessing()) {
                access->SetCallTarget(target);
                access->SetPropertyName(name);
            }
            current = access;
        } else {
            ThrowNoViableAlt();
        }
        if (collation) collationOpt(current);
    }
    return current;
}

PrimaryExpression* TSqlGrammar::udtExpression() {
    UserDefinedTypeCallTarget* target = userDefinedTypeCallTarget();
    const bool name = LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier);
    if (name && LAIs(2, T::LeftParenthesis) && Guess([&] {
            identifier();
            ConsumeToken(T::LeftParenthesis);
        }))
        return udtFunctionExpression(target);
    if (name && MemberFollow(*this).member(LA(2))) return udtPropertyExpression(target);
    ThrowNoViableAlt();
}

UserDefinedTypeCallTarget* TSqlGrammar::userDefinedTypeCallTarget() {
    auto* target = Create<UserDefinedTypeCallTarget>();
    SchemaObjectName* name = schemaObjectTwoPartName();
    const MatchedToken colons = MatchTokenPlain(T::DoubleColon);
    if (!IsGuessing()) {
        target->SetSchemaObjectName(name);
        UpdateTokenInfo(target, colons);
    }
    return target;
}

FunctionCall* TSqlGrammar::udtFunctionExpression(UserDefinedTypeCallTarget* target) {
    auto* call = Create<FunctionCall>();
    Identifier* name = identifier();
    if (!IsGuessing()) {
        call->SetCallTarget(target);
        call->SetFunctionName(name);
    }
    parenthesizedOptExpressionWithDefaultList(call, call->Parameters());
    return call;
}

UserDefinedTypePropertyAccess* TSqlGrammar::udtPropertyExpression(UserDefinedTypeCallTarget* target) {
    auto* access = Create<UserDefinedTypePropertyAccess>();
    Identifier* name = identifier();
    if (Has(GrammarFeature::MemberCollation)) collationOpt(access);
    if (!IsGuessing()) {
        access->SetCallTarget(target);
        access->SetPropertyName(name);
    }
    return access;
}

FunctionCall* TSqlGrammar::expressionWithClrElementsFunctionCallPart() {
    auto* call = Create<FunctionCall>();
    parenthesizedOptExpressionWithDefaultList(call, call->Parameters());
    return call;
}

}  // namespace kelvra::tsql
