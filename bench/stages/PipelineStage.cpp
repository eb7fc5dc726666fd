// The whole pipeline as users run it (parse, print, re-parse, verify) over
// the corpus: throughput, the slowest file, what became of the files, and
// whether the cost grows linearly (one script of 1 MB against one of 10 MB,
// both made by joining corpus files with GO lines).
#include <algorithm>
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

// Texts of the scripts that format on their own, joined with GO lines until
// the UTF-8 size reaches `bytes`.  A script the formatter leaves unchanged
// (sqlcmd lines, say) would make the whole joined script a pass-through and
// time nothing; the largest files are left out so that the sizes stay near
// their targets.
std::u16string Joined(const std::vector<const Script*>& scripts, std::size_t bytes) {
    std::u16string out;
    std::size_t size = 0;
    if (scripts.empty()) return out;
    while (size < bytes) {
        for (const Script* script : scripts) {
            const Script& s = *script;
            out += s.text;
            out += u"\nGO\n";
            size += s.bytes + 4;
            if (size >= bytes) break;
        }
    }
    return out;
}

double TimeFormat(const std::u16string& text) {
    const double t0 = bench::Now();
    FormatResult r = SqlFormatter::Format(text);
    const double t = bench::Now() - t0;
    if (r.Output.size() == 1) bench::Now();
    return t;
}

void Run(bench::Report& r) {
    const std::vector<Script> scripts = DecodedCorpus();
    if (scripts.empty()) {
        r.Note("no corpus found");
        return;
    }
    std::size_t bytes = 0, formatted = 0, parseFailed = 0, refused = 0;
    double total = 0, slowest = 0;
    std::string slowestName;
    std::vector<const Script*> joinable;
    for (const Script& s : scripts) {
        const double t0 = bench::Now();
        FormatResult result = SqlFormatter::Format(s.text);
        const double t = bench::Now() - t0;
        total += t;
        bytes += s.bytes;
        if (t > slowest) {
            slowest = t;
            slowestName = s.name;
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

    const std::u16string one = Joined(joinable, 1'000'000);
    const std::u16string ten = Joined(joinable, 10'000'000);
    if (one.empty()) return;
    const double t1 = TimeFormat(one), t10 = TimeFormat(ten);
    r.Figure("1 MB script", t1, "s");
    r.Figure("10 MB script", t10, "s");
    r.Figure("10 MB time / 1 MB time", t10 / t1, "x (linear = 10)");
    r.Figure("peak resident memory of this process", static_cast<double>(bench::PeakResidentBytes()) / 1e6, "MB");
}

}  // namespace

KELVRA_BENCH_STAGE("pipeline", "parse, print, re-parse and verify over the corpus; 1 MB vs 10 MB scripts", Run);
