#include "cli/FormatRunner.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <set>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <new>
#include <string_view>
#include <thread>

#include "cli/AtomicFile.h"
#include "cli/ConfigFile.h"
#include "cli/FormattingThread.h"
#include "cli/Paths.h"
#include "cli/SqlcmdDirectives.h"
#include "cli/Streams.h"
#include "formatter/text/SourceEncoding.h"
#include "tsql/text/Text.h"

namespace kelvra::cli {

namespace {

using formatter::FormatOptions;
using formatter::FormatResult;
using formatter::FormatStatus;
using formatter::SourceEncoding;

constexpr const char* kStdinLabel = "<stdin>";

void SayUndecodable(const std::string& label, const SourceEncoding& encoding) {
    Say(label + ": cannot be read as " + encoding.Name() +
        " without changing its bytes, so it was left alone. If it is a legacy code page (Windows-1252 and "
        "friends), re-save it as UTF-8 or UTF-16.");
}

// The proof's reasons end by saying what the refusal line has said already:
// that sentence is written once.
std::string WithoutClosingSentence(std::string reason) {
    static constexpr std::string_view kClosing = " This is a kelvra bug; the input was left unchanged.";
    if (reason.ends_with(kClosing)) reason.resize(reason.size() - kClosing.size());
    return reason;
}

void SayInternalError(const std::string& label, const std::exception& e) {
    Say(label + ": internal error — " + TypeNameOf(e) + ": " + e.what() +
        ". This is a kelvra bug; the input was left unchanged.");
}

// Standard output always gets UTF-8 without a byte-order mark.  Text that
// cannot be encoded is a formatter fault: `fallback` (the input's own bytes,
// or nothing) is written instead.  Messages name `label`; false once one was
// written.  The text is checked whole first and then encoded a slice at a
// time, so that a large output is never held twice over.
bool TryWriteTextToStdout(const std::string& label, std::u16string_view text, std::string_view fallback) {
    if (const std::size_t at = text::FirstLoneSurrogate(text); at != std::u16string_view::npos) {
        std::error_code ignored;
        WriteStdout(fallback, ignored);
        Say(label + ": internal error — the formatted text holds a lone surrogate at code unit " + std::to_string(at) +
            " and cannot be written as UTF-8. This is a kelvra bug; the input was left unchanged.");
        return false;
    }
    constexpr std::size_t kSliceUnits = 64 * 1024;
    std::string bytes;
    std::error_code error;
    while (!text.empty()) {
        // A slice never ends between the halves of a pair (the text holds
        // only whole pairs, so a slice of at least two units always moves on).
        const std::size_t n = text::SafePrefixLength(text, kSliceUnits);
        std::size_t ignored = 0;
        text::TryUtf16ToUtf8(text.substr(0, n), bytes, ignored);
        text.remove_prefix(n);
        if (!WriteStdout(bytes, error)) {
            Say("standard output: could not write — " + Describe(error));
            return false;
        }
    }
    return true;
}

}  // namespace

FormatRunner::FormatRunner(cli::Mode mode, FormatOptions baseOptions, std::optional<std::string> configPath,
                           std::optional<std::int32_t> parserVersion, Baseline* baseline, FormatFunction format)
    : mode_(mode),
      base_(std::move(baseOptions)),
      configPath_(std::move(configPath)),
      parserVersion_(parserVersion),
      baseline_(baseline),
      format_(std::move(format)) {
    ::clock_gettime(CLOCK_REALTIME, &started_);
}

std::string FormatRunner::First(const FormatResult& result) {
    return result.Diagnostics.empty() ? std::string() : text::ToUtf8(result.Diagnostics.front());
}

bool FormatRunner::TryResolveOptions(const std::optional<std::string>& directory, FormatOptions& options,
                                     std::string& message) {
    std::string key = directory.value_or(std::string());
    {
        std::lock_guard<std::mutex> lock(shared_);
        if (auto it = optionsByDirectory_.find(key); it != optionsByDirectory_.end()) {
            options = it->second;
            return true;
        }
    }
    // Resolved without the lock (nothing it reads changes during a run), so
    // that workers on other folders do not wait on these look-ups; workers
    // that miss the same folder at once resolve it alike, and the first keeps it.
    FormatOptions resolved = base_;
    std::optional<std::string> file = configPath_ ? configPath_ : ConfigFile::Discover(directory);
    if (configPath_ && KindOf(*configPath_) == PathKind::Missing) {
        const std::error_code why = LookUpError(*configPath_);
        message = "--config: " + *configPath_ + (why ? ": " + Describe(why) : std::string(" does not exist."));
        return false;
    }
    if (file && !ConfigFile::TryLoad(*file, base_, resolved, message)) return false;
    if (parserVersion_) resolved.ParserVersion = *parserVersion_;
    std::lock_guard<std::mutex> lock(shared_);
    options = optionsByDirectory_.emplace(std::move(key), std::move(resolved)).first->second;
    return true;
}

RunOutcome FormatRunner::Report(const std::string& label, const FormatResult& result, std::u16string_view input) {
    switch (result.Status) {
    case FormatStatus::Formatted:
        return RunOutcome::Ok;
    case FormatStatus::ParseFailed:
        if (result.Changed) {
            Say(label + ": " + First(result));
            for (std::size_t i = 1; i < result.Diagnostics.size(); ++i)
                Say("  " + text::ToUtf8(result.Diagnostics[i]));
        } else if (auto directive = SqlcmdDirectives::Find(input)) {
            Say(label + ": contains SQLCMD syntax (" + *directive +
                "), which is not T-SQL and cannot be parsed. Left unchanged.");
        } else {
            Say(label + ": could not be parsed, so it was left unchanged. " + First(result));
        }
        return RunOutcome::Failed;
    case FormatStatus::Refused:
        // A refusal before printing (a script nested too deeply, a control
        // character between tokens) is not a failed proof: its reason says why.
        if (!result.RejectedOutput.has_value()) {
            Say(label + ": left unchanged: " + First(result));
            return RunOutcome::Error;
        }
        Say(label + ": formatted output failed verification, so the file was left unchanged. " +
            "This is a kelvra bug — please report it. " + WithoutClosingSentence(First(result)));
        return RunOutcome::Error;
    }
    return RunOutcome::Error;
}

RunOutcome FormatRunner::RunStdin(const std::optional<std::string>& stdinFilePath) {
    const std::string label = stdinFilePath.value_or(kStdinLabel);
    std::string bytes;
    std::error_code error;
    if (!ReadStdin(bytes, error)) {
        Say(label + ": " + Describe(error));
        return RunOutcome::Error;
    }
    // Standard input is held to the same standard as a file: text that does
    // not decode without loss goes back out byte for byte.
    auto echoInput = [&] {
        std::error_code ignored;
        WriteStdout(bytes, ignored);
    };
    SourceEncoding encoding = SourceEncoding::Detect(bytes);
    std::u16string input;
    if (!encoding.TryDecodeRoundTrip(bytes, input)) {
        echoInput();
        SayUndecodable(label, encoding);
        return RunOutcome::Failed;
    }

    std::optional<std::string> directory;
    if (stdinFilePath) directory = DirectoryOf(FullPath(*stdinFilePath));
    FormatOptions options;
    std::string message;
    if (!TryResolveOptions(directory, options, message)) {
        Say(message);
        return RunOutcome::Error;
    }

    FormatResult result;
    try {
        result = format_(input, options);
    } catch (const std::exception& e) {
        echoInput();
        SayInternalError(label, e);
        return RunOutcome::Error;
    }
    if (!TryWriteTextToStdout(label, result.Output, bytes)) return RunOutcome::Error;
    return Report(label, result, input);
}

std::size_t FormatRunner::WorkerCount(cli::Mode mode, std::size_t fileCount) {
    if (fileCount <= 1 || (mode != cli::Mode::Check && mode != cli::Mode::Write)) return 1;
    std::size_t processors = 0;
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = static_cast<std::size_t>(CPU_COUNT(&allowed));
    if (processors == 0) processors = std::thread::hardware_concurrency();
    // A rewrite holds up to four descriptors at once (the file read, the
    // check that it may be written, the new copy, its folder): under a low
    // limit on open files, fewer workers run rather than files failing.
    struct rlimit open;
    if (::getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY)
        processors = std::min<std::size_t>(processors, open.rlim_cur > 16 ? (open.rlim_cur - 16) / 4 : 1);
    return std::clamp<std::size_t>(processors, 1, fileCount);
}

void FormatRunner::ClearLeftovers(const std::vector<std::string>& files) const {
    std::set<std::string> folders;
    for (const auto& file : files)
        folders.insert(DirectoryOf(FullPath(FoundByWalk(file) != nullptr ? file : AtomicFile::ResolveLink(file))));
    for (const auto& folder : folders) {
        for (const AtomicFile::Leftover& leftover : AtomicFile::LeftoversIn(folder)) {
            // One made since this run began belongs to a run still going on.
            const bool older = leftover.Modified.tv_sec < started_.tv_sec ||
                               (leftover.Modified.tv_sec == started_.tv_sec && leftover.Modified.tv_nsec < started_.tv_nsec);
            if (leftover.InUse || !older) {
                Say(leftover.Path + ": a temporary file of another kelvra run going on now; left alone.");
            } else if (::unlink(leftover.Path.c_str()) == 0 || errno == ENOENT) {
                Say(leftover.Path + ": a temporary file left by an earlier kelvra run that was stopped; removed.");
            } else {
                Say(leftover.Path + ": a temporary file left by an earlier kelvra run that was stopped; it could not "
                                    "be removed — " + Describe(std::error_code(errno, std::generic_category())));
            }
        }
    }
}

RunOutcome FormatRunner::RunFiles(const std::vector<std::string>& files) {
    // A run stopped before it could clean up (SIGKILL, a power cut) leaves
    // its temporary files behind: those beside the files to rewrite go now.
    if (mode_ == cli::Mode::Write) ClearLeftovers(files);
    if (std::size_t workers = WorkerCount(mode_, files.size()); workers > 1) return RunFilesOnWorkers(files, workers);
    return RunFilesInOrder(files);
}

RunOutcome FormatRunner::RunFilesInOrder(const std::vector<std::string>& files) {
    RunOutcome worst = RunOutcome::Ok;
    for (const auto& file : files) worst = Worst(worst, RunFile(file));
    return worst;
}

RunOutcome FormatRunner::RunFilesOnWorkers(const std::vector<std::string>& files, std::size_t workers) {
    // Workers take the files in turns; this thread writes each file's held
    // messages as soon as it and every file before it are done.
    struct Done {
        std::string messages;
        RunOutcome outcome = RunOutcome::Ok;
        std::exception_ptr error;  // what RunFile let through: rethrown in its turn
        bool finished = false;
    };
    std::vector<Done> done(files.size());

    // A turn is every name of one file (a link and its target, hard links),
    // run in the names' order as one worker would, so that no two workers
    // rewrite one file.  The largest are taken first, so that the run does
    // not end waiting on one large file taken last.
    struct Turn {
        std::int64_t size = 0;
        std::vector<std::size_t> files;
    };
    std::vector<Turn> turns;
    std::map<std::pair<dev_t, ino_t>, std::size_t> turnOf;
    for (std::size_t i = 0; i < files.size(); ++i) {
        struct stat st;
        const bool known = ::stat(files[i].c_str(), &st) == 0;
        std::size_t t = turns.size();
        if (known) t = turnOf.emplace(std::make_pair(st.st_dev, st.st_ino), t).first->second;
        if (t == turns.size()) turns.emplace_back();
        turns[t].files.push_back(i);
        if (known) turns[t].size = std::max<std::int64_t>(turns[t].size, st.st_size);
    }
    std::stable_sort(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) { return a.size > b.size; });

    std::atomic<std::size_t> next{0};
    // After a file that RunFile let an error through, a run of one worker
    // would stop: files after it in order are not run.
    std::atomic<std::size_t> stopAfter{files.size()};
    std::mutex mutex;
    std::condition_variable finished;
    // The file this thread waits for (guarded by `mutex`): only its end
    // wakes this thread, not the end of every file after it.
    std::size_t awaited = 0;

    auto work = [&] {
        for (std::size_t taken; (taken = next.fetch_add(1)) < turns.size();) {
            for (std::size_t i : turns[taken].files) {
                Done result;
                if (i <= stopAfter.load()) {
                    try {
                        HeldMessages held(result.messages);
                        result.outcome = RunFile(files[i]);
                    } catch (...) {
                        result.error = std::current_exception();
                        for (std::size_t was = stopAfter.load(); i < was && !stopAfter.compare_exchange_weak(was, i);) {
                        }
                    }
                }
                result.finished = true;
                bool awaitedNow;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    done[i] = std::move(result);
                    awaitedNow = i == awaited;
                }
                if (awaitedNow) finished.notify_one();  // only this thread waits
            }
        }
    };
    // Each worker has the stack of the thread that runs a file alone, so a
    // file gets the same answer whatever else the run holds.  A pool that
    // cannot start a thread runs on the ones it has; one that has none runs
    // the files on this thread.
    std::vector<FormattingThread> pool;
    pool.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) {
        FormattingThread worker;
        if (!worker.Start(work)) break;
        pool.push_back(std::move(worker));
    }
    if (pool.empty()) return RunFilesInOrder(files);

    RunOutcome worst = RunOutcome::Ok;
    std::exception_ptr error;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Done result;
        {
            std::unique_lock<std::mutex> lock(mutex);
            awaited = i;
            finished.wait(lock, [&] { return done[i].finished; });
            result = std::move(done[i]);
        }
        SayHeld(result.messages);
        if (result.error) {
            // As a run of one worker would, the run ends here.
            error = result.error;
            break;
        }
        worst = Worst(worst, result.outcome);
    }
    for (FormattingThread& t : pool) t.Join();
    if (error) std::rethrow_exception(error);
    return worst;
}

namespace {
std::atomic<FormatRunner::ReadHook> gReadHook{nullptr};
}  // namespace

void FormatRunner::SetReadHook(ReadHook hook) { gReadHook.store(hook); }

const FileIdentity* FormatRunner::FoundByWalk(const std::string& path) const {
    if (walked_ == nullptr) return nullptr;
    auto found = walked_->find(path);
    return found != walked_->end() ? &found->second : nullptr;
}

RunOutcome FormatRunner::RunFile(const std::string& path) {
    std::string bytes, message;
    struct stat status;
    // A rewrite keeps the file open from the read, to make sure afterwards
    // that no edit landed on it meanwhile.
    int kept = -1;
    const FileIdentity* found = FoundByWalk(path);
    // An internal error is reported for this file alone; the run goes on.
    try {
        if (ReadHook hook = gReadHook.load()) hook(path);
        // A file the walk found is opened without following a link, and
        // must be the very file it found: one put in its place since may
        // lead anywhere.
        const bool opened = TryReadFile(path, bytes, message, &status, mode_ == cli::Mode::Write ? &kept : nullptr,
                                      found == nullptr);
        if (found != nullptr && (opened ? !found->Is(status) : IsSymbolicLink(path))) {
            if (kept >= 0) ::close(kept);
            Say(path + ": " + Describe(AtomicFile::Error(AtomicFile::Refusal::ReplacedSinceFound)));
            return RunOutcome::Error;
        }
        if (!opened) {
            Say(message);
            return RunOutcome::Error;
        }
        FileSnapshot read;
        if (kept >= 0) read = FileSnapshot(kept, status, bytes);
        return FormatFileBytes(path, bytes, kept >= 0 ? &read : nullptr);
    } catch (const std::bad_alloc&) {
        Say(path + ": there is not enough memory to format it, so it was left as it is.");
        return RunOutcome::Error;
    } catch (const std::exception& e) {
        SayInternalError(path, e);
        return RunOutcome::Error;
    }
}

RunOutcome FormatRunner::FormatFileBytes(const std::string& path, std::string& bytes, const FileSnapshot* read) {
    SourceEncoding encoding = SourceEncoding::Detect(bytes);
    std::u16string input;
    if (!encoding.TryDecodeRoundTrip(bytes, input)) {
        SayUndecodable(path, encoding);
        if (mode_ == cli::Mode::WriteBaseline) ++leftOut_;
        return RunOutcome::Failed;
    }
    // Only the check modes read the bytes again (a baseline holds them).
    if (mode_ == cli::Mode::ToStdout || mode_ == cli::Mode::Write) std::string().swap(bytes);
    FormatOptions options;
    std::string message;
    if (!TryResolveOptions(DirectoryOf(FullPath(path)), options, message)) {
        Say(message);
        return RunOutcome::Error;
    }
    FormatResult result = format_(input, options);
    RunOutcome outcome = Report(path, result, input);
    const bool eligible = result.Changed || outcome == RunOutcome::Failed;

    switch (mode_) {
    case cli::Mode::ToStdout:
        if (!TryWriteTextToStdout(path, result.Output, {})) return RunOutcome::Error;
        return outcome;
    case cli::Mode::Write: {
        if (!result.Changed) return outcome;
        std::string out;
        if (!encoding.TryEncode(result.Output, out, message)) {
            Say(path + ": could not write — " + message);
            return RunOutcome::Error;
        }
        std::string kept;
        if (std::error_code e = AtomicFile::Write(path, out, read, &kept, FoundByWalk(path) == nullptr)) {
            if (e == AtomicFile::Error(AtomicFile::Refusal::EditedWhileWritten))
                Say(path + ": " + e.message() +
                    (kept.empty() ? "; the formatted text could not be kept" : "; the formatted text is in " + kept) +
                    ". Run kelvra on it again.");
            else if (e == AtomicFile::Error(AtomicFile::Refusal::EditKeptBeside))
                Say(path + ": " + e.message() + "; it was kept in " + kept + ".");
            else
                Say(path + ": could not write — " + Describe(e));
            return RunOutcome::Error;
        }
        Say(path + " formatted");
        return outcome;
    }
    case cli::Mode::Check:
        if (!eligible || outcome == RunOutcome::Error) return outcome;
        if (baseline_) {
            std::lock_guard<std::mutex> lock(shared_);
            if (baseline_->Covers(path, bytes)) {
                ++covered_;
                return RunOutcome::Ok;
            }
        }
        if (result.Changed) Say(path + " would be reformatted");
        return RunOutcome::Failed;
    case cli::Mode::WriteBaseline:
        if (!eligible || outcome == RunOutcome::Error) return outcome;
        pending_.emplace_back(path, bytes);
        return RunOutcome::Ok;
    default:
        return outcome;
    }
}

}  // namespace kelvra::cli
