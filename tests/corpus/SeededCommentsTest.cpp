// Comments seeded into every corpus script that formats whole: line and block
// comments at blanks (at the end of a line, on a line of their own, inside a
// line) and between two tokens that touch ("f(", "a.b", ")x", "@a=1"), never
// inside a token.  A few comments to a variant and a few variants to a script,
// under the newest grammar and a few older ones, from one fixed seed so that
// every run tries the same texts.  No variant may be refused, every seeded
// comment must be in the output once, and formatting the output again must
// change nothing.
//
// A comment at a blank goes where the blank is, and one of its own line only
// after a line break that was there.  Between touching tokens a block comment
// goes in as it is; a line comment brings the line break that ends it.
//
// KELVRA_SEEDED_WIDE=<seed> runs wide instead: that seed, many more variants,
// and each grammar with narrow lines, lower case, tabs and leading commas too.
// KELVRA_SEEDED_ONLY=<text> keeps the runs whose name holds the text
// ("130", "narrow"), and KELVRA_SEEDED_KEEP=<directory> writes each failing
// variant there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
constexpr int kCommentsPerVariant = 4;

// Where a comment can go: a blank (with the place just past its first line
// break, npos when it has none), or the point where two tokens touch.
struct Slot {
    std::size_t at;
    std::size_t afterBreak = std::u16string_view::npos;
    bool HasBreak() const { return afterBreak != std::u16string_view::npos; }
};

struct Slots {
    std::vector<Slot> blanks;
    std::vector<Slot> touches;
};

struct Insertion {
    std::size_t at;
    std::u16string_view text;
};

// The placement kinds.  A kind that needs a line break in its blank falls
// back to a block comment inside the line where the blank has none.
struct Placement {
    const char* name;
    bool touching;  // between touching tokens, else at a blank
    Insertion (*place)(const Slot&);
};

constexpr Placement kPlacements[] = {
    {"line comment ending a line", false,
     [](const Slot& s) -> Insertion {
         return s.HasBreak() ? Insertion{s.at, u" -- seeded line"} : Insertion{s.at, u" /* seeded */ "};
     }},
    {"line comment on its own line", false,
     [](const Slot& s) -> Insertion {
         return s.HasBreak() ? Insertion{s.afterBreak, u"-- seeded own line\n"} : Insertion{s.at, u" /* seeded */ "};
     }},
    {"block comment in a blank", false, [](const Slot& s) -> Insertion { return {s.at, u" /* seeded block */"}; }},
    {"block comment on its own line", false,
     [](const Slot& s) -> Insertion {
         return s.HasBreak() ? Insertion{s.afterBreak, u"/* seeded own block */\n"} : Insertion{s.at, u" /* seeded */ "};
     }},
    {"block comment between touching tokens", true,
     [](const Slot& s) -> Insertion { return {s.at, u"/*seeded touch*/"}; }},
    {"line comment between touching tokens", true,
     [](const Slot& s) -> Insertion { return {s.at, u" -- seeded touch\n"}; }},
};

Slots SlotsOf(std::u16string_view text, const formatter::FormatOptions& options) {
    Slots slots;
    const tsql::TSqlParseResult parsed = formatter::SqlFormatter::Parse(text, options);
    const tsql::TSqlParserToken* previous = nullptr;
    for (const tsql::TSqlParserToken* t : parsed.Tokens()) {
        const auto at = static_cast<std::size_t>(t->Offset());
        if (t->TokenType == tsql::TSqlTokenType::WhiteSpace) {
            const std::u16string_view blank = text.substr(at, static_cast<std::size_t>(t->EndOffset()) - at);
            const std::size_t lf = blank.find(u'\n');
            slots.blanks.push_back({at, lf == std::u16string_view::npos ? std::u16string_view::npos : at + lf + 1});
        }
        const bool significant = !tsql::IsWhiteSpaceOrComment(t->TokenType) &&
                                 t->TokenType != tsql::TSqlTokenType::EndOfFile && t->EndOffset() > t->Offset();
        if (significant && previous && static_cast<std::size_t>(previous->EndOffset()) == at)
            slots.touches.push_back({at});
        previous = significant ? t : nullptr;
    }
    return slots;
}

std::u16string Seeded(std::u16string_view text, std::vector<Insertion> insertions) {
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const Insertion& a, const Insertion& b) { return a.at > b.at; });
    std::u16string out(text);
    for (const Insertion& i : insertions) out.insert(i.at, i.text);
    return out;
}

std::size_t Seeds(std::u16string_view text) {
    std::size_t n = 0;
    for (std::size_t at = text.find(u"seeded"); at != std::u16string_view::npos; at = text.find(u"seeded", at + 1)) ++n;
    return n;
}

std::string Where(std::u16string_view text, const std::vector<Insertion>& insertions) {
    std::string s;
    for (const Insertion& i : insertions) {
        const auto before = text.begin() + static_cast<std::ptrdiff_t>(i.at);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), before, u'\n'));
        const std::size_t column = i.at - (text.substr(0, i.at).rfind(u'\n') + 1) + 1;
        std::string comment = N(i.text);
        if (comment.back() == '\n') comment.replace(comment.size() - 1, 1, "\\n");
        s += " " + std::to_string(line) + ":" + std::to_string(column) + " \"" + comment + "\"";
    }
    return s;
}

// Writes a failing variant (UTF-8) where KELVRA_SEEDED_KEEP says, and names the file.
std::string Kept(std::u16string_view seeded) {
    static int kept = 0;
    const char* dir = std::getenv("KELVRA_SEEDED_KEEP");
    if (!dir || !*dir) return {};
    const std::filesystem::path path = std::filesystem::path(dir) / ("variant-" + std::to_string(++kept) + ".sql");
    std::ofstream(path, std::ios::binary) << N(seeded);
    return " (kept as " + path.string() + ")";
}

// One grammar and layout to seed under, and how many variants a script gets.
struct SeedRun {
    std::string name;
    formatter::FormatOptions options;
    int variants;
};

formatter::FormatOptions Under(int version) {
    formatter::FormatOptions o = formatter::FormatOptions::Default();
    o.ParserVersion = version;
    return o;
}

std::vector<SeedRun> Runs(bool wide) {
    const int newest = formatter::FormatOptions::Default().ParserVersion;
    if (!wide) return {{"newest", Under(newest), 6}, {"80", Under(80), 2}, {"130", Under(130), 2}, {"fabricdw", Under(0), 2}};
    std::vector<SeedRun> runs;
    for (const int version : {newest, 80, 100, 130, 150, 0}) {
        const std::string v = version == 0 ? "fabricdw" : std::to_string(version);
        formatter::FormatOptions o = Under(version);
        runs.push_back({v, o, 24});
        formatter::FormatOptions narrow = o;
        narrow.Print.MaxWidth = 40;
        runs.push_back({v + " narrow", narrow, 24});
        formatter::FormatOptions lower = o;
        lower.KeywordCase = formatter::KeywordCase::Lower;
        runs.push_back({v + " lower", lower, 12});
        formatter::FormatOptions tabs = o;
        tabs.Print.UseTabs = true;
        runs.push_back({v + " tabs", tabs, 12});
        formatter::FormatOptions commas = o;
        commas.LeadingCommas = true;
        runs.push_back({v + " leading commas", commas, 24});
        formatter::FormatOptions all = narrow;
        all.KeywordCase = formatter::KeywordCase::Lower;
        all.Print.UseTabs = true;
        all.LeadingCommas = true;
        all.AlwaysBreakSelectList = true;
        all.AlwaysBreakWhere = true;
        runs.push_back({v + " all", all, 24});
    }
    return runs;
}

TEST(CorpusWithSeededComments, NoVariantIsRefusedLosesACommentOrChangesOnASecondRun) {
    const auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    const char* wide = std::getenv("KELVRA_SEEDED_WIDE");
    const bool isWide = wide && *wide;
    std::mt19937 random(isWide ? static_cast<std::mt19937::result_type>(std::strtoul(wide, nullptr, 10)) : 20261217u);
    std::vector<std::u16string> texts;
    std::vector<std::string> names;
    for (const auto& path : files) {
        std::u16string text;
        if (!ReadSourceText(path, text) || text.size() > kMostUnits) continue;
        texts.push_back(std::move(text));
        names.push_back(std::filesystem::relative(path, CorpusDir()).generic_string());
    }
    const char* only = std::getenv("KELVRA_SEEDED_ONLY");
    for (const SeedRun& run : Runs(isWide)) {
        if (only && *only && run.name.find(only) == std::string::npos) continue;
        const formatter::FormatOptions& options = run.options;
        int scripts = 0, variants = 0, unparsed = 0;
        for (std::size_t f = 0; f < texts.size(); ++f) {
            const std::u16string& text = texts[f];
            const std::string context = run.name + ": " + names[f] + " with";
            if (formatter::SqlFormatter::Format(text, options).Status != formatter::FormatStatus::Formatted) continue;
            const Slots slots = SlotsOf(text, options);
            if (slots.blanks.empty() || slots.touches.empty()) continue;
            ++scripts;
            const std::size_t before = Seeds(text);
            for (int v = 0; v < run.variants; ++v) {
                std::vector<Insertion> insertions;
                for (int k = 0; k < kCommentsPerVariant; ++k) {
                    const Placement& p = kPlacements[random() % std::size(kPlacements)];
                    const std::vector<Slot>& from = p.touching ? slots.touches : slots.blanks;
                    insertions.push_back(p.place(from[random() % from.size()]));
                }
                const std::u16string seeded = Seeded(text, insertions);
                ++variants;
                const std::string where = context + Where(text, insertions);
                const formatter::FormatResult r = formatter::SqlFormatter::Format(seeded, options);
                EXPECT_NE(r.Status, formatter::FormatStatus::Refused)
                    << where << " was refused: " << (r.Diagnostics.empty() ? "" : N(r.Diagnostics[0])) << Kept(seeded);
                if (r.Status == formatter::FormatStatus::ParseFailed) ++unparsed;
                if (r.Status != formatter::FormatStatus::Formatted) continue;
                EXPECT_EQ(Seeds(r.Output), before + insertions.size())
                    << where << ": a seeded comment was lost or repeated" << Kept(seeded);
                const formatter::FormatResult again = formatter::SqlFormatter::Format(r.Output, options);
                EXPECT_EQ(again.Status, formatter::FormatStatus::Formatted) << where << Kept(seeded);
                EXPECT_TRUE(again.Output == r.Output) << where << ": formatting twice changed the text" << Kept(seeded);
            }
        }
        std::printf("%s: %d scripts, %d variants with seeded comments, %d not parsed\n", run.name.c_str(), scripts,
                    variants, unparsed);
    }
}

}  // namespace
