// Choice of the parser class by grammar version, and reading a version as a
// user writes it (a compatibility level, a product year or a word).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/api/FormatOptions.h"

namespace kelvra::tsql {
class TSqlParser;
}

namespace kelvra::formatter {

// Create was asked for a version no parser exists for.  what() is
// "Unsupported parser version. Supported: 0, 80, ..., 180."
class UnsupportedParserVersionError : public std::out_of_range {
public:
    UnsupportedParserVersionError(std::int32_t version);
    std::int32_t Version() const { return version_; }
    // The parameter at fault: "options".
    const char* ParamName() const { return "options"; }

private:
    std::int32_t version_;
};

// The words a user is offered for a grammar version, in the order of the
// versions: the product years of the chain (2008 ... 2025), the words of the
// dialects (fabricdw), and the lowest and highest compatibility level.
struct OfferedVersionWords {
    std::vector<std::string> Years;
    std::vector<std::string> Dialects;
    std::int32_t LowestLevel = 0;
    std::int32_t HighestLevel = 0;
};

class ParserFactory {
public:
    // The versions a parser exists for, in this order:
    // 0 (Fabric DW), 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180.
    static const std::vector<std::int32_t>& SupportedVersions();
    static bool IsSupported(std::int32_t version);
    // Throws UnsupportedParserVersionError unless IsSupported(version).
    static void RequireSupported(std::int32_t version);

    // A new parser of the class for options.ParserVersion, created with
    // options.InitialQuotedIdentifiers.  Throws UnsupportedParserVersionError
    // for any other version.
    static std::unique_ptr<tsql::TSqlParser> Create(const FormatOptions& options);

    // The offered words of the version table (each is accepted by TryParseVersion).
    static const OfferedVersionWords& OfferedWords();

    // Reads "2000" ... "2025", "latest", "fabric", "fabricdw" (trimmed, any
    // case), else a decimal integer with optional blanks and sign.  Answers
    // whether the version is supported; `version` is set whenever the text is
    // a word or a number, also when that number is not supported.
    static bool TryParseVersion(std::u16string_view value, std::int32_t& version);
    // The same for UTF-8 text (a command-line argument or a configuration
    // value); text that is not valid UTF-8 is refused.
    static bool TryParseVersion(std::string_view utf8, std::int32_t& version);
};

}  // namespace kelvra::formatter
