#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kelvra::test {

namespace fs = std::filesystem;

ProcessResult RunProcess(const std::string& exe, const std::vector<std::string>& args, const ProcessOptions& options) {
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (!options.WorkingDirectory.empty() && chdir(options.WorkingDirectory.c_str()) != 0) _exit(126);
        if (options.OneProcessor) {
            cpu_set_t allowed, one;
            if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) _exit(124);
            CPU_ZERO(&one);
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
                if (CPU_ISSET(cpu, &allowed)) {
                    CPU_SET(cpu, &one);
                    break;
                }
            }
            if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(124);
        }
        auto limit = [](int resource, const std::optional<unsigned long>& value) {
            rlimit r{value.value_or(0), value.value_or(0)};
            if (value && setrlimit(resource, &r) != 0) _exit(123);
        };
        // Descriptors the test runner left open would count against the limit.
        for (int fd = 3; fd < 1024; ++fd) close(fd);
        limit(RLIMIT_NOFILE, options.OpenFiles);
        limit(RLIMIT_AS, options.AddressSpace);
        if (options.User && (setgroups(0, nullptr) != 0 || setgid(*options.User) != 0 || setuid(*options.User) != 0))
            _exit(125);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (options.Meanwhile) options.Meanwhile(pid);
    ProcessResult result;
    std::string_view pending = options.Stdin;
    if (pending.empty()) {
        close(in[1]);
        in[1] = -1;
    }
    signal(SIGPIPE, SIG_IGN);
    int openOut = 2;
    while (openOut > 0 || in[1] >= 0) {
        pollfd fds[3];
        int n = 0;
        int outIndex = -1, errIndex = -1, inIndex = -1;
        if (out[0] >= 0) { outIndex = n; fds[n++] = {out[0], POLLIN, 0}; }
        if (err[0] >= 0) { errIndex = n; fds[n++] = {err[0], POLLIN, 0}; }
        if (in[1] >= 0) { inIndex = n; fds[n++] = {in[1], POLLOUT, 0}; }
        if (poll(fds, n, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        auto drain = [&](int index, int& fd, std::string& into) {
            if (index < 0 || !(fds[index].revents & (POLLIN | POLLHUP | POLLERR))) return;
            char buf[65536];
            ssize_t r = read(fd, buf, sizeof buf);
            if (r > 0) {
                into.append(buf, static_cast<std::size_t>(r));
            } else {
                close(fd);
                fd = -1;
                --openOut;
            }
        };
        drain(outIndex, out[0], result.Out);
        drain(errIndex, err[0], result.Err);
        if (inIndex >= 0 && (fds[inIndex].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t w = write(in[1], pending.data(), pending.size());
            if (w > 0) pending.remove_prefix(static_cast<std::size_t>(w));
            if (w < 0 || pending.empty()) {
                close(in[1]);
                in[1] = -1;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kelvra-cli-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    chmod(path_.c_str(), 0755);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Make every folder writable again so that the tree can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0755);
    }
    fs::remove_all(path_, ec);
}

fs::path TempDir::Write(const std::string& relative, const std::string& bytes) const {
    fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.close();
    chmod(p.c_str(), 0644);
    return p;
}

fs::path TempDir::Mkdir(const std::string& relative) const {
    fs::path p = path_ / relative;
    fs::create_directories(p);
    chmod(p.c_str(), 0755);
    return p;
}

std::string TempDir::Read(const std::string& relative) const {
    std::ifstream f(path_ / relative, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool RunningAsRoot() { return geteuid() == 0; }

}  // namespace kelvra::test
