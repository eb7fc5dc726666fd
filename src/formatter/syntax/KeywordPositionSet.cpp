#include "formatter/syntax/KeywordPositionSet.h"

#include <algorithm>
#include <bit>

namespace kelvra::formatter {

bool KeywordPositionSet::InsertNegative(std::int32_t position) {
    auto at = std::lower_bound(negative_.begin(), negative_.end(), position);
    if (at != negative_.end() && *at == position) return false;
    negative_.insert(at, position);
    ++size_;
    return true;
}

bool KeywordPositionSet::ContainsNegative(std::int32_t position) const {
    return std::binary_search(negative_.begin(), negative_.end(), position);
}

void KeywordPositionSet::Grow(std::size_t word) {
    // Doubling keeps the printer's mostly ascending inserts linear.
    std::size_t size = std::max(word + 1, bits_.size() * 2);
    bits_.resize(size, 0);
}

void KeywordPositionSet::const_iterator::Settle() {
    const std::size_t end = set_->End();
    const std::size_t negatives = set_->negative_.size();
    if (step_ < negatives) {
        current_ = set_->negative_[step_];
        return;
    }
    while (step_ < end) {
        const std::size_t bit = step_ - negatives;
        const std::uint64_t rest = set_->bits_[bit >> 6] >> (bit & 63u);
        if (rest != 0) {
            step_ += static_cast<std::size_t>(std::countr_zero(rest));
            current_ = static_cast<std::int32_t>(step_ - negatives);
            return;
        }
        step_ += 64 - (bit & 63u);
    }
    step_ = end;
}

bool operator==(const KeywordPositionSet& a, const KeywordPositionSet& b) {
    if (a.size_ != b.size_ || a.negative_ != b.negative_) return false;
    const std::vector<std::uint64_t>& shorter = a.bits_.size() <= b.bits_.size() ? a.bits_ : b.bits_;
    const std::vector<std::uint64_t>& longer = a.bits_.size() <= b.bits_.size() ? b.bits_ : a.bits_;
    if (!std::equal(shorter.begin(), shorter.end(), longer.begin())) return false;
    return std::all_of(longer.begin() + static_cast<std::ptrdiff_t>(shorter.size()), longer.end(),
                       [](std::uint64_t w) { return w == 0; });
}

}  // namespace kelvra::formatter
