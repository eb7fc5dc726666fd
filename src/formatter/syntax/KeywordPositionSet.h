// The set of input token indexes that the printer re-cased as keywords, which
// the proof lets differ in case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace kelvra::formatter {

// The input token indexes whose identifiers the printer re-cased.  The
// printer fills it in about token order and the verifier asks once per
// significant token, so it is a bitmap over token indexes (one bit a token
// of the script); the rare negative index is kept on the side.  A set: each
// index is held once, and iteration is in ascending order.
class KeywordPositionSet {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::int32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::int32_t*;
        using reference = std::int32_t;

        const_iterator() = default;
        std::int32_t operator*() const { return current_; }
        const_iterator& operator++() {
            Advance();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            Advance();
            return before;
        }
        bool operator==(const const_iterator& other) const { return step_ == other.step_; }
        bool operator!=(const const_iterator& other) const { return step_ != other.step_; }

    private:
        friend class KeywordPositionSet;
        const_iterator(const KeywordPositionSet* set, std::size_t step) : set_(set), step_(step) { Settle(); }
        void Advance() {
            ++step_;
            Settle();
        }
        // Moves to the first element at or after step_ (negatives first, then
        // bit positions offset by their count); step_ is the end when none.
        void Settle();

        const KeywordPositionSet* set_ = nullptr;
        std::size_t step_ = 0;
        std::int32_t current_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::int32_t;
    using size_type = std::size_t;

    KeywordPositionSet() = default;
    KeywordPositionSet(std::initializer_list<std::int32_t> positions) {
        for (std::int32_t p : positions) insert(p);
    }

    // Whether the index was new.
    bool insert(std::int32_t position) {
        if (position < 0) return InsertNegative(position);
        const auto word = static_cast<std::size_t>(position) >> 6;
        const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(position) & 63u);
        if (word >= bits_.size()) Grow(word);
        if ((bits_[word] & bit) != 0) return false;
        bits_[word] |= bit;
        ++size_;
        return true;
    }
    bool contains(std::int32_t position) const {
        if (position < 0) return ContainsNegative(position);
        const auto word = static_cast<std::size_t>(position) >> 6;
        return word < bits_.size() && (bits_[word] >> (static_cast<unsigned>(position) & 63u) & 1u) != 0;
    }
    std::size_t count(std::int32_t position) const { return contains(position) ? 1 : 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() {
        bits_.clear();
        negative_.clear();
        size_ = 0;
    }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, End()); }

    friend bool operator==(const KeywordPositionSet& a, const KeywordPositionSet& b);
    friend bool operator!=(const KeywordPositionSet& a, const KeywordPositionSet& b) { return !(a == b); }

private:
    bool InsertNegative(std::int32_t position);
    bool ContainsNegative(std::int32_t position) const;
    void Grow(std::size_t word);
    std::size_t End() const { return negative_.size() + bits_.size() * 64; }

    std::vector<std::uint64_t> bits_;
    std::vector<std::int32_t> negative_;  // sorted
    std::size_t size_ = 0;
};

}  // namespace kelvra::formatter
