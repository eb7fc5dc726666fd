// The arena of one parse: every node, every node list and every decoded text of a
// syntax tree lives in it and dies with it.
//
// Nodes are trivially destructible and hold raw, non-owning pointers into the same
// arena, so the arena frees its blocks without running any destructor.  Not copyable
// or movable (nodes point into it); hold it by unique_ptr to move it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "tsql/text/BlockSource.h"
#include "tsql/text/Text.h"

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

class TreeArena {
public:
    TreeArena() = default;
    ~TreeArena();
    TreeArena(const TreeArena&) = delete;
    TreeArena& operator=(const TreeArena&) = delete;

    // Raw memory, aligned to `align` (a power of two no larger than max_align_t's).
    // Inline: every node and list of a parse is made here, mostly with a
    // constant size and alignment, which leaves a few instructions.
    void* Allocate(std::size_t size, std::size_t align = alignof(std::max_align_t)) {
        // One test for all three faults: an alignment of 0 wraps the mask
        // round to its largest value.
        const std::uintptr_t mask = std::uintptr_t(align) - 1;
        if ((align & mask) != 0 || mask >= alignof(std::max_align_t)) ThrowUnsupportedAlignment();
        size += size == 0;
        // With no block yet cursor and limit are both null: the request finds
        // no room (size is at least 1) and takes the slow path.
        const std::uintptr_t aligned = (reinterpret_cast<std::uintptr_t>(cursor_) + mask) & ~mask;
        const auto limit = reinterpret_cast<std::uintptr_t>(limit_);
        if (aligned <= limit && size <= limit - aligned) [[likely]] {
            cursor_ = reinterpret_cast<std::byte*>(aligned + size);
            bytesAllocated_ += size;
            Unpoison(reinterpret_cast<void*>(aligned), size);
            return reinterpret_cast<void*>(aligned);
        }
        return AllocateSlow(size, align);
    }

    // A new T built in the arena.  T must be trivially destructible: the arena never
    // runs destructors.
    template <class T, class... Args>
    T* New(Args&&... args) {
        static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
        return ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // A copy of `text` that lives as long as the arena.  A null view (data() null)
    // stays null; an empty one becomes an empty view that is not null.
    text::StringView CopyText(text::StringView text);

    std::size_t BytesAllocated() const { return bytesAllocated_; }

    // Frees every block: every node, list and text made in the arena dies
    // at once (the arena stays usable).  For an owner that is done with a
    // tree before the arena's own end; nothing may use the tree afterwards.
    void Release();

    // Where the arena stands: Rewind(mark) drops everything made after it.
    struct Mark {
        std::size_t blocks = 0;
        std::byte* cursor = nullptr;
        std::byte* limit = nullptr;
        std::size_t bytesAllocated = 0;
    };
    Mark Position() const { return {blocks_.size(), cursor_, limit_, bytesAllocated_}; }
    // Drops every node, list and text made since `mark` (taken from this
    // arena, with no Release or later Rewind past it since): their memory is
    // handed out again by the next allocations, and the blocks taken since
    // are kept for them.  Nothing made before the mark may point to anything
    // made after it, and nothing made after it may be used again.
    void Rewind(const Mark& mark);

private:
    void* AllocateSlow(std::size_t size, std::size_t align);
    [[noreturn]] static void ThrowUnsupportedAlignment();
    // Under AddressSanitizer the memory a rewind dropped is poisoned until it
    // is handed out again, so that a node read after its rewind is reported.
    static void Poison([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t size) {
#ifdef KELVRA_TREE_ARENA_POISONS
        ASAN_POISON_MEMORY_REGION(data, size);
#endif
    }
    static void Unpoison([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t size) {
#ifdef KELVRA_TREE_ARENA_POISONS
        ASAN_UNPOISON_MEMORY_REGION(data, size);
#endif
    }
    // A kept block of at least `bytes`, moved to the end of blocks_; false when none fits.
    bool ReuseSpare(std::size_t bytes);

    std::vector<text::MemoryBlock> blocks_;
    // Blocks given back by Rewind, for the next allocations.
    std::vector<text::MemoryBlock> spare_;
    std::byte* cursor_ = nullptr;
    std::byte* limit_ = nullptr;
    std::size_t nextBlockSize_ = 16 * 1024;
    std::size_t bytesAllocated_ = 0;
};

// The empty, non-null text.
inline constexpr text::StringView kEmptyText{u"", 0};

// True when a text field holds no value at all (as opposed to the empty text).
inline bool IsNull(text::StringView text) { return text.data() == nullptr; }

}  // namespace kelvra::tsql
