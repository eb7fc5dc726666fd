// Scalar expressions: literals, variables, ODBC literals and ODBC function calls.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

// Beyond these lengths a literal is a large object (a max-length value).
constexpr std::size_t kMaxStringCharacters = 8000;
constexpr std::size_t kMaxBinaryDigits = 16000;

}  // namespace

ValueExpression* TSqlGrammar::literal() {
    switch (LAType(1)) {
        case T::Null: return nullLiteral();
        case T::LeftCurly: return odbcLiteral();
        case T::Integer: return integer();
        case T::Numeric: return numeric();
        case T::Real: return real();
        case T::HexLiteral: return binary();
        case T::Money: return moneyLiteral();
        case T::AsciiStringLiteral:
        case T::UnicodeStringLiteral: return stringLiteral();
        case T::Variable: return globalVariableOrVariableReference();
        default: ThrowNoViableAlt();
    }
}

IntegerLiteral* TSqlGrammar::integer() { return TokenLiteralOf<IntegerLiteral>(T::Integer); }
NumericLiteral* TSqlGrammar::numeric() { return TokenLiteralOf<NumericLiteral>(T::Numeric); }
RealLiteral* TSqlGrammar::real() { return TokenLiteralOf<RealLiteral>(T::Real); }
// More than 16000 hexadecimal digits after the 0x make a large object.
BinaryLiteral* TSqlGrammar::binary() {
    BinaryLiteral* literal = TokenLiteralOf<BinaryLiteral>(T::HexLiteral);
    if (!IsGuessing()) literal->SetIsLargeObject(literal->Value().size() > 2 + kMaxBinaryDigits);
    return literal;
}
MoneyLiteral* TSqlGrammar::moneyLiteral() { return TokenLiteralOf<MoneyLiteral>(T::Money); }
NullLiteral* TSqlGrammar::nullLiteral() { return TokenLiteralOf<NullLiteral>(T::Null); }

StringLiteral* TSqlGrammar::stringLiteral() {
    auto* literal = Create<StringLiteral>();
    const bool national = LAIs(1, T::UnicodeStringLiteral);
    if (!national && !LAIs(1, T::AsciiStringLiteral)) ThrowNoViableAlt();
    const MatchedToken token = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        UpdateTokenInfo(literal, token);
        literal->SetIsNational(national);
        literal->SetValue(KeepStringLiteralValue(TextOf(token), national));
        // More than 8000 characters make a large object.
        literal->SetIsLargeObject(literal->Value().size() > kMaxStringCharacters);
    }
    return literal;
}

ValueExpression* TSqlGrammar::globalVariableOrVariableReference() {
    const MatchedToken token = MatchTokenPlain(T::Variable);
    const text::StringView name = TextOf(token);
    ValueExpression* result = nullptr;
    if (name.size() >= 2 && name[0] == u'@' && name[1] == u'@') {
        auto* global = Create<GlobalVariableExpression>();
        global->SetName(name);
        result = global;
    } else {
        auto* variable = Create<VariableReference>();
        variable->SetName(name);
        result = variable;
    }
    UpdateTokenInfo(result, token);
    return result;
}

// { t 'text' }, { d ... }, { ts ... }, { guid ... }
OdbcLiteral* TSqlGrammar::odbcLiteral() {
    auto* literal = Create<OdbcLiteral>();
    const MatchedToken open = MatchTokenPlain(T::LeftCurly);
    UpdateTokenInfo(literal, open);
    antlr::RefToken kind = MatchToken(T::Identifier);
    const bool national = LAIs(1, T::UnicodeStringLiteral);
    if (!national && !LAIs(1, T::AsciiStringLiteral)) ThrowNoViableAlt();
    const MatchedToken value = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        literal->SetOdbcLiteralType(ParseOdbcLiteralType(kind.get()));
        UpdateTokenInfo(literal, value);
        literal->SetIsNational(national);
        literal->SetValue(KeepStringLiteralValue(TextOf(value), national));
    }
    const MatchedToken close = MatchTokenPlain(T::RightCurly);
    UpdateTokenInfo(literal, close);
    return literal;
}

IdentifierLiteral* TSqlGrammar::identifierLiteral() {
    auto* literal = Create<IdentifierLiteral>();
    if (!LAIs(1, T::Identifier) && !LAIs(1, T::QuotedIdentifier)) ThrowNoViableAlt();
    const MatchedToken token = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        QuoteType quote = QuoteType::NotQuoted;
        literal->SetValue(Identifier::DecodeIdentifier(Arena(), TextOf(token), quote));
        literal->SetQuoteType(quote);
        UpdateTokenInfo(literal, token);
        CheckIdentifierLiteralLength(literal);
    }
    return literal;
}

Literal* TSqlGrammar::subroutineParameterLiteral() {
    switch (LAType(1)) {
        case T::Integer: return integer();
        case T::Numeric: return numeric();
        case T::Real: return real();
        case T::Money: return moneyLiteral();
        default: ThrowNoViableAlt();
    }
}

// - number
UnaryExpression* TSqlGrammar::negativeConstant() {
    auto* node = Create<UnaryExpression>();
    const MatchedToken minus = MatchTokenPlain(T::Minus);
    Literal* number = subroutineParameterLiteral();
    if (!IsGuessing()) {
        node->SetUnaryExpressionType(UnaryExpressionType::Negative);
        UpdateTokenInfo(node, minus);
        node->SetExpression(number);
    }
    return node;
}

ScalarExpression* TSqlGrammar::possibleNegativeConstant() {
    if (LAIs(1, T::Minus)) return negativeConstant();
    if (sets::Set22.member(LA(1))) return literal();
    ThrowNoViableAlt();
}

// [ - ] { integer | numeric | real }
ScalarExpression* TSqlGrammar::signedIntegerOrReal() {
    antlr::RefToken minus;
    if (LAIs(1, T::Minus)) minus = MatchToken(T::Minus);
    Literal* number = nullptr;
    switch (LAType(1)) {
        case T::Integer: number = integer(); break;
        case T::Numeric: number = numeric(); break;
        case T::Real: number = real(); break;
        default: ThrowNoViableAlt();
    }
    if (!minus) return number;
    auto* node = Create<UnaryExpression>();
    if (!IsGuessing()) {
        node->SetUnaryExpressionType(UnaryExpressionType::Negative);
        UpdateTokenInfo(node, minus.get());
        node->SetExpression(number);
    }
    return node;
}

// The ODBC escape initiator used as an operand is refused.
void TSqlGrammar::odbcInitiator() {
    antlr::RefToken token = MatchToken(T::OdbcInitiator);
    if (!IsGuessing()) ThrowParseErrorException("SQL46036", token.get(), TSqlParserResource::SQL46036Message);
}

// { FN function }
OdbcFunctionCall* TSqlGrammar::odbcFunctionCall() {
    RuleScope scope(*this);
    auto* call = Create<OdbcFunctionCall>();
    call->SetHasParentheses(true);
    const MatchedToken open = MatchTokenPlain(T::LeftCurly);
    UpdateTokenInfo(call, open);
    antlr::RefToken fn = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(fn.get(), "FN");
    if (!IsGuessing() && !LAIs(1, T::EndOfFile)) call->SetName(CreateIdentifierFromToken(LT(1).get()));

    auto optionalList = [&] {
        ConsumeToken(T::LeftParenthesis);
        if (sets::Set50.member(LA(1)))
            expressionList(call, call->Parameters());
        else if (!LAIs(1, T::RightParenthesis))
            ThrowNoViableAlt();
        ConsumeToken(T::RightParenthesis);
    };
    auto addExpression = [&] { AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags)); };

    switch (LAType(1)) {
        case T::Convert: {
            ConsumeToken(T::Convert);
            ConsumeToken(T::LeftParenthesis);
            addExpression();
            ConsumeToken(T::Comma);
            auto* specification = Create<OdbcConvertSpecification>();
            Identifier* type = nonQuotedIdentifier();
            if (!IsGuessing()) specification->SetIdentifier(type);
            AddAndUpdateTokenInfo(call, call->Parameters(), specification);
            ConsumeToken(T::RightParenthesis);
            break;
        }
        case T::CurrentDate:
        case T::Database:
        case T::User:
            ConsumeToken(LAType(1));
            ConsumeToken(T::LeftParenthesis);
            ConsumeToken(T::RightParenthesis);
            break;
        case T::CurrentTime:
        case T::CurrentTimestamp:
            ConsumeToken(LAType(1));
            if (LAIs(1, T::LeftParenthesis))
                optionalList();
            else
                call->SetHasParentheses(false);
            break;
        case T::Insert:
        case T::Left:
        case T::Right:
            ConsumeToken(LAType(1));
            ConsumeToken(T::LeftParenthesis);
            expressionList(call, call->Parameters());
            ConsumeToken(T::RightParenthesis);
            break;
        case T::Truncate:
            ConsumeToken(T::Truncate);
            ConsumeToken(T::LeftParenthesis);
            addExpression();
            ConsumeToken(T::Comma);
            addExpression();
            ConsumeToken(T::RightParenthesis);
            break;
        case T::Identifier:
            if (!LAIs(2, T::LeftParenthesis)) ThrowNoViableAlt();
            if (NextTokenMatches("EXTRACT")) {
                auto* extract = Create<ExtractFromExpression>();
                antlr::RefToken word = MatchToken(T::Identifier);
                ConsumeToken(T::LeftParenthesis);
                Identifier* part = identifier();
                ConsumeToken(T::From);
                ScalarExpression* value = expressionBinaryPri2(NoFlags);
                if (!IsGuessing()) {
                    Match(word.get(), "EXTRACT");
                    extract->SetExpression(value);
                    extract->SetExtractedElement(part);
                }
                ConsumeToken(T::RightParenthesis);
                AddAndUpdateTokenInfo(call, call->Parameters(), extract);
            } else {
                ConsumeToken(T::Identifier);
                optionalList();
            }
            break;
        default: ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightCurly);
    UpdateTokenInfo(call, close);
    return call;
}

}  // namespace kelvra::tsql
