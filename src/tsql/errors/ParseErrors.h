// Building parse errors at a token or a position.  These need no parser
// object: the lexer, the parser front and every grammar rule use them.
//
// A "token" here (an ErrorAt) is a TSqlParserToken (its own position), any
// antlr::Token or antlr::RefToken: a TSqlParserTokenProxyWithIndex (the
// position of the token it wraps), or null / another kind of token (offset
// 0, line 1, column 1).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "tsql/errors/ParseError.h"
#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/errors/TSqlParseErrorException.h"

namespace antlr {
class Token;
class RecognitionException;
}  // namespace antlr

namespace kelvra::tsql {

class TSqlParserToken;

using MessageArgs = std::initializer_list<text::StringView>;

// The token an error is placed at (see the note at the top).
class ErrorAt {
public:
    ErrorAt(std::nullptr_t = nullptr) {}
    ErrorAt(const TSqlParserToken* token) : token_(token) {}
    ErrorAt(const antlr::Token* token);
    // An antlr::RefToken, or anything else that reads as `const antlr::Token*`.
    template <class Ref>
        requires(!std::is_pointer_v<Ref> && std::is_convertible_v<const Ref&, const antlr::Token*>)
    ErrorAt(const Ref& ref) : ErrorAt(static_cast<const antlr::Token*>(ref)) {}

    // The list token behind it (the wrapped token of a proxy), or null.
    const TSqlParserToken* Token() const { return token_; }
    // Another kind of antlr::Token, or null.
    const antlr::Token* Other() const { return other_; }
    bool IsNull() const { return token_ == nullptr && other_ == nullptr; }

private:
    const TSqlParserToken* token_ = nullptr;
    const antlr::Token* other_ = nullptr;
};

// Fills the placeholders {0}, {1}, ... of a template with the arguments;
// "{{" and "}}" stand for one brace.  A placeholder without an argument, or a
// malformed one, is a programming fault: std::logic_error.
text::String FormatMessage(text::StringView messageTemplate, MessageArgs args);

// The number of an identifier such as "SQL46010"; std::logic_error when the
// identifier is not "SQL" followed by decimal digits.
std::int32_t ParseErrorNumber(std::string_view identifier);

ParseError CreateParseError(std::string_view identifier, std::int32_t offset, std::int32_t line, std::int32_t column,
                            text::StringView messageTemplate, MessageArgs args = {});
ParseError CreateParseError(std::string_view identifier, ErrorAt token, text::StringView messageTemplate,
                            MessageArgs args = {});
[[noreturn]] void ThrowParseErrorException(std::string_view identifier, ErrorAt token,
                                           text::StringView messageTemplate, MessageArgs args = {});

// The TSqlParserToken behind a token (the wrapped token of a proxy); null
// for null and for other kinds of token.
const TSqlParserToken* UnwrapToken(const antlr::Token* token);

// SQL46010 "Incorrect syntax near '{0}'." with the token's text.
ParseError GetIncorrectSyntaxError(ErrorAt token);
[[noreturn]] void ThrowIncorrectSyntaxErrorException(ErrorAt token);
// SQL46029 at an EndOfFile token (by the parser's view of its type), else
// GetIncorrectSyntaxError.
ParseError GetUnexpectedTokenError(ErrorAt token);
TSqlParseErrorException GetUnexpectedTokenErrorException(ErrorAt token);
// GetUnexpectedTokenError when there is a token, else SQL46001 at `offset`
// and the exception's line and column.
ParseError GetFaultTolerantUnexpectedTokenError(ErrorAt token, const antlr::RecognitionException& e,
                                                std::int32_t offset);
// The error for a recognition exception that reached the top of a token
// stream: a no-viable-alternative or mismatched token is placed at its
// token; a no-viable-alternative-for-character (a character no lexer rule
// accepts) is SQL46010 naming the character (a code point above U+FFFF as
// its surrogate pair; the end of input, -1, names nothing); anything else is
// SQL46001.
ParseError ProcessRecognitionException(const antlr::RecognitionException& e, std::int32_t offset);

}  // namespace kelvra::tsql
