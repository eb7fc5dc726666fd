// The benchmark runner's registry.  A stage is a function that measures
// something and prints its figures through the Report it is given; stages
// register themselves with KELVRA_BENCH_STAGE in bench/stages/*.cpp.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kelvra::bench {

struct Report {
    // One figure line: "stage: name = value unit".
    void Figure(const std::string& name, double value, const std::string& unit);
    void Note(const std::string& text);
    std::string stage;
};

struct Stage {
    std::string name;
    std::string description;
    std::function<void(Report&)> run;
};

std::vector<Stage>& Stages();

struct Register {
    Register(std::string name, std::string description, std::function<void(Report&)> run);
};

// ../shared/corpus files, sorted, with their bytes.
struct CorpusFile {
    std::filesystem::path path;
    std::string bytes;
};
const std::vector<CorpusFile>& Corpus();

// Seconds since an arbitrary start, monotonic.
inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// Peak resident memory of this process so far, in bytes.
std::size_t PeakResidentBytes();
// Processor time (user and system) of this process so far, in seconds: on a
// shared machine a steadier figure than the wall clock.
double CpuNow();

// What one piece of work cost, measured in a child process of its own so that
// nothing measured before counts.
struct ChildFigures {
    bool ok = false;              // the child ran and reported
    double cpuSeconds = 0;        // user and system time of the work
    double wallSeconds = 0;
    std::size_t peakGrowth = 0;   // peak resident bytes above those at the start of the work
    int result = 0;               // what the work answered
};

// Work for a fresh process: given its argument, the job prepares what it
// needs (not measured) and returns the work to measure.
using ChildJob = std::function<std::function<int()>(const std::string& argument)>;
struct RegisterChildJob {
    RegisterChildJob(std::string name, ChildJob job);
};
// Runs the registered job `name` in a new process of this program, started
// from scratch, and measures its work.  Unlike a forked child, the new
// process shares no pages with this one: a fork's writes into pages it
// inherited are copies that no real run of the program pays for, and they
// grow with what this process holds.
ChildFigures MeasureInFreshProcess(const std::string& name, const std::string& argument);

}  // namespace kelvra::bench

#define KELVRA_BENCH_CONCAT2(a, b) a##b
#define KELVRA_BENCH_CONCAT(a, b) KELVRA_BENCH_CONCAT2(a, b)
#define KELVRA_BENCH_STAGE(name, description, fn) \
    static ::kelvra::bench::Register KELVRA_BENCH_CONCAT(kelvra_bench_stage_, __LINE__)(name, description, fn)
