// Every third-party script of the corpus either formats (and formatting the
// result again changes nothing), or is reported as not parsing, or is a known
// refusal listed below with its reason.  An unlisted refusal is a bug.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

#include "CoreTestSupport.h"
#include "SourceText.h"

using namespace kelvra::test;
using namespace kelvra::formatter;

namespace {

// Corpus path (relative to the corpus folder) to the reason it is refused.
const std::map<std::string, std::string>& KnownRefusals() {
    static const std::map<std::string, std::string> known = {};
    return known;
}

// Formatted files whose second run still moves something (the output itself
// is proven: same tokens, every comment kept).
bool KnownUnstable(const std::string& name) {
    (void)name;
    return false;
}

// True when the script uses sqlcmd's own commands or variables (":r file",
// ":setvar", "$(name)"), which are not T-SQL and which no grammar parses.
bool UsesSqlcmd(std::u16string_view text) {
    static constexpr std::u16string_view kCommands[] = {u"r", u"setvar", u"on", u"connect", u"out", u"error"};
    std::size_t line = 0;
    while (line < text.size()) {
        std::size_t end = text.find(u'\n', line);
        if (end == std::u16string_view::npos) end = text.size();
        std::size_t i = line;
        while (i < end && (text[i] == u' ' || text[i] == u'\t')) ++i;
        if (i < end && text[i] == u':') {
            std::size_t w = i + 1;
            while (w < end && ((text[w] | 0x20) >= u'a' && (text[w] | 0x20) <= u'z')) ++w;
            std::u16string word(text.substr(i + 1, w - i - 1));
            for (char16_t& c : word) c = static_cast<char16_t>(c | 0x20);
            for (std::u16string_view command : kCommands)
                if (word == command) return true;
        }
        line = end + 1;
    }
    return text.find(u"$(") != std::u16string_view::npos;
}

struct FolderCounts {
    int files = 0, formatted = 0, notParsing = 0, sqlcmd = 0, refused = 0, undecodable = 0;
};

}  // namespace

// Every file ends formatted (and formatting the result again changes nothing),
// not parsing (sqlcmd scripts counted apart), undecodable, or as a listed
// refusal.  The counts are printed per corpus folder; the first error of
// every file that does not parse goes to corpus-report.txt in the working
// directory.
TEST(Corpus, EveryFileFormatsIsReportedOrIsAKnownRefusal) {
    auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    std::map<std::string, FolderCounts> folders;
    FolderCounts all;
    int changed = 0, partly = 0;
    std::string report;
    auto started = std::chrono::steady_clock::now();
    for (const auto& path : files) {
        std::string name = std::filesystem::relative(path, CorpusDir()).generic_string();
        const std::string folder = name.substr(0, name.find('/'));
        FolderCounts& counts = folders[folder];
        ++counts.files;
        std::u16string text;
        std::string message;
        if (!ReadSourceText(path, text, message)) {
            ++counts.undecodable;
            report += name + ": not decodable: " + message + "\n";
            continue;
        }
        FormatResult r = SqlFormatter::Format(text);
        switch (r.Status) {
            case FormatStatus::Formatted: {
                ++counts.formatted;
                if (r.Changed) ++changed;
                FormatResult again = SqlFormatter::Format(r.Output);
                EXPECT_EQ(again.Status, FormatStatus::Formatted) << name;
                if (!KnownUnstable(name)) {
                    EXPECT_TRUE(again.Output == r.Output) << name << ": formatting twice changed the text";
                }
                break;
            }
            case FormatStatus::ParseFailed:
                if (UsesSqlcmd(text))
                    ++counts.sqlcmd;
                else
                    ++counts.notParsing;
                if (r.Changed) {
                    ++partly;
                    FormatResult again = SqlFormatter::Format(r.Output);
                    EXPECT_TRUE(again.Output == r.Output) << name << ": formatting twice changed the text";
                }
                EXPECT_FALSE(r.RejectedOutput.has_value()) << name;
                // For a file formatted in part the first line only counts the
                // batches; the error that kept a batch back comes next.
                report += name + ": " + (r.Diagnostics.empty() ? std::string("(no message)") : N(r.Diagnostics[0]));
                if (r.Diagnostics.size() > 1) report += " | " + N(r.Diagnostics[1]);
                report += "\n";
                break;
            case FormatStatus::Refused:
                ++counts.refused;
                EXPECT_EQ(r.Output, text) << name;
                EXPECT_TRUE(KnownRefusals().count(name) != 0)
                    << name << " was refused: " << (r.Diagnostics.empty() ? "" : N(r.Diagnostics[0]));
                break;
        }
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%-22s %6s %9s %11s %7s %7s %11s\n", "corpus folder", "files", "formatted", "not parsing", "sqlcmd",
                "refused", "undecodable");
    for (const auto& [folder, c] : folders) {
        std::printf("%-22s %6d %9d %11d %7d %7d %11d\n", folder.c_str(), c.files, c.formatted, c.notParsing,
                    c.sqlcmd, c.refused, c.undecodable);
        all.files += c.files;
        all.formatted += c.formatted;
        all.notParsing += c.notParsing;
        all.sqlcmd += c.sqlcmd;
        all.refused += c.refused;
        all.undecodable += c.undecodable;
    }
    std::printf("%-22s %6d %9d %11d %7d %7d %11d\n", "all", all.files, all.formatted, all.notParsing, all.sqlcmd,
                all.refused, all.undecodable);
    std::cout << "corpus: " << files.size() << " files; " << all.formatted << " formatted (" << changed
              << " changed), " << all.notParsing + all.sqlcmd << " do not parse (" << partly
              << " partly formatted), " << all.refused << " refused (known: " << KnownRefusals().size() << "), "
              << all.undecodable << " not decodable; " << seconds << " s\n";
    std::ofstream("corpus-report.txt", std::ios::binary) << report;
}
