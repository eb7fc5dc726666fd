#include "tsql/tree/StackGuard.h"

#include <pthread.h>

namespace kelvra::tsql::stack_guard {

namespace {
// Room kept free below the deepest walk frame: enough for the frames a visitor's own
// code adds on top of one walk level (sanitizer builds use far bigger frames).
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uintptr_t kMargin = 1024 * 1024;
#else
constexpr std::uintptr_t kMargin = 256 * 1024;
#endif
// Assumed stack size when the thread's bounds cannot be read.
constexpr std::uintptr_t kFallbackSize = 1024 * 1024;

// The low end of the calling thread's stack, or 0 when it cannot be read.
// Reading it is dear (for the main thread glibc parses /proc/self/maps), and
// a parser asks once per parse, so each thread reads it once.
std::uintptr_t StackLow() {
    std::uintptr_t low = 0;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        void* address = nullptr;
        std::size_t size = 0;
        if (pthread_attr_getstack(&attr, &address, &size) == 0 && address != nullptr) {
            low = reinterpret_cast<std::uintptr_t>(address);
        }
        pthread_attr_destroy(&attr);
    }
    return low;
}
}  // namespace

std::uintptr_t ThreadLimit() {
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    thread_local const std::uintptr_t stackLow = StackLow();
    std::uintptr_t low = stackLow;
    if (low == 0 || low >= here) low = here > kFallbackSize ? here - kFallbackSize : 0;
    std::uintptr_t room = here - low;
    // On a small stack keep at least a quarter of it as margin.
    std::uintptr_t margin = kMargin < room / 2 ? kMargin : room / 4;
    return low + margin + 1;  // never 0, so the cached value reads as computed
}

namespace {
// Whether a budget is open on this thread.
thread_local bool tBudgetOpen = false;
}  // namespace

Budget::Budget(std::uintptr_t bytes) {
    if (tBudgetOpen) return;
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::uintptr_t own = ThreadLimit();
    saved_ = tLimit;
    tLimit = here > bytes && here - bytes > own ? here - bytes : own;
    opened_ = tBudgetOpen = true;
}

Budget::~Budget() {
    if (!opened_) return;
    tLimit = saved_;
    tBudgetOpen = false;
}

}  // namespace kelvra::tsql::stack_guard
