// Small helpers shared by the parser-base sources (not part of the chain).
#pragma once

#include <cstdint>
#include <string_view>

#include "tsql/bases/TSql80ParserBaseCore.h"

namespace kelvra::tsql::bases {

// The text of a script token (the wrapped token of a filter proxy).
inline text::StringView TextOf(ErrorAt token) {
    const TSqlParserToken* t = token.Token();
    if (t == nullptr) throw InternalParserError("a word without a script token");
    return t->Text();
}

// Raises the error `identifier` with the literal's value as {0}, at the
// literal's first token, unless the value reads as a 32-bit integer from
// `least` to `most` (blanks around it and a sign allowed).
inline void CheckInt32Range(const Literal* literal, std::int32_t least, std::int32_t most, std::string_view identifier,
                            text::StringView messageTemplate) {
    TSqlParserRuntime::Require(literal, "a number is missing");
    text::StringView value = literal->Value();
    std::int32_t number = 0;
    if (value.data() != nullptr && text::TryParseInt32(value, number) && number >= least && number <= most) return;
    TSqlParserRuntime::ThrowParseErrorException(identifier, TSql80ParserBaseCore::GetFirstToken(literal),
                                                messageTemplate,
                                                {value.data() == nullptr ? text::StringView(u"") : value});
}

}  // namespace kelvra::tsql::bases
