#include "cli/PathExpander.h"

#include <sys/stat.h>

#include <filesystem>

#include "cli/Paths.h"
#include "cli/Streams.h"

namespace kelvra::cli {

namespace fs = std::filesystem;

bool PathExpander::HasSqlExtension(std::string_view name) {
    if (name.size() < 4) return false;
    std::string_view ext = name.substr(name.size() - 4);
    auto is = [](char c, char lower) { return c == lower || c == lower - ('a' - 'A'); };
    return ext[0] == '.' && is(ext[1], 's') && is(ext[2], 'q') && is(ext[3], 'l');
}

bool PathExpander::Add(const std::string& path) {
    if (seen_.insert(FullPath(path)).second) files_.push_back(path);
    return true;
}

bool PathExpander::TryAdd(const std::string& path, bool reportExcluded, std::string& message) {
    switch (KindOf(path)) {
    case PathKind::Directory:
        return TryAddDirectory(path, message);
    case PathKind::RegularFile: {
        std::string why;
        if (rules_.IsExcluded(path, why)) {
            ++excludedCount_;
            if (reportExcluded) Say(path + ": skipped — excluded by .kelvra.json");
            return true;
        }
        if (!why.empty()) {
            message = std::move(why);
            return false;
        }
        return Add(path);
    }
    case PathKind::Other:
        message = path + ": not a regular file or directory.";
        return false;
    case PathKind::Missing:
        break;
    }
    const std::error_code why = LookUpError(path);
    message = path + ": " + (why ? Describe(why) : "no such file or directory.");
    return false;
}

bool PathExpander::TryAddDirectory(const std::string& directory, std::string& message) {
    bool ok = true;
    SqlFilesUnder(
        directory,
        [&](const std::string& file, const FileIdentity& found) {
            std::string why;
            if (rules_.IsExcluded(file, why)) {
                ++excludedCount_;
                return true;
            }
            if (!why.empty()) {
                message = std::move(why);
                ok = false;
                return false;
            }
            if (seen_.count(FullPath(file)) == 0) walked_.emplace(file, found);
            return Add(file);
        },
        [&](const std::string& folder, const std::error_code& error) {
            ++unreadableCount_;
            Say(folder + ": could not be searched — " + Describe(error));
        });
    return ok;
}

void PathExpander::SqlFilesUnder(const std::string& directory,
                                 const std::function<bool(const std::string&, const FileIdentity&)>& yield,
                                 const std::function<void(const std::string&, const std::error_code&)>& unreadable) {
    std::vector<std::string> pending{FullPath(directory)};
    while (!pending.empty()) {
        std::string dir = std::move(pending.back());
        pending.pop_back();
        std::error_code ec;
        fs::directory_iterator it(dir, ec), end;
        if (ec) {
            unreadable(dir, ec);
            continue;
        }
        std::vector<std::string> subfolders;
        for (; it != end; it.increment(ec)) {
            if (ec) break;
            std::string name = it->path().filename().native();
            if (IsDotPrefixed(name)) continue;
            // The entry's own type (a link is neither a folder nor a file
            // here), as the listing gave it where it did: no look-up per entry.
            std::error_code statError;
            if (it->is_symlink(statError) || statError) continue;  // (or vanished meanwhile)
            const bool folder = it->is_directory(statError);
            if (statError) continue;
            std::string full = dir == "/" ? "/" + name : dir + "/" + name;
            if (folder) {
                subfolders.push_back(std::move(full));
            } else if (HasSqlExtension(name)) {
                // The file itself, as the run will check it before reading it.
                struct stat st;
                if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
                if (!yield(full, FileIdentity{st.st_dev, st.st_ino})) return;
            }
        }
        if (ec) unreadable(dir, ec);
        // Children are visited in the order listed.
        for (auto i = subfolders.rbegin(); i != subfolders.rend(); ++i) pending.push_back(std::move(*i));
    }
}

}  // namespace kelvra::cli
