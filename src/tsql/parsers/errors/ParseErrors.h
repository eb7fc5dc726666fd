// Building parse errors at a token or a position.  These need no parser
// object: the lexer, the parser front and every grammar rule use them.
//
// A "token" here is any antlr::Token: a TSqlParserTokenProxyWithIndex (the
// position of the token it wraps), a TSqlParserToken (its own position), or
// null / another kind of token (offset 0, line 1, column 1).  An antlr::RefToken
// converts to `const antlr::Token*` implicitly.
#pragma once

#include <initializer_list>
#include <string_view>

#include "tsql/parsers/errors/ParseError.h"
#include "tsql/parsers/errors/ParseErrorMessages.h"
#include "tsql/parsers/errors/TSqlParseErrorException.h"

namespace antlr {
class Token;
class RecognitionException;
}  // namespace antlr

namespace kelvra::tsql {

class TSqlParserToken;

using MessageArgs = std::initializer_list<text::StringView>;

// Fills the placeholders {0}, {1}, ... of a template with the arguments;
// "{{" and "}}" stand for one brace.  A placeholder without an argument, or a
// malformed one, is a programming fault: std::logic_error.
text::String FormatMessage(text::StringView messageTemplate, MessageArgs args);

// The number of an identifier such as "SQL46010"; std::logic_error when the
// identifier is not "SQL" followed by decimal digits.
std::int32_t ParseErrorNumber(std::string_view identifier);

ParseError CreateParseError(std::string_view identifier, std::int32_t offset, std::int32_t line, std::int32_t column,
                            text::StringView messageTemplate, MessageArgs args = {});
ParseError CreateParseError(std::string_view identifier, const antlr::Token* token, text::StringView messageTemplate,
                            MessageArgs args = {});
[[noreturn]] void ThrowParseErrorException(std::string_view identifier, const antlr::Token* token,
                                           text::StringView messageTemplate, MessageArgs args = {});

// The TSqlParserToken behind a token (the wrapped token of a proxy); null
// for null and for other kinds of token.
const TSqlParserToken* UnwrapToken(const antlr::Token* token);

// SQL46010 "Incorrect syntax near '{0}'." with the token's text.
ParseError GetIncorrectSyntaxError(const antlr::Token* token);
[[noreturn]] void ThrowIncorrectSyntaxErrorException(const antlr::Token* token);
// SQL46029 at an EndOfFile token (by the parser's view of its type), else
// GetIncorrectSyntaxError.
ParseError GetUnexpectedTokenError(const antlr::Token* token);
TSqlParseErrorException GetUnexpectedTokenErrorException(const antlr::Token* token);
// GetUnexpectedTokenError when there is a token, else SQL46001 at `offset`
// and the exception's line and column.
ParseError GetFaultTolerantUnexpectedTokenError(const antlr::Token* token, const antlr::RecognitionException& e,
                                                std::int32_t offset);
// The error for a recognition exception that reached the top of a token
// stream: a no-viable-alternative or mismatched token is placed at its
// token; a no-viable-alternative-for-character (a character no lexer rule
// accepts) is SQL46010 naming the character (a code point above U+FFFF as
// its surrogate pair; the end of input, -1, names nothing); anything else is
// SQL46001.
ParseError ProcessRecognitionException(const antlr::RecognitionException& e, std::int32_t offset);

}  // namespace kelvra::tsql
