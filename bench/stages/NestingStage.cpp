// Parenthesised table sources nested deep, where the statement takes a table
// source (FROM, JOIN ... ON, APPLY, MERGE USING, UPDATE and DELETE ... FROM,
// INSERT ... SELECT ... FROM): time and peak memory of a whole format at
// 1,000 to 20,000 levels, each run in a process of its own on the program's
// formatting thread.  Parentheses that close as no join nor query, a derived
// table and a parenthesised join; each should cost in proportion to its depth.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "../Bench.h"
#include "cli/FormattingThread.h"
#include "formatter/formatting/SqlFormatter.h"

namespace {

using namespace kelvra;
using namespace kelvra::formatter;

struct Shape {
    const char* name;
    const char* before;
    const char* after;
};
constexpr Shape kShapes[] = {
    {"FROM", "SELECT * FROM ", ""},
    {"JOIN ... ON", "SELECT * FROM t JOIN ", " ON 1 = 1"},
    {"CROSS APPLY", "SELECT * FROM t CROSS APPLY ", ""},
    {"OUTER APPLY", "SELECT * FROM t OUTER APPLY ", ""},
    {"MERGE USING", "MERGE INTO t USING ", " ON 1 = 1 WHEN MATCHED THEN DELETE;"},
    {"UPDATE ... FROM", "UPDATE t SET a = 1 FROM ", ""},
    {"DELETE ... FROM", "DELETE FROM t FROM ", ""},
    {"INSERT ... SELECT", "INSERT INTO t SELECT * FROM ", ""},
};
struct Source {
    const char* name;
    const char* inner;
    const char* after;
};
constexpr Source kSources[] = {
    {"no join", "s", ""},
    {"derived table", "SELECT 1 AS a", " AS d"},
    {"join", "a JOIN b ON 1 = 1", ""},
};
constexpr int kDepths[] = {1'000, 5'000, 10'000, 20'000};

std::u16string Nest(const Shape& shape, const Source& source, int depth) {
    std::string sql = shape.before;
    sql.append(static_cast<std::size_t>(depth), '(');
    sql += source.inner;
    sql.append(static_cast<std::size_t>(depth), ')');
    sql += source.after;
    sql += shape.after;
    sql += '\n';
    return std::u16string(sql.begin(), sql.end());
}

// The argument: shape, source and depth, separated by commas.
const bench::RegisterChildJob nestJob("nest", [](const std::string& argument) -> std::function<int()> {
    int shape = 0, source = 0, depth = 0;
    if (std::sscanf(argument.c_str(), "%d,%d,%d", &shape, &source, &depth) != 3) return nullptr;
    auto text = std::make_shared<std::u16string>(Nest(kShapes[shape], kSources[source], depth));
    return [text] {
        int status = -1;
        cli::FormattingThread thread;
        if (!thread.Start([&] { status = static_cast<int>(SqlFormatter::Format(*text).Status); })) return -1;
        thread.Join();
        return status;
    };
});

void Run(bench::Report& r) {
    double worstTime = 0, worstMemory = 0;
    for (int shape = 0; shape < static_cast<int>(std::size(kShapes)); ++shape) {
        for (int source = 0; source < static_cast<int>(std::size(kSources)); ++source) {
            std::string row = std::string(kShapes[shape].name) + ", " + kSources[source].name + ":";
            bench::ChildFigures first, last;
            bool measured = true;
            for (int depth : kDepths) {
                const bench::ChildFigures f = bench::MeasureInFreshProcess(
                    "nest", std::to_string(shape) + "," + std::to_string(source) + "," + std::to_string(depth));
                if (!f.ok || f.result < 0) {
                    measured = false;
                    break;
                }
                if (depth == kDepths[1]) first = f;
                last = f;
                char cell[96];
                std::snprintf(cell, sizeof cell, "  %d: %.3f s CPU %.1f MB %s", depth, f.cpuSeconds,
                              static_cast<double>(f.peakGrowth) / 1e6,
                              ToString(static_cast<FormatStatus>(f.result)));
                row += cell;
            }
            if (!measured) {
                r.Note(row + "  could not be measured in a process of its own");
                continue;
            }
            r.Note(row);
            worstTime = std::max(worstTime, last.cpuSeconds / std::max(first.cpuSeconds, 1e-3));
            worstMemory = std::max(worstMemory, static_cast<double>(last.peakGrowth) /
                                                    std::max<double>(static_cast<double>(first.peakGrowth), 1e5));
        }
    }
    // Against 5,000 levels, where the figures stand well above the noise.
    const double times = static_cast<double>(kDepths[std::size(kDepths) - 1]) / kDepths[1];
    const std::string linear = "x (linear = " + std::to_string(static_cast<int>(times)) + ")";
    r.Figure("largest CPU time ratio, deepest / 5,000", worstTime, linear);
    r.Figure("largest peak memory ratio, deepest / 5,000", worstMemory, linear);
}

}  // namespace

KELVRA_BENCH_STAGE("nesting", "deeply nested parenthesised table sources: time and peak memory by depth", Run);
