#include "cli/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "cli/Paths.h"
#include "cli/Sha256.h"
#include "cli/Streams.h"

namespace kelvra::cli {

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

mode_t DefaultCreateMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class RefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "kelvra.write"; }
    std::string message(int code) const override {
        switch (static_cast<AtomicFile::Refusal>(code)) {
        case AtomicFile::Refusal::ChangedSinceRead:
            return "it changed after it was read, so it was left as it is; run kelvra on it again";
        case AtomicFile::Refusal::OwnerNotKept:
            return "a new copy could not keep its owner and group, so it was left as it is";
        }
        return "refused";
    }
};

// Whether this process may write the file itself, asked the way an in-place
// write would: by opening it for writing (without truncating it).
std::error_code MayWrite(const std::string& target) {
    int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return LastError();
    ::close(fd);
    return {};
}

void SyncDirectoryOf(const std::string& target) {
    std::string dir = DirectoryOf(FullPath(target));
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename is already done
        ::close(fd);
    }
}

}  // namespace

FileSnapshot FileSnapshot::Of(const struct stat& st, std::string_view bytes) {
    FileSnapshot s;
    s.Size = static_cast<std::int64_t>(st.st_size);
    s.ModifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    s.ModifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    Sha256 hash;
    hash.Update(bytes);
    s.Digest = hash.Finish();
    return s;
}

bool FileSnapshot::StillHolds(const std::string& path) const {
    // Size and time tell most changes without reading the file again.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || st.st_size != Size || st.st_mtim.tv_sec != ModifiedSeconds ||
        st.st_mtim.tv_nsec != ModifiedNanoseconds)
        return false;
    std::string bytes;
    std::error_code error;
    if (!TryReadFile(path, bytes, error, &st)) return false;
    FileSnapshot now = Of(st, bytes);
    return now.Size == Size && now.ModifiedSeconds == ModifiedSeconds &&
           now.ModifiedNanoseconds == ModifiedNanoseconds && now.Digest == Digest;
}

std::error_code AtomicFile::Error(Refusal refusal) {
    static const RefusalCategory category;
    return std::error_code(static_cast<int>(refusal), category);
}

std::string AtomicFile::ResolveLink(const std::string& path) {
    if (!IsSymbolicLink(path) || KindOf(path) == PathKind::Missing) return path;
    std::error_code ec;
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    return ec ? path : target.native();
}

std::string AtomicFile::TempBeside(const std::string& target) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::random_device device;
    std::uniform_int_distribution<int> pick(0, 35);
    std::string name = "." + FileNameOf(target) + ".kelvra-";
    for (int i = 0; i < 11; ++i) name += kAlphabet[pick(device)];
    name += ".tmp";
    std::string dir = DirectoryOf(FullPath(target));
    return dir.empty() ? name : (dir == "/" ? "/" + name : dir + "/" + name);
}

std::error_code AtomicFile::Write(const std::string& path, std::string_view bytes, const FileSnapshot* expected) {
    const std::string target = ResolveLink(path);

    struct stat targetStat;
    const bool exists = ::stat(target.c_str(), &targetStat) == 0;
    if (exists && !S_ISREG(targetStat.st_mode)) return NotRegularFileError();
    if (exists) {
        if (std::error_code denied = MayWrite(target)) return denied;
    }

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TempBeside(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return LastError();
    }
    if (fd < 0) return std::error_code(EEXIST, std::generic_category());

    std::error_code error;
    WriteAll(fd, bytes, error);
    if (!error && ::fsync(fd) != 0) error = LastError();
    if (!error && exists) {
        // Owner and group first: changing them can clear set-id bits, which
        // the mode then restores.  Only a privileged process may give a file
        // away; without that right the copy must already match, or the file
        // is not replaced.
        if (::fchown(fd, targetStat.st_uid, targetStat.st_gid) != 0) {
            struct stat tempStat;
            if (errno != EPERM) {
                error = LastError();
            } else if (::fstat(fd, &tempStat) != 0) {
                error = LastError();
            } else if (tempStat.st_uid != targetStat.st_uid || tempStat.st_gid != targetStat.st_gid) {
                error = Error(Refusal::OwnerNotKept);
            }
        }
    }
    if (!error) {
        mode_t mode = exists ? (targetStat.st_mode & 07777) : DefaultCreateMode();
        if (::fchmod(fd, mode) != 0) error = LastError();
    }
    if (::close(fd) != 0 && !error) error = LastError();
    // As late as it can be: an edit saved while the file was formatted is
    // kept, and the new text is not written over it.
    if (!error && expected && !expected->StillHolds(target)) error = Error(Refusal::ChangedSinceRead);
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    SyncDirectoryOf(target);
    return {};
}

}  // namespace kelvra::cli
