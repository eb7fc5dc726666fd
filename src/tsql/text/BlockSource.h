// Large blocks of memory for the arenas (tokens, syntax trees, documents).
//
// An arena lives for one parse or one print and then gives all of its memory
// back at once.  Taking that memory from the general heap means the pages of
// every new arena are fresh: each one is faulted in and zeroed by the kernel,
// which on large scripts costs as much as the parsing itself.  The block
// source instead carves blocks out of a few large regions that ask the kernel
// for transparent huge pages, and keeps the blocks an arena gives back for the
// next arena, so the second parse of a script (and the next script of a run)
// reuses memory that is already mapped.
//
// Thread-safe.  Each thread keeps a few of the blocks it gave back (up to
// 1 MiB each) for its own next requests, so that workers formatting scripts
// side by side rarely wait on one another; a thread that ends hands them back
// to the shared lists, and the figures and the trimming below count them as
// the source's free blocks.  Blocks that are kept beyond a limit are returned to the
// kernel page by page (their address range stays reserved for reuse), so a
// long-running process does not hold on to the memory of its largest script.
//
// Under AddressSanitizer every block is an ordinary heap allocation, so that
// memory used after its arena died is reported.
#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace kelvra::text {

// A block owned by one arena: given back to the source when destroyed.
class MemoryBlock {
public:
    MemoryBlock() = default;
    // A block of at least `bytes` bytes, aligned for every fundamental type.
    // It may be larger than asked: size() tells how much may be used.
    // Throws std::bad_alloc when no memory is left.
    static MemoryBlock Acquire(std::size_t bytes);

    MemoryBlock(MemoryBlock&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    MemoryBlock& operator=(MemoryBlock&& other) noexcept {
        if (this != &other) {
            Reset();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;
    ~MemoryBlock() { Reset(); }

    std::byte* data() const { return data_; }
    std::size_t size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }

    // Gives the block back now (the object becomes empty).
    void Reset();

private:
    MemoryBlock(std::byte* data, std::size_t size) : data_(data), size_(size) {}
    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
};

// Raw memory from the source: `bytes` is rounded up to whole pages, and the
// same `bytes` must be given to ReleaseBytes.  Throws std::bad_alloc.
void* AcquireBytes(std::size_t bytes);
void ReleaseBytes(void* data, std::size_t bytes) noexcept;

// The same for memory whose start is a multiple of its size: `bytes` is a
// power of two from one page to 1 MiB, and the same `bytes` must be given
// to ReleaseAlignedBytes.  (Token blocks find their header by rounding a
// token's address down to the block size.)  Throws std::bad_alloc.
void* AcquireAlignedBytes(std::size_t bytes);
void ReleaseAlignedBytes(void* data, std::size_t bytes) noexcept;

// An allocator for the large vectors that live for one script (its token
// pointers, the proof's record of its tokens, the comment attacher's tree).
// Memory the block source keeps is already mapped, while the heap gives
// large buffers back to the kernel when they are freed and faults them in
// again for the next script; and what one of these vectors gives back
// serves the arenas that come after it.  Requests under kFromSourceBytes go
// to the ordinary heap (the source rounds every block up to whole pages).
// Stateless: every BlockAllocator frees what any other one allocated.
template <class T>
struct BlockAllocator {
    using value_type = T;
    static constexpr std::size_t kFromSourceBytes = std::size_t(16) << 10;
    // The source's blocks are page-aligned; the heap's, this much.
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kFromSourceBytes) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(AcquireBytes(bytes));
    }
    // `n` is what allocate was given, which decides where the memory came from.
    void deallocate(T* p, std::size_t n) noexcept {
        if (p == nullptr) return;
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kFromSourceBytes)
            ::operator delete(p);
        else
            ReleaseBytes(p, bytes);
    }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using BlockVector = std::vector<T, BlockAllocator<T>>;

// For a large buffer that is written from its front over a long run (a text
// laid out piece by piece): when its pages are fresh, they are made ordinary
// pages rather than huge ones, so that the part not written yet costs no
// memory (a huge page is resident whole from its first write on).  Nothing
// is done for a buffer whose memory is resident already.
void WrittenInOrder(void* data, std::size_t bytes) noexcept;

// Gives the pages of every free block back to the kernel, for a process that
// is done with a large script and goes on living (and for measurements).  The
// blocks stay for reuse and are faulted in again when used.
void TrimBlockSource();

// What the source holds, for benchmarks and tests.
struct BlockSourceFigures {
    std::size_t mappedBytes = 0;  // address space taken from the kernel
    std::size_t freeBytes = 0;    // in blocks kept for reuse
    std::size_t blocksInUse = 0;
    std::size_t bytesInUse = 0;
    std::size_t peakBytesInUse = 0;
};
BlockSourceFigures CurrentBlockSourceFigures();

}  // namespace kelvra::text
