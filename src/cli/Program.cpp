#include "cli/Program.h"

#include <algorithm>
#include <exception>
#include <new>

#include "cli/AtomicFile.h"
#include "cli/ExcludeRules.h"
#include "cli/FileList.h"
#include "cli/PathExpander.h"
#include "cli/Paths.h"
#include "cli/Streams.h"
#include "formatter/api/ParserFactory.h"

#ifndef KELVRA_PROGRAM_VERSION
#define KELVRA_PROGRAM_VERSION ""
#endif

namespace kelvra::cli {

namespace {

// The usage text; {parser-versions} stands for the words of the version table.
constexpr std::string_view kUsageTemplate =
    R"(kelvra — Kept Even Layout for your T-SQL

USAGE
  kelvra [options] < input.sql          format stdin to stdout
  kelvra [options] file.sql             format one file to stdout
  kelvra --write [options] <paths...>   rewrite files in place
  kelvra --check [options] <paths...>   exit nonzero if any file would change

  A path may be a file or a directory. Directories are searched for *.sql, so
  `kelvra --check src/` means the same thing in every shell — unlike a `**` glob,
  which a default bash silently collapses to one directory level.

OPTIONS
  -w, --write               rewrite each file in place
      --check               report which files would change; write nothing
      --files-from <path>   read paths from a file, or from stdin with `-`;
                            separated by newlines, or by NUL if any is present
      --baseline <path>     with --check, forgive files this baseline still covers
      --write-baseline      record every file that would change and exit 0
      --config <path>       use this config file instead of discovering one
      --stdin-filepath <p>  path stdin's content came from, used to find .kelvra.json
      --parser-version <v>  {parser-versions}
      --range <a:b>         reserved; not implemented
  -h, --help                this text
      --version             version and parser grammar

CONFIG
  The nearest .kelvra.json at or above the file being formatted wins. Keys:
  maxWidth, indentSize, useTabs, keywordCase ("upper"|"lower"), leadingCommas,
  recaseBuiltInFunctions, alwaysBreakSelectList, alwaysBreakWhere, maxBlankLines,
  parserVersion, initialQuotedIdentifiers, exclude.

  "recaseBuiltInFunctions" (default true) gives built-in function names and
  global variables the configured keyword case: `getdate()` becomes `GETDATE()`,
  `@@rowcount` becomes `@@ROWCOUNT`. Only unqualified, undelimited calls are
  touched, never `dbo.MyFunc(...)` or `[len](...)`, and only documented global
  variables, never your own `DECLARE @@MyVar`.

  "exclude" is a list of globs, relative to the config file's own directory:
    { "exclude": ["db/generated/**", "*.gen.sql", "vendor/"] }
  `*` and `?` stay within one path segment, `**` spans them, a pattern with no
  slash matches at any depth, and naming a directory excludes what is under it.
  Matching is case-insensitive everywhere, so a repository behaves the same on a
  Windows laptop and a Linux runner.

ADOPTING ON AN EXISTING CODEBASE
  --check on an established repository fails on everything at once, so:
    kelvra --write-baseline src/         record today's unformatted files
    kelvra --check --baseline .kelvra-baseline src/
  A baseline entry is the hash of a file's current, unformatted bytes. Editing the
  file changes the hash and the exemption ends, so the count only goes down.

ONLY WHAT CHANGED
  kelvra has no dependency on git; hand it the list instead:
    git diff --name-only --diff-filter=ACM -z | kelvra --check --files-from -

EXIT CODES
  0  formatted, or --check found nothing to change
  1  input could not be parsed, or --check found a file that would change;
     the file is untouched, but --write formats the batches that do parse
  2  kelvra's own problem: a refusal, bad arguments, or an unreadable file

kelvra never rewrites a file it cannot prove it formatted safely: every output is
re-parsed and token-compared against the input, and anything unrecognised is passed
through byte-for-byte.)";

// "2008|2012|...|2025|fabricdw, or 80…180": every word offered is accepted.
std::string ParserVersionChoices() {
    const formatter::OfferedVersionWords& w = formatter::ParserFactory::OfferedWords();
    std::string words;
    for (const auto* list : {&w.Years, &w.Dialects})
        for (const std::string& word : *list) words += (words.empty() ? "" : "|") + word;
    return words + ", or " + std::to_string(w.LowestLevel) + "…" + std::to_string(w.HighestLevel);
}

const std::string& Usage() {
    static const std::string usage = [] {
        std::string text(kUsageTemplate);
        constexpr std::string_view mark = "{parser-versions}";
        text.replace(text.find(mark), mark.size(), ParserVersionChoices());
        return text;
    }();
    return usage;
}

void WriteToStdout(const std::string& text) {
    std::error_code ignored;
    WriteStdout(text, ignored);
}

int RunUnguarded(const std::vector<std::string>& args, const FormatFunction& format) {
    CommandLine commandLine;
    std::string message;
    if (!CommandLine::TryParse(args, commandLine, message)) {
        Say(message);
        SayPlain("Try 'kelvra --help'.");
        return ExitCode(RunOutcome::Error);
    }
    switch (commandLine.Mode) {
    case Mode::Help:
        WriteToStdout(Usage() + "\n");
        return ExitCode(RunOutcome::Ok);
    case Mode::Version:
        WriteToStdout("kelvra " + Program::Version() + "\nT-SQL grammar " +
                      std::to_string(formatter::FormatOptions::Default().ParserVersion) +
                      ", overridable with --parser-version\n");
        return ExitCode(RunOutcome::Ok);
    case Mode::Stdin: {
        FormatRunner runner(Mode::Stdin, formatter::FormatOptions::Default(), commandLine.ConfigPath,
                            commandLine.ParserVersion, nullptr, format);
        return ExitCode(runner.RunStdin(commandLine.StdinFilePath));
    }
    default:
        return ExitCode(Program::RunOverFiles(commandLine, format));
    }
}

}  // namespace

const char* Program::UsageText() { return Usage().c_str(); }

std::string Program::VersionFrom(std::string_view informational) {
    if (informational.empty()) return "0.0.0-dev";
    return std::string(informational.substr(0, informational.find('+')));
}

std::string Program::Version() { return VersionFrom(KELVRA_PROGRAM_VERSION); }

int Program::Run(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return Run(args, DefaultFormatter());
}

int Program::Run(const std::vector<std::string>& args, const FormatFunction& format) {
    try {
        return RunUnguarded(args, format);
    } catch (const std::bad_alloc&) {
        // Not a fault of the program: the machine or its limits gave out.
        Say("there is not enough memory to go on.");
        SayPlain("No file was modified after this point.");
        return ExitCode(RunOutcome::Error);
    } catch (const std::exception& e) {
        Say(std::string("internal error — ") + TypeNameOf(e) + ": " + e.what());
    } catch (...) {
        Say("internal error — unknown error");
    }
    SayPlain("This is a kelvra bug. No file was modified after this point.");
    return ExitCode(RunOutcome::Error);
}

RunOutcome Program::RunOverFiles(const CommandLine& commandLine, const FormatFunction& format) {
    ExcludeRules rules(commandLine.ConfigPath);
    PathExpander expander(rules);
    std::string message;
    for (const auto& path : commandLine.Paths) {
        if (!expander.TryAdd(path, true, message)) {
            Say(message);
            return RunOutcome::Error;
        }
    }
    if (commandLine.FilesFrom) {
        std::vector<std::string> listed;
        if (!FileList::TryRead(*commandLine.FilesFrom, listed, message)) {
            Say(message);
            return RunOutcome::Error;
        }
        for (const auto& path : listed) {
            if (!expander.TryAdd(path, false, message)) {
                Say(message);
                return RunOutcome::Error;
            }
        }
    }
    std::vector<std::string>& files = expander.Files();
    std::sort(files.begin(), files.end());

    // Folders that could not be searched were reported as they were met; the
    // run still does what it can, but it does not end as a success.
    const RunOutcome expansion = expander.UnreadableCount() > 0 ? RunOutcome::Error : RunOutcome::Ok;

    if (expander.ExcludedCount() > 0)
        Say(std::to_string(expander.ExcludedCount()) + " file(s) excluded by .kelvra.json");
    if (files.empty()) {
        Say("no .sql files to check.");
        return expansion;
    }
    if (commandLine.Mode == Mode::ToStdout && files.size() > 1) {
        Say("that matched " + std::to_string(files.size()) +
            " files, and formatting them all to stdout would run them together. Use --write to rewrite "
            "them, or --check to test them.");
        return RunOutcome::Error;
    }
    Baseline loaded;
    Baseline* baseline = nullptr;
    if (commandLine.Mode == Mode::Check && commandLine.BaselinePath) {
        if (!Baseline::TryLoad(*commandLine.BaselinePath, loaded, message)) {
            Say(message);
            return RunOutcome::Error;
        }
        baseline = &loaded;
    }
    // A baseline that could not be written is known before any file runs.
    if (commandLine.Mode == Mode::WriteBaseline && commandLine.BaselinePath && IsSymbolicLink(*commandLine.BaselinePath)) {
        Say(*commandLine.BaselinePath + ": could not write — " +
            Describe(AtomicFile::Error(AtomicFile::Refusal::SymbolicLink)));
        return RunOutcome::Error;
    }
    FormatRunner runner(commandLine.Mode, formatter::FormatOptions::Default(), commandLine.ConfigPath,
                        commandLine.ParserVersion, baseline, format);
    runner.SetWalked(&expander.Walked());
    RunOutcome outcome = runner.RunFiles(files);
    if (commandLine.Mode == Mode::WriteBaseline) {
        std::string path = commandLine.BaselinePath.value_or(std::string(Baseline::DefaultFileName));
        if (expansion == RunOutcome::Error) {
            Say(path + " not written — a folder could not be searched, so the baseline would miss its files.");
            return RunOutcome::Error;
        }
        return WriteBaseline(path, runner, outcome);
    }
    ReportBaselineUse(runner, baseline);
    return Worst(expansion, outcome);
}

RunOutcome Program::WriteBaseline(const std::string& baselinePath, const FormatRunner& runner, RunOutcome outcome) {
    if (outcome == RunOutcome::Error) {
        Say(baselinePath + " not written — a file was refused, which is a kelvra bug.");
        return RunOutcome::Error;
    }
    // A baseline line cannot hold a name with a line break or with blanks at
    // its ends; such a file is left out rather than corrupting the file.
    const std::string base = DirectoryOf(FullPath(baselinePath));
    std::vector<std::pair<std::string, std::string>> recorded;
    int leftOut = runner.LeftOutOfBaselineCount();
    for (const auto& entry : runner.PendingBaseline()) {
        if (Baseline::CanRecord(Baseline::Relative(base, entry.first))) {
            recorded.push_back(entry);
        } else {
            Say(entry.first + ": its name cannot be stored in a baseline line, so it was left out.");
            ++leftOut;
        }
    }
    std::string message;
    if (!Baseline::TryWrite(baselinePath, recorded, message)) {
        Say(message);
        return RunOutcome::Error;
    }
    Say(baselinePath + " written with " + std::to_string(recorded.size()) +
        " file(s). Check them from now on with --check --baseline.");
    // A later --check --baseline would still fail on a file left out (one
    // that cannot be decoded cannot be forgiven either): say so, and do not
    // end as a success.
    if (leftOut > 0) {
        Say(std::to_string(leftOut) + " file(s) could not be recorded, so --check --baseline will still fail on them.");
        return RunOutcome::Failed;
    }
    return RunOutcome::Ok;
}

void Program::ReportBaselineUse(const FormatRunner& runner, const Baseline* baseline) {
    if (!baseline) return;
    if (runner.CoveredCount() > 0)
        Say(std::to_string(runner.CoveredCount()) + " file(s) still unformatted, allowed by the baseline.");
    std::size_t n = baseline->Untouched().size();
    if (n >= 1)
        Say(std::to_string(n) + " baseline " + (n == 1 ? "entry is" : "entries are") +
            " no longer needed and can be deleted.");
}

}  // namespace kelvra::cli
