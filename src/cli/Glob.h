// The exclude globs of .kelvra.json.
//
// "*" and "?" stay within one path segment, "**" spans segments, a pattern
// without a slash matches at any depth, a leading "/" anchors the pattern at
// the configuration file's directory, and a pattern that matches a leading
// part of a path (a directory) excludes everything below it.  Matching
// ignores case: ASCII letters and the simple lower-case mapping above 127.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tsql/text/Text.h"

namespace kelvra::cli {

class Glob {
public:
    // `relativePath` is relative to the configuration file's directory; "\"
    // counts as "/" in both.
    static bool Matches(std::u16string_view pattern, std::u16string_view relativePath);
    static bool MatchesAny(const std::vector<std::u16string>& patterns, std::u16string_view relativePath);

    struct Segments {
        std::vector<std::u16string> Parts;
        bool Anchored = false;
    };
    static Segments Split(std::u16string_view text);

    static bool MatchSegments(const std::vector<std::u16string>& pattern, std::size_t i,
                              const std::vector<std::u16string>& path, std::size_t j, std::size_t end);
    static bool MatchSegment(std::u16string_view pattern, std::u16string_view name);
};

// Unicode White_Space, as trimming of patterns and paths uses it.
using text::IsWhiteSpace;
using text::TrimWhiteSpace;

}  // namespace kelvra::cli
