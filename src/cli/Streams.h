// Standard input, output and error of the program, as bytes.
//
// Every message goes through Say: one line on standard error, starting
// "kelvra: ".  Control characters and bytes that are not UTF-8 are escaped in
// the whole line, so a path or a value quoted in a message can never break the
// line or send terminal control sequences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <exception>
#include <system_error>

namespace kelvra::cli {

// "\n", "\t", "\r" for those; "\xNN" for other C0 controls, DEL and bytes
// that are not part of valid UTF-8; "\u0085"-style for C1 controls.
std::string EscapeForMessage(std::string_view text);

// "kelvra: " + EscapeForMessage(message) + "\n" on standard error.
void Say(std::string_view message);
// A line written as is (after escaping), without the "kelvra: " prefix.
void SayPlain(std::string_view line);

// While one lives, the lines this thread says are appended to `sink` instead
// of going to standard error (the innermost one wins), so that a worker's
// messages can be written later, in their turn.
class HeldMessages {
public:
    explicit HeldMessages(std::string& sink);
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

private:
    std::string* previous_;
};

// Writes lines held earlier to standard error, as they are.
void SayHeld(std::string_view lines);

// Writes all of `bytes` to standard output.  False with `error` set when the
// stream refuses them.
bool WriteStdout(std::string_view bytes, std::error_code& error);

// Reads standard input to its end.
bool ReadStdin(std::string& bytes, std::error_code& error, std::size_t limit = SIZE_MAX);

// Whole-descriptor transfers that go on after EINTR.
bool WriteAll(int fd, std::string_view bytes, std::error_code& error);
// Appends what `fd` holds up to its end to `bytes`; fails with
// std::errc::file_too_large once `bytes` would grow past `limit`.
bool ReadAll(int fd, std::string& bytes, std::error_code& error, std::size_t limit = SIZE_MAX);

// The system's description of an error, for messages.
std::string Describe(const std::error_code& error);

}  // namespace kelvra::cli

namespace kelvra::cli {

// The unqualified name of an exception's dynamic type, for internal-error
// messages ("runtime_error", "bad_alloc").
std::string TypeNameOf(const std::exception& error);

}  // namespace kelvra::cli
