// What the formatter answers for one script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvra::formatter {

enum class FormatStatus : std::uint8_t {
    // The output was produced and proven; it may equal the input.
    Formatted = 0,
    // The script does not parse; the output is the input, or the partly
    // formatted text when the batch-by-batch fallback formatted some batches.
    ParseFailed = 1,
    // The formatter declined to use what it produced; the output is the input.
    Refused = 2,
};

const char* ToString(FormatStatus value);

// An immutable value with value equality.  Producers keep these invariants:
// with Refused, Output is the input and Changed is false; RejectedOutput is
// set only with Refused; with ParseFailed, Output differs from the input only
// when the batch fallback formatted some batches.
struct FormatResult {
    // The text the caller is to use.
    std::u16string Output;
    FormatStatus Status = FormatStatus::Formatted;
    // Messages, in order; empty for a clean Formatted result.
    std::vector<std::u16string> Diagnostics;
    // Output differs from the input (ordinal comparison of code units).
    bool Changed = false;
    // For a refusal after printing: the printed text that was not accepted.
    std::optional<std::u16string> RejectedOutput;

    bool operator==(const FormatResult&) const = default;

    // The input as the output, with the status and the diagnostics (and,
    // for a refusal after printing, the text that was not accepted).
    static FormatResult Unchanged(std::u16string_view input, FormatStatus status, std::vector<std::u16string> diagnostics,
                                  std::optional<std::u16string> rejected = std::nullopt) {
        FormatResult r;
        r.Output = std::u16string(input);
        r.Status = status;
        r.Diagnostics = std::move(diagnostics);
        r.RejectedOutput = std::move(rejected);
        return r;
    }

    // "FormatResult { Output = ..., Status = Formatted, ... }" (UTF-8).
    std::string ToString() const;
    std::size_t Hash() const;
};

}  // namespace kelvra::formatter

template <>
struct std::hash<kelvra::formatter::FormatResult> {
    std::size_t operator()(const kelvra::formatter::FormatResult& r) const { return r.Hash(); }
};
