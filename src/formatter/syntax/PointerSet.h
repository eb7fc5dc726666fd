// A set of non-null pointers kept in one open-addressed table: no allocation
// per element, and a look-up is one or two probes of adjacent slots.  The
// printer's sets of nodes and comments take many insertions and look-ups per
// script; the standard node-based set spends most of that time allocating
// and chasing its nodes.  Iteration order is unspecified.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace kelvra::formatter {

template <class T>
class PointerSet {
public:
    using value_type = const T*;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const T*;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        const_iterator(const value_type* at, const value_type* end) : at_(at), end_(end) { Skip(); }
        reference operator*() const { return *at_; }
        const_iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        void Skip() {
            while (at_ != end_ && *at_ == nullptr) ++at_;
        }
        const value_type* at_ = nullptr;
        const value_type* end_ = nullptr;
    };

    // (the element, whether it was new).  A null pointer is never held: it
    // answers (null, false).
    std::pair<value_type, bool> insert(value_type p) {
        if (p == nullptr) return {nullptr, false};
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        std::size_t i = SlotOf(p);
        while (slots_[i] != nullptr) {
            if (slots_[i] == p) return {p, false};
            i = (i + 1) & mask_;
        }
        slots_[i] = p;
        ++size_;
        return {p, true};
    }
    std::size_t count(value_type p) const {
        if (size_ == 0 || p == nullptr) return 0;
        for (std::size_t i = SlotOf(p);; i = (i + 1) & mask_) {
            if (slots_[i] == p) return 1;
            if (slots_[i] == nullptr) return 0;
        }
    }
    bool contains(value_type p) const { return count(p) != 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Costs what the set held, not what it once grew to: an empty set is
    // left as it is, and a table far larger than its elements need is
    // replaced by one that fits them (a set cleared after every batch of a
    // script would otherwise wipe the largest batch's table each time).
    void clear() {
        if (size_ == 0) return;
        std::size_t fit = 16;
        while ((size_ + 1) * 2 > fit) fit *= 2;
        if (slots_.size() > fit * 4) {
            std::vector<value_type> fresh(fit, nullptr);
            slots_.swap(fresh);
            mask_ = fit - 1;
        } else {
            slots_.assign(slots_.size(), nullptr);
        }
        size_ = 0;
    }
    const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    const_iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

private:
    std::size_t SlotOf(value_type p) const {
        // The address itself, past the bits alignment leaves zero: nodes
        // and comments are allocated in the order the printer meets them,
        // so the slots of one stretch of work lie side by side and stay in
        // the cache.  (A scattering hash costs a cache miss a look-up once
        // a large batch's set outgrows the cache.)
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>(bits >> 4) & mask_;
    }
    void Grow() {
        std::vector<value_type> old = std::move(slots_);
        std::size_t capacity = old.empty() ? 16 : old.size() * 2;
        slots_.assign(capacity, nullptr);
        mask_ = capacity - 1;
        size_ = 0;
        for (value_type p : old) {
            if (p == nullptr) continue;
            std::size_t i = SlotOf(p);
            while (slots_[i] != nullptr) i = (i + 1) & mask_;
            slots_[i] = p;
            ++size_;
        }
    }

    std::vector<value_type> slots_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
};

// A set of non-null pointers that mostly takes insertions and answers "no":
// its elements in a list, in the order they came, and one bit per 16 bytes
// of address (the bits wrap around), set for each element's address.  An
// insertion appends and sets a bit; a look-up whose bit is clear is answered
// at once.  Only a look-up that finds its bit set (an element, or a pointer
// whose address shares a bit with one) asks a PointerSet, which takes the
// elements appended since it was last asked.  The printer records every
// node it prints as source text, and asks about almost every node it
// prints: most answers are "no", and the exact set is seldom built.
// Iteration is in insertion order.
template <class T>
class AppendedPointerSet {
public:
    using value_type = const T*;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // (the element, whether it was new).  A null pointer is never held: it
    // answers (null, false).
    std::pair<value_type, bool> insert(value_type p) {
        if (p == nullptr) return {nullptr, false};
        if (bits_.empty()) bits_.assign(kFirstWords, 0);
        const std::size_t bit = BitOf(p);
        std::uint64_t& word = bits_[bit >> 6];
        const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
        if ((word & mask) != 0 && Holds(p)) return {p, false};
        word |= mask;
        items_.push_back(p);
        // At most one bit in 64 set (a word of bits an element): a pointer
        // that is not held seldom finds its bit taken.
        if (items_.size() > bits_.size()) Widen();
        return {p, true};
    }
    std::size_t count(value_type p) const {
        if (items_.empty() || p == nullptr) return 0;
        const std::size_t bit = BitOf(p);
        if ((bits_[bit >> 6] & (std::uint64_t{1} << (bit & 63))) == 0) return 0;
        return Holds(p) ? 1 : 0;
    }
    bool contains(value_type p) const { return count(p) != 0; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Costs what the set held: the bits of the elements are cleared one by
    // one when they are few, and tables far larger than the elements needed
    // are let go (a set cleared after every batch of a script would
    // otherwise keep the largest batch's tables).
    void clear() {
        if (items_.empty()) return;
        const std::size_t needed = WordsFor(items_.size());
        if (bits_.size() > needed * 4) {
            std::vector<std::uint64_t>(needed, 0).swap(bits_);
        } else if (items_.size() * 8 < bits_.size()) {
            for (value_type p : items_) {
                const std::size_t bit = BitOf(p);
                bits_[bit >> 6] &= ~(std::uint64_t{1} << (bit & 63));
            }
        } else {
            std::fill(bits_.begin(), bits_.end(), 0);
        }
        if (items_.capacity() > items_.size() * 4) {
            std::vector<value_type> fresh;
            fresh.reserve(items_.size());
            items_.swap(fresh);
        } else {
            items_.clear();
        }
        exact_.clear();
        synced_ = 0;
    }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    static constexpr std::size_t kFirstWords = 64;  // 4096 bits: 64 KiB of addresses

    // Words of bits for `n` elements: 64 bits an element, a power of two.
    static std::size_t WordsFor(std::size_t n) {
        std::size_t words = kFirstWords;
        while (words < n) words *= 2;
        return words;
    }
    std::size_t BitOf(value_type p) const {
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>(bits >> 4) & (bits_.size() * 64 - 1);
    }
    // The exact answer, for a pointer whose bit is set.
    bool Holds(value_type p) const {
        if (items_.back() == p) return true;  // most often asked right after its insertion
        for (; synced_ < items_.size(); ++synced_) exact_.insert(items_[synced_]);
        return exact_.count(p) != 0;
    }
    void Widen() {
        bits_.assign(bits_.size() * 2, 0);
        for (value_type p : items_) {
            const std::size_t bit = BitOf(p);
            bits_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
        }
    }

    std::vector<value_type> items_;
    std::vector<std::uint64_t> bits_;
    // The elements items_[0, synced_) as a set, built only when asked.
    mutable PointerSet<T> exact_;
    mutable std::size_t synced_ = 0;
};

}  // namespace kelvra::formatter
