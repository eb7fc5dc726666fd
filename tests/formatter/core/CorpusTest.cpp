// Every third-party script of the corpus either formats (and formatting the
// result again changes nothing), or is reported as not parsing, or is a known
// refusal listed below with its reason.  An unlisted refusal is a bug.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>

#include "CoreTestSupport.h"
#include "formatter/text/SourceEncoding.h"

using namespace kelvra::test;
using namespace kelvra::formatter;

namespace {

// Corpus path (relative to the corpus folder) to the reason it is refused.
const std::map<std::string, std::string>& KnownRefusals() {
    static const std::map<std::string, std::string> known = {};
    return known;
}

}  // namespace

TEST(Corpus, EveryFileFormatsIsReportedOrIsAKnownRefusal) {
    auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    int formatted = 0, changed = 0, partly = 0, notParsing = 0, refused = 0, undecodable = 0;
    auto started = std::chrono::steady_clock::now();
    for (const auto& path : files) {
        std::string name = std::filesystem::relative(path, CorpusDir()).generic_string();
        std::string bytes = ReadFileBytes(path);
        SourceEncoding encoding = SourceEncoding::Detect(bytes);
        std::u16string text;
        std::string message;
        if (!encoding.TryDecode(bytes, text, message)) {
            ++undecodable;
            continue;
        }
        FormatResult r = SqlFormatter::Format(text);
        switch (r.Status) {
            case FormatStatus::Formatted: {
                ++formatted;
                if (r.Changed) ++changed;
                FormatResult again = SqlFormatter::Format(r.Output);
                EXPECT_EQ(again.Status, FormatStatus::Formatted) << name;
                EXPECT_TRUE(again.Output == r.Output) << name << ": formatting twice changed the text";
                break;
            }
            case FormatStatus::ParseFailed:
                ++notParsing;
                if (r.Changed) {
                    ++partly;
                    FormatResult again = SqlFormatter::Format(r.Output);
                    EXPECT_TRUE(again.Output == r.Output) << name << ": formatting twice changed the text";
                }
                EXPECT_FALSE(r.RejectedOutput.has_value()) << name;
                break;
            case FormatStatus::Refused:
                ++refused;
                EXPECT_EQ(r.Output, text) << name;
                EXPECT_TRUE(KnownRefusals().count(name) != 0)
                    << name << " was refused: " << (r.Diagnostics.empty() ? "" : N(r.Diagnostics[0]));
                break;
        }
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "corpus: " << files.size() << " files; " << formatted << " formatted (" << changed << " changed), "
              << notParsing << " do not parse (" << partly << " partly formatted), " << refused
              << " refused (known: " << KnownRefusals().size() << "), " << undecodable << " not decodable; "
              << seconds << " s\n";
}
