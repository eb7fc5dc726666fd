// kelvra over a scripted formatter.  The input text decides the answer:
//   THROWOTHER  the formatter throws what is not a std::exception
//   THROW       the formatter throws std::runtime_error
//   REFUSE      Refused with one diagnostic and the rejected output
//   DECLINE     Refused before printing: one diagnostic, no rejected output
//   PARTIAL     ParseFailed with the text re-cased (Changed) and two diagnostics
//   NODIAGFAIL  ParseFailed, unchanged, without diagnostics
//   PARSEFAIL   ParseFailed, unchanged, with two diagnostics
//   SHOWOPTIONS Formatted; the output is the resolved options' text
//   GROW        as otherwise, after appending a line to ./f.sql, as an
//               editor saving it meanwhile would
//   SWAP        as otherwise, after changing the case of ./f.sql's letters
//               and giving it back its modification time
//   SURROGATE   Formatted; the output holds a lone surrogate
//   LATE        as otherwise; the rewrite's last check passes, and then an
//               edit lands on the file just before the rename
//   LATER       as otherwise; a writer opens the file just before the rename
//               and writes to it just after
//   REPLACED    as LATER, and then yet another file is renamed over it
//   STALL       as otherwise; the rewrite waits before the rename (its
//               temporary file complete) after creating ./stalled
// and a file beside NAME.sql named NAME.sql.swap that holds a stage ("read",
// "format" or "rename") and a path has NAME.sql replaced by a symbolic link
// to that path: just before it is read, while it is formatted, or just
// before its rewrite's rename.
//   otherwise   Formatted; the text in the configured keyword case
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cli/AtomicFile.h"
#include "cli/FormatRunner.h"
#include "cli/Program.h"
#include "tsql/text/Text.h"

namespace {

using namespace kelvra;
using formatter::FormatResult;
using formatter::FormatStatus;

bool Has(std::u16string_view text, std::u16string_view word) { return text.find(word) != std::u16string_view::npos; }

std::u16string Cased(std::u16string_view text, const formatter::FormatOptions& options) {
    return options.KeywordCase == formatter::KeywordCase::Upper ? text::ToUpperInvariant(text)
                                                                : text::ToLowerInvariant(text);
}

// Edits ./f.sql behind the program's back, between its read and its rewrite.
void EditMeanwhile(bool keepSizeAndTime) {
    struct stat before;
    if (::stat("f.sql", &before) != 0) throw std::runtime_error("f.sql is missing");
    std::stringstream content;
    content << std::ifstream("f.sql", std::ios::binary).rdbuf();
    std::string bytes = content.str();
    if (keepSizeAndTime) {
        for (char& c : bytes) c = std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c);
    } else {
        bytes += "-- added\n";
    }
    std::ofstream("f.sql", std::ios::binary | std::ios::trunc) << bytes;
    if (keepSizeAndTime) {
        struct timespec times[2] = {before.st_atim, before.st_mtim};
        ::utimensat(AT_FDCWD, "f.sql", times, 0);
    }
}

// The file this thread read last.
thread_local std::string tReading;

// Puts a link in the place of `path` when its ".swap" file asks for it at `stage`.
void SwapIfAsked(const std::string& path, const char* stage) {
    std::ifstream marker(path + ".swap");
    std::string at, target;
    if (!(marker >> at >> target) || at != stage) return;
    const std::string link = path + ".link";
    if (::symlink(target.c_str(), link.c_str()) != 0 || std::rename(link.c_str(), path.c_str()) != 0)
        throw std::runtime_error("could not put a link in place of " + path);
}

void BeforeRead(const std::string& path) {
    tReading = path;
    SwapIfAsked(path, "read");
}

// What the rewrite of the file being formatted on this thread meets.
thread_local std::string tWindow;
thread_local int tWriter = -1;

void Append(int fd, const std::string& line) {
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) throw std::runtime_error("write");
}

void InTheWindow(cli::AtomicFile::Stage stage, const std::string& target) {
    using Stage = cli::AtomicFile::Stage;
    if (stage == Stage::BeforeRename) SwapIfAsked(target, "rename");
    if (tWindow == "STALL" && stage == Stage::BeforeRename) {
        std::ofstream("stalled") << "";
        ::sleep(30);
    } else if (tWindow == "LATE" && stage == Stage::BeforeRename) {
        int fd = ::open(target.c_str(), O_WRONLY | O_APPEND);
        Append(fd, "-- late\n");
        ::close(fd);
    } else if (stage == Stage::BeforeRename && (tWindow == "LATER" || tWindow == "REPLACED")) {
        tWriter = ::open(target.c_str(), O_WRONLY | O_APPEND);
    } else if (stage == Stage::AfterRename && tWriter >= 0) {
        Append(tWriter, "-- later\n");
        ::close(tWriter);
        tWriter = -1;
        if (tWindow == "REPLACED") {
            std::ofstream("other.tmp") << "other\n";
            std::rename("other.tmp", target.c_str());
        }
    }
}

FormatResult Fake(std::u16string_view text, const formatter::FormatOptions& options) {
    tWindow.clear();
    if (!tReading.empty()) SwapIfAsked(tReading, "format");
    for (const char* word : {"STALL", "LATE", "LATER", "REPLACED"})
        if (Has(text, text::FromUtf8(word))) tWindow = word;
    if (Has(text, u"GROW")) EditMeanwhile(false);
    if (Has(text, u"SWAP")) EditMeanwhile(true);
    FormatResult r;
    r.Output = std::u16string(text);
    if (Has(text, u"THROWOTHER")) throw 42;
    if (Has(text, u"THROW")) throw std::runtime_error("scripted failure");
    if (Has(text, u"UNPROVEN")) {
        r.Status = FormatStatus::Refused;
        r.Diagnostics = {u"formatted output no longer parses (1:1: x). This is a kelvra bug; the input was left unchanged."};
        r.RejectedOutput = u"rejected";
    } else if (Has(text, u"REFUSE")) {
        r.Status = FormatStatus::Refused;
        r.Diagnostics = {u"comment 1 changed or moved."};
        r.RejectedOutput = u"rejected";
    } else if (Has(text, u"DECLINE")) {
        r.Status = FormatStatus::Refused;
        r.Diagnostics = {u"the script is nested too deeply to format; the input was left unchanged."};
    } else if (Has(text, u"PARTIAL")) {
        r.Status = FormatStatus::ParseFailed;
        r.Output = Cased(text, options);
        r.Changed = r.Output != text;
        r.Diagnostics = {u"2:1: Incorrect syntax near 'x'. (error 46010)", u"5:3: Incorrect syntax near 'y'. (error 46010)"};
    } else if (Has(text, u"NODIAGFAIL")) {
        r.Status = FormatStatus::ParseFailed;
    } else if (Has(text, u"PARSEFAIL")) {
        r.Status = FormatStatus::ParseFailed;
        r.Diagnostics = {u"1:1: Incorrect syntax near 'PARSEFAIL'. (error 46010)", u"3:1: second (error 46010)"};
    } else if (Has(text, u"SURROGATE")) {
        r.Output = std::u16string(text) + u'\xD800';
        r.Changed = true;
    } else if (Has(text, u"SHOWOPTIONS")) {
        r.Output = text::FromUtf8(options.ToString() + "\n");
        r.Changed = r.Output != text;
    } else {
        r.Output = Cased(text, options);
        r.Changed = r.Output != text;
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    cli::AtomicFile::RemoveTemporaryFilesOnSignals();
    cli::AtomicFile::SetStageHook(InTheWindow);
    cli::FormatRunner::SetReadHook(BeforeRead);
    std::vector<std::string> args(argv + 1, argv + argc);
    return kelvra::cli::Program::Run(args, Fake);
}
