#include "formatter/api/ParserFactory.h"

#include <algorithm>

#include "tsql/parsers/TSqlParser.h"
#include "tsql/text/Text.h"
#include "tsql/versions/TSqlGrammarVersion.h"

namespace kelvra::formatter {

namespace {

std::string SupportedList() {
    std::string list;
    for (std::int32_t v : ParserFactory::SupportedVersions()) {
        if (!list.empty()) list += ", ";
        list += std::to_string(v);
    }
    return list;
}

}  // namespace

UnsupportedParserVersionError::UnsupportedParserVersionError(std::int32_t version)
    : std::out_of_range("Unsupported parser version. Supported: " + SupportedList() + "."), version_(version) {}

const std::vector<std::int32_t>& ParserFactory::SupportedVersions() {
    static const std::vector<std::int32_t> versions = [] {
        std::vector<std::int32_t> all;
        for (const auto& row : tsql::kGrammarVersionRows) all.push_back(row.number);
        std::sort(all.begin(), all.end());
        return all;
    }();
    return versions;
}

bool ParserFactory::IsSupported(std::int32_t version) { return tsql::GrammarVersionFromNumber(version).has_value(); }

void ParserFactory::RequireSupported(std::int32_t version) {
    if (!IsSupported(version)) throw UnsupportedParserVersionError(version);
}

const OfferedVersionWords& ParserFactory::OfferedWords() {
    static const OfferedVersionWords words = [] {
        OfferedVersionWords w;
        bool first = true;
        for (const auto& row : tsql::kGrammarVersionRows) {
            const bool level = row.kind == tsql::GrammarVersionKind::Level;
            if (!row.offered.empty()) (level ? w.Years : w.Dialects).emplace_back(row.offered);
            if (!level) continue;
            if (first) w.LowestLevel = row.number;
            w.HighestLevel = row.number;
            first = false;
        }
        return w;
    }();
    return words;
}

bool ParserFactory::TryParseVersion(std::u16string_view value, std::int32_t& version) {
    // Lower-casing never maps a non-ASCII letter onto ASCII, so an ordinal
    // ignore-case comparison with the ASCII words is the same test.
    std::u16string_view trimmed = text::TrimWhiteSpace(value);
    if (text::EqualsIgnoreCaseAscii(trimmed, std::string_view("latest"))) {
        version = tsql::GrammarVersionNumber(tsql::kNewestGrammarVersion);
        return true;
    }
    for (const auto& row : tsql::kGrammarVersionRows) {
        for (std::string_view word : {row.offered, row.also}) {
            if (!word.empty() && text::EqualsIgnoreCaseAscii(trimmed, word)) {
                version = row.number;
                return true;
            }
        }
    }
    std::int32_t number = 0;
    if (!text::TryParseInt32(value, number)) return false;
    version = number;
    return IsSupported(number);
}

bool ParserFactory::TryParseVersion(std::string_view utf8, std::int32_t& version) {
    std::u16string text;
    std::size_t bad = 0;
    if (!text::TryUtf8ToUtf16(utf8, text, bad)) return false;
    return TryParseVersion(std::u16string_view(text), version);
}

std::unique_ptr<tsql::TSqlParser> ParserFactory::Create(const FormatOptions& options) {
    const auto version = tsql::GrammarVersionFromNumber(options.ParserVersion);
    if (!version) throw UnsupportedParserVersionError(options.ParserVersion);
    return tsql::CreateParser(*version, options.InitialQuotedIdentifiers);
}

}  // namespace kelvra::formatter
