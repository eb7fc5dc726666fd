// What the module, permission, index and statistics rule files share.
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

// option { , option }: each read by `read`, refused when its kind (`kind`)
// was given before (SQL46049 at its first token), appended to `list`.
template <class Option, class Read, class Kind>
void OptionListOnce(TSqlGrammar& p, TSqlFragment* owner, NodeList<Option>& list, Read read, Kind kind) {
    std::uint64_t seen = 0;
    for (;;) {
        antlr::RefToken first = p.LT(1);
        Option* option = read();
        if (!p.IsGuessing()) {
            TSqlGrammar::CheckOptionDuplication(seen, static_cast<std::int32_t>(kind(option)), first.get());
            p.AddAndUpdateTokenInfo(owner, list, option);
        }
        if (!p.LAIs(1, T::Comma)) break;
        p.consume();
    }
}

// The look-ahead tests of the index and statistics rule files (a namespace of
// their own, so that no other file's helpers of the same names collide).
namespace lookahead {

inline bool IsName(TSqlGrammar& p, unsigned i) { return p.LAIs(i, T::Identifier) || p.LAIs(i, T::QuotedIdentifier); }
inline bool WordAt(TSqlGrammar& p, unsigned i, std::string_view word) {
    return p.LAIs(i, T::Identifier) && p.TokenMatches(i, word);
}
inline bool CanFollowStatement(TSqlGrammar& p, unsigned i) {
    return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(i));
}
inline bool SecondCanFollow(TSqlGrammar& p) { return p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(2)); }

}  // namespace lookahead

inline bool WordIs(const antlr::RefToken& token, std::string_view word) {
    return text::EqualsIgnoreCaseAscii(expr::TextOf(token), word);
}

}  // namespace kelvra::tsql::modules
