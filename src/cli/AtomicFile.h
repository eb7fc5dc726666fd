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
// that cannot keep the owner and group is not made.
//
// When the caller hands over what it read (with the file still open from the
// read), the target must still hold exactly that just before the rename, so
// an edit saved meanwhile is never overwritten.  An edit can still land on
// the old file after that check (a writer that opened it before the rename):
// the old file is read once more through the descriptor after the rename,
// and when it changed, its new content is put back in place and the
// formatted text is kept beside it.
//
// A temporary file is locked (flock) while it is written, so that another
// run can tell it from one a stopped run left behind (LeftoversIn); those in
// the making are removed when the program is stopped by SIGINT or SIGTERM
// (RemoveTemporaryFilesOnSignals).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kelvra::cli {

// What a file held when it was read, and the file itself, still open: enough
// to tell afterwards whether anyone has changed it since, also once its name
// leads to another file.
class FileSnapshot {
public:
    FileSnapshot() = default;
    // Takes over `descriptor`, the file read; `st` is its status as it was
    // opened and `bytes` what was read from it.
    FileSnapshot(int descriptor, const struct stat& st, std::string_view bytes);
    ~FileSnapshot();
    FileSnapshot(FileSnapshot&& other) noexcept;
    FileSnapshot& operator=(FileSnapshot&& other) noexcept;
    FileSnapshot(const FileSnapshot&) = delete;
    FileSnapshot& operator=(const FileSnapshot&) = delete;

    // Whether the file read still holds what was read, asked through the
    // descriptor.  False with `error` set when it cannot be read again.
    bool StillHolds(std::error_code& error) const;
    // Whether `path` still names the file read (the path itself, not what
    // it leads to, unless `followLinks`).
    bool NamedBy(const std::string& path, bool followLinks = true) const;
    // What the file read holds now, read through the descriptor, and its
    // status when `status` is given.
    bool TryReadNow(std::string& bytes, std::error_code& error, struct stat* status = nullptr) const;

private:
    int descriptor_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::int64_t size_ = 0;
    std::array<std::uint8_t, 32> digest_{};
};

class AtomicFile {
public:
    // Reasons of this class's own for leaving a target alone.
    enum class Refusal {
        ChangedSinceRead = 1,
        OwnerNotKept = 2,
        EditedWhileWritten = 3,
        SymbolicLink = 4,
        EditKeptBeside = 5,
        ReplacedSinceFound = 6,
    };
    static std::error_code Error(Refusal refusal);

    // Writes `bytes` to `path` (through a link: to the link's final target,
    // unless `throughLinks` is false, when a link is refused; with `expected`
    // as a file changed since it was read, for the file read was none).  A new file
    // gets the permissions a plain create would give it.  With `expected`,
    // the target is replaced only while it still holds what was read; an
    // error reading it again is answered as that error.  On failure the
    // target is unchanged and the temporary file removed.
    //
    // EditedWhileWritten: the file read changed after the check, so its new
    // content was put back; `keptBeside` then names where the formatted
    // bytes were kept (empty when they could not be).  EditKeptBeside: the
    // same, but the edit could not be put back (the target had meanwhile
    // become yet another file): `keptBeside` names where the edit was kept.
    static std::error_code Write(const std::string& path, std::string_view bytes,
                                 const FileSnapshot* expected = nullptr, std::string* keptBeside = nullptr,
                                 bool throughLinks = true);

    // The full path of a link's final target; other paths unchanged.
    static std::string ResolveLink(const std::string& path);
    // "." + name + ".kelvra-" + eleven random [a-z0-9] + ".tmp", beside the target.
    static std::string TempBeside(const std::string& target);
    // Whether a file name has the form TempBeside gives.
    static bool IsTemporaryName(std::string_view name);

    // A temporary file of this program's kind found in a folder.
    struct Leftover {
        std::string Path;
        struct timespec Modified {};
        bool InUse = false;  // a run is writing it now (it holds its lock)
    };
    // The temporary files of this program's kind in `directory` (regular
    // files only, never a link).
    static std::vector<Leftover> LeftoversIn(const std::string& directory);

    // Blocks SIGINT and SIGTERM in the calling thread (so in every thread it
    // starts afterwards) and starts a thread that, on either signal, removes
    // the temporary files being written and then ends the process by that
    // signal.  Call once, before any other thread starts.
    static void RemoveTemporaryFilesOnSignals();

    // A seam for tests: called with the target at each point below.  Null
    // (nothing is called) unless a test program sets it.
    enum class Stage {
        BeforeRename,  // the temporary file is complete and the target checked
        AfterRename,   // the temporary file has replaced the target
    };
    using StageHook = void (*)(Stage stage, const std::string& target);
    static void SetStageHook(StageHook hook);
};

}  // namespace kelvra::cli
