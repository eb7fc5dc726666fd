// .kelvra.json: finding it, reading it, and laying it over the options.
//
// The file is one JSON object (comments and trailing commas allowed) whose
// keys are matched ignoring case.  When two members name the same key (also
// when they differ only in case) the later one in the file wins, a null
// included: {"maxWidth": 80, "MAXWIDTH": null} leaves maxWidth unset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/api/FormatOptions.h"

namespace kelvra::cli {

// The largest layout values accepted: beyond them a layout would need
// unreasonable amounts of memory for no use.
inline constexpr std::int32_t kMaxMaxWidth = 10000;
inline constexpr std::int32_t kMaxIndentSize = 100;

struct KelvraConfig {
    std::optional<std::int32_t> MaxWidth;
    std::optional<std::int32_t> IndentSize;
    std::optional<bool> UseTabs;
    std::optional<std::string> KeywordCase;  // as written (UTF-8)
    std::optional<bool> LeadingCommas;
    std::optional<bool> RecaseBuiltInFunctions;
    std::optional<bool> AlwaysBreakSelectList;
    std::optional<bool> AlwaysBreakWhere;
    std::optional<std::int32_t> MaxBlankLines;
    std::optional<std::string> ParserVersion;  // as written (UTF-8)
    std::optional<bool> InitialQuotedIdentifiers;
    std::optional<std::vector<std::u16string>> Exclude;  // null elements are skipped

    bool operator==(const KelvraConfig&) const = default;

    // Validates the settings and lays them over `base`.  On failure `options`
    // is `base` and `message` says why (without the file name).
    bool TryApply(const formatter::FormatOptions& base, formatter::FormatOptions& options,
                  std::string& message) const;
};

class ConfigFile {
public:
    static constexpr std::string_view FileName = ".kelvra.json";

    // The nearest .kelvra.json at or above `directory` (a full path), walking
    // up to the root; none without a directory or when no folder holds one.
    static std::optional<std::string> Discover(const std::optional<std::string>& directory);

    // Reads and parses the file; the message names `path` as passed.
    static bool TryRead(const std::string& path, KelvraConfig& config, std::string& message);
    // Parses JSON text (for TryRead and tests); `path` only names the file.
    static bool TryParse(const std::string& path, std::string_view bytes, KelvraConfig& config,
                         std::string& message);

    // TryRead then TryApply; on failure `options` is `base`.
    static bool TryLoad(const std::string& path, const formatter::FormatOptions& base,
                        formatter::FormatOptions& options, std::string& message);
};

}  // namespace kelvra::cli
