// kelvra_bench [stage ...]: runs the named stages (all when none is named)
// and prints their figures.  Always exits 0 unless the arguments are wrong.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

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

ChildFigures MeasureInChild(const std::function<int()>& work) {
    ChildFigures figures;
    int fds[2];
    if (pipe(fds) != 0) return figures;
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return figures;
    }
    if (pid == 0) {
        close(fds[0]);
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
        ssize_t written = write(fds[1], &out, sizeof out);
        _exit(written == static_cast<ssize_t>(sizeof out) ? 0 : 1);
    }
    close(fds[1]);
    ChildFigures in;
    if (read(fds[0], &in, sizeof in) == static_cast<ssize_t>(sizeof in)) figures = in;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return figures;
}

}  // namespace kelvra::bench

int main(int argc, char** argv) {
    using namespace kelvra::bench;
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
