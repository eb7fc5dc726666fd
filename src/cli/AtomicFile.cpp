#include "cli/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "cli/Paths.h"
#include "cli/Streams.h"

namespace kelvra::cli {

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

mode_t DefaultCreateMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

std::string AtomicFile::ResolveLink(const std::string& path) {
    if (!IsSymbolicLink(path) || KindOf(path) == PathKind::Missing) return path;
    std::error_code ec;
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    return ec ? path : target.native();
}

std::string AtomicFile::TempBeside(const std::string& target) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device device;
    std::uniform_int_distribution<int> pick(0, 35);
    std::string name = "." + FileNameOf(target) + ".kelvra-";
    for (int i = 0; i < 11; ++i) name += kAlphabet[pick(device)];
    name += ".tmp";
    std::string dir = DirectoryOf(FullPath(target));
    return dir.empty() ? name : (dir == "/" ? "/" + name : dir + "/" + name);
}

std::error_code AtomicFile::Write(const std::string& path, std::string_view bytes) {
    const std::string target = ResolveLink(path);

    struct stat targetStat;
    const bool exists = ::stat(target.c_str(), &targetStat) == 0;
    if (exists && !S_ISREG(targetStat.st_mode)) return NotRegularFileError();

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
        // away, so a refusal here is expected and not an error.
        if (::fchown(fd, targetStat.st_uid, targetStat.st_gid) != 0 && errno != EPERM) error = LastError();
    }
    if (!error) {
        mode_t mode = exists ? (targetStat.st_mode & 07777) : DefaultCreateMode();
        if (::fchmod(fd, mode) != 0) error = LastError();
    }
    if (::close(fd) != 0 && !error) error = LastError();
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    SyncDirectoryOf(target);
    return {};
}

}  // namespace kelvra::cli
