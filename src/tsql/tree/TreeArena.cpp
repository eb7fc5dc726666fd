#include "tsql/tree/TreeArena.h"

#include <cstring>
#include <stdexcept>

namespace kelvra::tsql {

namespace {
constexpr std::size_t kMaxBlockSize = 1024 * 1024;
}

void* TreeArena::Allocate(std::size_t size, std::size_t align) {
    if (align == 0 || (align & (align - 1)) != 0 || align > alignof(std::max_align_t))
        throw std::invalid_argument("TreeArena::Allocate: unsupported alignment");
    if (size == 0) size = 1;
    auto address = reinterpret_cast<std::uintptr_t>(cursor_);
    std::uintptr_t aligned = (address + (align - 1)) & ~(std::uintptr_t(align) - 1);
    if (cursor_ != nullptr && aligned <= reinterpret_cast<std::uintptr_t>(limit_) &&
        size <= static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(limit_) - aligned)) {
        cursor_ = reinterpret_cast<std::byte*>(aligned + size);
        bytesAllocated_ += size;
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
        blocks_.push_back(text::MemoryBlock::Acquire(needed));
        std::byte* start = blocks_.back().data();
        auto address = reinterpret_cast<std::uintptr_t>(start);
        std::uintptr_t aligned = (address + (align - 1)) & ~(std::uintptr_t(align) - 1);
        bytesAllocated_ += size;
        return reinterpret_cast<void*>(aligned);
    }
    blocks_.push_back(text::MemoryBlock::Acquire(blockSize));
    cursor_ = blocks_.back().data();
    limit_ = cursor_ + blocks_.back().size();
    if (nextBlockSize_ < kMaxBlockSize) nextBlockSize_ *= 2;
    return Allocate(size, align);
}

void TreeArena::Release() {
    blocks_.clear();
    blocks_.shrink_to_fit();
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
