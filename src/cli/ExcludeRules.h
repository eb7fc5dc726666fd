// Which candidate files the exclude globs of their .kelvra.json remove.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvra::cli {

class ExcludeRules {
public:
    // The governing configuration file's directory ("" when none) and its
    // "exclude" patterns.
    struct RuleSet {
        std::string Root;
        std::vector<std::u16string> Patterns;
    };

    // `configPath`, the --config value, governs every file when set.
    explicit ExcludeRules(std::optional<std::string> configPath) : configPath_(std::move(configPath)) {}

    // The rule set for files of `directory` (a full path), cached per
    // directory; read failures are not cached.
    bool TryResolve(const std::optional<std::string>& directory, const RuleSet*& rules, std::string& message);

    // False with `message` set when the configuration cannot be read.
    bool IsExcluded(const std::string& path, std::string& message);

private:
    std::optional<std::string> configPath_;
    std::map<std::string, RuleSet> byDirectory_;
};

}  // namespace kelvra::cli
