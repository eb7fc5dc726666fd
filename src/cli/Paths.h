// Path helpers of the command-line program.  Paths are byte strings.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace kelvra::cli {

// The absolute form of `path` with "." and ".." resolved textually (links are
// not resolved) and no trailing separator.
std::string FullPath(std::string_view path);
// The directory of a full path ("" for "/").
std::string DirectoryOf(std::string_view fullPath);
// The last segment of a path.
std::string FileNameOf(std::string_view path);
// `path` relative to `baseDirectory` (both made full first), case-sensitive,
// with "/" separators.
std::string RelativePath(std::string_view baseDirectory, std::string_view path);

enum class PathKind { Missing, Directory, RegularFile, Other };
// What the path names, following symbolic links.
PathKind KindOf(std::string_view path);
bool IsSymbolicLink(std::string_view path);
// Why `path` cannot be looked up when the reason is not that nothing is
// there (a folder on the way that may not be searched, a loop of links);
// empty when it names something, or nothing at all.
std::error_code LookUpError(std::string_view path);

// Reads a whole regular file.  The file is opened without blocking, so a FIFO
// or a device put in its place fails with an error rather than hanging.
// `status`, when given, receives the file's status as it was opened.
bool TryReadFile(std::string_view path, std::string& bytes, std::error_code& error, struct stat* status = nullptr);

// The same with the failure as a message: "<path>: <the system's description>".
// With `keptDescriptor`, the file stays open after a successful read and its
// descriptor is handed over there.  Without `followLinks`, a symbolic link
// at the path fails to open.
bool TryReadFile(const std::string& path, std::string& bytes, std::string& message, struct stat* status = nullptr,
                 int* keptDescriptor = nullptr, bool followLinks = true);

// A file as a folder's walk found it: the device and inode of the entry
// itself (never of a link's target).
struct FileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool Is(const struct stat& st) const { return st.st_dev == Device && st.st_ino == Inode; }
};
// The files a walk found, by the paths it gave them.
using WalkedFiles = std::unordered_map<std::string, FileIdentity>;

// Reads a file, a pipe or a device to its end (blocking); not a directory.
// Fails with std::errc::file_too_large past `limit` bytes.
bool TryReadStream(std::string_view path, std::string& bytes, std::error_code& error, std::size_t limit = SIZE_MAX);

// The error "not a regular file".
std::error_code NotRegularFileError();

}  // namespace kelvra::cli
