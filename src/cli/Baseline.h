// .kelvra-baseline: files allowed to stay unformatted, each by the SHA-256 of
// its bytes at the time the baseline was written.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvra::cli {

class Baseline {
public:
    static constexpr std::string_view DefaultFileName = ".kelvra-baseline";

    // A missing file is an empty baseline.  False with `message` for a read
    // error or a malformed line.
    static bool TryLoad(const std::string& path, Baseline& baseline, std::string& message);
    // Parses baseline text; `path` only names the file in messages.
    static bool TryParse(const std::string& path, std::string_view bytes, Baseline& baseline,
                         std::string& message);

    // Whether an entry for `path` holds the digest of `bytes`.  Looking a
    // path up marks its entry used, whether the digest still matches or not.
    bool Covers(const std::string& path, std::string_view bytes);

    // The baseline text for the given files (sorted by relative path).
    static std::string Text(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files);
    // Writes Text(...) to `path`, replacing the file atomically.
    static bool TryWrite(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                         std::string& message);

    // Whether a file's relative path survives a baseline line unchanged: no
    // line break in it and no white space at its ends (reading trims).
    static bool CanRecord(std::string_view relativePath);

    // `path` relative to `baseDirectory` with "/" separators.
    static std::string Relative(const std::string& baseDirectory, const std::string& path);
    // Lower-case hexadecimal SHA-256.
    static std::string Sha256Hex(std::string_view bytes);

    const std::string& BaseDirectory() const { return baseDirectory_; }
    const std::map<std::string, std::string>& Entries() const { return entries_; }
    const std::set<std::string>& Untouched() const { return untouched_; }

private:
    std::string baseDirectory_;
    std::map<std::string, std::string> entries_;
    std::set<std::string> untouched_;
};

}  // namespace kelvra::cli
