// Rewrites a file so that a reader sees the old content or the new, never a
// part: the bytes go to a temporary file beside the target, which then
// replaces it by a rename.
//
// A rename only asks the folder, so the file's own permissions are checked
// first: the target must open for writing, as an in-place write would, or it
// is left alone.  The temporary file is created exclusively (never opened
// through a link or over an existing file) with owner-only permissions,
// written and flushed to disk, given the target's owner, group and
// permission bits, and only then renamed over the target.  A replacement
// that cannot keep the owner and group is not made.  When the caller hands
// over what it read, the target must still hold exactly that just before the
// rename, so an edit made meanwhile is never overwritten.
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvra::cli {

// What a file held when it was read: enough to tell afterwards whether
// anyone has changed it since.
struct FileSnapshot {
    std::int64_t Size = 0;
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;
    std::array<std::uint8_t, 32> Digest{};

    // The file's size and modification time as `st` shows them, with the
    // digest of `bytes`, the content read from it.
    static FileSnapshot Of(const struct stat& st, std::string_view bytes);
    // Whether `path` still holds what the snapshot saw.
    bool StillHolds(const std::string& path) const;
};

class AtomicFile {
public:
    // Reasons of this class's own for leaving a target alone.
    enum class Refusal {
        ChangedSinceRead = 1,
        OwnerNotKept = 2,
    };
    static std::error_code Error(Refusal refusal);

    // Writes `bytes` to `path` (through a link: to the link's final target).
    // A new file gets the permissions a plain create would give it.  With
    // `expected`, the target is replaced only while it still holds what was
    // read.  On failure the target is unchanged and the temporary file removed.
    static std::error_code Write(const std::string& path, std::string_view bytes,
                                 const FileSnapshot* expected = nullptr);

    // The full path of a link's final target; other paths unchanged.
    static std::string ResolveLink(const std::string& path);
    // "." + name + ".kelvra-" + eleven random [a-z0-9] + ".tmp", beside the target.
    static std::string TempBeside(const std::string& target);
};

}  // namespace kelvra::cli
