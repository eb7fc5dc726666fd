// What the module and permission rule files share.
#pragma once

#include <string_view>

#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/parsers/errors/ParseErrorMessages.h"
#include "tsql/parsers/options/OptionTableClasses.h"
#include "tsql/parsers/options/tables/OptionTables.h"

namespace kelvra::tsql::modules {

using T = TSqlTokenType;

// A non-reserved word that must read `word` (SQL46005 otherwise, outside guessing).
inline antlr::RefToken Word(TSqlGrammar& p, std::string_view word) {
    antlr::RefToken token = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) TSqlGrammar::Match(token.get(), word);
    return token;
}

inline bool WordIs(const antlr::RefToken& token, std::string_view word) {
    return text::EqualsIgnoreCaseAscii(expr::TextOf(token), word);
}

}  // namespace kelvra::tsql::modules
