// Rewinding the tree arena to a mark.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tsql/tree/TreeArena.h"

namespace kelvra::tsql {
namespace {

// Fills `count` allocations of `size` bytes with `fill`.
std::vector<unsigned char*> FillMany(TreeArena& arena, int count, std::size_t size, unsigned char fill) {
    std::vector<unsigned char*> made;
    for (int i = 0; i < count; ++i) {
        auto* p = static_cast<unsigned char*>(arena.Allocate(size, 8));
        std::memset(p, fill, size);
        made.push_back(p);
    }
    return made;
}

bool AllAre(const std::vector<unsigned char*>& made, std::size_t size, unsigned char fill) {
    for (unsigned char* p : made)
        for (std::size_t i = 0; i < size; ++i)
            if (p[i] != fill) return false;
    return true;
}

TEST(TreeArenaRewind, KeepsWhatCameBeforeTheMarkAndReusesTheRest) {
    // Sizes that cross block boundaries (small pieces), that take blocks of
    // their own (large pieces), and a mark in the middle of a block.
    struct Case {
        int before, after;
        std::size_t size;
    };
    const Case cases[] = {{10, 10, 24}, {1000, 5000, 40}, {3, 20, 300 * 1024}, {0, 700, 1000}, {5000, 0, 16}};
    for (const Case& c : cases) {
        TreeArena arena;
        std::vector<unsigned char*> kept = FillMany(arena, c.before, c.size, 0x11);
        const std::size_t bytes = arena.BytesAllocated();
        const TreeArena::Mark mark = arena.Position();
        for (int round = 0; round < 3; ++round) {
            std::vector<unsigned char*> dropped = FillMany(arena, c.after, c.size, 0x22);
            ASSERT_TRUE(AllAre(dropped, c.size, 0x22));
            arena.Rewind(mark);
            EXPECT_EQ(arena.BytesAllocated(), bytes);
            ASSERT_TRUE(AllAre(kept, c.size, 0x11)) << c.before << " x " << c.size << ", round " << round;
        }
        // What is made after a rewind starts where the mark stood.
        void* next = arena.Allocate(c.size, 8);
        arena.Rewind(mark);
        EXPECT_EQ(arena.Allocate(c.size, 8), next);
    }
}

TEST(TreeArenaRewind, NestedMarksAndRelease) {
    TreeArena arena;
    int* a = arena.New<int>(1);
    const TreeArena::Mark outer = arena.Position();
    int* b = arena.New<int>(2);
    const TreeArena::Mark inner = arena.Position();
    FillMany(arena, 2000, 64, 0x33);
    arena.Rewind(inner);
    EXPECT_EQ(*a, 1);
    EXPECT_EQ(*b, 2);
    arena.Rewind(outer);
    EXPECT_EQ(*a, 1);
    EXPECT_EQ(arena.New<int>(3), b);
    arena.Release();
    EXPECT_EQ(arena.BytesAllocated(), 0u);
    // A mark from before the release is refused.
    EXPECT_THROW(arena.Rewind(inner), std::logic_error);
    EXPECT_EQ(*arena.New<int>(4), 4);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(TreeArenaRewindDeathTest, ReadingDroppedMemoryIsReported) {
    TreeArena arena;
    const TreeArena::Mark mark = arena.Position();
    int* dropped = arena.New<int>(7);
    arena.Rewind(mark);
    EXPECT_DEATH({ [[maybe_unused]] volatile int v = *dropped; }, "use-after-poison");
}
#endif

}  // namespace
}  // namespace kelvra::tsql
