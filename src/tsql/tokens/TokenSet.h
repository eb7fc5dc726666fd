// A constant set of token types for look-ahead tests.
//
// Token types run from 0 to 255 (the shared vocabulary ends at 243; a grammar
// may name a few internal types after it).  A set is four 64-bit words built
// at compile time, so a membership test is one shift, one bounds check, one
// load and one mask, with no allocation.  A type outside 0..255 is never a
// member.  (The packaged antlr::BitSet is not used for look-ahead: built from
// 64-bit words it keeps only 32 bits of each.)
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>

namespace kelvra::tsql {

class TokenSet {
public:
    static constexpr int kCapacity = 256;

    constexpr TokenSet() = default;

    // From token types (any integer or enumeration type).
    template <class T>
    constexpr TokenSet(std::initializer_list<T> types) {
        for (T t : types) AddBit(static_cast<int>(t));
    }

    // From the words of a generated set: type t is bit t % 64 of word t / 64.
    static constexpr TokenSet FromWords(std::uint64_t w0, std::uint64_t w1 = 0, std::uint64_t w2 = 0,
                                        std::uint64_t w3 = 0) {
        TokenSet s;
        s.words_[0] = w0;
        s.words_[1] = w1;
        s.words_[2] = w2;
        s.words_[3] = w3;
        return s;
    }

    // Every type from `first` to `last`, both included.
    template <class T>
    static constexpr TokenSet Range(T first, T last) {
        TokenSet s;
        for (int t = static_cast<int>(first); t <= static_cast<int>(last); ++t) s.AddBit(t);
        return s;
    }

    template <class T>
    constexpr bool member(T type) const {
        auto t = static_cast<unsigned>(static_cast<int>(type));
        return t < kCapacity && ((words_[t >> 6] >> (t & 63)) & 1u) != 0;
    }
    template <class T>
    constexpr bool Contains(T type) const {
        return member(type);
    }

    template <class T>
    constexpr TokenSet With(T type) const {
        TokenSet s = *this;
        s.AddBit(static_cast<int>(type));
        return s;
    }
    template <class T>
    constexpr TokenSet Without(T type) const {
        TokenSet s = *this;
        auto t = static_cast<unsigned>(static_cast<int>(type));
        if (t < kCapacity) s.words_[t >> 6] &= ~(std::uint64_t{1} << (t & 63));
        return s;
    }
    template <class T>
    constexpr TokenSet Without(std::initializer_list<T> types) const {
        TokenSet s = *this;
        for (T t : types) s = s.Without(t);
        return s;
    }

    constexpr TokenSet operator|(const TokenSet& o) const {
        return FromWords(words_[0] | o.words_[0], words_[1] | o.words_[1], words_[2] | o.words_[2],
                         words_[3] | o.words_[3]);
    }
    constexpr TokenSet operator&(const TokenSet& o) const {
        return FromWords(words_[0] & o.words_[0], words_[1] & o.words_[1], words_[2] & o.words_[2],
                         words_[3] & o.words_[3]);
    }
    constexpr TokenSet operator-(const TokenSet& o) const {
        return FromWords(words_[0] & ~o.words_[0], words_[1] & ~o.words_[1], words_[2] & ~o.words_[2],
                         words_[3] & ~o.words_[3]);
    }
    constexpr bool operator==(const TokenSet&) const = default;

    constexpr int Count() const {
        return std::popcount(words_[0]) + std::popcount(words_[1]) + std::popcount(words_[2]) +
               std::popcount(words_[3]);
    }
    constexpr bool Empty() const { return Count() == 0; }
    constexpr std::uint64_t Word(int i) const { return i >= 0 && i < 4 ? words_[i] : 0; }

private:
    constexpr void AddBit(int t) {
        auto u = static_cast<unsigned>(t);
        if (u < kCapacity) words_[u >> 6] |= std::uint64_t{1} << (u & 63);
    }
    std::uint64_t words_[4]{};
};

}  // namespace kelvra::tsql
