#include "engine/core/Routine.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/detail/RoutineFramePool.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    // Nothing may throw across a frame: report it, and the routine ends here.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown exception.");
    }
}

void* Routine::promise_type::operator new(std::size_t size) {
    return detail::RoutineFramePool::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) {
    detail::RoutineFramePool::Free(frame, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (coroutine_) {
            coroutine_.destroy();
        }
        coroutine_ = other.coroutine_;
        other.coroutine_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // A routine that was never started is destroyed with its return object.
    if (coroutine_) {
        coroutine_.destroy();
    }
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& promise = h.promise();
    if (promise.scheduler != nullptr) {
        promise.scheduler->Suspend(promise.handle, kind, seconds, std::move(predicate));
    }
}
}  // namespace detail

}  // namespace Engine
