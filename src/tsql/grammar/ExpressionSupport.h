// What the expression rule files share: the grammar, its numbered look-ahead
// sets and a few small helpers.
#pragma once

#include <string_view>
#include <type_traits>

#include "tsql/grammar/LookaheadSets.h"
#include "tsql/grammar/TSqlGrammar.h"

namespace kelvra::tsql::expr {

using T = TSqlTokenType;

// The text of a token handed out by the token filter (null for the synthetic
// end of file).
inline text::StringView TextOf(const antlr::RefToken& token) {
    return TSqlParserRuntime::AsProxy(token.get()).Token->Text();
}
inline text::StringView TextOf(const TSqlParserRuntime::MatchedToken& token) { return token.token->Text(); }

// The comparison types of IS [NOT] DISTINCT FROM ALL|ANY ( query ), which the
// tree's BooleanComparisonType has no members for.
inline constexpr BooleanComparisonType IsDistinctFromComparison = static_cast<BooleanComparisonType>(11);
inline constexpr BooleanComparisonType IsNotDistinctFromComparison = static_cast<BooleanComparisonType>(12);

// What may follow a primary expression, as the version has it (the oldest
// grammars let COMPUTE, DUMP, LOAD and the *= and =* joins follow one).
inline const TokenSet& PrimaryFollow(const TSqlGrammar& p) { return p.Profile().Set(GrammarSet::PrimaryFollow); }
// What may follow a property of a CLR value: COLLATE only where the grammar
// reads a collation after a member.
inline TokenSet MemberFollow(const TSqlGrammar& p) {
    return p.Has(GrammarFeature::MemberCollation) ? PrimaryFollow(p) : PrimaryFollow(p).Without(T::Collate);
}
// What may follow a function call: the primary follow set and OVER.
inline TokenSet CallFollow(const TSqlGrammar& p) { return PrimaryFollow(p).With(T::Over); }

// left <op> right, the right operand read here with the flags.
inline BooleanExpression* ComparisonWithRight(TSqlGrammar& p, ScalarExpression* left, BooleanComparisonType type,
                                              TSqlGrammar::ExpressionFlags flags) {
    auto* node = p.Create<BooleanComparisonExpression>();
    ScalarExpression* right = p.expressionBinaryPri2(flags);
    if (!p.IsGuessing()) {
        node->SetFirstExpression(left);
        node->SetBooleanComparisonType(type);
        node->SetSecondExpression(right);
    }
    return node;
}

// The flag set that no rule restricts.
inline constexpr TSqlGrammar::ExpressionFlags NoFlags = TSqlGrammar::ExpressionFlags::None;

inline bool SubqueriesNotAllowed(TSqlGrammar::ExpressionFlags flags) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(TSqlGrammar::ExpressionFlags::SubqueriesNotAllowed)) != 0;
}

inline bool GraphMatchAllowed(TSqlGrammar::ExpressionFlags flags) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(TSqlGrammar::ExpressionFlags::GraphMatchAllowed)) != 0;
}

// The flags with `extra` added.
inline TSqlGrammar::ExpressionFlags WithFlag(TSqlGrammar::ExpressionFlags flags, TSqlGrammar::ExpressionFlags extra) {
    return static_cast<TSqlGrammar::ExpressionFlags>(static_cast<std::uint32_t>(flags) | static_cast<std::uint32_t>(extra));
}

// The flags of the data-modification rules: whether `bit` is set, and the
// flags with `bit` added.
inline bool HasFlag(TSqlGrammar::SubDmlFlags flags, TSqlGrammar::SubDmlFlags bit) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(bit)) != 0;
}
inline TSqlGrammar::SubDmlFlags WithFlag(TSqlGrammar::SubDmlFlags flags, TSqlGrammar::SubDmlFlags bit) {
    return static_cast<TSqlGrammar::SubDmlFlags>(static_cast<std::uint32_t>(flags) | static_cast<std::uint32_t>(bit));
}

// The assignment operators of SELECT @v = ... (and of RECEIVE @v = ...), with their kinds.
inline bool AssignmentKindOf(std::int32_t type, AssignmentKind& kind) {
    switch (static_cast<T>(type)) {
        case T::EqualsSign: kind = AssignmentKind::Equals; return true;
        case T::AddEquals: kind = AssignmentKind::AddEquals; return true;
        case T::SubtractEquals: kind = AssignmentKind::SubtractEquals; return true;
        case T::MultiplyEquals: kind = AssignmentKind::MultiplyEquals; return true;
        case T::DivideEquals: kind = AssignmentKind::DivideEquals; return true;
        case T::ModEquals: kind = AssignmentKind::ModEquals; return true;
        case T::BitwiseAndEquals: kind = AssignmentKind::BitwiseAndEquals; return true;
        case T::BitwiseOrEquals: kind = AssignmentKind::BitwiseOrEquals; return true;
        case T::BitwiseXorEquals: kind = AssignmentKind::BitwiseXorEquals; return true;
        case T::ConcatEquals: kind = AssignmentKind::ConcatEquals; return true;
        default: return false;
    }
}

}  // namespace kelvra::tsql::expr

namespace kelvra::tsql {

template <class L>
L* TSqlGrammar::TokenLiteralOf(TSqlTokenType type) {
    auto* literal = Create<L>();
    const MatchedToken token = MatchTokenPlain(type);
    if (!IsGuessing()) {
        UpdateTokenInfo(literal, token);
        literal->SetValue(expr::TextOf(token));
    }
    return literal;
}

}  // namespace kelvra::tsql
