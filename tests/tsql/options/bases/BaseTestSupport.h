// Shared by the parser-base tests: the parse error a helper raises.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "tsql/errors/TSqlParseErrorException.h"

namespace kelvra::test {

// The error f raises (which must be one that is logged), or none.
template <class F>
std::optional<tsql::ParseError> ErrorOf(F&& f) {
    try {
        f();
    } catch (const tsql::TSqlParseErrorException& e) {
        EXPECT_FALSE(e.DoNotLog);
        return e.ParseError;
    }
    return std::nullopt;
}

}  // namespace kelvra::test
