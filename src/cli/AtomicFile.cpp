#include "cli/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <thread>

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
        case AtomicFile::Refusal::EditedWhileWritten:
            return "it changed while it was being rewritten, so its new content was put back";
        case AtomicFile::Refusal::EditKeptBeside:
            return "it changed while it was being rewritten, and its new content could not be put back";
        case AtomicFile::Refusal::ReplacedSinceFound:
            return "it was replaced after its folder was searched, so it was left as it is; run kelvra on it again";
        case AtomicFile::Refusal::SymbolicLink:
            return "it is a symbolic link, and a baseline is never written through one, so it was left as it is";
        }
        return "refused";
    }
};

std::atomic<AtomicFile::StageHook> gStageHook{nullptr};

void AtStage(AtomicFile::Stage stage, const std::string& target) {
    if (AtomicFile::StageHook hook = gStageHook.load()) hook(stage, target);
}

// The temporary files being written, so that a stopped run removes them.
// Each creation, rename or removal of one runs as a step that a stop waits
// for, and none starts once a stop has begun; workers do not wait on one
// another for these steps.
struct PendingFiles {
    std::atomic<bool> Stopping{false};
    std::atomic<int> InFlight{0};
    std::mutex Mutex;  // guards Paths
    std::set<std::string> Paths;
};

PendingFiles& Pending() {
    static PendingFiles* pending = new PendingFiles;  // outlives every thread
    return *pending;
}

template <typename Step>
auto AsOneStep(Step step) {
    PendingFiles& pending = Pending();
    pending.InFlight.fetch_add(1);
    if (pending.Stopping.load()) {
        pending.InFlight.fetch_sub(1);
        for (;;) ::pause();  // the process is ending: the signals are blocked here
    }
    auto result = step();
    pending.InFlight.fetch_sub(1);
    return result;
}

void Enter(const std::string& temp) {
    std::lock_guard<std::mutex> lock(Pending().Mutex);
    Pending().Paths.insert(temp);
}

void StrikeOut(const std::string& temp) {
    std::lock_guard<std::mutex> lock(Pending().Mutex);
    Pending().Paths.erase(temp);
}

void Discard(const std::string& temp) {
    AsOneStep([&] {
        ::unlink(temp.c_str());
        StrikeOut(temp);
        return 0;
    });
}

// A temporary file being written.  From its creation until it has replaced
// its target it is in the pending set and locked, so that another run sees
// it in use; one that never replaced its target is removed at its end.
struct TempFile {
    std::string Path;
    int Fd = -1;
    ino_t Inode = 0;
    bool Renamed = false;

    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        Close();
        if (!Path.empty() && !Renamed) Discard(Path);
    }
    void Close() {
        if (Fd >= 0) ::close(Fd);
        Fd = -1;
    }
};

// Creates a fresh temporary file beside `target` (owner-only permissions).
std::error_code CreateTemp(const std::string& target, TempFile& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = AtomicFile::TempBeside(target);
        int fd = AsOneStep([&] {
            int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (created >= 0) Enter(path);
            return created;
        });
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);  // a new file: nobody else holds it
            temp.Path = std::move(path);
            temp.Fd = fd;
            return {};
        }
        if (errno != EEXIST) return LastError();
    }
    return std::error_code(EEXIST, std::generic_category());
}

std::error_code Replace(TempFile& temp, const std::string& target) {
    std::error_code error = AsOneStep([&] {
        if (::rename(temp.Path.c_str(), target.c_str()) != 0) return LastError();
        StrikeOut(temp.Path);
        temp.Renamed = true;
        return std::error_code();
    });
    if (!error) temp.Close();
    return error;
}

// Whether this process may write the file itself, asked the way an in-place
// write would: by opening it for writing (without truncating it; through a
// link only when `followLinks`).
std::error_code MayWrite(const std::string& target, bool followLinks) {
    int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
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

// Gives the file behind `fd` the owner, group and permission bits of `like`
// (a new file's usual permissions when there is none).
std::error_code TakeOwnerAndMode(int fd, const struct stat* like) {
    if (like) {
        // Owner and group first: changing them can clear set-id bits, which
        // the mode then restores.  Only a privileged process may give a file
        // away; without that right the copy must already match, or the file
        // is not replaced.
        if (::fchown(fd, like->st_uid, like->st_gid) != 0) {
            struct stat own;
            if (errno != EPERM) return LastError();
            if (::fstat(fd, &own) != 0) return LastError();
            if (own.st_uid != like->st_uid || own.st_gid != like->st_gid)
                return AtomicFile::Error(AtomicFile::Refusal::OwnerNotKept);
        }
    }
    if (::fchmod(fd, like ? (like->st_mode & 07777) : DefaultCreateMode()) != 0) return LastError();
    return {};
}

// A complete temporary copy of `bytes` beside `target`, flushed to disk and
// made like `like`.
std::error_code WriteTemp(const std::string& target, std::string_view bytes, const struct stat* like,
                          TempFile& temp) {
    if (std::error_code error = CreateTemp(target, temp)) return error;
    std::error_code error;
    WriteAll(temp.Fd, bytes, error);
    if (!error && ::fsync(temp.Fd) != 0) error = LastError();
    if (!error) error = TakeOwnerAndMode(temp.Fd, like);
    struct stat st;
    if (!error && ::fstat(temp.Fd, &st) != 0) error = LastError();
    if (!error) temp.Inode = st.st_ino;
    return error;
}

// Keeps `bytes` in a new file "<target><suffix>" (or with "-2", "-3" …
// after it when that exists), with the permissions of `like`.  Its path, or
// empty when it could not be made.
std::string KeepBeside(const std::string& target, std::string_view bytes, const char* suffix,
                       const struct stat& like) {
    for (int n = 1; n < 100; ++n) {
        std::string path = target + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        std::error_code error;
        WriteAll(fd, bytes, error);
        if (!error && ::fsync(fd) != 0) error = LastError();
        if (!error && ::fchmod(fd, like.st_mode & 0777) != 0) error = LastError();
        if (::close(fd) != 0 && !error) error = LastError();
        if (error) {
            ::unlink(path.c_str());
            return {};
        }
        return path;
    }
    return {};
}

// The file read changed after the target was replaced: a writer that had it
// open put an edit on it.  The edit goes back in place, unless the target
// has meanwhile become another file again; the formatted bytes are kept
// beside it.
std::error_code KeepEdit(const std::string& target, std::string_view formatted, const FileSnapshot& read,
                         ino_t written, std::string* keptBeside) {
    std::string edited;
    std::error_code error;
    struct stat was, now;
    if (!read.TryReadNow(edited, error, &was)) return error;
    if (::stat(target.c_str(), &now) != 0) return LastError();
    if (now.st_ino == written) {
        TempFile temp;
        error = WriteTemp(target, edited, &was, temp);
        if (!error) error = Replace(temp, target);
        if (!error) {
            SyncDirectoryOf(target);
            if (keptBeside) *keptBeside = KeepBeside(target, formatted, ".kelvra-formatted", was);
            return AtomicFile::Error(AtomicFile::Refusal::EditedWhileWritten);
        }
    }
    std::string kept = KeepBeside(target, edited, ".kelvra-edited", was);
    if (kept.empty()) return error ? error : std::error_code(EIO, std::generic_category());
    if (keptBeside) *keptBeside = kept;
    return AtomicFile::Error(AtomicFile::Refusal::EditKeptBeside);
}

// Reads what `fd` holds from its start, `each` slice at a time.
template <typename Each>
bool ReadFromStart(int fd, std::error_code& error, Each each) {
    char buffer[65536];
    for (off_t at = 0;;) {
        ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = LastError();
            return false;
        }
        if (n == 0) return true;
        each(std::string_view(buffer, static_cast<std::size_t>(n)));
        at += n;
    }
}

}  // namespace

FileSnapshot::FileSnapshot(int descriptor, const struct stat& st, std::string_view bytes)
    : descriptor_(descriptor),
      device_(st.st_dev),
      inode_(st.st_ino),
      size_(static_cast<std::int64_t>(bytes.size())) {
    Sha256 hash;
    hash.Update(bytes);
    digest_ = hash.Finish();
}

FileSnapshot::~FileSnapshot() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

FileSnapshot::FileSnapshot(FileSnapshot&& other) noexcept { *this = std::move(other); }

FileSnapshot& FileSnapshot::operator=(FileSnapshot&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = other.descriptor_;
        device_ = other.device_;
        inode_ = other.inode_;
        size_ = other.size_;
        digest_ = other.digest_;
        other.descriptor_ = -1;
    }
    return *this;
}

bool FileSnapshot::StillHolds(std::error_code& error) const {
    // A size that changed tells without reading the file again.
    struct stat st;
    if (::fstat(descriptor_, &st) != 0) {
        error = LastError();
        return false;
    }
    if (st.st_size != size_) return false;
    Sha256 hash;
    std::int64_t read = 0;
    if (!ReadFromStart(descriptor_, error, [&](std::string_view slice) {
            hash.Update(slice);
            read += static_cast<std::int64_t>(slice.size());
        }))
        return false;
    return read == size_ && hash.Finish() == digest_;
}

bool FileSnapshot::NamedBy(const std::string& path, bool followLinks) const {
    struct stat st;
    return (followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0 && st.st_dev == device_ &&
           st.st_ino == inode_;
}

bool FileSnapshot::TryReadNow(std::string& bytes, std::error_code& error, struct stat* status) const {
    bytes.clear();
    if (status && ::fstat(descriptor_, status) != 0) {
        error = LastError();
        return false;
    }
    return ReadFromStart(descriptor_, error, [&](std::string_view slice) { bytes.append(slice); });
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

bool AtomicFile::IsTemporaryName(std::string_view name) {
    constexpr std::string_view kMark = ".kelvra-", kEnd = ".tmp";
    constexpr std::size_t kRandom = 11;
    if (name.size() < 2 + kMark.size() + kRandom + kEnd.size() || name.front() != '.') return false;
    if (name.substr(name.size() - kEnd.size()) != kEnd) return false;
    std::string_view random = name.substr(name.size() - kEnd.size() - kRandom, kRandom);
    for (char c : random)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return name.substr(name.size() - kEnd.size() - kRandom - kMark.size(), kMark.size()) == kMark;
}

std::vector<AtomicFile::Leftover> AtomicFile::LeftoversIn(const std::string& directory) {
    std::vector<Leftover> found;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        std::string path = directory.empty() ? std::string(entry->d_name)
                                             : (directory == "/" ? "/" : directory + "/") + entry->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // A run writing it holds its lock.
        bool inUse = false;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            inUse = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            ::close(fd);
        }
        found.push_back({path, st.st_mtim, inUse});
    }
    ::closedir(dir);
    return found;
}

void AtomicFile::RemoveTemporaryFilesOnSignals() {
    // A signal the program was started to ignore (nohup, a background job
    // of a script) stays ignored.
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction was {};
        if (::sigaction(signal, nullptr, &was) == 0 && was.sa_handler != SIG_IGN) sigaddset(&stops, signal);
    }
    if (sigisemptyset(&stops)) return;
    if (::pthread_sigmask(SIG_BLOCK, &stops, nullptr) != 0) return;
    try {
        std::thread([stops] {
            int signal = 0;
            while (::sigwait(&stops, &signal) != 0) {
            }
            // No step starts from now on; those under way end first.
            PendingFiles& pending = Pending();
            pending.Stopping.store(true);
            while (pending.InFlight.load() > 0) std::this_thread::yield();
            pending.Mutex.lock();  // held to the end
            for (const std::string& temp : pending.Paths) ::unlink(temp.c_str());
            ::signal(signal, SIG_DFL);
            ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
            ::raise(signal);
            ::_exit(128 + signal);
        }).detach();
    } catch (const std::system_error&) {
        // Without the thread, the signals end the run as they would have.
        ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
    }
}

void AtomicFile::SetStageHook(StageHook hook) { gStageHook.store(hook); }

std::error_code AtomicFile::Write(const std::string& path, std::string_view bytes, const FileSnapshot* expected,
                                  std::string* keptBeside, bool throughLinks) {
    // Without links, every look-up below is of the path itself: a link put
    // in its place at any point is found (and a rename replaces the link,
    // never what it leads to).
    const Refusal link = expected ? Refusal::ChangedSinceRead : Refusal::SymbolicLink;
    if (!throughLinks && IsSymbolicLink(path)) return Error(link);
    const std::string target = throughLinks ? ResolveLink(path) : path;

    struct stat targetStat;
    const bool exists = (throughLinks ? ::stat(target.c_str(), &targetStat) : ::lstat(target.c_str(), &targetStat)) == 0;
    if (exists && S_ISLNK(targetStat.st_mode)) return Error(link);
    if (exists && !S_ISREG(targetStat.st_mode)) return NotRegularFileError();
    if (exists) {
        if (std::error_code denied = MayWrite(target, throughLinks))
            return denied.value() == ELOOP && !throughLinks ? Error(link) : denied;
    }

    TempFile temp;
    if (std::error_code error = WriteTemp(target, bytes, exists ? &targetStat : nullptr, temp)) return error;
    // As late as it can be: an edit saved while the file was formatted is
    // kept, and the new text is not written over it.
    std::error_code error;
    if (expected) {
        if (!expected->NamedBy(target, throughLinks) || (!expected->StillHolds(error) && !error))
            error = Error(Refusal::ChangedSinceRead);
    }
    if (!error) AtStage(Stage::BeforeRename, target);
    if (!error) error = Replace(temp, target);
    if (error) return error;
    SyncDirectoryOf(target);
    if (!expected) return {};
    AtStage(Stage::AfterRename, target);
    // A writer that opened the file before the rename may have written to it
    // since: the old file, now without a name, would take the edit with it.
    if (expected->StillHolds(error)) return {};
    if (error) return error;
    return KeepEdit(target, bytes, *expected, temp.Inode, keptBeside);
}

}  // namespace kelvra::cli
