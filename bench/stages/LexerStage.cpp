// Lexing speed over the corpus: MB/s of UTF-16 text (counted as the UTF-8
// bytes of the files) and tokens/s, for a few grammar versions.
#include <string>
#include <vector>

#include "../Bench.h"
#include "tsql/lexers/TSqlLexer.h"

namespace {

void Run(kelvra::bench::Report& r) {
    using namespace kelvra;
    std::vector<std::u16string> texts;
    std::size_t bytes = 0;
    for (const auto& f : bench::Corpus()) {
        std::u16string t;
        std::size_t bad = 0;
        if (!text::TryUtf8ToUtf16(f.bytes, t, bad)) continue;
        bytes += f.bytes.size();
        texts.push_back(std::move(t));
    }
    if (texts.empty()) {
        r.Note("no corpus found");
        return;
    }
    r.Figure("corpus (UTF-8 files)", bytes / 1e6, "MB");
    for (tsql::TSqlGrammarVersion v : {tsql::TSqlGrammarVersion::Sql80, tsql::TSqlGrammarVersion::Sql110,
                                       tsql::TSqlGrammarVersion::Sql160, tsql::TSqlGrammarVersion::Sql180}) {
        const tsql::LexerProfile& profile = tsql::GetLexerProfile(v);
        std::size_t tokens = 0;
        double best = 1e30;
        for (int rep = 0; rep < 3; ++rep) {
            tokens = 0;
            double t0 = bench::Now();
            for (const auto& t : texts) tokens += tsql::Tokenize(profile, t).Tokens.size();
            best = std::min(best, bench::Now() - t0);
        }
        std::string name(tsql::GrammarVersionName(v));
        r.Figure(name + " lexing", bytes / 1e6 / best, "MB/s");
        r.Figure(name + " tokens", tokens / 1e6 / best, "M tokens/s");
    }
    r.Figure("peak resident memory", bench::PeakResidentBytes() / 1e6, "MB");
}

}  // namespace

KELVRA_BENCH_STAGE("lexer", "Lexing MB/s over the corpus, per grammar version", Run);
