// Raw allocations from the tree arena: every supported alignment is honoured
// (from the very first request on, before any block exists), and every other
// one is refused without touching the arena.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "tsql/tree/TreeArena.h"

namespace kelvra::tsql {
namespace {

TEST(TreeArenaAlignment, SupportedAlignmentsAreHonouredFromTheFirstRequest) {
    for (std::size_t align : {1u, 2u, 4u, 8u, 16u}) {
        TreeArena arena;
        // An odd size first, so that the next request needs padding.
        void* first = arena.Allocate(3, align);
        void* second = arena.Allocate(5, align);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % align, 0u) << align;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % align, 0u) << align;
        EXPECT_GE(static_cast<char*>(second) - static_cast<char*>(first), 3) << align;
        EXPECT_EQ(arena.BytesAllocated(), 8u) << align;
    }
}

TEST(TreeArenaAlignment, OtherAlignmentsAreRefused) {
    TreeArena arena;
    for (std::size_t align : {0u, 3u, 6u, 12u, 32u, 64u}) {
        EXPECT_THROW(arena.Allocate(8, align), std::invalid_argument) << align;
        EXPECT_EQ(arena.BytesAllocated(), 0u) << align;
    }
}

TEST(TreeArenaAlignment, AnEmptyRequestStillGetsAByteOfItsOwn) {
    TreeArena arena;
    void* a = arena.Allocate(0, 1);
    void* b = arena.Allocate(0, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(arena.BytesAllocated(), 2u);
}

}  // namespace
}  // namespace kelvra::tsql
