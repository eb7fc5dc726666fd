#include "cli/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvra::cli {
namespace {

std::string Alphabet(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// Published test vectors, and messages whose length puts the padding at
// each edge of a 64-byte block (the length field fits, just fits, spills).
TEST(Sha256Test, KnownDigests) {
    struct Case {
        std::string message;
        const char* digest;
    };
    std::string allBytes;
    for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {allBytes, "40aff2e9d2d8922e47afd4648e6967497158785fbd1da870e7110266bf944880"},
        {Alphabet(55), "595615dbe4f0f407ae397d08b4c2cb870cb9b0e11937416f950c5160acf9c005"},
        {Alphabet(56), "784f623b787495078e93ff28a25b581df0584055a7e71d8cd90c454716b92f51"},
        {Alphabet(63), "5ca3e1ef5207490eac01a795e5cc94d59582a5118bf9534665c8668d87aa647c"},
        {Alphabet(64), "2fcd5a0d60e4c941381fcc4e00a4bf8be422c3ddfafb93c809e8d1e2bfffae8e"},
        {Alphabet(65), "1b3cd1877ab2f2f19f7be001722554f336cb799df0329de0bb4c118dc6abc06d"},
        {Alphabet(119), "faef67da856d6fd9c8d12f9ed0a4fefd3cf0ce085ab43e2907418d457e3c354b"},
        {Alphabet(120), "c9512b08619c19fbb503c7da6b46ef20301e5f7a7a5f43989182398536f5c5c8"},
        {Alphabet(128), "6c05be2c4268843ae47e68e611277ce62c02153f2f4d2e1e2a1a4b44f766cf74"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sha256::Hex(c.message), c.digest) << "length " << c.message.size();
}

// Fed in pieces of every size from 1 to 130 bytes, the digest is the one of
// the whole message.
TEST(Sha256Test, PiecesGiveTheDigestOfTheWhole) {
    const std::string message = Alphabet(300);
    const std::string whole = Sha256::Hex(message);
    for (std::size_t piece = 1; piece <= 130; ++piece) {
        Sha256 hash;
        for (std::size_t at = 0; at < message.size(); at += piece)
            hash.Update(std::string_view(message).substr(at, piece));
        std::string hex;
        for (std::uint8_t byte : hash.Finish()) {
            static constexpr char kHex[] = "0123456789abcdef";
            hex += kHex[byte >> 4];
            hex += kHex[byte & 0xF];
        }
        EXPECT_EQ(hex, whole) << "pieces of " << piece;
    }
}

}  // namespace
}  // namespace kelvra::cli
