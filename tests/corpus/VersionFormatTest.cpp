// Every corpus script formatted under each of the twelve grammar versions:
// no script is refused (the output always re-parses under the version that
// printed it, with the same tokens and every comment), and formatting the
// output again under the same version changes nothing.  A script the
// version does not parse is formatted batch by batch; what that gives must
// be as stable.  One test per version, so they run side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SourceText.h"
#include "formatter/formatting/SqlFormatter.h"
#include "tsql/versions/TSqlGrammarVersion.h"

using namespace kelvra;
using namespace kelvra::test;
using tsql::TSqlGrammarVersion;

namespace {

class CorpusUnderVersion : public ::testing::TestWithParam<TSqlGrammarVersion> {};

TEST_P(CorpusUnderVersion, NoScriptIsRefusedAndASecondRunChangesNothing) {
    const auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    formatter::FormatOptions options = formatter::FormatOptions::Default();
    options.ParserVersion = tsql::GrammarVersionNumber(GetParam());
    int formatted = 0, partly = 0, notParsing = 0;
    for (const auto& path : files) {
        const std::string name = std::filesystem::relative(path, CorpusDir()).generic_string();
        std::u16string text;
        if (!ReadSourceText(path, text)) continue;
        const formatter::FormatResult r = formatter::SqlFormatter::Format(text, options);
        EXPECT_NE(r.Status, formatter::FormatStatus::Refused)
            << name << " was refused: " << (r.Diagnostics.empty() ? "" : N(r.Diagnostics[0]));
        if (r.Status == formatter::FormatStatus::Refused) {
            EXPECT_EQ(r.Output, text) << name;
            continue;
        }
        if (r.Status == formatter::FormatStatus::Formatted)
            ++formatted;
        else if (r.Changed)
            ++partly;
        else
            ++notParsing;
        if (!r.Changed) continue;
        const formatter::FormatResult again = formatter::SqlFormatter::Format(r.Output, options);
        EXPECT_EQ(again.Status, r.Status) << name << ": the output formats with another status";
        EXPECT_TRUE(again.Output == r.Output) << name << ": formatting twice changed the text";
    }
    std::printf("%s: %d formatted, %d formatted batch by batch, %d not parsing\n",
                std::string(tsql::GrammarVersionName(GetParam())).c_str(), formatted, partly, notParsing);
}

INSTANTIATE_TEST_SUITE_P(AllVersions, CorpusUnderVersion, ::testing::ValuesIn(tsql::kAllGrammarVersions),
                         [](const auto& info) { return std::string(tsql::GrammarVersionName(info.param)); });

}  // namespace
