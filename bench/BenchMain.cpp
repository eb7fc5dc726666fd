// kelvra_bench [stage ...]: runs the named stages (all when none is named)
// and prints their figures.  Always exits 0 unless the arguments are wrong.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Bench.h"
#include "tsql/text/BlockSource.h"

namespace kelvra::bench {

std::vector<Stage>& Stages() {
    static std::vector<Stage> stages;
    return stages;
}

Register::Register(std::string name, std::string description, std::function<void(Report&)> run) {
    Stages().push_back({std::move(name), std::move(description), std::move(run)});
}

void Report::Figure(const std::string& name, double value, const std::string& unit) {
    std::printf("%-14s %-40s %14.3f %s\n", stage.c_str(), name.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

void Report::Note(const std::string& text) {
    std::printf("%-14s %s\n", stage.c_str(), text.c_str());
    std::fflush(stdout);
}

const std::vector<CorpusFile>& Corpus() {
    static const std::vector<CorpusFile> files = [] {
        std::vector<CorpusFile> out;
        std::filesystem::path dir = KELVRA_SHARED_DIR_DEFAULT;
        if (const char* env = std::getenv("KELVRA_SHARED_DIR"); env && *env) dir = env;
        dir /= "corpus";
        if (!std::filesystem::is_directory(dir)) return out;
        for (auto& e : std::filesystem::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            out.push_back({e.path(), ss.str()});
        }
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.path < b.path; });
        return out;
    }();
    return files;
}

std::size_t PeakResidentBytes() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<std::size_t>(ru.ru_maxrss) * 1024u;
}

double CpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

namespace {

// A "Vm...:" line of /proc/self/status, in bytes (0 when missing).
std::size_t StatusBytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, n, key) == 0) return static_cast<std::size_t>(std::strtoull(line.c_str() + n, nullptr, 10)) * 1024u;
    }
    return 0;
}

}  // namespace

namespace {

// Measures `work` in this process (a fresh one), from the memory resident now.
ChildFigures Measure(const std::function<int()>& work) {
    // Free heap pages left by earlier work would be reused without
    // counting: hand them back first.
    malloc_trim(0);
    kelvra::text::TrimBlockSource();
    // Resets the peak to what is resident now (Linux 4.0 and later).
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const std::size_t before = StatusBytes("VmRSS:");
    const double cpu0 = CpuNow(), wall0 = Now();
    const int result = work();
    ChildFigures out;
    out.ok = true;
    out.result = result;
    out.cpuSeconds = CpuNow() - cpu0;
    out.wallSeconds = Now() - wall0;
    const std::size_t peak = StatusBytes("VmHWM:");
    out.peakGrowth = peak > before ? peak - before : 0;
    return out;
}

bool WriteFigures(int fd, const ChildFigures& figures) {
    return write(fd, &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
}

// Reads what a child wrote to `fd` (closing it) and waits for the child.
ChildFigures ReadFigures(int fd, pid_t pid) {
    ChildFigures figures;
    ChildFigures in;
    if (read(fd, &in, sizeof in) == static_cast<ssize_t>(sizeof in)) figures = in;
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    return figures;
}

std::map<std::string, ChildJob>& ChildJobs() {
    static std::map<std::string, ChildJob> jobs;
    return jobs;
}

constexpr const char* kChildJobFlag = "--child-job";

// kelvra_bench --child-job NAME ARGUMENT FD: what MeasureInFreshProcess starts.
int RunChildJob(const char* name, const char* argument, const char* fdText) {
    const int fd = std::atoi(fdText);
    auto it = ChildJobs().find(name);
    if (it == ChildJobs().end() || fd <= 2) return 2;
    const std::function<int()> work = it->second(argument);
    if (!work) return 1;
    return WriteFigures(fd, Measure(work)) ? 0 : 1;
}

}  // namespace

RegisterChildJob::RegisterChildJob(std::string name, ChildJob job) { ChildJobs()[std::move(name)] = std::move(job); }

ChildFigures MeasureInFreshProcess(const std::string& name, const std::string& argument) {
    int fds[2];
    // Only the write end goes to the child.
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    if (fcntl(fds[1], F_SETFD, 0) != 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    std::fflush(stdout);
    const std::string fd = std::to_string(fds[1]);
    std::string self = "/proc/self/exe";
    char* const args[] = {self.data(), const_cast<char*>(kChildJobFlag), const_cast<char*>(name.c_str()),
                          const_cast<char*>(argument.c_str()), const_cast<char*>(fd.c_str()), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, self.c_str(), nullptr, nullptr, args, environ);
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        return {};
    }
    return ReadFigures(fds[0], pid);
}

}  // namespace kelvra::bench

int main(int argc, char** argv) {
    using namespace kelvra::bench;
    if (argc == 5 && !std::strcmp(argv[1], kChildJobFlag)) return RunChildJob(argv[2], argv[3], argv[4]);
    auto& stages = Stages();
    std::sort(stages.begin(), stages.end(), [](auto& a, auto& b) { return a.name < b.name; });
    if (argc > 1 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--list"))) {
        for (auto& s : stages) std::printf("%-14s %s\n", s.name.c_str(), s.description.c_str());
        return 0;
    }
    std::vector<const Stage*> chosen;
    for (int i = 1; i < argc; ++i) {
        auto it = std::find_if(stages.begin(), stages.end(), [&](auto& s) { return s.name == argv[i]; });
        if (it == stages.end()) {
            std::fprintf(stderr, "kelvra_bench: no stage '%s' (--list shows them)\n", argv[i]);
            return 2;
        }
        chosen.push_back(&*it);
    }
    if (chosen.empty())
        for (auto& s : stages) chosen.push_back(&s);
    for (auto* s : chosen) {
        Report r{s->name};
        s->run(r);
    }
    return 0;
}
