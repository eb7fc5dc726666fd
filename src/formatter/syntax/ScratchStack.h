// Working vectors for code that recurses: each active call leases one, and a
// vector handed back keeps its capacity for the next call at that depth, so
// a call allocates nothing once the vectors have grown.  Leases are taken
// and returned in stack order (a lease lives in one call's scope).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace kelvra::formatter {

template <class T>
class ScratchStack {
public:
    class Lease {
    public:
        explicit Lease(ScratchStack& stack) : stack_(stack), items_(stack.Take()) {}
        ~Lease() { stack_.Give(items_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return items_; }
        std::vector<T>* operator->() const { return &items_; }

    private:
        ScratchStack& stack_;
        std::vector<T>& items_;
    };

private:
    // A vector that grew past this many elements is let go when handed
    // back: one huge node must not pin its memory for the rest of the run.
    static constexpr std::size_t kKeep = 1024;

    std::vector<T>& Take() {
        if (used_ == pool_.size()) pool_.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& items = *pool_[used_++];
        items.clear();
        return items;
    }
    void Give(std::vector<T>& items) {
        --used_;
        if (items.capacity() > kKeep) std::vector<T>().swap(items);
    }

    std::vector<std::unique_ptr<std::vector<T>>> pool_;
    std::size_t used_ = 0;
};

}  // namespace kelvra::formatter
