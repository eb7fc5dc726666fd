#include "tsql/tree/TreeArena.h"

#include <cstring>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define KELVRA_TREE_ARENA_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVRA_TREE_ARENA_POISONS 1
#endif
#endif
#ifdef KELVRA_TREE_ARENA_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace kelvra::tsql {

namespace {
// Blocks grow to this size.  A parse that streams its batches holds one
// batch's nodes at a time in each of its two arenas, and a block no larger
// than this leaves little of the last one unused: an arena holds about what
// its largest batch needs, not up to twice that.
constexpr std::size_t kMaxBlockSize = 128 * 1024;

// Under AddressSanitizer the memory a rewind dropped is poisoned until it is
// handed out again, so that a node read after its rewind is reported.
void Poison([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t size) {
#ifdef KELVRA_TREE_ARENA_POISONS
    ASAN_POISON_MEMORY_REGION(data, size);
#endif
}
void Unpoison([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t size) {
#ifdef KELVRA_TREE_ARENA_POISONS
    ASAN_UNPOISON_MEMORY_REGION(data, size);
#endif
}
void UnpoisonAll([[maybe_unused]] const std::vector<text::MemoryBlock>& blocks) {
#ifdef KELVRA_TREE_ARENA_POISONS
    for (const text::MemoryBlock& b : blocks) Unpoison(b.data(), b.size());
#endif
}
}  // namespace

TreeArena::~TreeArena() {
    UnpoisonAll(blocks_);
    UnpoisonAll(spare_);
}

void* TreeArena::Allocate(std::size_t size, std::size_t align) {
    // One test for all three faults: an alignment of 0 wraps the mask round
    // to its largest value.
    const std::uintptr_t mask = std::uintptr_t(align) - 1;
    if ((align & mask) != 0 || mask >= alignof(std::max_align_t))
        throw std::invalid_argument("TreeArena::Allocate: unsupported alignment");
    size += size == 0;
    // With no block yet cursor and limit are both null: the request finds no
    // room (size is at least 1) and takes the slow path.
    const std::uintptr_t aligned = (reinterpret_cast<std::uintptr_t>(cursor_) + mask) & ~mask;
    const auto limit = reinterpret_cast<std::uintptr_t>(limit_);
    if (aligned <= limit && size <= limit - aligned) {
        cursor_ = reinterpret_cast<std::byte*>(aligned + size);
        bytesAllocated_ += size;
        Unpoison(reinterpret_cast<void*>(aligned), size);
        return reinterpret_cast<void*>(aligned);
    }
    return AllocateSlow(size, align);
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
