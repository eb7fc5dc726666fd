// A set of non-null pointers kept in one open-addressed table: no allocation
// per element, and a look-up is one or two probes of adjacent slots.  The
// printer's sets of nodes and comments take many insertions and look-ups per
// script; the standard node-based set spends most of that time allocating
// and chasing its nodes.  Iteration order is unspecified.
#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace kelvra::formatter
