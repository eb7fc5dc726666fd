// Guards for recursive walks over syntax trees (visitor, dumper and any other walk).
//
// A tree can be deeper than the stack can hold (a left-deep chain of ten thousand
// operators nests ten thousand nodes).  Instead of a fixed depth limit, a walk checks
// the room left on the current thread's stack before it descends and raises
// TreeTooDeepError when less than a safety margin remains, so deep input fails with a
// defined error and never overflows the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace kelvra::tsql {

class TreeTooDeepError : public std::runtime_error {
public:
    TreeTooDeepError() : std::runtime_error("The syntax tree is nested too deeply to be walked.") {}
};

namespace stack_guard {
// The lowest address the current thread may use before it runs out of stack, plus
// the safety margin: read from the thread's own bounds, once per thread.
std::uintptr_t ThreadLimit();

// The limit the guards of this thread test now (0: not read yet): the thread's
// own, or a Budget's while one is open.
inline thread_local std::uintptr_t tLimit = 0;

// The limit the guards test now.
inline std::uintptr_t Limit() {
    if (tLimit == 0) tLimit = ThreadLimit();
    return tLimit;
}

// While one lives, the work below the frame that opened it may take at most
// `bytes` of stack (less when the thread has less room left): how deep a walk
// or a parse may go is then the same whatever was on the stack above that
// frame, so that one input gets one answer wherever it is handled from.  A
// budget opened while another is open keeps the outer one.
class Budget {
public:
    explicit Budget(std::uintptr_t bytes);
    ~Budget();
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

private:
    std::uintptr_t saved_ = 0;
    bool opened_ = false;
};
}  // namespace stack_guard

// Throws TreeTooDeepError when the stack of the calling thread is nearly exhausted.
inline void CheckStackDepth() {
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (here < stack_guard::Limit()) throw TreeTooDeepError();
}

}  // namespace kelvra::tsql
