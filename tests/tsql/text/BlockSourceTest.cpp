#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tsql/text/BlockSource.h"

using namespace kelvra::text;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

}  // namespace

TEST(BlockSource, BlocksAreWritableAndDoNotOverlap) {
    std::vector<MemoryBlock> blocks;
    const std::size_t sizes[] = {1, 4095, 4096, 70000, 1 << 20, (32u << 20) + 1};
    for (std::size_t size : sizes) {
        MemoryBlock b = MemoryBlock::Acquire(size);
        ASSERT_TRUE(b);
        EXPECT_GE(b.size(), size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data()) % alignof(std::max_align_t), 0u);
        std::memset(b.data(), 0xA5, b.size());
        blocks.push_back(std::move(b));
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t j = i + 1; j < blocks.size(); ++j) {
            const std::byte* a = blocks[i].data();
            const std::byte* b = blocks[j].data();
            EXPECT_TRUE(a + blocks[i].size() <= b || b + blocks[j].size() <= a) << i << " and " << j;
        }
    for (const MemoryBlock& b : blocks)
        EXPECT_EQ(std::to_integer<int>(b.data()[b.size() - 1]), 0xA5);
}

TEST(BlockSource, GivenBackBlocksAreReusedAndJoined) {
    if (!kPooled) GTEST_SKIP() << "blocks are plain heap memory under AddressSanitizer";
    MemoryBlock a = MemoryBlock::Acquire(256 << 10);
    MemoryBlock b = MemoryBlock::Acquire(256 << 10);
    std::byte* first = a.data();
    bool adjacent = a.data() + a.size() == b.data();
    a.Reset();
    b.Reset();
    // A smaller block fits in what was given back.
    MemoryBlock c = MemoryBlock::Acquire(100 << 10);
    EXPECT_EQ(c.data(), first);
    c.Reset();
    if (adjacent) {
        // Two neighbours given back serve one request larger than either.
        MemoryBlock d = MemoryBlock::Acquire(512 << 10);
        EXPECT_EQ(d.data(), first);
    }
}

TEST(BlockSource, MovedBlockIsGivenBackOnce) {
    MemoryBlock a = MemoryBlock::Acquire(8192);
    std::byte* data = a.data();
    MemoryBlock b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(b.data(), data);
    a = std::move(b);
    EXPECT_EQ(a.data(), data);
    EXPECT_FALSE(b);
    std::size_t before = CurrentBlockSourceFigures().blocksInUse;
    a.Reset();
    a.Reset();
    if (kPooled) {
        EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse + 1, before);
    }
}

TEST(BlockSource, TrimmedBlocksReadAsZeroWhenReused) {
    if (!kPooled) GTEST_SKIP() << "blocks are plain heap memory under AddressSanitizer";
    MemoryBlock a = MemoryBlock::Acquire(3 << 20);
    std::memset(a.data(), 0x5A, a.size());
    a.Reset();
    TrimBlockSource();
    // Every free block was trimmed, so whatever block comes next reads as
    // zero, and its pages are writable again.
    MemoryBlock b = MemoryBlock::Acquire(3 << 20);
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < b.size(); ++i) nonZero += b.data()[i] != std::byte{0};
    EXPECT_EQ(nonZero, 0u);
    std::memset(b.data(), 1, b.size());
}

// Small vectors stay on the heap; large ones take blocks as they grow and
// give every one back, whatever sizes the growth went through.
TEST(BlockSource, VectorsGrowThroughTheSourceAndGiveEveryBlockBack) {
    const BlockSourceFigures before = CurrentBlockSourceFigures();
    {
        BlockVector<std::int64_t> small(3, 7);
        EXPECT_EQ(small[2], 7);
        if (kPooled) EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before.blocksInUse);
        BlockVector<std::int64_t> values;
        for (std::int64_t i = 0; i < 300000; ++i) values.push_back(i);
        if (kPooled) EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before.blocksInUse + 1);
        for (std::int64_t i = 0; i < 300000; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i)], i);
        BlockVector<std::int64_t> copy = values;
        values.clear();
        values.shrink_to_fit();  // down to nothing: the block goes back
        EXPECT_EQ(copy.back(), 299999);
        copy.resize(10);
        copy.shrink_to_fit();  // from the source to the heap
        EXPECT_EQ(copy[9], 9);
        if (kPooled) EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before.blocksInUse);
    }
    const BlockSourceFigures after = CurrentBlockSourceFigures();
    EXPECT_EQ(after.blocksInUse, before.blocksInUse);
    EXPECT_EQ(after.bytesInUse, before.bytesInUse);
}
