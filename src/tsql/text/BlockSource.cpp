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

struct Source {
    std::mutex mutex;
    // Free blocks, by address: to join neighbours, and to take the first
    // that fits.
    std::map<std::byte*, std::size_t> byAddress;
    std::size_t freeBytes = 0;
    std::size_t mappedBytes = 0;
    std::size_t blocksInUse = 0;
    std::size_t bytesInUse = 0;
    std::size_t peakBytesInUse = 0;
    std::byte* cursor = nullptr;  // the unused rest of the newest region
    std::byte* end = nullptr;
    Regions known;

    // Address space aligned to a huge page, advised to use huge pages.
    std::byte* Map(std::size_t bytes) {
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
        ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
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
        if (cursor == nullptr || static_cast<std::size_t>(end - cursor) < bytes) {
            if (cursor != nullptr && cursor < end) Keep(cursor, static_cast<std::size_t>(end - cursor));
            cursor = Map(kRegionBytes);
            end = cursor + kRegionBytes;
        }
        std::byte* data = cursor;
        cursor += bytes;
        return data;
    }
};

Source& TheSource() {
    // Never destroyed: arenas may give blocks back during static destruction.
    static auto* source = new Source();
    return *source;
}

}  // namespace

void* AcquireBytes(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > (std::size_t(1) << 44)) throw std::bad_alloc();
    bytes = RoundUp(bytes, kPage);
    if constexpr (kPlainHeap) {
        return ::operator new(bytes);
    } else {
        Source& s = TheSource();
        std::lock_guard<std::mutex> lock(s.mutex);
        void* data = s.Take(bytes);
        ++s.blocksInUse;
        s.bytesInUse += bytes;
        if (s.bytesInUse > s.peakBytesInUse) s.peakBytesInUse = s.bytesInUse;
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
        std::lock_guard<std::mutex> lock(s.mutex);
        s.Keep(static_cast<std::byte*>(data), RoundUp(bytes, kPage));
        --s.blocksInUse;
        s.bytesInUse -= RoundUp(bytes, kPage);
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
        std::lock_guard<std::mutex> lock(s.mutex);
        for (const auto& [data, size] : s.byAddress) ::madvise(data, size, MADV_DONTNEED);
    }
}

BlockSourceFigures CurrentBlockSourceFigures() {
    Source& s = TheSource();
    std::lock_guard<std::mutex> lock(s.mutex);
    return BlockSourceFigures{s.mappedBytes, s.freeBytes, s.blocksInUse, s.bytesInUse, s.peakBytesInUse};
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
    std::lock_guard<std::mutex> lock(s.mutex);
    std::byte* data = nullptr;
    try {
        data = s.Take(bytes);
    } catch (...) {
        return nullptr;
    }
    if (!s.known.Contains(data)) {
        s.Keep(data, bytes);
        return nullptr;
    }
    ++s.blocksInUse;
    s.bytesInUse += bytes;
    if (s.bytesInUse > s.peakBytesInUse) s.peakBytesInUse = s.bytesInUse;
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
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Keep(data, bytes);
    --s.blocksInUse;
    s.bytesInUse -= bytes;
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
