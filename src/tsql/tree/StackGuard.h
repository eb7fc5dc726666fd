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
// the safety margin; computed once per thread.
std::uintptr_t Limit();
}  // namespace stack_guard

// Throws TreeTooDeepError when the stack of the calling thread is nearly exhausted.
inline void CheckStackDepth() {
    thread_local std::uintptr_t limit = 0;
    if (limit == 0) limit = stack_guard::Limit();
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (here < limit) throw TreeTooDeepError();
}

}  // namespace kelvra::tsql
