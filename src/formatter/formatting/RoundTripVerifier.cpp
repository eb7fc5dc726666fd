#include "formatter/formatting/RoundTripVerifier.h"

#include <stdexcept>

#include "formatter/syntax/SqlTokens.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Fragment.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

namespace {

std::u16string TypeName(const tsql::TSqlParserToken& t) { return text::FromAscii(tsql::TokenTypeName(t.TokenType)); }

std::u16string Number(std::int64_t n) { return text::ToString(n); }

}  // namespace

std::vector<const tsql::TSqlParserToken*> RoundTripVerifier::Significant(const tsql::TSqlFragment* tree,
                                                                         std::vector<std::int32_t>& indexes) {
    std::vector<const tsql::TSqlParserToken*> result;
    indexes.clear();
    const tsql::TSqlTokenList* tokens = tree != nullptr ? tree->ScriptTokenStream() : nullptr;
    if (tokens == nullptr) return result;
    result.reserve(tokens->size());
    indexes.reserve(tokens->size());
    for (std::int32_t i = 0; i < tokens->Count(); ++i) {
        const tsql::TSqlParserToken* t = (*tokens)[static_cast<std::size_t>(i)];
        if (t->TokenType == TSqlTokenType::EndOfFile || tsql::IsWhiteSpaceOrComment(t->TokenType)) continue;
        result.push_back(t);
        indexes.push_back(i);
    }
    return result;
}

bool RoundTripVerifier::TextMatches(const tsql::TSqlParserToken& input, const tsql::TSqlParserToken& printed,
                                    bool keywordPosition) {
    if (!SqlTokens::CarriesValue(input.TokenType) || keywordPosition)
        return text::EqualsIgnoreCase(input.Text, printed.Text);
    return input.Text == printed.Text;
}

std::u16string RoundTripVerifier::Quote(std::u16string_view text) {
    std::u16string cut(text.substr(0, text::SafePrefixLength(text, 40)));
    if (text.size() > 40) cut += u'\u2026';
    std::u16string out = u"\"";
    for (char16_t c : cut) {
        if (c == u'\n')
            out += u"\\n";
        else if (c == u'\r')
            out += u"\\r";
        else
            out += c;
    }
    return out + u"\"";
}

std::u16string RoundTripVerifier::Describe(std::u16string_view description, const tsql::TSqlParserToken& token,
                                           std::u16string_view expected, std::u16string_view found) {
    return u"round-trip verification failed near input line " + Number(token.Line) + u", column " +
           Number(token.Column) + u": " + std::u16string(description) + u" (expected " + std::u16string(expected) +
           u", got " + std::u16string(found) + u"). This is a kelvra bug; the input was left unchanged.";
}

bool RoundTripVerifier::Verify(const tsql::TSqlFragment* original, const tsql::TSqlFragment* formatted,
                               std::u16string& message, const KeywordPositionSet& keywordPositions) {
    if (original == nullptr) throw std::invalid_argument("original");
    if (formatted == nullptr) throw std::invalid_argument("formatted");
    message.clear();
    std::vector<std::int32_t> indexes, unused;
    auto a = Significant(original, indexes);
    auto b = Significant(formatted, unused);
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const tsql::TSqlParserToken& x = *a[i];
        const tsql::TSqlParserToken& y = *b[i];
        if (x.TokenType != y.TokenType) {
            message = Describe(u"token type changed", x, TypeName(x) + u" " + Quote(x.Text),
                               TypeName(y) + u" " + Quote(y.Text));
            return false;
        }
        bool keyword = keywordPositions.count(indexes[i]) != 0;
        if (keyword && x.TokenType != TSqlTokenType::Identifier && !SqlTokens::IsGlobalVariable(&x)) {
            message = Describe(u"printer claimed a " + TypeName(x) + u" token as a keyword position", x, Quote(x.Text),
                               Quote(y.Text));
            return false;
        }
        if (!TextMatches(x, y, keyword)) {
            message = Describe(u"token text changed", x, Quote(x.Text), Quote(y.Text));
            return false;
        }
    }
    if (a.size() > b.size()) {
        message = Describe(u"output is missing " + Number(static_cast<std::int64_t>(a.size() - b.size())) +
                               u" token(s)",
                           *a[n], Quote(a[n]->Text), u"<end of output>");
        return false;
    }
    if (b.size() > a.size()) {
        const tsql::TSqlParserToken& at = a.empty() ? *b[0] : *a.back();
        message = Describe(u"output has " + Number(static_cast<std::int64_t>(b.size() - a.size())) + u" extra token(s)",
                           at, u"<end of input>", Quote(b[n]->Text));
        return false;
    }
    return true;
}

}  // namespace kelvra::formatter
