// The fixed text of every token type that has one: reserved words in lower
// case, punctuation and operators, and "go".
#pragma once

#include <string_view>

#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql {

struct ScriptGeneratorSupporter {
    // std::out_of_range naming "tokenType" outside 0..243; std::logic_error
    // ("The specified token type does not have a string representation: X")
    // for a type without fixed text.
    static std::u16string_view GetLowerCase(TSqlTokenType tokenType);
    // The same without errors: empty when there is no text.
    static std::u16string_view TryGetLowerCase(int tokenType);
};

}  // namespace kelvra::tsql
