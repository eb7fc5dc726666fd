#include "cli/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "cli/Streams.h"

namespace kelvra::cli {

namespace fs = std::filesystem;

namespace {

class NotRegularCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "kelvra"; }
    std::string message(int) const override { return "Not a regular file"; }
};

std::string Str(const fs::path& p) { return p.native(); }

// Whether `path` is already what FullPath makes of it: absolute, and no part
// empty (a doubled or trailing slash), "." or "..".  The paths of a folder's
// walk are, and normalising them costs more than the walk's own look-ups.
bool IsPlainFullPath(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    if (path.size() == 1) return true;
    for (std::size_t from = 1; from <= path.size();) {
        std::size_t to = std::min(path.find('/', from), path.size());
        std::string_view part = path.substr(from, to - from);
        if (part.empty() || part == "." || part == "..") return false;
        from = to + 1;
    }
    return true;
}

}  // namespace

std::error_code NotRegularFileError() {
    static const NotRegularCategory category;
    return std::error_code(1, category);
}

std::string FullPath(std::string_view path) {
    if (IsPlainFullPath(path)) return std::string(path);
    std::error_code ec;
    fs::path p(path);
    fs::path abs = p.is_absolute() ? p : fs::absolute(p, ec);
    if (ec) abs = p;
    std::string s = Str(abs.lexically_normal());
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string DirectoryOf(std::string_view fullPath) {
    std::size_t slash = fullPath.rfind('/');
    if (slash == std::string_view::npos) return std::string();
    if (slash == 0) return fullPath.size() > 1 ? std::string("/") : std::string();
    return std::string(fullPath.substr(0, slash));
}

std::string FileNameOf(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string RelativePath(std::string_view baseDirectory, std::string_view path) {
    std::string rel = Str(fs::path(FullPath(path)).lexically_relative(FullPath(baseDirectory)));
    return rel.empty() ? FullPath(path) : rel;
}

PathKind KindOf(std::string_view path) {
    struct stat st;
    if (::stat(std::string(path).c_str(), &st) != 0) return PathKind::Missing;
    if (S_ISDIR(st.st_mode)) return PathKind::Directory;
    if (S_ISREG(st.st_mode)) return PathKind::RegularFile;
    return PathKind::Other;
}

std::error_code LookUpError(std::string_view path) {
    struct stat st;
    if (::stat(std::string(path).c_str(), &st) == 0 || errno == ENOENT || errno == ENOTDIR) return {};
    return std::error_code(errno, std::generic_category());
}

bool IsSymbolicLink(std::string_view path) {
    struct stat st;
    return ::lstat(std::string(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

namespace {

bool ReadWhole(std::string_view path, bool regularOnly, std::string& bytes, std::error_code& error,
               struct stat* status = nullptr, int* keep = nullptr, std::size_t limit = SIZE_MAX,
               bool followLinks = true) {
    bytes.clear();
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0) | (followLinks ? 0 : O_NOFOLLOW);
    int fd = ::open(std::string(path).c_str(), flags);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = std::error_code(errno, std::generic_category());
    } else if (S_ISDIR(st.st_mode)) {
        error = std::error_code(EISDIR, std::generic_category());
        ok = false;
    } else if (regularOnly && !S_ISREG(st.st_mode)) {
        error = NotRegularFileError();
        ok = false;
    }
    if (ok) {
        try {
            if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
            ok = ReadAll(fd, bytes, error, limit);
        } catch (...) {  // no room for it: the caller says so
            ::close(fd);
            std::string().swap(bytes);
            throw;
        }
    }
    if (ok && keep)
        *keep = fd;
    else
        ::close(fd);
    if (!ok) bytes.clear();
    if (ok && status) *status = st;
    return ok;
}

}  // namespace

bool TryReadFile(std::string_view path, std::string& bytes, std::error_code& error, struct stat* status) {
    return ReadWhole(path, true, bytes, error, status);
}

bool TryReadFile(const std::string& path, std::string& bytes, std::string& message, struct stat* status,
                 int* keptDescriptor, bool followLinks) {
    std::error_code error;
    if (ReadWhole(path, true, bytes, error, status, keptDescriptor, SIZE_MAX, followLinks)) return true;
    message = path + ": " + Describe(error);
    return false;
}

bool TryReadStream(std::string_view path, std::string& bytes, std::error_code& error, std::size_t limit) {
    return ReadWhole(path, false, bytes, error, nullptr, nullptr, limit);
}

}  // namespace kelvra::cli
