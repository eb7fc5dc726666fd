#include "cli/FormattingThread.h"

#include <utility>

namespace kelvra::cli {

FormattingThread::~FormattingThread() { Join(); }

FormattingThread::FormattingThread(FormattingThread&& other) noexcept
    : thread_(other.thread_), running_(other.running_) {
    other.running_ = false;
}

void* FormattingThread::Run(void* self) {
    // The body is the thread's own copy: the object may have moved since.
    auto* body = static_cast<std::function<void()>*>(self);
    (*body)();
    delete body;
    return nullptr;
}

bool FormattingThread::Start(std::function<void()> body) {
    if (running_) return false;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    auto* owned = new std::function<void()>(std::move(body));
    const bool started = pthread_attr_setstacksize(&attr, kStackSize) == 0 &&
                         pthread_create(&thread_, &attr, Run, owned) == 0;
    pthread_attr_destroy(&attr);
    if (!started) delete owned;
    running_ = started;
    return started;
}

void FormattingThread::Join() {
    if (!running_) return;
    pthread_join(thread_, nullptr);
    running_ = false;
}

}  // namespace kelvra::cli
