#include "cli/FileList.h"

#include "cli/Paths.h"
#include "cli/Streams.h"

namespace kelvra::cli {

namespace {

bool IsAsciiWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::vector<std::string> FileList::Split(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const bool nul = text.find('\0') != std::string_view::npos;
    const char separator = nul ? '\0' : '\n';
    std::vector<std::string> paths;
    while (!text.empty()) {
        std::size_t end = text.find(separator);
        std::string_view piece = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!nul) {
            while (!piece.empty() && IsAsciiWhiteSpace(piece.front())) piece.remove_prefix(1);
            while (!piece.empty() && IsAsciiWhiteSpace(piece.back())) piece.remove_suffix(1);
        }
        if (!piece.empty()) paths.emplace_back(piece);
    }
    return paths;
}

bool FileList::TryRead(const std::string& source, std::vector<std::string>& paths, std::string& message) {
    std::string bytes;
    std::error_code error;
    bool ok = false;
    if (source == "-") {
        ok = ReadStdin(bytes, error, kMaxBytes);
    } else {
        // A pipe is a proper source here (a shell's process substitution), so
        // this is read as a stream rather than as a regular file.
        ok = TryReadStream(source, bytes, error, kMaxBytes);
    }
    if (!ok && error == std::errc::file_too_large) {
        message = "--files-from " + source + ": the list is longer than " + std::to_string(kMaxBytes >> 20) +
                  " MiB, so it was not read. Hand the paths over in parts.";
        return false;
    }
    if (!ok) {
        message = "--files-from " + source + ": " + Describe(error);
        return false;
    }
    paths = Split(bytes);
    return true;
}

}  // namespace kelvra::cli
