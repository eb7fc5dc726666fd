#include "cli/Streams.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace kelvra::cli {

namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(0);
    std::size_t len;
    char32_t cp;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return 0;
    if (s.size() < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char* hex = "0123456789abcdef";
    out += prefix;
    for (int i = digits - 1; i >= 0; --i) out += hex[(value >> (4 * i)) & 0xF];
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes, std::error_code& error) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool ReadAll(int fd, std::string& bytes, std::error_code& error, std::size_t limit) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        if (n == 0) return true;
        if (static_cast<std::size_t>(n) > limit - std::min(limit, bytes.size())) {
            error = std::make_error_code(std::errc::file_too_large);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string EscapeForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        auto c = static_cast<unsigned char>(text[0]);
        std::size_t len = Utf8SequenceLength(text);
        if (len == 0) {
            AppendHex(out, "\\x", c, 2);
            len = 1;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            AppendHex(out, "\\x", c, 2);
        } else if (len == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            AppendHex(out, "\\u", static_cast<unsigned char>(text[1]), 4);  // C1 control
        } else {
            out.append(text.substr(0, len));
        }
        text.remove_prefix(len);
    }
    return out;
}

namespace {

thread_local std::string* tHeld = nullptr;

}  // namespace

HeldMessages::HeldMessages(std::string& sink) : previous_(tHeld) { tHeld = &sink; }
HeldMessages::~HeldMessages() { tHeld = previous_; }

void SayHeld(std::string_view lines) {
    std::error_code ignored;
    WriteAll(STDERR_FILENO, lines, ignored);
}

void SayPlain(std::string_view line) {
    std::string text = EscapeForMessage(line);
    text += '\n';
    if (tHeld != nullptr) {
        tHeld->append(text);
        return;
    }
    SayHeld(text);
}

void Say(std::string_view message) {
    std::string text = "kelvra: ";
    text += message;
    SayPlain(text);
}

bool WriteStdout(std::string_view bytes, std::error_code& error) {
    return WriteAll(STDOUT_FILENO, bytes, error);
}

bool ReadStdin(std::string& bytes, std::error_code& error, std::size_t limit) {
    bytes.clear();
    return ReadAll(STDIN_FILENO, bytes, error, limit);
}

std::string Describe(const std::error_code& error) {
    std::string text = error.message();
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

}  // namespace kelvra::cli

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace kelvra::cli {

std::string TypeNameOf(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop namespaces and classes, not the "::" inside template arguments.
    std::size_t angle = name.find('<');
    std::size_t colons = name.rfind("::", angle);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace kelvra::cli
