// Case-insensitive hashing and comparison over the corpus words: the cost
// under every keyword and option look-up.
#include <unordered_set>

#include "../Bench.h"
#include "tsql/text/Text.h"

namespace {

void Run(kelvra::bench::Report& r) {
    using namespace kelvra;
    std::u16string text;
    for (auto& f : bench::Corpus()) {
        std::u16string t;
        std::size_t bad = 0;
        if (text::TryUtf8ToUtf16(f.bytes, t, bad)) text += t;
    }
    if (text.empty()) {
        r.Note("no corpus found");
        return;
    }
    double t0 = bench::Now();
    std::u16string again;
    std::string utf8 = text::ToUtf8(text);
    std::size_t bad = 0;
    text::TryUtf8ToUtf16(utf8, again, bad);
    double t1 = bench::Now();
    r.Figure("utf-8 encode + decode", utf8.size() / 1e6 / (t1 - t0), "MB/s");

    std::unordered_set<std::u16string_view, text::IgnoreCaseHash, text::IgnoreCaseEqual> words;
    std::size_t start = 0, count = 0;
    t0 = bench::Now();
    for (std::size_t i = 0; i <= text.size(); ++i) {
        bool letter = i < text.size() && (text[i] == u'_' || ((text[i] | 0x20) >= u'a' && (text[i] | 0x20) <= u'z'));
        if (!letter) {
            if (i > start) {
                words.insert(std::u16string_view(text).substr(start, i - start));
                ++count;
            }
            start = i + 1;
        }
    }
    t1 = bench::Now();
    r.Figure("ignore-case set inserts", count / 1e6 / (t1 - t0), "M words/s");
    r.Figure("distinct words", static_cast<double>(words.size()), "words");
}

}  // namespace

KELVRA_BENCH_STAGE("text", "UTF-8 conversion and ignore-case hashing over the corpus", Run);
