#include "tsql/text/BlockSource.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>

namespace kelvra::text {

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Address space is reserved this much at a time; pages are only backed by
// memory once something is written to them.
constexpr std::size_t kRegionBytes = std::size_t(64) << 20;
// The first huge page of the first region is left to ordinary pages: a
// small script takes a few of them where a huge page would cost its whole
// 2 MiB.  A large script faults these in a page at a time, which costs more
// processor time per byte than a huge page, so it is one huge page only.
constexpr std::size_t kPlainBytes = kHugePage;
// Free blocks kept resident for reuse, at most; beyond it a block given back
// also gives its whole huge pages back to the kernel (a huge page given back
// in part would be split, and the next arena would fault it in again page by
// page).
constexpr std::size_t kResidentFreeLimit = std::size_t(1) << 30;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainHeap = true;
#else
constexpr bool kPlainHeap = false;
#endif

constexpr std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// The address ranges the source ever mapped (it never unmaps one), so that
// a pointer is known to be its own without taking the lock: written under
// the lock, one range at a time, read by anyone.
class Regions {
public:
    static constexpr std::size_t kCapacity = 512;
    // False when the table is full (the range is then not known as the source's).
    bool Add(std::uintptr_t start, std::uintptr_t end) {
        const std::size_t n = count_.load(std::memory_order_relaxed);
        if (n == kCapacity) return false;
        starts_[n].store(start, std::memory_order_relaxed);
        ends_[n].store(end, std::memory_order_relaxed);
        if (n == 0 || start < low_.load(std::memory_order_relaxed)) low_.store(start, std::memory_order_relaxed);
        if (end > high_.load(std::memory_order_relaxed)) high_.store(end, std::memory_order_relaxed);
        count_.store(n + 1, std::memory_order_release);
        return true;
    }
    bool Contains(const void* p) const {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        const std::size_t n = count_.load(std::memory_order_acquire);
        if (n == 0 || at < low_.load(std::memory_order_relaxed) || at >= high_.load(std::memory_order_relaxed))
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (at >= starts_[i].load(std::memory_order_relaxed) && at < ends_[i].load(std::memory_order_relaxed))
                return true;
        return false;
    }

private:
    std::atomic<std::size_t> count_{0};
    std::atomic<std::uintptr_t> low_{0};
    std::atomic<std::uintptr_t> high_{0};
    std::atomic<std::uintptr_t> starts_[kCapacity] = {};
    std::atomic<std::uintptr_t> ends_[kCapacity] = {};
};

// A thread's own blocks given back, kept for its next requests so that most
// blocks are taken and given back without the source's lock (workers that
// format scripts side by side would otherwise queue on it for every block):
// a few blocks of at most kMaxBytes, in address order, joined with their
// neighbours and taken lowest-first like the source's own free blocks.  Its mutex is taken by its
// thread (never waited on in practice) and by whoever trims, reads the
// figures, or hands the blocks back when the thread ends.
struct ThreadCache {
    static constexpr std::size_t kCapacity = 8;
    static constexpr std::size_t kMaxBytes = std::size_t(1) << 20;
    struct Block {
        std::byte* data;
        std::size_t size;
    };

    std::mutex mutex;
    Block blocks[kCapacity] = {};
    std::size_t count = 0;
    std::size_t bytes = 0;
    ThreadCache* previous = nullptr;  // in the source's list of caches
    ThreadCache* next = nullptr;

    // The first bytes of the lowest block that fits, or null.
    std::byte* Take(std::size_t want) {
        for (std::size_t i = 0; i < count; ++i) {
            Block& b = blocks[i];
            if (b.size < want) continue;
            std::byte* data = b.data;
            bytes -= want;
            if (b.size == want) {
                Remove(i);
            } else {
                b.data += want;
                b.size -= want;
            }
            return data;
        }
        return nullptr;
    }

    // The first aligned `want` bytes (want a power of two) of the lowest
    // block that holds them, or null.  The block is split around them when
    // there is room for one more block here.
    std::byte* TakeAligned(std::size_t want) {
        for (std::size_t i = 0; i < count; ++i) {
            Block& b = blocks[i];
            auto* data = reinterpret_cast<std::byte*>(RoundUp(reinterpret_cast<std::uintptr_t>(b.data), want));
            if (data + want > b.data + b.size) continue;
            const std::size_t head = static_cast<std::size_t>(data - b.data);
            const std::size_t tail = b.size - head - want;
            if (head == 0) {
                bytes -= want;
                if (tail == 0) {
                    Remove(i);
                } else {
                    b.data += want;
                    b.size = tail;
                }
                return data;
            }
            if (tail != 0) {
                if (count == kCapacity) continue;
                for (std::size_t j = count; j > i + 1; --j) blocks[j] = blocks[j - 1];
                blocks[i + 1] = Block{data + want, tail};
                ++count;
            }
            blocks[i].size = head;
            bytes -= want;
            return data;
        }
        return nullptr;
    }

    // Keeps the block, joined with its neighbours here.  False when it is
    // not kept: `data` and `size` then name what the source is to take (the
    // block, with the neighbours it was joined with when that grew too large).
    bool Keep(std::byte*& data, std::size_t& size) {
        if (size > kMaxBytes) return false;
        std::size_t at = 0;
        while (at < count && blocks[at].data < data) ++at;
        const bool joinsBelow = at > 0 && blocks[at - 1].data + blocks[at - 1].size == data;
        const bool joinsAbove = at < count && data + size == blocks[at].data;
        if (!joinsBelow && !joinsAbove && count == kCapacity) return false;
        if (joinsAbove) {
            size += blocks[at].size;
            bytes -= blocks[at].size;
            Remove(at);
        }
        if (joinsBelow) {
            --at;
            data = blocks[at].data;
            size += blocks[at].size;
            bytes -= blocks[at].size;
            Remove(at);
        }
        if (size > kMaxBytes) return false;
        for (std::size_t i = count; i > at; --i) blocks[i] = blocks[i - 1];
        blocks[at] = Block{data, size};
        ++count;
        bytes += size;
        return true;
    }

private:
    void Remove(std::size_t i) {
        for (; i + 1 < count; ++i) blocks[i] = blocks[i + 1];
        --count;
    }
};

struct Source {
    std::mutex mutex;
    // Free blocks, by address: to join neighbours, and to take the first
    // that fits.
    std::map<std::byte*, std::size_t> byAddress;
    std::size_t freeBytes = 0;  // in byAddress (the threads' caches count their own)
    std::size_t mappedBytes = 0;
    std::byte* cursor = nullptr;  // the unused rest of the newest region
    std::byte* end = nullptr;
    Regions known;

    // The threads' caches, under their own lock.  Order: caches, then a
    // cache's mutex, then the source's.
    std::mutex cachesMutex;
    ThreadCache* caches = nullptr;

    // Blocks in use, counted without a lock (a cache serves most requests).
    alignas(64) std::atomic<std::size_t> blocksInUse{0};
    std::atomic<std::size_t> bytesInUse{0};
    std::atomic<std::size_t> peakBytesInUse{0};

    void CountTaken(std::size_t bytes) {
        blocksInUse.fetch_add(1, std::memory_order_relaxed);
        const std::size_t now = bytesInUse.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        std::size_t peak = peakBytesInUse.load(std::memory_order_relaxed);
        while (now > peak && !peakBytesInUse.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    void CountGivenBack(std::size_t bytes) {
        blocksInUse.fetch_sub(1, std::memory_order_relaxed);
        bytesInUse.fetch_sub(bytes, std::memory_order_relaxed);
    }

    // Address space aligned to a huge page, advised to use huge pages from
    // `plain` bytes (whole huge pages) on.
    std::byte* Map(std::size_t bytes, std::size_t plain = 0) {
        std::size_t length = bytes + kHugePage;
        void* raw = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                           -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        auto start = reinterpret_cast<std::uintptr_t>(raw);
        std::uintptr_t aligned = RoundUp(start, kHugePage);
        if (aligned > start) ::munmap(raw, aligned - start);
        std::uintptr_t tail = aligned + bytes;
        std::uintptr_t mapEnd = start + length;
        if (mapEnd > tail) ::munmap(reinterpret_cast<void*>(tail), mapEnd - tail);
#ifdef MADV_HUGEPAGE
        ::madvise(reinterpret_cast<void*>(aligned + plain), bytes - plain, MADV_HUGEPAGE);
#endif
        mappedBytes += bytes;
        known.Add(aligned, aligned + bytes);
        return reinterpret_cast<std::byte*>(aligned);
    }

    void Insert(std::byte* data, std::size_t size) {
        byAddress.emplace(data, size);
        freeBytes += size;
    }
    void Erase(std::map<std::byte*, std::size_t>::iterator it) {
        freeBytes -= it->second;
        byAddress.erase(it);
    }

    // Takes a block back, joined with the free blocks beside it.
    void Keep(std::byte* data, std::size_t size) {
        if (freeBytes + size > kResidentFreeLimit) {
            auto first = RoundUp(reinterpret_cast<std::uintptr_t>(data), kHugePage);
            auto last = (reinterpret_cast<std::uintptr_t>(data) + size) / kHugePage * kHugePage;
            if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
        }
        auto next = byAddress.lower_bound(data);
        if (next != byAddress.end() && data + size == next->first) {
            size += next->second;
            Erase(next);
        }
        auto after = byAddress.lower_bound(data);
        if (after != byAddress.begin()) {
            auto previous = std::prev(after);
            if (previous->first + previous->second == data) {
                data = previous->first;
                size += previous->second;
                Erase(previous);
            }
        }
        Insert(data, size);
    }

    // The lowest free block that fits, its first bytes.  Taking from the
    // bottom keeps the blocks in use together: the free space gathers above
    // them in large pieces, and a later large request (the next parse's
    // token pointers, say) finds room in memory already resident instead of
    // past the top of what was ever used.  Scripts take few and large
    // blocks, so the free list stays short.
    std::byte* Take(std::size_t bytes) {
        for (auto it = byAddress.begin(); it != byAddress.end(); ++it) {
            if (it->second < bytes) continue;
            auto [data, size] = *it;
            Erase(it);
            if (size > bytes) Insert(data + bytes, size - bytes);
            return data;
        }
        if (bytes > kRegionBytes / 4) return Map(RoundUp(bytes, kHugePage));
        if (cursor == nullptr || static_cast<std::size_t>(end - cursor) < bytes) NewRegion();
        std::byte* data = cursor;
        cursor += bytes;
        return data;
    }

    // The same, starting at a multiple of `bytes` (a power of two no larger
    // than a huge page, which regions are aligned to).  What lies below the
    // block in the piece it is cut from stays free.
    std::byte* TakeAligned(std::size_t bytes) {
        for (auto it = byAddress.begin(); it != byAddress.end(); ++it) {
            auto [data, size] = *it;
            auto* at = reinterpret_cast<std::byte*>(RoundUp(reinterpret_cast<std::uintptr_t>(data), bytes));
            if (at + bytes > data + size) continue;
            Erase(it);
            if (at > data) Insert(data, static_cast<std::size_t>(at - data));
            if (at + bytes < data + size) Insert(at + bytes, static_cast<std::size_t>(data + size - (at + bytes)));
            return at;
        }
        auto aligned = [&] {
            return reinterpret_cast<std::byte*>(RoundUp(reinterpret_cast<std::uintptr_t>(cursor), bytes));
        };
        if (cursor == nullptr || aligned() + bytes > end) NewRegion();
        std::byte* data = aligned();
        if (data > cursor) Keep(cursor, static_cast<std::size_t>(data - cursor));
        cursor = data + bytes;
        return data;
    }

    // Carving goes on in a new region; what the current one has left is free.
    void NewRegion() {
        // The first region begins with ordinary pages (see kPlainBytes).
        const std::size_t plain = cursor == nullptr ? kPlainBytes : 0;
        if (cursor != nullptr && cursor < end) Keep(cursor, static_cast<std::size_t>(end - cursor));
        cursor = Map(kRegionBytes, plain);
        end = cursor + kRegionBytes;
    }
};

Source& TheSource() {
    // Never destroyed: arenas may give blocks back during static destruction.
    static auto* source = new Source();
    return *source;
}

// This thread's cache: made on first use, handed back to the source when the
// thread ends.  After that (a block given back during the thread's own
// teardown, or the main thread's static destruction) the source serves it
// directly.
constinit thread_local ThreadCache* tCache = nullptr;
constinit thread_local bool tCacheEnded = false;

void HandBack(ThreadCache* cache) {
    Source& s = TheSource();
    std::lock_guard<std::mutex> caches(s.cachesMutex);
    {
        std::lock_guard<std::mutex> own(cache->mutex);
        std::lock_guard<std::mutex> lock(s.mutex);
        for (std::size_t i = 0; i < cache->count; ++i) s.Keep(cache->blocks[i].data, cache->blocks[i].size);
        cache->count = 0;
        cache->bytes = 0;
    }
    if (cache->previous != nullptr)
        cache->previous->next = cache->next;
    else
        s.caches = cache->next;
    if (cache->next != nullptr) cache->next->previous = cache->previous;
}

struct CacheOwner {
    ThreadCache* cache = nullptr;
    ~CacheOwner() {
        if (cache == nullptr) return;
        HandBack(cache);
        delete cache;
        tCache = nullptr;
        tCacheEnded = true;
    }
};
thread_local CacheOwner tCacheOwner;

ThreadCache* MyCache() {
    if (tCache != nullptr || tCacheEnded) return tCache;
    auto* cache = new (std::nothrow) ThreadCache();
    if (cache == nullptr) return nullptr;
    tCacheOwner.cache = cache;
    Source& s = TheSource();
    {
        std::lock_guard<std::mutex> caches(s.cachesMutex);
        cache->next = s.caches;
        if (s.caches != nullptr) s.caches->previous = cache;
        s.caches = cache;
    }
    tCache = cache;
    return cache;
}

// A block of `bytes` (whole pages), from this thread's cache or the source.
std::byte* TakeBlock(Source& s, std::size_t bytes) {
    if (bytes <= ThreadCache::kMaxBytes) {
        if (ThreadCache* cache = MyCache()) {
            std::lock_guard<std::mutex> own(cache->mutex);
            if (std::byte* data = cache->Take(bytes)) return data;
        }
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.Take(bytes);
}

// Gives a block back: to this thread's cache when it keeps it.
void KeepBlock(Source& s, std::byte* data, std::size_t size) noexcept {
    if (size <= ThreadCache::kMaxBytes) {
        if (ThreadCache* cache = MyCache()) {
            std::lock_guard<std::mutex> own(cache->mutex);
            if (cache->Keep(data, size)) return;
        }
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Keep(data, size);
}

// TakeBlock for an aligned block.
std::byte* TakeAlignedBlock(Source& s, std::size_t bytes) {
    if (ThreadCache* cache = MyCache()) {
        std::lock_guard<std::mutex> own(cache->mutex);
        if (std::byte* data = cache->TakeAligned(bytes)) return data;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.TakeAligned(bytes);
}

}  // namespace

void* AcquireAlignedBytes(std::size_t bytes) {
    if (bytes < kPage || bytes > ThreadCache::kMaxBytes || (bytes & (bytes - 1)) != 0) throw std::bad_alloc();
    if constexpr (kPlainHeap) {
        return ::operator new(bytes, std::align_val_t(bytes));
    } else {
        Source& s = TheSource();
        void* data = TakeAlignedBlock(s, bytes);
        s.CountTaken(bytes);
        return data;
    }
}

void ReleaseAlignedBytes(void* data, std::size_t bytes) noexcept {
    if (data == nullptr) return;
    if constexpr (kPlainHeap) {
        ::operator delete(data, std::align_val_t(bytes));
    } else {
        ReleaseBytes(data, bytes);
    }
}

void WrittenInOrder(void* data, std::size_t bytes) noexcept {
    const std::uintptr_t first = RoundUp(reinterpret_cast<std::uintptr_t>(data), kPage);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data) + bytes) / kPage * kPage;
    if (last <= first) return;
    // Its last page tells (the first may hold the allocation's own header).
    unsigned char resident = 0;
    if (::mincore(reinterpret_cast<void*>(last - kPage), kPage, &resident) != 0 || (resident & 1) != 0) return;
#ifdef MADV_NOHUGEPAGE
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_NOHUGEPAGE);
#endif
}

void* AcquireBytes(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > (std::size_t(1) << 44)) throw std::bad_alloc();
    bytes = RoundUp(bytes, kPage);
    if constexpr (kPlainHeap) {
        return ::operator new(bytes);
    } else {
        Source& s = TheSource();
        void* data = TakeBlock(s, bytes);
        s.CountTaken(bytes);
        return data;
    }
}

void ReleaseBytes(void* data, std::size_t bytes) noexcept {
    if (data == nullptr) return;
    if constexpr (kPlainHeap) {
        ::operator delete(data);
    } else {
        if (bytes == 0) bytes = 1;
        Source& s = TheSource();
        KeepBlock(s, static_cast<std::byte*>(data), RoundUp(bytes, kPage));
        s.CountGivenBack(RoundUp(bytes, kPage));
    }
}

MemoryBlock MemoryBlock::Acquire(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    void* data = AcquireBytes(bytes);
    return MemoryBlock(static_cast<std::byte*>(data), RoundUp(bytes, kPage));
}

void MemoryBlock::Reset() {
    if (data_ == nullptr) return;
    ReleaseBytes(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

void TrimBlockSource() {
    if constexpr (!kPlainHeap) {
        Source& s = TheSource();
        std::lock_guard<std::mutex> caches(s.cachesMutex);
        for (ThreadCache* cache = s.caches; cache != nullptr; cache = cache->next) {
            std::lock_guard<std::mutex> own(cache->mutex);
            for (std::size_t i = 0; i < cache->count; ++i)
                ::madvise(cache->blocks[i].data, cache->blocks[i].size, MADV_DONTNEED);
        }
        std::lock_guard<std::mutex> lock(s.mutex);
        for (const auto& [data, size] : s.byAddress) ::madvise(data, size, MADV_DONTNEED);
    }
}

BlockSourceFigures CurrentBlockSourceFigures() {
    Source& s = TheSource();
    std::lock_guard<std::mutex> caches(s.cachesMutex);
    std::size_t cached = 0;
    for (ThreadCache* cache = s.caches; cache != nullptr; cache = cache->next) {
        std::lock_guard<std::mutex> own(cache->mutex);
        cached += cache->bytes;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    return BlockSourceFigures{s.mappedBytes, s.freeBytes + cached, s.blocksInUse.load(std::memory_order_relaxed),
                              s.bytesInUse.load(std::memory_order_relaxed),
                              s.peakBytesInUse.load(std::memory_order_relaxed)};
}

}  // namespace kelvra::text

// ---- large heap allocations ----------------------------------------------
//
// A script's largest buffers are plain strings and vectors: the file's bytes,
// its decoded text, the formatted output.  The heap maps each of them afresh
// and unmaps it when freed, so every one is faulted in 4 KiB at a time, which
// costs more than writing it.  Requests of kLargeBytes and more come from the
// source instead: huge pages, and what one script's buffers gave back serves
// the next script's.  Each such allocation keeps its size in a header before
// it; a pointer is known to be one by the address ranges the source mapped.
// (Not under AddressSanitizer, whose runtime owns operator new.)

#if defined(__SANITIZE_ADDRESS__)
#define KELVRA_HEAP_OWNS_NEW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define KELVRA_HEAP_OWNS_NEW 1
#endif
#endif

#ifndef KELVRA_HEAP_OWNS_NEW

namespace kelvra::text {
namespace {

constexpr std::size_t kLargeBytes = std::size_t(256) << 10;
constexpr std::size_t kHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// Memory for a large request, or null when the heap is to serve it.
void* NewLarge(std::size_t n) noexcept {
    if (n > (std::size_t(1) << 44)) return nullptr;
    const std::size_t bytes = RoundUp(n + kHeader, kPage);
    Source& s = TheSource();
    std::byte* data = nullptr;
    try {
        data = TakeBlock(s, bytes);
    } catch (...) {
        return nullptr;
    }
    if (!s.known.Contains(data)) {
        KeepBlock(s, data, bytes);
        return nullptr;
    }
    s.CountTaken(bytes);
    *reinterpret_cast<std::size_t*>(data) = bytes;
    return data + kHeader;
}

void* NewFromHeap(std::size_t n) {
    if (n == 0) n = 1;
    while (true) {
        if (void* p = std::malloc(n)) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void* New(std::size_t n) {
    if (n >= kLargeBytes) {
        if (void* p = NewLarge(n)) return p;
    }
    return NewFromHeap(n);
}

void* NewOrNull(std::size_t n) noexcept {
    try {
        return New(n);
    } catch (...) {
        return nullptr;
    }
}

void Delete(void* p) noexcept {
    if (p == nullptr) return;
    Source& s = TheSource();
    if (!s.known.Contains(p)) {
        std::free(p);
        return;
    }
    std::byte* data = static_cast<std::byte*>(p) - kHeader;
    const std::size_t bytes = *reinterpret_cast<const std::size_t*>(data);
    KeepBlock(s, data, bytes);
    s.CountGivenBack(bytes);
}

// A sized delete of a small request: always the heap's.
void Delete(void* p, std::size_t n) noexcept {
    if (n < kLargeBytes) {
        std::free(p);
        return;
    }
    Delete(p);
}

}  // namespace
}  // namespace kelvra::text

void* operator new(std::size_t n) { return kelvra::text::New(n); }
void* operator new[](std::size_t n) { return kelvra::text::New(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return kelvra::text::NewOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return kelvra::text::NewOrNull(n); }
void operator delete(void* p) noexcept { kelvra::text::Delete(p); }
void operator delete[](void* p) noexcept { kelvra::text::Delete(p); }
void operator delete(void* p, std::size_t n) noexcept { kelvra::text::Delete(p, n); }
void operator delete[](void* p, std::size_t n) noexcept { kelvra::text::Delete(p, n); }
void operator delete(void* p, const std::nothrow_t&) noexcept { kelvra::text::Delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { kelvra::text::Delete(p); }

#endif  // KELVRA_HEAP_OWNS_NEW
