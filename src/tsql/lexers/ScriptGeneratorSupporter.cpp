#include "tsql/lexers/ScriptGeneratorSupporter.h"

#include <stdexcept>
#include <string>

#include "tsql/errors/ParseErrors.h"

namespace kelvra::tsql {

namespace {

// The rows stand in the order of their numbers (TSqlTokenType.h checks it).
constexpr std::u16string_view kTexts[kTokenTypeCount] = {
#define KELVRA_TOKEN(Name, value, grammarName) u"",
#define KELVRA_UNUSED_TOKEN(value, grammarName) u"",
#define KELVRA_KEYWORD(Name, value, word, reservedBy) u"" word,
#define KELVRA_NAMED_KEYWORD(Name, value, word, reservedBy) u"" word,
#define KELVRA_FIXED(Name, value, text) u"" text,
#include "tsql/tokens/TokenKinds.def"
};

}  // namespace

std::u16string_view ScriptGeneratorSupporter::TryGetLowerCase(int tokenType) {
    if (tokenType < 0 || tokenType >= kTokenTypeCount) return {};
    return kTexts[tokenType];
}

std::u16string_view ScriptGeneratorSupporter::GetLowerCase(TSqlTokenType tokenType) {
    int t = static_cast<int>(tokenType);
    if (t < 0 || t >= kTokenTypeCount) throw std::out_of_range("tokenType");
    std::u16string_view s = kTexts[t];
    if (s.empty()) {
        std::string_view name = TokenTypeName(tokenType);
        text::String arg = name.empty() ? text::ToString(t) : text::FromAscii(name);
        throw std::logic_error(text::ToUtf8(
            FormatMessage(SqlScriptGeneratorResource::TokenTypeDoesNotHaveStringRepresentation, {arg})));
    }
    return s;
}

}  // namespace kelvra::tsql
