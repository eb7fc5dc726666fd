// What the module, permission, index and statistics rule files share.
#pragma once

#include <string_view>

#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/options/OptionTableClasses.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql::modules {

using T = TSqlTokenType;

using area::Word;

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

using area::IsName;
inline bool WordAt(TSqlGrammar& p, unsigned i, std::string_view word) {
    return p.LAIs(i, T::Identifier) && p.TokenMatches(i, word);
}
inline bool CanFollowStatement(TSqlGrammar& p, unsigned i) { return area::IsStatementFollow(p, i); }
inline bool SecondCanFollow(TSqlGrammar& p) { return p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(2)); }

}  // namespace lookahead

using area::WordIs;

}  // namespace kelvra::tsql::modules
