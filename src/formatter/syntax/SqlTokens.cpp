#include "formatter/syntax/SqlTokens.h"

#include <algorithm>
#include <stdexcept>

namespace kelvra::formatter {

using tsql::TSqlTokenType;

std::u16string SqlText::Slice(const tsql::TSqlTokenList* tokens, std::int64_t first, std::int64_t last) {
    if (tokens == nullptr) throw std::invalid_argument("tokens");
    if (last < first || first < 0 || tokens->empty()) return {};
    std::int64_t end = static_cast<std::int64_t>(tokens->size()) - 1;
    first = std::min(first, end);
    last = std::min(last, end);
    std::u16string text;
    for (std::int64_t i = first; i <= last; ++i) text.append((*tokens)[static_cast<std::size_t>(i)]->Text());
    return text;
}

std::int32_t SqlTokens::FindBatchTerminator(const tsql::TSqlTokenList& tokens, std::int64_t index) {
    for (std::int64_t i = std::max<std::int64_t>(index + 1, 0); i < tokens.Count(); ++i) {
        const tsql::TSqlParserToken* t = tokens[static_cast<std::size_t>(i)];
        if (t->TokenType == TSqlTokenType::WhiteSpace || IsComment(t)) continue;
        return t->TokenType == TSqlTokenType::Go ? static_cast<std::int32_t>(i) : -1;
    }
    return -1;
}

bool SqlTokens::IsGlobalVariable(const tsql::TSqlParserToken* token) {
    if (token == nullptr || token->TokenType != TSqlTokenType::Variable || token->Length() < 2) return false;
    const std::u16string_view text = token->Text();
    return text[0] == u'@' && text[1] == u'@';
}

std::int32_t SqlTokens::CountNewLines(std::u16string_view text) {
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), u'\n'));
}

}  // namespace kelvra::formatter
