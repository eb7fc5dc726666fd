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
    return TSqlParserRuntime::AsProxy(token.get()).Token->Text;
}

// The flag set that no rule restricts.
inline constexpr TSqlGrammar::ExpressionFlags NoFlags = TSqlGrammar::ExpressionFlags::None;

inline bool SubqueriesNotAllowed(TSqlGrammar::ExpressionFlags flags) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(TSqlGrammar::ExpressionFlags::SubqueriesNotAllowed)) != 0;
}

}  // namespace kelvra::tsql::expr

namespace kelvra::tsql {

template <class L>
L* TSqlGrammar::TokenLiteralOf(TSqlTokenType type) {
    auto* literal = Create<L>();
    antlr::RefToken token = MatchToken(type);
    if (!IsGuessing()) {
        UpdateTokenInfo(literal, token.get());
        literal->SetValue(expr::TextOf(token));
    }
    return literal;
}

}  // namespace kelvra::tsql
