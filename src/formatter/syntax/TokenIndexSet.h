// A set of token indices kept as one bit per index: the printer records the
// semicolons it has written, a few per statement, and asks about them as it
// goes.  A bit costs less than a hash look-up and takes no memory per
// element; the bits reach as far as the highest index held.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvra::formatter {

class TokenIndexSet {
public:
    // (the index, whether it was new).
    std::pair<std::int32_t, bool> insert(std::int32_t index) {
        if (index < 0) return {index, others_.insert(index).second};
        const auto at = static_cast<std::size_t>(index);
        if ((at >> 6) >= words_.size()) words_.resize(std::max((at >> 6) + 1, words_.size() * 2), 0);
        std::uint64_t& word = words_[at >> 6];
        const std::uint64_t mask = std::uint64_t{1} << (at & 63);
        if ((word & mask) != 0) return {index, false};
        word |= mask;
        ++size_;
        return {index, true};
    }
    std::size_t count(std::int32_t index) const {
        if (index < 0) return others_.count(index);
        const auto at = static_cast<std::size_t>(index);
        return (at >> 6) < words_.size() && (words_[at >> 6] & (std::uint64_t{1} << (at & 63))) != 0 ? 1 : 0;
    }
    bool contains(std::int32_t index) const { return count(index) != 0; }
    std::size_t size() const { return size_ + others_.size(); }
    bool empty() const { return size() == 0; }

private:
    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
    // Negative indices (no token has one), kept apart.
    std::unordered_set<std::int32_t> others_;
};

}  // namespace kelvra::formatter
