// The whole pipeline as users run it (parse, print, re-parse, verify) over
// the corpus: throughput, the slowest file, what became of the files, and
// whether the cost grows linearly (one script of 1 MB against one of 10 MB,
// both made by joining corpus files with GO lines).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Bench.h"
#include "formatter/formatting/SqlFormatter.h"
#include "formatter/text/SourceEncoding.h"

namespace {

using namespace kelvra;
using namespace kelvra::formatter;

struct Script {
    std::string name;
    std::size_t bytes = 0;
    std::u16string text;
};

std::vector<Script> DecodedCorpus() {
    std::vector<Script> out;
    for (const auto& f : bench::Corpus()) {
        SourceEncoding encoding = SourceEncoding::Detect(f.bytes);
        Script s;
        std::string message;
        if (!encoding.TryDecode(f.bytes, s.text, message)) continue;
        s.name = f.path.filename().string();
        s.bytes = f.bytes.size();
        out.push_back(std::move(s));
    }
    return out;
}

// Texts of the scripts that parse and format on their own, joined with GO
// lines until the UTF-8 size reaches `bytes`.  Every stride-th script is
// taken, the stride spreading the pick over all of them (and over again when
// they hold less), so that the joined script has the corpus's mix.  A script the formatter
// leaves unchanged (sqlcmd lines, say) would make the whole joined script a
// pass-through and time nothing; the largest files are left out so that the
// sizes stay near their targets.
std::u16string Joined(const std::vector<const Script*>& scripts, std::size_t bytes) {
    std::u16string out;
    if (scripts.empty()) return out;
    std::size_t all = 0;
    for (const Script* s : scripts) all += s->bytes + 4;
    const std::size_t stride = std::max<std::size_t>(1, all / bytes);
    std::size_t size = 0;
    for (std::size_t pass = 0; size < bytes; ++pass) {
        for (std::size_t i = pass % stride; i < scripts.size() && size < bytes; i += stride) {
            out += scripts[i]->text;
            out += u"\nGO\n";
            size += scripts[i]->bytes + 4;
        }
    }
    return out;
}

// One whole format of a script file, in a process of its own: reading and
// decoding the file are not measured, and its bytes go before the format.
const bench::RegisterChildJob formatJob("format", [](const std::string& path) -> std::function<int()> {
    auto text = std::make_shared<std::u16string>();
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string message;
        if (!in.good() && !in.eof()) return nullptr;
        if (!SourceEncoding::Detect(bytes).TryDecode(bytes, *text, message)) return nullptr;
    }
    return [text] { return static_cast<int>(SqlFormatter::Format(*text).Status); };
});

// Bytes of the text as UTF-8 (what the input file holds).
double Utf8Bytes(const std::u16string& text) {
    double bytes = 0;
    for (char16_t c : text) bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : (c >= 0xD800 && c < 0xDC00) ? 4 : (c >= 0xDC00 && c < 0xE000) ? 0 : 3;
    return bytes;
}

// Writes a joined script as UTF-8 into `dir`; the path, or empty (noted).
std::filesystem::path WriteJoined(bench::Report& r, const std::u16string& text, const std::filesystem::path& dir,
                                  const char* name) {
    std::string bytes;
    std::string message;
    if (!SourceEncoding::Utf8().TryEncode(text, bytes, message)) {
        r.Note(std::string("could not encode ") + name + ": " + message);
        return {};
    }
    const std::filesystem::path path = dir / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        r.Note("could not write " + path.string());
        return {};
    }
    return path;
}

// Where the joined scripts go: KELVRA_BENCH_JOINED_DIR when set (they are
// kept there, for timing the program), else a scratch folder removed after.
struct JoinedDir {
    JoinedDir() {
        if (const char* dir = std::getenv("KELVRA_BENCH_JOINED_DIR"); dir != nullptr && *dir != 0) {
            path = dir;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvra-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        path = pattern;
        scratch = true;
    }
    ~JoinedDir() {
        std::error_code ignored;
        if (scratch) std::filesystem::remove_all(path, ignored);
    }
    JoinedDir(const JoinedDir&) = delete;
    JoinedDir& operator=(const JoinedDir&) = delete;
    std::filesystem::path path;
    bool scratch = false;
};

void Run(bench::Report& r) {
    const std::vector<Script> scripts = DecodedCorpus();
    if (scripts.empty()) {
        r.Note("no corpus found");
        return;
    }
    std::size_t bytes = 0, formatted = 0, parseFailed = 0, refused = 0;
    double total = 0, slowest = 0, slowestCpu = 0;
    const double cpuStart = bench::CpuNow();
    std::string slowestName, slowestCpuName;
    std::vector<const Script*> joinable;
    for (const Script& s : scripts) {
        const double t0 = bench::Now(), c0 = bench::CpuNow();
        FormatResult result = SqlFormatter::Format(s.text);
        const double t = bench::Now() - t0, c = bench::CpuNow() - c0;
        total += t;
        bytes += s.bytes;
        if (t > slowest) {
            slowest = t;
            slowestName = s.name;
        }
        if (c > slowestCpu) {
            slowestCpu = c;
            slowestCpuName = s.name;
        }
        switch (result.Status) {
            case FormatStatus::Formatted:
                ++formatted;
                if (s.bytes <= 100'000) joinable.push_back(&s);
                break;
            case FormatStatus::ParseFailed: ++parseFailed; break;
            case FormatStatus::Refused: ++refused; break;
        }
    }
    r.Figure("files", static_cast<double>(scripts.size()), "files");
    r.Figure("input", static_cast<double>(bytes) / 1e6, "MB");
    r.Figure("formatted", static_cast<double>(formatted), "files");
    r.Figure("not parsing", static_cast<double>(parseFailed), "files");
    r.Figure("refused", static_cast<double>(refused), "files");
    r.Figure("pipeline time", total, "s");
    r.Figure("pipeline throughput", static_cast<double>(bytes) / 1e6 / total, "MB/s");
    r.Figure("slowest file (" + slowestName + ")", slowest, "s");
    // Processor time counts only this process: steadier on a busy machine.
    const double cpuTotal = bench::CpuNow() - cpuStart;
    r.Figure("pipeline CPU time", cpuTotal, "s");
    r.Figure("pipeline CPU throughput", static_cast<double>(bytes) / 1e6 / cpuTotal, "MB/s");
    r.Figure("slowest file by CPU (" + slowestCpuName + ")", slowestCpu, "s");

    // Only scripts that parse as a whole: one formatted batch by batch (for a
    // GO 500 line, say) would make the joined script take that slower road.
    std::erase_if(joinable, [](const Script* s) { return SqlFormatter::Parse(s->text, FormatOptions()).HasErrors(); });
    // The 10 MB script is the 1 MB one ten times over: the two differ only in
    // size, so the ratio of their times is how the cost grows.
    const std::u16string one = Joined(joinable, 1'000'000);
    std::u16string ten;
    ten.reserve(10 * (one.size() + 4));
    for (int i = 0; i < 10; ++i) ten.append(one).append(u"\nGO\n");
    if (one.empty()) return;
    const JoinedDir dir;
    if (dir.path.empty()) {
        r.Note("could not make a folder for the joined scripts");
        return;
    }
    const std::filesystem::path onePath = WriteJoined(r, one, dir.path, "joined-1mb.sql");
    const std::filesystem::path tenPath = WriteJoined(r, ten, dir.path, "joined-10mb.sql");
    if (onePath.empty() || tenPath.empty()) return;
    // Each in a process of its own, started anew, as the program runs.
    const bench::ChildFigures f1 = bench::MeasureInFreshProcess("format", onePath.string());
    const bench::ChildFigures f10 = bench::MeasureInFreshProcess("format", tenPath.string());
    if (!f1.ok || !f10.ok) {
        r.Note("could not measure the joined scripts in a process of their own");
        return;
    }
    // A joined script that does not parse as a whole (one file's SET
    // QUOTED_IDENTIFIER OFF, say) is formatted batch by batch, which costs
    // a second pass: the ratios below then say less about growth.
    for (const auto& [size, f] : {std::pair{"1 MB", f1}, std::pair{"10 MB", f10}}) {
        if (f.result != static_cast<int>(FormatStatus::Formatted))
            r.Note(std::string(size) + " script: did not format as a whole (formatted batch by batch where it could)");
    }
    r.Figure("1 MB script", f1.wallSeconds, "s");
    r.Figure("10 MB script", f10.wallSeconds, "s");
    r.Figure("10 MB time / 1 MB time", f10.wallSeconds / f1.wallSeconds, "x (linear = 10)");
    r.Figure("10 MB CPU time / 1 MB CPU time", f10.cpuSeconds / f1.cpuSeconds, "x (linear = 10)");
    r.Figure("1 MB script: peak memory / input", static_cast<double>(f1.peakGrowth) / Utf8Bytes(one), "x");
    r.Figure("10 MB script: peak memory / input", static_cast<double>(f10.peakGrowth) / Utf8Bytes(ten), "x");
    r.Figure("peak resident memory of this process", static_cast<double>(bench::PeakResidentBytes()) / 1e6, "MB");
}

// The corpus part alone, three rounds, the best counted: a steadier figure
// to compare builds by, and a short run to profile.
void RunCorpusOnly(bench::Report& r) {
    const std::vector<Script> scripts = DecodedCorpus();
    if (scripts.empty()) {
        r.Note("no corpus found");
        return;
    }
    std::size_t bytes = 0;
    for (const Script& s : scripts) bytes += s.bytes;
    double best = 1e30, bestCpu = 1e30;
    for (int round = 0; round < 3; ++round) {
        const double t0 = bench::Now(), c0 = bench::CpuNow();
        for (const Script& s : scripts) (void)SqlFormatter::Format(s.text);
        best = std::min(best, bench::Now() - t0);
        bestCpu = std::min(bestCpu, bench::CpuNow() - c0);
    }
    r.Figure("best of 3 rounds", best, "s");
    r.Figure("throughput", static_cast<double>(bytes) / 1e6 / best, "MB/s");
    r.Figure("CPU throughput", static_cast<double>(bytes) / 1e6 / bestCpu, "MB/s");
}

// A script of one batch (no GO line) of about `bytes` UTF-8 bytes: the
// statements of everyday scripts (queries with joins and aggregates,
// updates, inserts, conditions, comments) over and over, each with its own
// numbers, so that no two statements are the same text.
std::u16string OneBatch(std::size_t bytes) {
    std::string out;
    out.reserve(bytes + 1024);
    for (std::size_t i = 1; out.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        out += "-- step " + n + "\n";
        out += "SELECT o.OrderId, c.Name AS CustomerName, SUM(l.Quantity * l.Price) AS Total\n";
        out += "FROM dbo.Orders AS o INNER JOIN dbo.Customers AS c ON c.CustomerId = o.CustomerId\n";
        out += "LEFT JOIN dbo.Lines l ON l.OrderId = o.OrderId\n";
        out += "WHERE o.CreatedAt >= DATEADD(day, -" + std::to_string(i % 90) +
               ", GETDATE()) AND c.Region IN (N'north', N'south')\n";
        out += "GROUP BY o.OrderId, c.Name HAVING SUM(l.Quantity) > " + std::to_string(i % 17) + ";\n";
        out += "IF @@ROWCOUNT > 0 BEGIN UPDATE dbo.Stats SET Runs = Runs + 1 WHERE Id = " + n +
               "; /* counted */ END\n";
        out += "INSERT INTO dbo.Log (Step, Note) VALUES (" + n + ", 'done');\n";
    }
    return std::u16string(out.begin(), out.end());
}

// Peak memory over input size on scripts of 1, 10 and 50 MB, of many
// batches (corpus files joined with GO lines, as the pipeline stage joins
// them) and of one batch (generated), each formatted in a process of its
// own.
void RunMemory(bench::Report& r) {
    const std::vector<Script> scripts = DecodedCorpus();
    std::vector<const Script*> joinable;
    for (const Script& s : scripts) {
        if (s.bytes > 100'000) continue;
        if (SqlFormatter::Format(s.text).Status != FormatStatus::Formatted) continue;
        if (SqlFormatter::Parse(s.text, FormatOptions()).HasErrors()) continue;
        joinable.push_back(&s);
    }
    if (joinable.empty()) {
        r.Note("no corpus found");
        return;
    }
    const JoinedDir dir;
    if (dir.path.empty()) {
        r.Note("could not make a folder for the scripts");
        return;
    }
    const std::u16string one = Joined(joinable, 1'000'000);
    for (const std::size_t mb : {1, 10, 50}) {
        for (const bool batches : {true, false}) {
            std::u16string text;
            if (batches) {
                text.reserve(mb * (one.size() + 4));
                for (std::size_t i = 0; i < mb; ++i) text.append(one).append(u"\nGO\n");
            } else {
                text = OneBatch(mb * 1'000'000);
            }
            const std::string label = std::to_string(mb) + " MB, " + (batches ? "many batches" : "one batch");
            const std::string name = "memory-" + std::to_string(mb) + (batches ? "mb-batches.sql" : "mb-one.sql");
            const std::filesystem::path path = WriteJoined(r, text, dir.path, name.c_str());
            const double size = Utf8Bytes(text);
            text = std::u16string();
            if (path.empty()) continue;
            const bench::ChildFigures f = bench::MeasureInFreshProcess("format", path.string());
            if (!f.ok) {
                r.Note(label + ": could not be measured in a process of its own");
                continue;
            }
            if (f.result != static_cast<int>(FormatStatus::Formatted)) r.Note(label + ": did not format as a whole");
            r.Figure(label + ": CPU time", f.cpuSeconds, "s");
            r.Figure(label + ": peak memory / input", static_cast<double>(f.peakGrowth) / size, "x (goal 10)");
        }
    }
}

}  // namespace

KELVRA_BENCH_STAGE("memory", "peak memory over input size on 1, 10 and 50 MB scripts, of many batches and of one",
                   RunMemory);
KELVRA_BENCH_STAGE("corpus", "the pipeline over the corpus files alone, best of three rounds", RunCorpusOnly);
KELVRA_BENCH_STAGE("pipeline", "parse, print, re-parse and verify over the corpus; 1 MB vs 10 MB scripts", Run);
