#include "cli/ConfigFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "formatter/api/ParserFactory.h"
#include "cli/Paths.h"
#include "cli/Streams.h"
#include "tsql/text/Text.h"

namespace kelvra::cli {

namespace {

using rapidjson::Value;

// A value of valid JSON that is not of its key's type.
struct TypeError {
    std::string Message;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::int32_t ReadInt(const Value& v, std::string_view key) {
    if (!v.IsInt())
        throw TypeError{Quoted(key) + " must be a whole number (a JSON number without a fraction, "
                                      "from -2147483648 to 2147483647)."};
    return v.GetInt();
}

bool ReadBool(const Value& v, std::string_view key) {
    if (!v.IsBool()) throw TypeError{Quoted(key) + " must be true or false."};
    return v.GetBool();
}

std::string ReadString(const Value& v, std::string_view key) {
    if (!v.IsString()) throw TypeError{Quoted(key) + " must be a string."};
    return std::string(v.GetString(), v.GetStringLength());
}

std::vector<std::u16string> ReadStrings(const Value& v, std::string_view key) {
    if (!v.IsArray()) throw TypeError{Quoted(key) + " must be an array of strings."};
    std::vector<std::u16string> out;
    for (const Value& item : v.GetArray()) {
        if (item.IsNull()) continue;
        if (!item.IsString()) throw TypeError{Quoted(key) + " must be an array of strings."};
        out.push_back(text::FromUtf8(std::string_view(item.GetString(), item.GetStringLength())));
    }
    return out;
}

template <typename T, typename Reader>
void Set(std::optional<T>& field, const Value& v, std::string_view key, Reader read) {
    if (v.IsNull())
        field.reset();
    else
        field = read(v, key);
}

// Line and column (1-based, columns in bytes) of a byte offset.
std::string Position(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<std::string> ConfigFile::Discover(const std::optional<std::string>& directory) {
    if (!directory) return std::nullopt;
    std::string dir = FullPath(*directory);
    for (;;) {
        std::string candidate = dir == "/" ? "/" + std::string(FileName) : dir + "/" + std::string(FileName);
        PathKind kind = KindOf(candidate);
        if (kind == PathKind::RegularFile || kind == PathKind::Other) return candidate;
        if (dir == "/" || dir.empty()) return std::nullopt;
        dir = DirectoryOf(dir);
    }
}

bool ConfigFile::TryRead(const std::string& path, KelvraConfig& config, std::string& message) {
    std::string bytes;
    if (!TryReadFile(path, bytes, message)) return false;
    return TryParse(path, bytes, config, message);
}

bool ConfigFile::TryParse(const std::string& path, std::string_view bytes, KelvraConfig& config,
                          std::string& message) {
    // Invalid UTF-8 becomes U+FFFD; a byte-order mark is dropped.
    std::string text = text::ToUtf8(text::FromUtf8(bytes));
    std::string_view json = text;
    if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);

    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        message = path + ": not valid JSON — " + Position(json, doc.GetErrorOffset()) + ": " +
                  rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (doc.IsNull()) {
        message = path + ": config file is empty.";
        return false;
    }
    if (!doc.IsObject()) {
        message = path + ": the settings must be a JSON object.";
        return false;
    }

    KelvraConfig c;
    try {
        for (const auto& member : doc.GetObject()) {
            std::string_view key(member.name.GetString(), member.name.GetStringLength());
            text::String k = text::FromUtf8(key);
            const Value& v = member.value;
            auto is = [&](std::string_view name) { return text::EqualsIgnoreCaseAscii(k, name); };
            if (is("maxWidth")) Set(c.MaxWidth, v, key, ReadInt);
            else if (is("indentSize")) Set(c.IndentSize, v, key, ReadInt);
            else if (is("useTabs")) Set(c.UseTabs, v, key, ReadBool);
            else if (is("keywordCase")) Set(c.KeywordCase, v, key, ReadString);
            else if (is("leadingCommas")) Set(c.LeadingCommas, v, key, ReadBool);
            else if (is("recaseBuiltInFunctions")) Set(c.RecaseBuiltInFunctions, v, key, ReadBool);
            else if (is("alwaysBreakSelectList")) Set(c.AlwaysBreakSelectList, v, key, ReadBool);
            else if (is("alwaysBreakWhere")) Set(c.AlwaysBreakWhere, v, key, ReadBool);
            else if (is("maxBlankLines")) Set(c.MaxBlankLines, v, key, ReadInt);
            else if (is("parserVersion")) Set(c.ParserVersion, v, key, ReadString);
            else if (is("initialQuotedIdentifiers")) Set(c.InitialQuotedIdentifiers, v, key, ReadBool);
            else if (is("exclude")) Set(c.Exclude, v, key, ReadStrings);
        }
    } catch (const TypeError& e) {
        message = path + ": " + e.Message;
        return false;
    }
    config = std::move(c);
    return true;
}

bool KelvraConfig::TryApply(const formatter::FormatOptions& base, formatter::FormatOptions& options,
                            std::string& message) const {
    options = base;
    formatter::FormatOptions result = base;
    if (KeywordCase) {
        text::String lower = text::ToLowerInvariant(text::FromUtf8(*KeywordCase));
        if (lower == u"upper") {
            result.KeywordCase = formatter::KeywordCase::Upper;
        } else if (lower == u"lower") {
            result.KeywordCase = formatter::KeywordCase::Lower;
        } else {
            message = "keywordCase must be \"upper\" or \"lower\", not \"" + *KeywordCase + "\".";
            return false;
        }
    }
    if (ParserVersion) {
        std::int32_t version = 0;
        if (!formatter::ParserFactory::TryParseVersion(*ParserVersion, version)) {
            message = "parserVersion \"" + *ParserVersion + "\" is not recognised.";
            return false;
        }
        result.ParserVersion = version;
    }
    if (MaxWidth && *MaxWidth <= 0) {
        message = "maxWidth must be greater than zero.";
        return false;
    }
    if (MaxWidth && *MaxWidth > kMaxMaxWidth) {
        message = "maxWidth cannot be more than " + std::to_string(kMaxMaxWidth) + ".";
        return false;
    }
    if (IndentSize && *IndentSize < 0) {
        message = "indentSize cannot be negative.";
        return false;
    }
    if (IndentSize && *IndentSize > kMaxIndentSize) {
        message = "indentSize cannot be more than " + std::to_string(kMaxIndentSize) + ".";
        return false;
    }
    if (MaxBlankLines && *MaxBlankLines < 0) {
        message = "maxBlankLines cannot be negative.";
        return false;
    }
    if (MaxWidth) result.Print.MaxWidth = *MaxWidth;
    if (IndentSize) result.Print.IndentSize = *IndentSize;
    if (UseTabs) result.Print.UseTabs = *UseTabs;
    if (LeadingCommas) result.LeadingCommas = *LeadingCommas;
    if (RecaseBuiltInFunctions) result.RecaseBuiltInFunctions = *RecaseBuiltInFunctions;
    if (AlwaysBreakSelectList) result.AlwaysBreakSelectList = *AlwaysBreakSelectList;
    if (AlwaysBreakWhere) result.AlwaysBreakWhere = *AlwaysBreakWhere;
    if (MaxBlankLines) result.MaxBlankLines = *MaxBlankLines;
    if (InitialQuotedIdentifiers) result.InitialQuotedIdentifiers = *InitialQuotedIdentifiers;
    options = std::move(result);
    return true;
}

bool ConfigFile::TryLoad(const std::string& path, const formatter::FormatOptions& base,
                         formatter::FormatOptions& options, std::string& message) {
    options = base;
    KelvraConfig config;
    if (!TryRead(path, config, message)) return false;
    if (!config.TryApply(base, options, message)) {
        message = path + ": " + message;
        return false;
    }
    return true;
}

}  // namespace kelvra::cli
