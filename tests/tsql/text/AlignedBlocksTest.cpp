// Blocks that start at a multiple of their size, taken among ordinary ones.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "tsql/text/BlockSource.h"

using namespace kelvra::text;

namespace {

bool Aligned(const void* p, std::size_t to) { return reinterpret_cast<std::uintptr_t>(p) % to == 0; }

// How many of the pages of [p, p + bytes) are resident.
std::size_t ResidentPages(void* p, std::size_t bytes) {
    std::vector<unsigned char> pages(bytes / 4096);
    if (::mincore(p, bytes, pages.data()) != 0) return 0;
    std::size_t n = 0;
    for (unsigned char v : pages) n += v & 1;
    return n;
}

}  // namespace

// Aligned blocks cut from free space that is not aligned (a page taken just
// before, blocks given back and taken again), in this thread and another:
// each is aligned, writable and apart from every other block in use.
TEST(AlignedBlocks, AreAlignedAndDoNotOverlap) {
    auto run = [] {
        struct Taken {
            std::byte* data;
            std::size_t size;
            bool aligned;
        };
        std::vector<Taken> taken;
        for (int round = 0; round < 3; ++round) {
            for (std::size_t size : {std::size_t(4096), std::size_t(64) << 10, std::size_t(32) << 10,
                                     std::size_t(1) << 20}) {
                taken.push_back({static_cast<std::byte*>(AcquireBytes(4096)), 4096, false});
                auto* block = static_cast<std::byte*>(AcquireAlignedBytes(size));
                EXPECT_TRUE(Aligned(block, size)) << size;
                std::memset(block, 0x5A, size);
                taken.push_back({block, size, true});
            }
            // Give every other block back, so that the next round cuts from
            // the gaps.
            for (std::size_t i = round; i < taken.size(); i += 2) {
                if (taken[i].data == nullptr) continue;
                if (taken[i].aligned)
                    ReleaseAlignedBytes(taken[i].data, taken[i].size);
                else
                    ReleaseBytes(taken[i].data, taken[i].size);
                taken[i].data = nullptr;
            }
        }
        for (std::size_t i = 0; i < taken.size(); ++i) {
            for (std::size_t j = i + 1; j < taken.size(); ++j) {
                if (taken[i].data == nullptr || taken[j].data == nullptr) continue;
                EXPECT_TRUE(taken[i].data + taken[i].size <= taken[j].data ||
                            taken[j].data + taken[j].size <= taken[i].data);
            }
        }
        for (const Taken& t : taken) {
            if (t.data == nullptr) continue;
            if (t.aligned) {
                EXPECT_EQ(t.data[t.size - 1], std::byte{0x5A});
                ReleaseAlignedBytes(t.data, t.size);
            } else {
                ReleaseBytes(t.data, t.size);
            }
        }
    };
    run();
    std::thread other(run);
    other.join();
}

TEST(AlignedBlocks, SizesThatAreNotAPowerOfTwoAreRefused) {
    EXPECT_THROW(AcquireAlignedBytes(3 * 4096), std::bad_alloc);
    EXPECT_THROW(AcquireAlignedBytes(16), std::bad_alloc);
    EXPECT_THROW(AcquireAlignedBytes(std::size_t(2) << 20), std::bad_alloc);
}

// A block retired while fresh pages were served to a large request gives its
// pages back to the kernel at once (and is taken again as usual); with
// nothing owed, as after a trim, a retired block stays resident for reuse.
TEST(AlignedBlocks, RetiredBlocksPayForFreshPages) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "blocks are plain heap memory under AddressSanitizer";
#else
    constexpr std::size_t kBlock = std::size_t(64) << 10;
    auto retireWritten = [&] {
        void* block = AcquireAlignedBytes(kBlock);
        std::memset(block, 0x5A, kBlock);
        RetireAlignedBytes(block, kBlock);
        return block;
    };
    // Free blocks lying idle.
    std::vector<void*> idle;
    for (int i = 0; i < 48; ++i) idle.push_back(AcquireAlignedBytes(kBlock));
    for (void* b : idle) ReleaseAlignedBytes(b, kBlock);
    TrimBlockSource();
    void* kept = retireWritten();
    EXPECT_EQ(ResidentPages(kept, kBlock), kBlock / 4096);
    // Larger than any free block: served with fresh pages (never touched here).
    constexpr std::size_t kLarge = std::size_t(192) << 20;
    void* large = AcquireBytes(kLarge);
    void* retired = retireWritten();
    EXPECT_EQ(ResidentPages(retired, kBlock), 0u);
    void* again = AcquireAlignedBytes(kBlock);
    std::memset(again, 0x33, kBlock);
    EXPECT_EQ(static_cast<unsigned char*>(again)[kBlock - 1], 0x33);
    ReleaseAlignedBytes(again, kBlock);
    ReleaseBytes(large, kLarge);
#endif
}
