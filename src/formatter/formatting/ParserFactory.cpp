#include "formatter/formatting/ParserFactory.h"

#include <algorithm>

#include "tsql/text/Text.h"

// The parser classes join the build with their header; until then Create
// answers ParserNotAvailableError for every supported version.
#if __has_include("tsql/parsers/TSqlParser.h")
#include "tsql/parsers/TSqlParser.h"
#define KELVRA_PARSER_CLASSES 1
#endif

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

ParserNotAvailableError::ParserNotAvailableError(std::int32_t version)
    : std::runtime_error("The parser for grammar version " + std::to_string(version) +
                         " is not part of this build."),
      version_(version) {}

const std::vector<std::int32_t>& ParserFactory::SupportedVersions() {
    static const std::vector<std::int32_t> versions = {0, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
    return versions;
}

bool ParserFactory::IsSupported(std::int32_t version) {
    const auto& v = SupportedVersions();
    return std::find(v.begin(), v.end(), version) != v.end();
}

void ParserFactory::RequireSupported(std::int32_t version) {
    if (!IsSupported(version)) throw UnsupportedParserVersionError(version);
}

bool ParserFactory::TryParseVersion(std::u16string_view value, std::int32_t& version) {
    struct Word {
        std::string_view text;
        std::int32_t version;
    };
    static constexpr Word words[] = {
        {"2000", 80},  {"2005", 90},  {"2008", 100}, {"2012", 110},    {"2014", 120},
        {"2016", 130}, {"2017", 140}, {"2019", 150}, {"2022", 160},    {"2025", 170},
        {"latest", 180}, {"fabric", 0}, {"fabricdw", 0},
    };
    // Lower-casing never maps a non-ASCII letter onto ASCII, so an ordinal
    // ignore-case comparison with the ASCII words is the same test.
    std::u16string_view trimmed = text::TrimWhiteSpace(value);
    for (const Word& w : words) {
        if (text::EqualsIgnoreCaseAscii(trimmed, w.text)) {
            version = w.version;
            return true;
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
    RequireSupported(options.ParserVersion);
#ifdef KELVRA_PARSER_CLASSES
    const bool quoted = options.InitialQuotedIdentifiers;
    switch (options.ParserVersion) {
        case 0: return std::make_unique<tsql::TSqlFabricDWParser>(quoted);
        case 80: return std::make_unique<tsql::TSql80Parser>(quoted);
        case 90: return std::make_unique<tsql::TSql90Parser>(quoted);
        case 100: return std::make_unique<tsql::TSql100Parser>(quoted);
        case 110: return std::make_unique<tsql::TSql110Parser>(quoted);
        case 120: return std::make_unique<tsql::TSql120Parser>(quoted);
        case 130: return std::make_unique<tsql::TSql130Parser>(quoted);
        case 140: return std::make_unique<tsql::TSql140Parser>(quoted);
        case 150: return std::make_unique<tsql::TSql150Parser>(quoted);
        case 160: return std::make_unique<tsql::TSql160Parser>(quoted);
        case 170: return std::make_unique<tsql::TSql170Parser>(quoted);
        case 180: return std::make_unique<tsql::TSql180Parser>(quoted);
    }
#endif
    throw ParserNotAvailableError(options.ParserVersion);
}

}  // namespace kelvra::formatter
