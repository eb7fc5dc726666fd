// Running an executable with given arguments, standard input, working
// directory and (when the tests run as root) user, capturing its output.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvra::test {

struct ProcessResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

struct ProcessOptions {
    std::string Stdin;
    std::filesystem::path WorkingDirectory;
    // Run as this uid/gid (needs root).
    std::optional<unsigned> User;
    // Held to one processor (so the program runs its files on one worker).
    bool OneProcessor = false;
    // Limits of the run: open descriptors, address space in bytes.
    std::optional<unsigned long> OpenFiles, AddressSpace;
    // Called with the process id once the program runs; the output is
    // gathered after it returns.
    std::function<void(int pid)> Meanwhile;
};

ProcessResult RunProcess(const std::string& exe, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

// A fresh folder under the system's temporary folder, removed with its
// contents (whatever their permissions) on destruction.  Traversable by every
// user, so a test can run the program as an unprivileged one.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file below the folder (creating parent folders); returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
    std::filesystem::path Mkdir(const std::string& relative) const;
    std::string Read(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

bool RunningAsRoot();
constexpr unsigned kNobody = 65534;

}  // namespace kelvra::test
