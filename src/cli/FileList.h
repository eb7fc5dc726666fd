// The --files-from list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kelvra::cli {

class FileList {
public:
    // `source` is a path, or "-" for standard input.  When the text holds a
    // NUL it is split at NULs and every non-empty entry is taken exactly as
    // given; otherwise it is split at line feeds and each entry is trimmed of
    // white space (carriage returns included).  Entries stay bytes: a name
    // that is not UTF-8 still names its file.
    // A list longer than kMaxBytes (a source without end, such as
    // /dev/zero, or not a list at all) is refused rather than read on.
    static bool TryRead(const std::string& source, std::vector<std::string>& paths, std::string& message);
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
    static std::vector<std::string> Split(std::string_view text);
};

}  // namespace kelvra::cli
