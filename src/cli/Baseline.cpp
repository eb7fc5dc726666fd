#include "cli/Baseline.h"

#include <algorithm>
#include <stdexcept>

#include "cli/AtomicFile.h"
#include "cli/Paths.h"
#include "cli/Sha256.h"
#include "cli/Streams.h"
#include "tsql/text/Text.h"

namespace kelvra::cli {

namespace {

constexpr std::string_view kHeader =
    "# kelvra baseline — files allowed to stay unformatted, newest format wins.\n"
    "# Each line is the SHA-256 of the file's current, unformatted bytes. Editing a file changes\n"
    "# its hash, which removes it from this list and requires it to be formatted. Regenerate with\n"
    "# `kelvra --write-baseline`. Entries only ever need deleting, never adding by hand.\n";

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string BaseDirectoryOf(const std::string& path) { return DirectoryOf(FullPath(path)); }

}  // namespace

std::string Baseline::Sha256Hex(std::string_view bytes) { return Sha256::Hex(bytes); }

std::string Baseline::Relative(const std::string& baseDirectory, const std::string& path) {
    std::string rel = RelativePath(baseDirectory.empty() ? "/" : baseDirectory, path);
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return rel;
}

bool Baseline::CanRecord(std::string_view relativePath) {
    return relativePath.find_first_of("\r\n") == std::string_view::npos && Trim(relativePath) == relativePath;
}

bool Baseline::TryLoad(const std::string& path, Baseline& baseline, std::string& message) {
    if (const std::error_code why = LookUpError(path)) {
        message = path + ": " + Describe(why);
        return false;
    }
    if (KindOf(path) == PathKind::Missing && !IsSymbolicLink(path)) {
        baseline = Baseline{};
        baseline.baseDirectory_ = BaseDirectoryOf(path);
        return true;
    }
    std::string bytes;
    if (!TryReadFile(path, bytes, message)) return false;
    return TryParse(path, bytes, baseline, message);
}

bool Baseline::TryParse(const std::string& path, std::string_view bytes, Baseline& baseline,
                        std::string& message) {
    Baseline b;
    b.baseDirectory_ = BaseDirectoryOf(path);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    int lineNumber = 0;
    while (!bytes.empty()) {
        std::size_t end = bytes.find_first_of("\r\n");
        std::string_view line = bytes.substr(0, end);
        if (end == std::string_view::npos) {
            bytes = {};
        } else {
            bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
            bytes.remove_prefix(end + (crlf ? 2 : 1));
        }
        ++lineNumber;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::size_t gap = line.find("  ");
        if (gap == std::string_view::npos) {
            message = path + ": line " + std::to_string(lineNumber) + " is not \"<hash>  <path>\".";
            return false;
        }
        std::string digest(Trim(line.substr(0, gap)));
        std::string file(Trim(line.substr(gap + 2)));
        std::replace(file.begin(), file.end(), '\\', '/');
        b.entries_[file] = digest;
    }
    for (const auto& [file, digest] : b.entries_) b.untouched_.insert(file);
    baseline = std::move(b);
    return true;
}

bool Baseline::Covers(const std::string& path, std::string_view bytes) {
    std::string rel = Relative(baseDirectory_, path);
    auto it = entries_.find(rel);
    if (it == entries_.end()) return false;
    untouched_.erase(rel);
    return text::EqualsIgnoreCase(text::FromUtf8(it->second), text::FromUtf8(Sha256Hex(bytes)));
}

std::string Baseline::Text(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
    std::string base = BaseDirectoryOf(path);
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(files.size());
    for (const auto& [file, bytes] : files) rows.emplace_back(Relative(base, file), Sha256Hex(bytes));
    std::sort(rows.begin(), rows.end());
    std::string text(kHeader);
    for (const auto& [rel, digest] : rows) {
        text += digest;
        text += "  ";
        text += rel;
        text += '\n';
    }
    return text;
}

bool Baseline::TryWrite(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                        std::string& message) {
    // A link committed in a checkout must not lead the baseline onto a file
    // of the user's elsewhere: the name itself is replaced, or a link refused.
    std::error_code error = AtomicFile::Write(path, Text(path, files), nullptr, nullptr, false);
    if (error) {
        message = path + ": could not write — " + Describe(error);
        return false;
    }
    return true;
}

}  // namespace kelvra::cli
