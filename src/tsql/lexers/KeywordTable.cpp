// The reserved words of every grammar version (the keyword rows of
// TokenKinds.def), each with the versions that reserve it, and the look-up the
// lexers make at the end of a word.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tsql/lexers/KeywordTable.h"
#include "tsql/versions/VersionSets.h"

namespace kelvra::tsql {

namespace {

namespace rows {
using namespace version_sets;
constexpr KeywordEntry kKeywords[] = {
#define KELVRA_KEYWORD(Name, value, word, reservedBy) {word, TSqlTokenType::Name, (reservedBy)},
#define KELVRA_NAMED_KEYWORD(Name, value, word, reservedBy) {word, TSqlTokenType::Name, (reservedBy)},
#include "tsql/tokens/TokenKinds.def"
};
}  // namespace rows
using rows::kKeywords;

constexpr std::size_t kKeywordCount = std::size(kKeywords);
constexpr std::size_t kMaxLength = 30;
constexpr unsigned kSlotBits = 10;
constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;  // load under 0.2

// The hash of a word reads only its length and four of its code units (the
// first two and the last two), each with bit 0x20 set: that folds ASCII
// case for letters and keeps "_" apart from every letter, so a word and any
// spelling of it in other cases hash alike.  Other code units hash to
// anything; the comparison below rejects them.
constexpr std::uint32_t SlotOf(std::uint64_t u0, std::uint64_t u1, std::uint64_t ulast2, std::uint64_t ulast,
                               std::size_t n) {
    auto f = [](std::uint64_t u) { return (u | 0x20u) & 0xFFFFu; };
    const std::uint64_t key = f(u0) | f(u1) << 16 | f(ulast2) << 32 | f(ulast) << 48;
    return static_cast<std::uint32_t>(((key + n) * 0xFF51AFD7ED558CCDull) >> (64 - kSlotBits));
}

constexpr std::size_t Length(const char* w) {
    std::size_t n = 0;
    while (w[n]) ++n;
    return n;
}

// A word's code units with bit 0x20 set, as the comparison reads them.
using FoldedWord = std::array<char16_t, kMaxLength + 2>;

struct Table {
    std::array<std::int16_t, kSlots> slot{};  // index into kKeywords + 1; 0 = empty
    std::array<std::uint8_t, kKeywordCount> length{};
    std::array<bool, kKeywordCount> underscore{};  // the word holds a "_"
    std::array<FoldedWord, kKeywordCount> folded{};
    std::size_t longestProbe = 0;
    constexpr Table() {
        for (std::size_t k = 0; k < kKeywordCount; ++k) {
            const char* w = kKeywords[k].word;
            const std::size_t n = Length(w);
            length[k] = static_cast<std::uint8_t>(n);
            for (std::size_t j = 0; j < n; ++j) {
                folded[k][j] = static_cast<char16_t>(static_cast<unsigned char>(w[j]) | 0x20u);
                if (w[j] == '_') underscore[k] = true;
            }
            std::size_t i = SlotOf(static_cast<std::uint8_t>(w[0]), static_cast<std::uint8_t>(w[1]),
                                   static_cast<std::uint8_t>(w[n - 2]), static_cast<std::uint8_t>(w[n - 1]), n);
            std::size_t probe = 1;
            while (slot[i] != 0) {
                i = (i + 1) & (kSlots - 1);
                ++probe;
            }
            slot[i] = static_cast<std::int16_t>(k + 1);
            if (probe > longestProbe) longestProbe = probe;
        }
    }
};

constexpr Table kTable;
static_assert(kTable.longestProbe <= 2, "the keyword hash clusters: choose other code units");

constexpr bool WordsAreLowerCaseLettersAndUnderscores() {
    for (const KeywordEntry& e : kKeywords) {
        const std::size_t n = Length(e.word);
        if (n < 2 || n > kMaxLength) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (!((e.word[i] >= 'a' && e.word[i] <= 'z') || e.word[i] == '_')) return false;
    }
    return true;
}
static_assert(WordsAreLowerCaseLettersAndUnderscores());

constexpr bool EveryWordIsReserved() {
    for (const KeywordEntry& e : kKeywords)
        if (!version_sets::IsVersionSet(e.versions)) return false;
    return true;
}
static_assert(EveryWordIsReserved(), "TokenKinds.def: a word reserved by no version");

// Whether the n code units at t (2 <= n) equal the folded word w with bit
// 0x20 set in each: four code units at a time, the last group overlapping
// the one before it, so that nothing past either end is read.  For a word of
// letters this is the exact comparison ignoring ASCII case: only A-Z and a-z
// fold to a lower-case letter.  "_" folds to U+007F, which U+007F matches too.
inline bool FoldedEqual(const char16_t* t, const char16_t* w, std::size_t n) {
    if (n < 4) {
        constexpr std::uint32_t kFold2 = 0x00200020u;
        std::uint32_t a = 0, b = 0, c = 0, d = 0;
        std::memcpy(&a, t, 4);
        std::memcpy(&b, w, 4);
        std::memcpy(&c, t + n - 2, 4);
        std::memcpy(&d, w + n - 2, 4);
        return ((a | kFold2) == b) & ((c | kFold2) == d);
    }
    constexpr std::uint64_t kFold4 = 0x0020002000200020ull;
    std::uint64_t a = 0, b = 0;
    for (std::size_t j = 0; j + 4 < n; j += 4) {
        std::memcpy(&a, t + j, 8);
        std::memcpy(&b, w + j, 8);
        if ((a | kFold4) != b) return false;
    }
    std::memcpy(&a, t + n - 4, 8);
    std::memcpy(&b, w + n - 4, 8);
    return (a | kFold4) == b;
}

// Exact ASCII lower-casing of each code unit: only A-Z move.
inline bool ExactlyEqual(const char16_t* t, const char* word, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
        const char16_t c = t[j];
        const char16_t lower = static_cast<char16_t>(c - u'A') < 26 ? static_cast<char16_t>(c + 32) : c;
        if (lower != static_cast<unsigned char>(word[j])) return false;
    }
    return true;
}

constexpr std::array<std::uint32_t, 32> kLengthsByFirstUnit = [] {
    std::array<std::uint32_t, 32> a{};
    for (const KeywordEntry& e : kKeywords)
        a[(static_cast<unsigned char>(e.word[0]) | 0x20u) & 0x1Fu] |= std::uint32_t(1) << Length(e.word);
    return a;
}();
static_assert(kMaxLength < 32);

}  // namespace

const std::array<std::uint32_t, 32> kKeywordLengthsByFirstUnit = kLengthsByFirstUnit;

std::span<const KeywordEntry> AllKeywords() { return kKeywords; }

const KeywordEntry* FindKeyword(text::StringView text) {
    const std::size_t n = text.size();
    if (n < 2 || n > kMaxLength) return nullptr;
    const char16_t* t = text.data();
    for (std::size_t i = SlotOf(t[0], t[1], t[n - 2], t[n - 1], n);; i = (i + 1) & (kSlots - 1)) {
        const int k = kTable.slot[i];
        if (k == 0) return nullptr;
        if (kTable.length[k - 1] != n) continue;
        if (!FoldedEqual(t, kTable.folded[k - 1].data(), n)) continue;
        const KeywordEntry& e = kKeywords[k - 1];
        if (!kTable.underscore[k - 1] || ExactlyEqual(t, e.word, n)) return &e;
    }
}

}  // namespace kelvra::tsql
