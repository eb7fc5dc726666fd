// A cheap first test for sets of syntax-tree nodes: marks kept by the first
// token index of the nodes put into the set.  A node whose start carries no
// mark of the asked kind is certainly not in the set, so the many nodes that
// are not spare the set a hash look-up.  Nodes that cover no token (a negative
// index) share one mark per kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvra::formatter {

class StartMarks {
public:
    void Mark(std::int32_t first, std::uint8_t kinds = 1) {
        if (first < 0) {
            withoutTokens_ |= kinds;
            return;
        }
        auto at = static_cast<std::size_t>(first);
        if (at >= marks_.size()) marks_.resize(at + 1, 0);
        marks_[at] |= kinds;
    }
    // False only when no node starting at `first` was marked with one of `kinds`.
    bool MayHold(std::int32_t first, std::uint8_t kinds = 1) const {
        if (first < 0) return (withoutTokens_ & kinds) != 0;
        auto at = static_cast<std::size_t>(first);
        return at < marks_.size() && (marks_[at] & kinds) != 0;
    }
    bool Empty() const { return marks_.empty() && withoutTokens_ == 0; }

private:
    std::vector<std::uint8_t> marks_;
    std::uint8_t withoutTokens_ = 0;
};

}  // namespace kelvra::formatter
