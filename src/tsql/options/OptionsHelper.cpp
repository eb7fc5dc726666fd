#include "tsql/options/OptionsHelper.h"

#include <stdexcept>

#include "tsql/errors/ParseErrors.h"
#include "tsql/lexers/ScriptGeneratorSupporter.h"
#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {

const OptionInfo* OptionTable::Find(text::StringView key) const {
    auto it = byKeyword_.find(key);
    return it == byKeyword_.end() ? nullptr : it->second;
}

bool OptionTable::TryMatchValue(text::StringView key, SqlVersionFlags versionMask, std::int32_t& value) const {
    const OptionInfo* info = Find(key);
    if (info != nullptr && Intersects(info->VersionFlags, versionMask)) {
        value = info->Value;
        return true;
    }
    value = 0;
    return false;
}

bool OptionTable::TryMatchValue(const antlr::Token& token, SqlVersionFlags versionMask, std::int32_t& value) const {
    return TryMatchValue(TokenKey(token), versionMask, value);
}

std::int32_t OptionTable::MatchValue(const antlr::Token& token, SqlVersionFlags versionMask) const {
    std::int32_t value = 0;
    if (!TryMatchValue(TokenKey(token), versionMask, value)) throw GetMatchingException(token);
    return value;
}

TSqlParseErrorException OptionTable::GetMatchingException(const antlr::Token& token) const {
    return GetUnexpectedTokenErrorException(&token);
}

TSqlParseErrorException OptionTable::OwnMatchingException(std::string_view identifier,
                                                          text::StringView messageTemplate, const antlr::Token& token) {
    return TSqlParseErrorException(CreateParseError(identifier, &token, messageTemplate, {TokenKey(token)}));
}

text::StringView OptionTable::TokenKey(const antlr::Token& token) {
    const TSqlParserToken* t = UnwrapToken(&token);
    if (t == nullptr) throw std::logic_error("An option look-up was given a token that is not a script token.");
    return t->Text();
}

void OptionTable::AddMapping(std::int32_t value, text::StringView keyword, SqlVersionFlags versionFlags) {
    OptionInfo info;
    info.Keyword = keyword;
    info.HasKeyword = true;
    info.Value = value;
    info.VersionFlags = versionFlags;
    info.Key = keyword;
    Insert(info);
}

void OptionTable::AddMapping(std::int32_t value, TSqlTokenType tokenType, SqlVersionFlags versionFlags) {
    text::StringView key = ScriptGeneratorSupporter::GetLowerCase(tokenType);
    OptionInfo info;
    info.Value = value;
    info.TokenType = tokenType;
    info.VersionFlags = versionFlags;
    info.Key = key;
    Insert(info);
}

void OptionTable::Insert(OptionInfo info) {
    if (byValue_.count(info.Value) != 0)
        throw std::invalid_argument("An option table maps the value " + std::to_string(info.Value) + " twice.");
    if (byKeyword_.count(info.Key) != 0)
        throw std::invalid_argument("An option table holds the key '" + text::ToUtf8(info.Key) + "' twice.");
    const OptionInfo& stored = mappings_.emplace_back(info);
    byValue_.emplace(stored.Value, &stored);
    byKeyword_.emplace(stored.Key, &stored);
}

}  // namespace kelvra::tsql
