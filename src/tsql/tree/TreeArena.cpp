#include "tsql/tree/TreeArena.h"

#include <cstring>
#include <stdexcept>

namespace kelvra::tsql {

namespace {
// Blocks grow to this size.  A parse that streams its batches holds one
// batch's nodes at a time in each of its two arenas, and a block no larger
// than this leaves little of the last one unused: an arena holds about what
// its largest batch needs, not up to twice that.
constexpr std::size_t kMaxBlockSize = 128 * 1024;

void UnpoisonAll([[maybe_unused]] const std::vector<text::MemoryBlock>& blocks) {
#ifdef KELVRA_TREE_ARENA_POISONS
    for (const text::MemoryBlock& b : blocks) ASAN_UNPOISON_MEMORY_REGION(b.data(), b.size());
#endif
}
}  // namespace

TreeArena::~TreeArena() {
    UnpoisonAll(blocks_);
    UnpoisonAll(spare_);
}

void TreeArena::ThrowUnsupportedAlignment() {
    throw std::invalid_argument("TreeArena::Allocate: unsupported alignment");
}

void* TreeArena::AllocateSlow(std::size_t size, std::size_t align) {
    if (size > (std::size_t(1) << 40)) throw std::bad_alloc();
    std::size_t needed = size + align;
    std::size_t blockSize = nextBlockSize_;
    if (needed > blockSize / 4) {
        // A large request gets a block of its own; the current block stays in use.
        if (!ReuseSpare(needed)) blocks_.push_back(text::MemoryBlock::Acquire(needed));
        std::byte* start = blocks_.back().data();
        auto address = reinterpret_cast<std::uintptr_t>(start);
        std::uintptr_t aligned = (address + (align - 1)) & ~(std::uintptr_t(align) - 1);
        bytesAllocated_ += size;
        Unpoison(reinterpret_cast<void*>(aligned), size);
        return reinterpret_cast<void*>(aligned);
    }
    // A kept block of any size that holds the request comes before a new one.
    if (!ReuseSpare(needed)) {
        blocks_.push_back(text::MemoryBlock::Acquire(blockSize));
        if (nextBlockSize_ < kMaxBlockSize) nextBlockSize_ *= 2;
    }
    cursor_ = blocks_.back().data();
    limit_ = cursor_ + blocks_.back().size();
    return Allocate(size, align);
}

bool TreeArena::ReuseSpare(std::size_t bytes) {
    // spare_ holds the blocks in the reverse of the order they were taken:
    // the earliest (and smallest) is tried first.
    for (std::size_t i = spare_.size(); i-- > 0;) {
        if (spare_[i].size() < bytes) continue;
        blocks_.push_back(std::move(spare_[i]));
        spare_.erase(spare_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void TreeArena::Rewind(const Mark& mark) {
    if (mark.blocks > blocks_.size() || mark.bytesAllocated > bytesAllocated_)
        throw std::logic_error("TreeArena::Rewind: the mark is not of this arena's past");
    while (blocks_.size() > mark.blocks) {
        Poison(blocks_.back().data(), blocks_.back().size());
        spare_.push_back(std::move(blocks_.back()));
        blocks_.pop_back();
    }
    cursor_ = mark.cursor;
    limit_ = mark.limit;
    if (cursor_ != nullptr) Poison(cursor_, static_cast<std::size_t>(limit_ - cursor_));
    bytesAllocated_ = mark.bytesAllocated;
}

void TreeArena::Release() {
    UnpoisonAll(blocks_);
    UnpoisonAll(spare_);
    blocks_.clear();
    blocks_.shrink_to_fit();
    spare_.clear();
    spare_.shrink_to_fit();
    cursor_ = limit_ = nullptr;
    nextBlockSize_ = 16 * 1024;
    bytesAllocated_ = 0;
}

text::StringView TreeArena::CopyText(text::StringView text) {
    if (text.data() == nullptr) return {};
    if (text.empty()) return kEmptyText;
    auto* copy = static_cast<char16_t*>(Allocate(text.size() * sizeof(char16_t), alignof(char16_t)));
    std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
    return text::StringView(copy, text.size());
}

}  // namespace kelvra::tsql
