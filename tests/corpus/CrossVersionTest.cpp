// Every corpus script is parsed under all twelve grammar versions.  Along the
// chain 80, 90, ..., 170, 180 a script that one version parses must parse
// under every later version too, unless the script and those versions are
// listed below with the reason (a word reserved from that version on, a
// construct a later version dropped).  Fabric DW is not in the chain: its
// count is printed on a row of its own.
#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SourceText.h"
#include "tsql/parsers/TSqlParser.h"

using namespace kelvra;
using namespace kelvra::test;
using tsql::TSqlGrammarVersion;

namespace {

// A script that parses under a version of the chain and not under a later
// one: the corpus path, the later versions that refuse it, and why.
struct KnownLoss {
    const char* file;
    std::set<int> versions;
    const char* reason;
};

const std::vector<KnownLoss>& KnownLosses() {
    static const std::vector<KnownLoss> known = {
        {"grammars-v4-tsql/sql/tsql/examples/keywords_as_id.sql",
         {100, 110, 120, 130, 140, 150, 160, 170, 180},
         "uses STOPLIST as a name; the word is reserved from 100 on"},
    };
    return known;
}

constexpr int kVersions = tsql::kGrammarVersionCount;

struct Outcome {
    bool decoded = false;
    std::array<bool, kVersions> parses{};
};

struct Work {
    const std::vector<std::filesystem::path>* files;
    std::vector<Outcome>* outcomes;
    std::atomic<std::size_t>* next;
};

// One worker: takes the next file, parses it under each version in turn.
void* ParseFiles(void* arg) {
    const Work& work = *static_cast<Work*>(arg);
    std::array<std::unique_ptr<tsql::TSqlParser>, kVersions> parsers;
    for (int v = 0; v < kVersions; ++v) {
        parsers[v] = tsql::CreateParser(static_cast<TSqlGrammarVersion>(v), true);
        parsers[v]->Streaming.KeepNoBatches = true;
    }
    for (std::size_t i; (i = work.next->fetch_add(1)) < work.files->size();) {
        std::u16string text;
        Outcome& outcome = (*work.outcomes)[i];
        if (!ReadSourceText((*work.files)[i], text)) continue;
        outcome.decoded = true;
        for (int v = 0; v < kVersions; ++v) outcome.parses[v] = !parsers[v]->Parse(std::u16string_view(text)).HasErrors();
    }
    return nullptr;
}

// Runs `workers` threads with the program's deep stack (the grammar recurses).
void RunWorkers(Work& work, int workers) {
    std::vector<pthread_t> threads;
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 16u * 1024u * 1024u), 0);
    for (int i = 0; i < workers; ++i) {
        pthread_t t;
        ASSERT_EQ(pthread_create(&t, &attr, ParseFiles, &work), 0);
        threads.push_back(t);
    }
    pthread_attr_destroy(&attr);
    for (pthread_t t : threads) pthread_join(t, nullptr);
}

std::string Join(const std::set<int>& numbers) {
    std::string out;
    for (int n : numbers) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}

}  // namespace

TEST(CrossVersion, WhatOneVersionOfTheChainParsesEveryLaterOneParses) {
    const auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    const auto started = std::chrono::steady_clock::now();
    std::vector<Outcome> outcomes(files.size());
    std::atomic<std::size_t> next{0};
    Work work{&files, &outcomes, &next};
    RunWorkers(work, 4);

    std::map<std::string, const KnownLoss*> known;
    for (const KnownLoss& k : KnownLosses()) known[k.file] = &k;
    std::array<int, kVersions> parsed{};
    int decoded = 0, losses = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Outcome& o = outcomes[i];
        if (!o.decoded) continue;
        ++decoded;
        for (int v = 0; v < kVersions; ++v) parsed[v] += o.parses[v];
        // The later versions of the chain that refuse what an earlier one parsed.
        std::set<int> lost;
        bool parsedEarlier = false;
        for (TSqlGrammarVersion v : tsql::kGrammarVersionChain) {
            const bool ok = o.parses[static_cast<int>(v)];
            if (parsedEarlier && !ok) lost.insert(tsql::GrammarVersionNumber(v));
            parsedEarlier = parsedEarlier || ok;
        }
        if (lost.empty()) continue;
        ++losses;
        const std::string name = std::filesystem::relative(files[i], CorpusDir()).generic_string();
        auto k = known.find(name);
        std::set<int> unlisted = lost;
        if (k != known.end())
            for (int n : k->second->versions) unlisted.erase(n);
        EXPECT_TRUE(unlisted.empty()) << name << " parses under an earlier version and not under " << Join(unlisted);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("%-14s %8s %8s\n", "version", "parsed", "of");
    for (TSqlGrammarVersion v : tsql::kGrammarVersionChain)
        std::printf("%-14s %8d %8d\n", std::string(tsql::GrammarVersionName(v)).c_str(),
                    parsed[static_cast<int>(v)], decoded);
    for (const auto& row : tsql::kGrammarVersionRows)
        if (row.kind != tsql::GrammarVersionKind::Level)
            std::printf("%-14s %8d %8d  (not in the chain)\n", std::string(row.name).c_str(),
                        parsed[static_cast<int>(row.version)], decoded);
    std::printf("%zu files, %d decoded, %d lose a later version (%zu listed); %.1f s\n", files.size(), decoded,
                losses, KnownLosses().size(), seconds);
}
