// Formats one input at a time (standard input, or one file of a file run),
// reports the result and does what the mode asks with it.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/AtomicFile.h"
#include "cli/Baseline.h"
#include "cli/CommandLine.h"
#include "cli/Paths.h"
#include "cli/RunOutcome.h"
#include "formatter/api/FormatOptions.h"
#include "formatter/api/FormatResult.h"

namespace kelvra::cli {

// The formatter as the runner sees it: text and options in, result out.  It
// may throw; the runner reports that as an internal error of that input.
using FormatFunction =
    std::function<formatter::FormatResult(std::u16string_view text, const formatter::FormatOptions& options)>;

class FormatRunner {
public:
    FormatRunner(cli::Mode mode, formatter::FormatOptions baseOptions, std::optional<std::string> configPath,
                 std::optional<std::int32_t> parserVersion, Baseline* baseline, FormatFunction format);

    // Standard input to standard output.  `stdinFilePath` names the input in
    // messages and selects its configuration; it is never read.
    RunOutcome RunStdin(const std::optional<std::string>& stdinFilePath);
    // Every file in order, also after failures; the largest outcome.  In
    // --check and --write several files run at once on a pool of workers
    // (WorkerCount); each file's messages are held and written in the files'
    // order, so the run reads exactly as one worker's would.
    RunOutcome RunFiles(const std::vector<std::string>& files);
    // The files of the run a folder's walk found (kept by the caller): each
    // is read only while it is still the file the walk found, never through
    // a link, and rewritten only at its own path.
    void SetWalked(const WalkedFiles* walked) { walked_ = walked; }
    // How many workers run `fileCount` files in `mode`: one for a single
    // file and in the modes that write to standard output or gather a
    // baseline, else one per processor this process may use.
    static std::size_t WorkerCount(cli::Mode mode, std::size_t fileCount);
    RunOutcome RunFile(const std::string& path);

    // Writes the result's messages; the outcome its status gives.
    RunOutcome Report(const std::string& label, const formatter::FormatResult& result, std::u16string_view input);

    // The options for inputs of `directory` (a full path, or none for
    // standard input without --stdin-filepath), cached per directory.
    bool TryResolveOptions(const std::optional<std::string>& directory, formatter::FormatOptions& options,
                           std::string& message);

    // Mode WriteBaseline: the files to record, as (path, bytes), in run order.
    const std::vector<std::pair<std::string, std::string>>& PendingBaseline() const { return pending_; }
    // Mode WriteBaseline: files that --check would fail on but that could not
    // be recorded (they cannot be decoded without loss).
    int LeftOutOfBaselineCount() const { return leftOut_; }
    // Mode Check: files forgiven by the baseline.
    int CoveredCount() const { return covered_; }

    static std::string First(const formatter::FormatResult& result);

    // A seam for tests: called with each file's path just before the file is
    // read.  Null (nothing is called) unless a test program sets it.
    using ReadHook = void (*)(const std::string& path);
    static void SetReadHook(ReadHook hook);

private:
    // Formats a file's bytes; frees them as soon as the mode has no more use
    // for them (writing to standard output or in place needs only the text).
    // `read` is the file as it was read, still open (mode Write only).
    RunOutcome FormatFileBytes(const std::string& path, std::string& bytes, const FileSnapshot* read);
    // What the walk found at `path`; null for a file named as it is.
    const FileIdentity* FoundByWalk(const std::string& path) const;
    // Reports the temporary files of this program beside `files` (mode
    // Write) and removes those made before this run began.
    void ClearLeftovers(const std::vector<std::string>& files) const;
    RunOutcome RunFilesInOrder(const std::vector<std::string>& files);
    RunOutcome RunFilesOnWorkers(const std::vector<std::string>& files, std::size_t workers);

    cli::Mode mode_;
    formatter::FormatOptions base_;
    std::optional<std::string> configPath_;
    std::optional<std::int32_t> parserVersion_;
    Baseline* baseline_;
    FormatFunction format_;
    const WalkedFiles* walked_ = nullptr;
    // Guards what workers share: the options cache, the baseline and its count.
    std::mutex shared_;
    std::map<std::string, formatter::FormatOptions> optionsByDirectory_;
    std::vector<std::pair<std::string, std::string>> pending_;
    int leftOut_ = 0;
    int covered_ = 0;
    struct timespec started_ {};
};

}  // namespace kelvra::cli
