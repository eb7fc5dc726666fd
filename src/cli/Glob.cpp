#include "cli/Glob.h"

#include "tsql/text/Text.h"

namespace kelvra::cli {

namespace {

char16_t Fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + (u'a' - u'A'));
    if (c > 127) return text::ToLowerInvariant(c);
    return c;
}

}  // namespace

Glob::Segments Glob::Split(std::u16string_view text) {
    Segments result;
    std::u16string current;
    bool first = true;
    for (char16_t c : text) {
        if (c == u'\\') c = u'/';
        if (first) result.Anchored = c == u'/';
        first = false;
        if (c == u'/') {
            if (!current.empty()) result.Parts.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) result.Parts.push_back(std::move(current));
    return result;
}

bool Glob::Matches(std::u16string_view pattern, std::u16string_view relativePath) {
    Segments p = Split(TrimWhiteSpace(pattern));
    if (p.Parts.empty()) return false;
    if (!p.Anchored && p.Parts.size() == 1) p.Parts.insert(p.Parts.begin(), u"**");
    Segments path = Split(relativePath);
    for (std::size_t n = path.Parts.size(); n >= 1; --n)
        if (MatchSegments(p.Parts, 0, path.Parts, 0, n)) return true;
    return false;
}

bool Glob::MatchesAny(const std::vector<std::u16string>& patterns, std::u16string_view relativePath) {
    for (const auto& pattern : patterns)
        if (Matches(pattern, relativePath)) return true;
    return false;
}

namespace {

// MatchSegments with a memo of (pattern index, path index) pairs already
// known to fail, so that patterns with several "**" stay polynomial.
struct SegmentMatcher {
    const std::vector<std::u16string>& pattern;
    const std::vector<std::u16string>& path;
    std::size_t end;
    std::vector<bool> failed;

    bool Match(std::size_t i, std::size_t j) {
        const std::size_t key = i * (end + 1) + j;
        if (failed[key]) return false;
        bool ok = Run(i, j);
        if (!ok) failed[key] = true;
        return ok;
    }

    bool Run(std::size_t i, std::size_t j) {
        for (; i < pattern.size(); ++i) {
            if (pattern[i] == u"**") {
                if (i + 1 == pattern.size()) return true;
                for (std::size_t k = j; k <= end; ++k)
                    if (Match(i + 1, k)) return true;
                return false;
            }
            if (j >= end || !Glob::MatchSegment(pattern[i], path[j])) return false;
            ++j;
        }
        return j == end;
    }
};

}  // namespace

bool Glob::MatchSegments(const std::vector<std::u16string>& pattern, std::size_t i,
                         const std::vector<std::u16string>& path, std::size_t j, std::size_t end) {
    if (end > path.size() || j > end) return false;
    SegmentMatcher m{pattern, path, end, std::vector<bool>((pattern.size() + 1) * (end + 1), false)};
    return m.Match(i, j);
}

bool Glob::MatchSegment(std::u16string_view pattern, std::u16string_view name) {
    std::size_t p = 0, n = 0, mark = 0;
    std::size_t star = std::u16string_view::npos;
    while (n < name.size()) {
        if (p < pattern.size()) {
            char16_t c = pattern[p];
            if (c == u'?' || c == name[n] || Fold(c) == Fold(name[n])) {
                ++p;
                ++n;
                continue;
            }
            if (c == u'*') {
                star = p++;
                mark = n;
                continue;
            }
        }
        if (star == std::u16string_view::npos) return false;
        n = mark + 1;
        p = star + 1;
        mark = n;
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

}  // namespace kelvra::cli
