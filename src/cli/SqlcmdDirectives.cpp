#include "cli/SqlcmdDirectives.h"

#include "cli/Glob.h"
#include "tsql/text/Text.h"

namespace kelvra::cli {

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

std::optional<std::string> SqlcmdDirectives::Find(std::u16string_view text) {
    while (true) {
        std::size_t end = text.find(u'\n');
        std::u16string_view line = text.substr(0, end);
        std::size_t i = 0;
        while (i < line.size() && IsWhiteSpace(line[i])) ++i;
        if (i + 1 < line.size() && line[i] == u':' && IsAsciiLetter(line[i + 1])) {
            std::size_t start = ++i;
            while (i < line.size() && IsAsciiLetter(line[i])) ++i;
            std::u16string_view word = line.substr(start, i - start);
            for (std::string_view name : Names)
                if (text::EqualsIgnoreCaseAscii(word, name)) return ":" + std::string(name);
        }
        if (end == std::u16string_view::npos) return std::nullopt;
        text.remove_prefix(end + 1);
    }
}

}  // namespace kelvra::cli
