// Rewrites a file so that a reader sees the old content or the new, never a
// part: the bytes go to a temporary file beside the target, which then
// replaces it by a rename.
//
// The temporary file is created exclusively (never opened through a link or
// over an existing file) with owner-only permissions, written and flushed to
// disk, given the target's permission bits and, where the process may, its
// owner and group, and only then renamed over the target.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace kelvra::cli {

class AtomicFile {
public:
    // Writes `bytes` to `path` (through a link: to the link's final target).
    // A new file gets the permissions a plain create would give it.  On
    // failure the target is unchanged and the temporary file removed.
    static std::error_code Write(const std::string& path, std::string_view bytes);

    // The full path of a link's final target; other paths unchanged.
    static std::string ResolveLink(const std::string& path);
    // "." + name + ".kelvra-" + eleven random [a-z0-9] + ".tmp", beside the target.
    static std::string TempBeside(const std::string& target);
};

}  // namespace kelvra::cli
