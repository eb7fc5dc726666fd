// Search conditions: OR, AND, NOT over predicates (comparisons, IS [NOT] NULL,
// IS [NOT] DISTINCT FROM, [NOT] IN, [NOT] BETWEEN, [NOT] LIKE, EXISTS,
// TSEQUAL, UPDATE (column), REGEXP_LIKE).  OR binds weakest, then AND, then
// NOT; both binary levels build left-deep chains in a loop.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

// operand { op operand }: a left-deep chain of one connective.
BooleanExpression* ConnectiveChain(TSqlGrammar& p, TSqlGrammar::ExpressionFlags flags, TSqlTokenType op,
                                   BooleanBinaryExpressionType type,
                                   BooleanExpression* (TSqlGrammar::*operandRule)(TSqlGrammar::ExpressionFlags)) {
    BooleanExpression* result = (p.*operandRule)(flags);
    while (p.LAIs(1, op)) {
        p.ConsumeToken(op);
        BooleanExpression* operand = (p.*operandRule)(flags);
        if (!p.IsGuessing()) p.AddBinaryExpression(result, operand, type);
    }
    return result;
}

}  // namespace

BooleanExpression* TSqlGrammar::booleanExpressionOr(ExpressionFlags flags) {
    RuleScope scope(*this);
    return ConnectiveChain(*this, flags, T::Or, BooleanBinaryExpressionType::Or, &TSqlGrammar::booleanExpressionAnd);
}

BooleanExpression* TSqlGrammar::booleanExpressionAnd(ExpressionFlags flags) {
    RuleScope scope(*this);
    return ConnectiveChain(*this, flags, T::And, BooleanBinaryExpressionType::And,
                           &TSqlGrammar::booleanExpressionUnary);
}

BooleanExpression* TSqlGrammar::booleanExpressionUnary(ExpressionFlags flags) {
    RuleScope scope(*this);
    if (LAIs(1, T::Not)) {
        auto* node = Create<BooleanNotExpression>();
        const MatchedToken notToken = MatchTokenPlain(T::Not);
        UpdateTokenInfo(node, notToken);
        BooleanExpression* operand = booleanExpressionUnary(flags);
        if (!IsGuessing()) node->SetExpression(operand);
        return node;
    }
    if (sets::Set161.member(LA(1))) return booleanExpressionPrimary(flags);
    ThrowNoViableAlt();
}

BooleanExpression* TSqlGrammar::booleanExpressionPrimary(ExpressionFlags flags) {
    RuleScope scope(*this);
    switch (LAType(1)) {
        case T::Exists: {
            ConsumeToken(T::Exists);
            auto* node = Create<ExistsPredicate>();
            ScalarSubquery* query = subquery(flags);
            if (!IsGuessing()) node->SetSubquery(query);
            return node;
        }
        case T::Contains:
        case T::FreeText: return fulltextPredicate();
        case T::TSEqual: return tsEqualCall();
        case T::Update: return updateCall();
        default: break;
    }
    if (LAIs(1, T::LeftParenthesis) && sets::Set161.member(LA(2)) && IsNextRuleBooleanParenthesis())
        return booleanExpressionParenthesis(flags);
    if (Has(GrammarFeature::GraphTables) && LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis) &&
        NextTokenMatches("MATCH"))
        return graphMatchPredicate(flags);
    if (Has(GrammarFeature::RegexFunctions) && LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis) &&
        NextTokenMatches("REGEXP_LIKE"))
        return regexpLikePredicate();
    if (!(sets::Set50.member(LA(1)) && (sets::Set204.member(LA(2)) || OldOuterJoinOperatorAt(2))))
        ThrowNoViableAlt();

    ScalarExpression* left = expressionBinaryPri2(flags);
    if (OldOuterJoinOperatorAt(1)) return joinPredicate(left, flags);
    switch (LAType(1)) {
        case T::Is: return afterIsPredicate(left, flags);
        case T::In:
        case T::Between:
        case T::Like:
        case T::Not: {
            antlr::RefToken notToken;
            if (LAIs(1, T::Not)) notToken = MatchToken(T::Not);
            const bool isNot = notToken && !IsGuessing();
            BooleanExpression* result = nullptr;
            switch (LAType(1)) {
                case T::Between: result = betweenPredicate(left, isNot, flags); break;
                case T::In: result = inPredicate(left, isNot, flags); break;
                case T::Like: result = likePredicate(left, isNot, flags); break;
                default: ThrowNoViableAlt();
            }
            if (notToken) UpdateTokenInfo(result, notToken.get());
            return result;
        }
        case T::Bang:
        case T::LessThan:
        case T::EqualsSign:
        case T::GreaterThan: {
            const BooleanComparisonType type = comparisonOperator();
            if (LAIs(1, T::All) || LAIs(1, T::Any) || LAIs(1, T::Some)) {
                auto* node = Create<SubqueryComparisonPredicate>();
                const SubqueryComparisonPredicateType quantifier =
                    LAIs(1, T::All) ? SubqueryComparisonPredicateType::All : SubqueryComparisonPredicateType::Any;
                ConsumeToken(LAType(1));
                ScalarSubquery* query = subquery(flags);
                if (!IsGuessing()) {
                    node->SetExpression(left);
                    node->SetBooleanComparisonType(type);
                    node->SetSubqueryComparisonPredicateType(quantifier);
                    node->SetSubquery(query);
                }
                return node;
            }
            if (!sets::Set50.member(LA(1))) ThrowNoViableAlt();
            return ComparisonWithRight(*this, left, type, flags);
        }
        default: ThrowNoViableAlt();
    }
}

// MATCH ( pattern ), where the flags allow it; the node spans the pattern and
// the closing parenthesis.
BooleanExpression* TSqlGrammar::graphMatchPredicate(ExpressionFlags flags) {
    auto* node = Create<GraphMatchPredicate>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    BooleanExpression* pattern = graphMatchPattern();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (IsGuessing()) return node;
    if (!GraphMatchAllowed(flags))
        ThrowParseErrorException("SQL46010", word.get(), TSqlParserResource::SQL46010Message, {u"MATCH"});
    node->SetExpression(pattern);
    UpdateTokenInfo(node, close);
    return node;
}

// IS [NOT] NULL and IS [NOT] DISTINCT FROM, after the left operand.
BooleanExpression* TSqlGrammar::afterIsPredicate(ScalarExpression* left, ExpressionFlags flags) {
    return isPredicate(left, flags, true);
}

BooleanExpression* TSqlGrammar::isPredicate(ScalarExpression* left, ExpressionFlags flags, bool quantified) {
    ConsumeToken(T::Is);
    // Without DISTINCT FROM, IS is always followed by [ NOT ] NULL.
    if (!Has(GrammarFeature::IsDistinctFrom)) return booleanExpressionNullPredicate(left);
    if ((LAIs(1, T::Not) || LAIs(1, T::Null)) && sets::Set205.member(LA(2))) return booleanExpressionNullPredicate(left);
    return distinctFromPredicate(left, flags, quantified,
                                 [](TSqlGrammar& p, unsigned i) { return sets::Set206.member(p.LA(i)); });
}

BooleanExpression* TSqlGrammar::distinctFromPredicate(ScalarExpression* left, ExpressionFlags flags, bool quantified,
                                                      bool (*nullEnds)(TSqlGrammar&, unsigned)) {
    if (!Has(GrammarFeature::IsDistinctFrom) || !(LAIs(1, T::Distinct) || LAIs(1, T::Not)) ||
        !(LAIs(2, T::Distinct) || LAIs(2, T::From)))
        ThrowNoViableAlt();
    bool isNot = false;
    if (LAIs(1, T::Not)) {
        ConsumeToken(T::Not);
        isNot = !IsGuessing();
    }
    ConsumeToken(T::Distinct);
    ConsumeToken(T::From);
    if (LAIs(1, T::Null) && nullEnds(*this, 2)) {
        // IS DISTINCT FROM NULL is IS NOT NULL, IS NOT DISTINCT FROM NULL is IS NULL.
        auto* node = Create<BooleanIsNullExpression>();
        const MatchedToken null = MatchTokenPlain(T::Null);
        if (!IsGuessing()) {
            node->SetExpression(left);
            node->SetIsNot(!isNot);
            UpdateTokenInfo(node, null);
        }
        return node;
    }
    if (sets::Set50.member(LA(1)) && sets::Set207.member(LA(2))) {
        auto* node = Create<DistinctPredicate>();
        ScalarExpression* right = expressionBinaryPri2(flags);
        if (!IsGuessing()) {
            node->SetFirstExpression(left);
            node->SetSecondExpression(right);
            node->SetIsNot(isNot);
        }
        return node;
    }
    if (quantified && (LAIs(1, T::All) || LAIs(1, T::Any) || LAIs(1, T::Some))) {
        auto* node = Create<SubqueryComparisonPredicate>();
        const SubqueryComparisonPredicateType quantifier =
            LAIs(1, T::All) ? SubqueryComparisonPredicateType::All : SubqueryComparisonPredicateType::Any;
        ConsumeToken(LAType(1));
        ScalarSubquery* query = subquery(flags);
        if (!IsGuessing()) {
            node->SetExpression(left);
            node->SetBooleanComparisonType(isNot ? IsNotDistinctFromComparison : IsDistinctFromComparison);
            node->SetSubqueryComparisonPredicateType(quantifier);
            node->SetSubquery(query);
        }
        return node;
    }
    ThrowNoViableAlt();
}

// (after IS) NULL | NOT NULL
BooleanExpression* TSqlGrammar::booleanExpressionNullPredicate(ScalarExpression* operand) {
    auto* node = Create<BooleanIsNullExpression>();
    if (!IsGuessing()) node->SetExpression(operand);
    if (LAIs(1, T::Not)) {
        const MatchedToken notToken = MatchTokenPlain(T::Not);
        if (!IsGuessing()) {
            node->SetIsNot(true);
            UpdateTokenInfo(node, notToken);
        }
    }
    const MatchedToken null = MatchTokenPlain(T::Null);
    UpdateTokenInfo(node, null);
    return node;
}

BooleanParenthesisExpression* TSqlGrammar::booleanExpressionParenthesis(ExpressionFlags flags) {
    auto* node = Create<BooleanParenthesisExpression>();
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(node, open);
    // Older grammars read the inner condition afresh: a subquery banned
    // around the parentheses is allowed inside them.
    BooleanExpression* inner =
        booleanExpressionOr(Has(GrammarFeature::ParenthesisedConditionKeepsFlags) ? flags : NoFlags);
    if (!IsGuessing()) node->SetExpression(inner);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

// One or two tokens: = > < >= <= <> != !< !>
BooleanComparisonType TSqlGrammar::comparisonOperator() {
    switch (LAType(1)) {
        case T::EqualsSign: ConsumeToken(T::EqualsSign); return BooleanComparisonType::Equals;
        case T::GreaterThan:
            ConsumeToken(T::GreaterThan);
            if (!LAIs(1, T::EqualsSign)) return BooleanComparisonType::GreaterThan;
            ConsumeToken(T::EqualsSign);
            return BooleanComparisonType::GreaterThanOrEqualTo;
        case T::LessThan:
            ConsumeToken(T::LessThan);
            if (LAIs(1, T::EqualsSign)) {
                ConsumeToken(T::EqualsSign);
                return BooleanComparisonType::LessThanOrEqualTo;
            }
            if (LAIs(1, T::GreaterThan)) {
                ConsumeToken(T::GreaterThan);
                return BooleanComparisonType::NotEqualToBrackets;
            }
            return BooleanComparisonType::LessThan;
        case T::Bang:
            ConsumeToken(T::Bang);
            switch (LAType(1)) {
                case T::EqualsSign: ConsumeToken(T::EqualsSign); return BooleanComparisonType::NotEqualToExclamation;
                case T::LessThan: ConsumeToken(T::LessThan); return BooleanComparisonType::NotLessThan;
                case T::GreaterThan: ConsumeToken(T::GreaterThan); return BooleanComparisonType::NotGreaterThan;
                default: ThrowNoViableAlt();
            }
        default: ThrowNoViableAlt();
    }
}

BooleanExpression* TSqlGrammar::betweenPredicate(ScalarExpression* operand, bool isNot, ExpressionFlags flags) {
    auto* node = Create<BooleanTernaryExpression>();
    const MatchedToken between = MatchTokenPlain(T::Between);
    ScalarExpression* low = expressionBinaryPri2(flags);
    ConsumeToken(T::And);
    ScalarExpression* high = expressionBinaryPri2(flags);
    if (!IsGuessing()) {
        node->SetFirstExpression(operand);
        node->SetBooleanTernaryExpressionType(isNot ? BooleanTernaryExpressionType::NotBetween
                                                    : BooleanTernaryExpressionType::Between);
        UpdateTokenInfo(node, between);
        node->SetSecondExpression(low);
        node->SetThirdExpression(high);
    }
    return node;
}

BooleanExpression* TSqlGrammar::inPredicate(ScalarExpression* operand, bool isNot, ExpressionFlags flags) {
    auto* node = Create<InPredicate>();
    const MatchedToken in = MatchTokenPlain(T::In);
    if (!IsGuessing()) {
        node->SetIsNot(isNot);
        UpdateTokenInfo(node, in);
        node->SetExpression(operand);
    }
    if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::Select) || LAIs(2, T::LeftParenthesis)) &&
        IsNextRuleSelectParenthesis()) {
        ScalarSubquery* query = subquery(flags);
        if (!IsGuessing()) node->SetSubquery(query);
    } else if (LAIs(1, T::LeftParenthesis) && sets::Set50.member(LA(2))) {
        ConsumeToken(T::LeftParenthesis);
        expressionList(node, node->Values());
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(node, close);
    } else {
        ThrowNoViableAlt();
    }
    return node;
}

BooleanExpression* TSqlGrammar::likePredicate(ScalarExpression* operand, bool isNot, ExpressionFlags flags) {
    auto* node = Create<LikePredicate>();
    const MatchedToken like = MatchTokenPlain(T::Like);
    if (!IsGuessing()) {
        node->SetIsNot(isNot);
        UpdateTokenInfo(node, like);
        node->SetFirstExpression(operand);
    }
    ScalarExpression* pattern = expressionBinaryPri2(flags);
    if (!IsGuessing()) node->SetSecondExpression(pattern);
    if (LAIs(1, T::Escape)) {
        ConsumeToken(T::Escape);
        ScalarExpression* escape = expressionBinaryPri2(flags);
        if (!IsGuessing()) node->SetEscapeExpression(escape);
    } else if (LAIs(1, T::LeftCurly)) {
        ConsumeToken(T::LeftCurly);
        if (!IsGuessing()) node->SetIsOdbcEscape(true);
        ConsumeToken(T::Escape);
        ScalarExpression* escape = expressionBinaryPri2(flags);
        if (!IsGuessing()) node->SetEscapeExpression(escape);
        const MatchedToken close = MatchTokenPlain(T::RightCurly);
        UpdateTokenInfo(node, close);
    } else if (!sets::Set206.member(LA(1))) {
        ThrowNoViableAlt();
    }
    return node;
}

BooleanExpression* TSqlGrammar::tsEqualCall() {
    auto* node = Create<TSEqualCall>();
    const MatchedToken word = MatchTokenPlain(T::TSEqual);
    UpdateTokenInfo(node, word);
    ConsumeToken(T::LeftParenthesis);
    ScalarExpression* first = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetFirstExpression(first);
    ConsumeToken(T::Comma);
    ScalarExpression* second = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetSecondExpression(second);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

BooleanExpression* TSqlGrammar::updateCall() {
    auto* node = Create<UpdateCall>();
    const MatchedToken word = MatchTokenPlain(T::Update);
    UpdateTokenInfo(node, word);
    ConsumeToken(T::LeftParenthesis);
    Identifier* column = identifier();
    if (!IsGuessing()) node->SetIdentifier(column);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

BooleanExpression* TSqlGrammar::regexpLikePredicate() {
    auto* node = Create<RegexpLikePredicate>();
    const MatchedToken word = MatchTokenPlain(T::Identifier);
    UpdateTokenInfo(node, word);
    ConsumeToken(T::LeftParenthesis);
    ScalarExpression* text = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetText(text);
    ConsumeToken(T::Comma);
    ScalarExpression* pattern = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetPattern(pattern);
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        ScalarExpression* options = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) node->SetFlags(options);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

}  // namespace kelvra::tsql
