// A file read as the formatter reads its input: the encoding detected from
// the bytes, then decoded.  Only for tests that link the formatter.
#pragma once

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "formatter/text/SourceEncoding.h"

namespace kelvra::test {

// False when the bytes do not decode; `message` then says why.
inline bool ReadSourceText(const std::filesystem::path& p, std::u16string& text, std::string& message) {
    const std::string bytes = ReadFileBytes(p);
    return formatter::SourceEncoding::Detect(bytes).TryDecode(bytes, text, message);
}

inline bool ReadSourceText(const std::filesystem::path& p, std::u16string& text) {
    std::string message;
    return ReadSourceText(p, text, message);
}

}  // namespace kelvra::test
