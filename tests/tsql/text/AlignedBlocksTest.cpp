// Blocks that start at a multiple of their size, taken among ordinary ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "tsql/text/BlockSource.h"

using namespace kelvra::text;

namespace {

bool Aligned(const void* p, std::size_t to) { return reinterpret_cast<std::uintptr_t>(p) % to == 0; }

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
