// Turns path arguments and --files-from entries into one list of input files.
#pragma once

#include <functional>
#include <set>
#include <system_error>
#include <string>
#include <vector>

#include "cli/ExcludeRules.h"
#include "cli/Paths.h"

namespace kelvra::cli {

class PathExpander {
public:
    explicit PathExpander(ExcludeRules& rules) : rules_(rules) {}

    // A directory is searched for .sql files; a file is taken whatever its
    // name.  False with `message` when the path names nothing, names something
    // that is neither a regular file nor a directory (a FIFO or a device,
    // which reading would hang on), or its configuration cannot be read.
    bool TryAdd(const std::string& path, bool reportExcluded, std::string& message);
    bool TryAddDirectory(const std::string& directory, std::string& message);

    // Walks the tree below `directory` (no depth limit): files whose names do
    // not start with "." and end in ".sql" (any ASCII case), in folders whose
    // names do not start with "."; symbolic links and anything that is not a
    // regular file are skipped.  A folder that cannot be read is passed to
    // `unreadable` with the error and the walk goes on.  Yields full paths,
    // each with the file the walk found there.
    static void SqlFilesUnder(const std::string& directory,
                              const std::function<bool(const std::string&, const FileIdentity&)>& yield,
                              const std::function<void(const std::string&, const std::error_code&)>& unreadable);

    static bool IsDotPrefixed(std::string_view name) { return !name.empty() && name[0] == '.'; }
    static bool HasSqlExtension(std::string_view name);

    // Adds `path` unless its full path is already in the list.
    bool Add(const std::string& path);

    const std::vector<std::string>& Files() const { return files_; }
    // The files of the list that a folder's walk found, with what it found:
    // only those may be read and written, never a link put in their place.
    const WalkedFiles& Walked() const { return walked_; }
    std::vector<std::string>& Files() { return files_; }
    int ExcludedCount() const { return excludedCount_; }
    // Folders that could not be searched (each reported as it was met).
    int UnreadableCount() const { return unreadableCount_; }

private:
    ExcludeRules& rules_;
    std::vector<std::string> files_;
    std::set<std::string> seen_;
    WalkedFiles walked_;
    int excludedCount_ = 0;
    int unreadableCount_ = 0;
};

}  // namespace kelvra::cli
