#include "cli/ExcludeRules.h"

#include "cli/ConfigFile.h"
#include "cli/Glob.h"
#include "cli/Paths.h"
#include "tsql/text/Text.h"

namespace kelvra::cli {

bool ExcludeRules::TryResolve(const std::optional<std::string>& directory, const RuleSet*& rules,
                              std::string& message) {
    std::string key = directory.value_or(std::string());
    if (auto it = byDirectory_.find(key); it != byDirectory_.end()) {
        rules = &it->second;
        return true;
    }
    std::optional<std::string> file = configPath_ ? configPath_ : ConfigFile::Discover(directory);
    RuleSet set;
    if (file) {
        KelvraConfig config;
        if (!ConfigFile::TryRead(*file, config, message)) return false;
        set.Root = DirectoryOf(FullPath(*file));
        if (config.Exclude) set.Patterns = std::move(*config.Exclude);
    }
    rules = &byDirectory_.emplace(std::move(key), std::move(set)).first->second;
    return true;
}

bool ExcludeRules::IsExcluded(const std::string& path, std::string& message) {
    message.clear();
    std::string full = FullPath(path);
    const RuleSet* rules = nullptr;
    if (!TryResolve(DirectoryOf(full), rules, message)) return false;
    if (rules->Patterns.empty()) return false;
    std::string relative = RelativePath(rules->Root, full);
    // Outside the configuration file's directory nothing is excluded.  (Only a
    // ".." segment leads out: a file named "..x.sql" is inside.)
    if (relative == ".." || relative.starts_with("../") || relative.starts_with("/")) return false;
    return Glob::MatchesAny(rules->Patterns, text::FromUtf8(relative));
}

}  // namespace kelvra::cli
