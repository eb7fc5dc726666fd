// One reported parse error: a number from 46001 to 46148, the position of
// the offending text and the formatted message.
#pragma once

#include <cstdint>

#include "tsql/text/Text.h"

namespace kelvra::tsql {

struct ParseError {
    std::int32_t Number = 0;
    std::int32_t Offset = 0;  // UTF-16 code units, counted as token offsets are
    std::int32_t Line = 1;
    std::int32_t Column = 1;
    text::String Message;

    ParseError() = default;
    ParseError(std::int32_t number, std::int32_t offset, std::int32_t line, std::int32_t column, text::String message)
        : Number(number), Offset(offset), Line(line), Column(column), Message(std::move(message)) {}

    bool operator==(const ParseError&) const = default;
};

}  // namespace kelvra::tsql
