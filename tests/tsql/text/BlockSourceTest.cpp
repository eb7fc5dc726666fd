#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <future>
#include <new>
#include <string>
#include <thread>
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
    MemoryBlock above = MemoryBlock::Acquire(4096);  // keeps b from joining the space above it
    std::byte* first = a.data();
    bool adjacent = a.data() + a.size() == b.data();
    a.Reset();
    b.Reset();
    // A block given back serves the next request that fits: it is taken
    // from the free blocks (no new memory), at or below the first one given
    // back (the lowest that fits; a free neighbour below it joined it).
    std::size_t freeBefore = CurrentBlockSourceFigures().freeBytes;
    MemoryBlock c = MemoryBlock::Acquire(256 << 10);
    EXPECT_EQ(CurrentBlockSourceFigures().freeBytes, freeBefore - c.size());
    EXPECT_LE(c.data(), first);
    c.Reset();
    if (adjacent) {
        // Two neighbours given back serve one request larger than either.
        MemoryBlock d = MemoryBlock::Acquire(512 << 10);
        EXPECT_EQ(CurrentBlockSourceFigures().freeBytes, freeBefore - d.size());
        EXPECT_LE(d.data(), first);
    }
}

// The lowest free block that fits is taken, so that blocks in use stay
// together and the free space above them stays in large pieces.
TEST(BlockSource, TakesTheLowestFreeBlockThatFits) {
    if (!kPooled) GTEST_SKIP() << "blocks are plain heap memory under AddressSanitizer";
    MemoryBlock low = MemoryBlock::Acquire(512 << 10);
    MemoryBlock keep1 = MemoryBlock::Acquire(4096);
    MemoryBlock small = MemoryBlock::Acquire(64 << 10);
    MemoryBlock keep2 = MemoryBlock::Acquire(4096);
    if (!(low.data() < small.data() && keep1.data() < small.data())) GTEST_SKIP() << "blocks not in address order";
    std::byte* lowAt = low.data();
    std::byte* smallAt = small.data();
    small.Reset();
    low.Reset();
    // A request that only the low block fits goes there, one that both fit
    // goes to the lower of the two, unless something lower still fits.
    MemoryBlock big = MemoryBlock::Acquire(256 << 10);
    EXPECT_LE(big.data(), lowAt);
    MemoryBlock next = MemoryBlock::Acquire(64 << 10);
    EXPECT_LT(next.data(), smallAt);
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
        if (kPooled) { EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before.blocksInUse); }
        BlockVector<std::int64_t> values;
        for (std::int64_t i = 0; i < 300000; ++i) values.push_back(i);
        if (kPooled) { EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before.blocksInUse + 1); }
        for (std::int64_t i = 0; i < 300000; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i)], i);
        BlockVector<std::int64_t> copy = values;
        values.clear();
        values.shrink_to_fit();  // down to nothing: the block goes back
        EXPECT_EQ(copy.back(), 299999);
        copy.resize(10);
        copy.shrink_to_fit();  // from the source to the heap
        EXPECT_EQ(copy[9], 9);
        if (kPooled) { EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before.blocksInUse); }
    }
    const BlockSourceFigures after = CurrentBlockSourceFigures();
    EXPECT_EQ(after.blocksInUse, before.blocksInUse);
    EXPECT_EQ(after.bytesInUse, before.bytesInUse);
}

// The program's large heap requests come from the source and go back to it,
// through every form of operator new and delete; small ones stay on the heap.
TEST(BlockSource, LargeHeapRequestsComeFromTheSource) {
    if (!kPooled) GTEST_SKIP() << "operator new is the sanitizer's under AddressSanitizer";
    const std::size_t before = CurrentBlockSourceFigures().blocksInUse;
    {
        std::vector<char> small(1000, 's');
        EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before);
        std::u16string text(std::size_t(1) << 20, u'x');  // sized delete
        EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before + 1);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(text.data()) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
        text.append(text);  // grows into a new block, the old one goes back
        EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before + 1);
        EXPECT_EQ(text.size(), std::size_t(2) << 20);
        EXPECT_EQ(text.back(), u'x');
        EXPECT_EQ(small.back(), 's');
    }
    EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before);
    char* array = new char[std::size_t(3) << 20];  // unsized delete
    std::memset(array, 7, std::size_t(3) << 20);
    EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before + 1);
    delete[] array;
    void* unchecked = ::operator new(std::size_t(1) << 19, std::nothrow);
    ASSERT_NE(unchecked, nullptr);
    EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before + 1);
    ::operator delete(unchecked, std::nothrow);
    EXPECT_EQ(CurrentBlockSourceFigures().blocksInUse, before);
}

// Blocks a thread gives back stay free blocks of the source in every figure:
// while the thread keeps them for itself, when they are trimmed, and after
// the thread ends and hands them back.
TEST(BlockSource, BlocksKeptByAThreadCountAsFreeAndAreTrimmedAndHandedBack) {
    if (!kPooled) GTEST_SKIP() << "blocks are plain heap memory under AddressSanitizer";
    const BlockSourceFigures before = CurrentBlockSourceFigures();
    std::promise<void> gaveBack, trimmed, checked;
    std::size_t nonZero = 1;
    std::size_t size = 0;
    std::size_t freeTaken = 0;
    std::thread worker([&] {
        MemoryBlock a = MemoryBlock::Acquire(256 << 10);
        std::memset(a.data(), 0x5A, a.size());
        std::byte* at = a.data();
        size = a.size();
        freeTaken = CurrentBlockSourceFigures().freeBytes;
        a.Reset();
        gaveBack.set_value();
        trimmed.get_future().wait();
        // The thread takes its own block again: trimmed, it reads as zero.
        MemoryBlock b = MemoryBlock::Acquire(256 << 10);
        nonZero = b.data() == at ? 0 : 1;
        for (std::size_t i = 0; i < b.size(); ++i) nonZero += b.data()[i] != std::byte{0};
        b.Reset();
        checked.get_future().wait();
    });
    gaveBack.get_future().wait();
    const BlockSourceFigures kept = CurrentBlockSourceFigures();
    EXPECT_EQ(kept.blocksInUse, before.blocksInUse);
    EXPECT_EQ(kept.bytesInUse, before.bytesInUse);
    EXPECT_GE(kept.peakBytesInUse, before.bytesInUse + size);
    EXPECT_EQ(kept.freeBytes, freeTaken + size);
    const std::size_t freeKept = kept.freeBytes;
    TrimBlockSource();
    trimmed.set_value();
    checked.set_value();
    worker.join();
    EXPECT_EQ(nonZero, 0u);
    const BlockSourceFigures after = CurrentBlockSourceFigures();
    EXPECT_EQ(after.freeBytes, freeKept);  // handed back, not lost
    EXPECT_EQ(after.blocksInUse, before.blocksInUse);
}

// Many threads taking and giving back blocks of every size, some given back
// by another thread than took them: no block is given twice, and every
// figure comes back to where it was.
TEST(BlockSource, ThreadsShareTheSourceSafely) {
    const BlockSourceFigures before = CurrentBlockSourceFigures();
    constexpr int kThreads = 8;
    constexpr int kRounds = 400;
    const std::size_t sizes[] = {4096, 8192, 64 << 10, 200 << 10, 256 << 10, 1 << 20, (1 << 20) + 4096, 3 << 20};
    std::vector<std::vector<MemoryBlock>> passed(kThreads);  // taken by thread i, given back by i + 1
    std::vector<int> faults(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<MemoryBlock> held;
            for (int r = 0; r < kRounds; ++r) {
                const std::size_t size = sizes[static_cast<std::size_t>(r * 7 + t) % std::size(sizes)];
                MemoryBlock b = MemoryBlock::Acquire(size);
                const auto mark = static_cast<unsigned char>(t * 31 + r);
                std::memset(b.data(), mark, b.size());
                held.push_back(std::move(b));
                if (held.size() > 5) {
                    MemoryBlock& old = held.front();
                    const auto oldMark = static_cast<unsigned char>(old.data()[0]);
                    for (std::size_t i = 0; i < old.size(); i += 4096)
                        faults[t] += static_cast<unsigned char>(old.data()[i]) != oldMark;
                    if (r % 3 == 0)
                        passed[t].push_back(std::move(old));
                    else
                        old.Reset();
                    held.erase(held.begin());
                }
            }
        });
    for (std::thread& t : threads) t.join();
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { passed[(t + 1) % kThreads].clear(); });
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[t], 0) << "thread " << t;
    const BlockSourceFigures after = CurrentBlockSourceFigures();
    EXPECT_EQ(after.blocksInUse, before.blocksInUse);
    EXPECT_EQ(after.bytesInUse, before.bytesInUse);
}
