#include "cli/CommandLine.h"

#include "formatter/api/ParserFactory.h"

namespace kelvra::cli {

namespace {

// The advice after an unrecognised --parser-version: a few of the words it
// takes, as examples (the usage text lists them all).
constexpr const char* kParserVersionAdvice =
    "Use a product year (2016, 2019, 2022, 2025), a compatibility level (80…180), or fabricdw.";

constexpr const char* kRangeMessage =
    "--range is reserved and not implemented yet. Range formatting needs the layout engine to reason "
    "about a partial document; formatting the whole file instead would silently overwrite text outside "
    "the range.";

constexpr const char* kNeedsPathTail =
    " needs at least one file or directory. Reading stdin cannot rewrite anything; drop the flag to "
    "format stdin to stdout.";

// Takes the argument after `i` as the value of `option`.
bool TryTakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& option,
                  std::optional<std::string>& value, std::string& message) {
    if (i + 1 >= args.size()) {
        message = option + " needs a value.";
        return false;
    }
    value = args[++i];
    return true;
}

}  // namespace

bool CommandLine::TryParse(const std::vector<std::string>& args, CommandLine& result, std::string& message) {
    CommandLine cl;
    bool write = false, check = false, writeBaseline = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            result = CommandLine{};
            result.Mode = Mode::Help;
            return true;
        }
        if (a == "--version") {
            result = CommandLine{};
            result.Mode = Mode::Version;
            return true;
        }
        if (a == "-w" || a == "--write") {
            write = true;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--write-baseline") {
            writeBaseline = true;
        } else if (a == "--config") {
            if (!TryTakeValue(args, i, a, cl.ConfigPath, message)) return false;
        } else if (a == "--baseline") {
            if (!TryTakeValue(args, i, a, cl.BaselinePath, message)) return false;
        } else if (a == "--files-from") {
            if (!TryTakeValue(args, i, a, cl.FilesFrom, message)) return false;
        } else if (a == "--stdin-filepath") {
            if (!TryTakeValue(args, i, a, cl.StdinFilePath, message)) return false;
        } else if (a == "--parser-version") {
            std::optional<std::string> text;
            if (!TryTakeValue(args, i, a, text, message)) return false;
            std::int32_t version = 0;
            if (!formatter::ParserFactory::TryParseVersion(*text, version)) {
                message = "--parser-version: \"" + *text + "\" is not recognised. " + kParserVersionAdvice;
                return false;
            }
            cl.ParserVersion = version;
        } else if (a == "--range") {
            message = kRangeMessage;
            return false;
        } else if (a.size() >= 2 && a[0] == '-') {
            message = "unknown option: " + a;
            return false;
        } else {
            cl.Paths.push_back(a);
        }
    }

    const bool anyMode = write || check || writeBaseline;
    if (write && check) {
        message = "--write and --check are mutually exclusive: one rewrites files, the other promises not to.";
        return false;
    }
    if (writeBaseline && (write || check)) {
        message =
            "--write-baseline replaces --check rather than joining it: it records what would change instead "
            "of failing on it. Run it on its own, then use --check --baseline afterwards.";
        return false;
    }
    if (cl.BaselinePath && write) {
        message =
            "--baseline applies to --check, not --write. It records which files may stay unformatted; "
            "--write formats whatever it is given. Use exclude in .kelvra.json to skip files entirely.";
        return false;
    }
    if (cl.BaselinePath && !check && !writeBaseline) {
        message = "--baseline needs --check or --write-baseline.";
        return false;
    }
    if (anyMode && cl.Paths.empty() && !cl.FilesFrom) {
        message = std::string(write ? "--write" : check ? "--check" : "--write-baseline") + kNeedsPathTail;
        return false;
    }
    if (cl.FilesFrom && !anyMode) {
        message =
            "--files-from needs --write, --check or --write-baseline: a list of files has nowhere to go "
            "when the output is stdout.";
        return false;
    }
    if (cl.Paths.size() > 1 && !anyMode) {
        message =
            "several files given without --write or --check. Formatting them all to stdout would run them "
            "together; say what to do with the output.";
        return false;
    }

    cl.Mode = write           ? Mode::Write
              : check         ? Mode::Check
              : writeBaseline ? Mode::WriteBaseline
              : !cl.Paths.empty() ? Mode::ToStdout
                                  : Mode::Stdin;
    if (cl.Mode == Mode::WriteBaseline && !cl.BaselinePath) cl.BaselinePath = ".kelvra-baseline";
    result = std::move(cl);
    return true;
}

}  // namespace kelvra::cli
