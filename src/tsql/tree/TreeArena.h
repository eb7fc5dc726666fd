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

namespace kelvra::tsql {

class TreeArena {
public:
    TreeArena() = default;
    ~TreeArena();
    TreeArena(const TreeArena&) = delete;
    TreeArena& operator=(const TreeArena&) = delete;

    // Raw memory, aligned to `align` (a power of two no larger than max_align_t's).
    void* Allocate(std::size_t size, std::size_t align = alignof(std::max_align_t));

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
