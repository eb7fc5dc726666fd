// Helpers shared by the tests of every area.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tsql/text/Text.h"

namespace kelvra::test {

// UTF-8 literal to UTF-16.
inline std::u16string U(std::string_view utf8) { return kelvra::text::FromUtf8(utf8); }
// UTF-16 to UTF-8, for messages.
inline std::string N(std::u16string_view s) { return kelvra::text::ToUtf8(s); }

// ../shared beside the checkout (or $KELVRA_SHARED_DIR).
std::filesystem::path SharedDir();
// ../shared/corpus; empty when it is not there.
std::filesystem::path CorpusDir();
// Every file below the corpus, sorted.
std::vector<std::filesystem::path> CorpusFiles();
std::string ReadFileBytes(const std::filesystem::path& p);

}  // namespace kelvra::test
