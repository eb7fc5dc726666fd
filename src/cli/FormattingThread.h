// A thread that formats: every one the program starts for its work (the run
// itself and each worker of a file run) has the same deep stack, since the
// parser and the tree walks are recursive and the deepest a script may nest
// must not depend on which thread formats it.  std::thread cannot set the
// stack size, so these are POSIX threads.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

#include "formatter/formatting/SqlFormatter.h"

namespace kelvra::cli {

class FormattingThread {
public:
    // Every formatting call's stack budget, the frames above it and the guards' margin.
    static constexpr std::size_t kStackSize = std::size_t(16) * 1024 * 1024;
    static_assert(kStackSize >= formatter::SqlFormatter::StackBudget + std::size_t(512) * 1024);

    FormattingThread() = default;
    // Joins the thread if it runs.
    ~FormattingThread();
    FormattingThread(FormattingThread&& other) noexcept;
    FormattingThread& operator=(FormattingThread&&) = delete;
    FormattingThread(const FormattingThread&) = delete;
    FormattingThread& operator=(const FormattingThread&) = delete;

    // Starts `body` on a new thread; false when no thread could be started.
    bool Start(std::function<void()> body);
    // Waits for the thread to end (nothing when none runs).
    void Join();

private:
    static void* Run(void* self);

    pthread_t thread_{};
    bool running_ = false;
};

}  // namespace kelvra::cli
