// Comments seeded at random blanks of every corpus script that formats
// whole: line and block comments, at the end of a line and on a line of their
// own, a few to a variant and a few variants to a script (one fixed seed, so
// every run tries the same texts).  No variant may be refused, and formatting
// a variant's output again must change nothing.  A comment is only put where
// a blank already is, and one of its own line only after a line break that
// was there: the tokens keep their lines, so the variant means what the
// script means.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "SourceText.h"
#include "formatter/formatting/SqlFormatter.h"
#include "tsql/tokens/TSqlTokenType.h"

using namespace kelvra;
using namespace kelvra::test;

namespace {

// Larger scripts are left to the corpus test: the sanitizer build runs this too.
constexpr std::size_t kMostUnits = 96 * 1024;
constexpr int kVariants = 6;
constexpr int kCommentsPerVariant = 3;

struct Blank {
    std::size_t at;         // where the blank starts
    std::size_t afterBreak;  // just past its first line break (npos: none)
};

struct Insertion {
    std::size_t at;
    std::u16string text;
};

std::vector<Blank> BlanksOf(std::u16string_view text, const formatter::FormatOptions& options) {
    std::vector<Blank> blanks;
    const tsql::TSqlParseResult parsed = formatter::SqlFormatter::Parse(text, options);
    for (const tsql::TSqlParserToken* t : parsed.Tokens()) {
        if (t->TokenType != tsql::TSqlTokenType::WhiteSpace) continue;
        const auto at = static_cast<std::size_t>(t->Offset());
        const std::u16string_view blank = text.substr(at, static_cast<std::size_t>(t->EndOffset()) - at);
        const std::size_t lf = blank.find(u'\n');
        blanks.push_back({at, lf == std::u16string_view::npos ? std::u16string_view::npos : at + lf + 1});
    }
    return blanks;
}

// One comment at a blank: at the end of the line before a line break, on a
// line of its own after one, or inside the line.
Insertion CommentAt(const Blank& b, int kind) {
    const bool broken = b.afterBreak != std::u16string_view::npos;
    switch (broken ? kind % 4 : 2 + kind % 2) {
        case 0: return {b.at, u" -- seeded line"};
        case 1: return {b.afterBreak, u"-- seeded own line\n"};
        case 2: return {b.at, u" /* seeded block */"};
        default: return {broken ? b.afterBreak : b.at, broken ? u"/* seeded own block */\n" : u" /* seeded */ "};
    }
}

std::u16string Seeded(std::u16string_view text, std::vector<Insertion> insertions) {
    std::sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) { return a.at > b.at; });
    std::u16string out(text);
    for (const Insertion& i : insertions) out.insert(i.at, i.text);
    return out;
}

std::string Where(std::u16string_view text, const std::vector<Insertion>& insertions) {
    std::string s;
    for (const Insertion& i : insertions) {
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + i.at, u'\n'));
        s += " line " + std::to_string(line) + ": \"" + N(i.text) + "\"";
    }
    return s;
}

TEST(CorpusWithSeededComments, NoVariantIsRefusedAndASecondRunChangesNothing) {
    const auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    const formatter::FormatOptions options = formatter::FormatOptions::Default();
    std::mt19937 random(20261217);
    int scripts = 0, variants = 0;
    for (const auto& path : files) {
        const std::string name = std::filesystem::relative(path, CorpusDir()).generic_string();
        std::u16string text;
        if (!ReadSourceText(path, text)) continue;
        if (text.size() > kMostUnits) continue;
        if (formatter::SqlFormatter::Format(text, options).Status != formatter::FormatStatus::Formatted) continue;
        const std::vector<Blank> blanks = BlanksOf(text, options);
        if (blanks.empty()) continue;
        ++scripts;
        for (int v = 0; v < kVariants; ++v) {
            std::vector<Insertion> insertions;
            for (int k = 0; k < kCommentsPerVariant; ++k) {
                const Blank& b = blanks[random() % blanks.size()];
                insertions.push_back(CommentAt(b, static_cast<int>(random() % 4)));
            }
            const std::u16string seeded = Seeded(text, insertions);
            ++variants;
            const formatter::FormatResult r = formatter::SqlFormatter::Format(seeded, options);
            EXPECT_NE(r.Status, formatter::FormatStatus::Refused)
                << name << " with" << Where(text, insertions) << " was refused: "
                << (r.Diagnostics.empty() ? "" : N(r.Diagnostics[0]));
            if (r.Status != formatter::FormatStatus::Formatted) continue;
            const formatter::FormatResult again = formatter::SqlFormatter::Format(r.Output, options);
            EXPECT_EQ(again.Status, formatter::FormatStatus::Formatted) << name << " with" << Where(text, insertions);
            EXPECT_TRUE(again.Output == r.Output)
                << name << " with" << Where(text, insertions) << ": formatting twice changed the text";
        }
    }
    std::printf("%d scripts, %d variants with seeded comments\n", scripts, variants);
}

}  // namespace
