// kelvra_bench [stage ...]: runs the named stages (all when none is named)
// and prints their figures.  Always exits 0 unless the arguments are wrong.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Bench.h"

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
