#include "tsql/errors/ParseErrors.h"

#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>
#include <antlr/NoViableAltForCharException.hpp>
#include <antlr/RecognitionException.hpp>

#include <stdexcept>

#include "tsql/tokens/TSqlWhitespaceTokenFilter.h"

namespace kelvra::tsql {

text::String FormatMessage(text::StringView messageTemplate, MessageArgs args) {
    text::String out;
    out.reserve(messageTemplate.size());
    for (std::size_t i = 0; i < messageTemplate.size(); ++i) {
        char16_t c = messageTemplate[i];
        if ((c == u'{' || c == u'}') && i + 1 < messageTemplate.size() && messageTemplate[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == u'}') throw std::logic_error("message template: unmatched '}'");
        if (c != u'{') {
            out += c;
            continue;
        }
        std::size_t j = i + 1, index = 0;
        while (j < messageTemplate.size() && messageTemplate[j] >= u'0' && messageTemplate[j] <= u'9' && j - i <= 6)
            index = index * 10 + (messageTemplate[j++] - u'0');
        if (j == i + 1 || j >= messageTemplate.size() || messageTemplate[j] != u'}')
            throw std::logic_error("message template: malformed placeholder");
        if (index >= args.size()) throw std::logic_error("message template: placeholder without an argument");
        out += *(args.begin() + index);
        i = j;
    }
    return out;
}

std::int32_t ParseErrorNumber(std::string_view identifier) {
    if (identifier.size() < 4 || identifier.size() > 12 || identifier.substr(0, 3) != "SQL")
        throw std::logic_error("parse error identifier must be SQL followed by digits");
    std::int32_t n = 0;
    for (char c : identifier.substr(3)) {
        if (c < '0' || c > '9') throw std::logic_error("parse error identifier must be SQL followed by digits");
        n = n * 10 + (c - '0');
    }
    return n;
}

ParseError CreateParseError(std::string_view identifier, std::int32_t offset, std::int32_t line, std::int32_t column,
                            text::StringView messageTemplate, MessageArgs args) {
    return ParseError(ParseErrorNumber(identifier), offset, line, column, FormatMessage(messageTemplate, args));
}

const TSqlParserToken* UnwrapToken(const antlr::Token* token) {
    if (auto* proxy = dynamic_cast<const TSqlParserTokenProxyWithIndex*>(token)) return proxy->Token;
    return nullptr;
}

ErrorAt::ErrorAt(const antlr::Token* token) : token_(UnwrapToken(token)) {
    if (token_ == nullptr) other_ = token;
}

ParseError CreateParseError(std::string_view identifier, ErrorAt token, text::StringView messageTemplate,
                            MessageArgs args) {
    if (const TSqlParserToken* t = token.Token())
        return CreateParseError(identifier, t->Offset(), t->Line(), t->Column(), messageTemplate, args);
    return CreateParseError(identifier, 0, 1, 1, messageTemplate, args);
}

void ThrowParseErrorException(std::string_view identifier, ErrorAt token, text::StringView messageTemplate,
                              MessageArgs args) {
    throw TSqlParseErrorException(CreateParseError(identifier, token, messageTemplate, args), false);
}

namespace {

text::String TextOf(ErrorAt token) {
    if (const TSqlParserToken* t = token.Token()) return text::String(t->Text());
    return token.Other() != nullptr ? text::FromUtf8(token.Other()->getText()) : text::String();
}

// The character of a no-viable-alternative-for-character exception (its
// field is protected).
struct CharOf : antlr::NoViableAltForCharException {
    static int Get(const antlr::NoViableAltForCharException& e) { return e.*(&CharOf::foundChar); }
};

ParseError InternalError(std::int32_t offset, const antlr::RecognitionException& e) {
    return ParseError(46001, offset, e.getLine(), e.getColumn(), text::String(TSqlParserResource::SQL46001Message));
}

}  // namespace

ParseError GetIncorrectSyntaxError(ErrorAt token) {
    text::String t = TextOf(token);
    return CreateParseError("SQL46010", token, TSqlParserResource::SQL46010Message, {t});
}

void ThrowIncorrectSyntaxErrorException(ErrorAt token) {
    throw TSqlParseErrorException(GetIncorrectSyntaxError(token), false);
}

ParseError GetUnexpectedTokenError(ErrorAt token) {
    const int type = token.Token() != nullptr   ? token.Token()->getType()
                     : token.Other() != nullptr ? token.Other()->getType()
                                                : static_cast<int>(TSqlTokenType::None);
    if (type == static_cast<int>(TSqlTokenType::EndOfFile))
        return CreateParseError("SQL46029", token, TSqlParserResource::SQL46029Message);
    return GetIncorrectSyntaxError(token);
}

TSqlParseErrorException GetUnexpectedTokenErrorException(ErrorAt token) {
    return TSqlParseErrorException(GetUnexpectedTokenError(token), false);
}

ParseError GetFaultTolerantUnexpectedTokenError(ErrorAt token, const antlr::RecognitionException& e,
                                                std::int32_t offset) {
    if (!token.IsNull()) return GetUnexpectedTokenError(token);
    return InternalError(offset, e);
}

ParseError ProcessRecognitionException(const antlr::RecognitionException& e, std::int32_t offset) {
    if (auto* nva = dynamic_cast<const antlr::NoViableAltException*>(&e))
        return GetFaultTolerantUnexpectedTokenError(nva->token.get(), e, offset);
    if (auto* mm = dynamic_cast<const antlr::MismatchedTokenException*>(&e))
        return GetFaultTolerantUnexpectedTokenError(mm->token.get(), e, offset);
    if (auto* ch = dynamic_cast<const antlr::NoViableAltForCharException*>(&e)) {
        // The end of the input is out of band: it names nothing.
        text::String c;
        int found = CharOf::Get(*ch);
        if (found >= 0 && found <= 0xFFFF) {
            c.assign(1, static_cast<char16_t>(found));
        } else if (found > 0xFFFF && found <= 0x10FFFF) {  // a whole surrogate pair
            c += static_cast<char16_t>(0xD800 + ((found - 0x10000) >> 10));
            c += static_cast<char16_t>(0xDC00 + ((found - 0x10000) & 0x3FF));
        }
        return CreateParseError("SQL46010", offset, e.getLine(), e.getColumn(), TSqlParserResource::SQL46010Message,
                                {c});
    }
    return InternalError(offset, e);
}

}  // namespace kelvra::tsql
