// SHA-256 (FIPS 180-4) of a byte string, for the baseline file's entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvra::cli {

class Sha256 {
public:
    Sha256();
    // Adds bytes to the message; may be called any number of times.
    void Update(std::string_view bytes);
    // The digest of everything added.  The object is spent afterwards.
    std::array<std::uint8_t, 32> Finish();

    // The digest of `bytes` in lowercase hexadecimal (64 characters).
    static std::string Hex(std::string_view bytes);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingBytes_ = 0;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace kelvra::cli
