// The exception that carries a ParseError (or nothing) through the lexer and
// the parser.  DoNotLog true means the exception only unwinds the parse and
// nothing is to be recorded.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "tsql/errors/ParseError.h"

namespace kelvra::tsql {

class TSqlParseErrorException : public std::exception {
public:
    explicit TSqlParseErrorException(std::optional<tsql::ParseError> error, bool doNotLog = false)
        : ParseError(std::move(error)), DoNotLog(doNotLog) {
        what_ = ParseError ? "SQL" + std::to_string(ParseError->Number) + ": " + text::ToUtf8(ParseError->Message)
                           : std::string("parse aborted");
    }

    const char* what() const noexcept override { return what_.c_str(); }

    std::optional<tsql::ParseError> ParseError;
    bool DoNotLog = false;

private:
    std::string what_;
};

}  // namespace kelvra::tsql
