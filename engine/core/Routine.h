#pragma once
// Frame-stepped routines: C++20 coroutines owned by a component.
//
//     Engine::Routine Door::Open() {
//         co_await Engine::WaitSeconds(0.5f);   // game time, frozen at time scale 0
//         SetOpen(true);
//         co_await Engine::EndOfFrame();
//     }
//     ...
//     StartRoutine(Open(), "Open");
//
// `StartRoutine` runs the routine at once up to its first wait (also when called from inside
// another routine). A routine dies with its component, and stops when the component's object
// becomes inactive. Stopping a routine that is not running destroys it at once; stopping one
// from inside itself (or from a routine it started) lets it reach its next wait, and it is then
// never resumed.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

class RoutineScheduler;

/// Names one started routine; reads as finished once the routine has ended or was stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for.
enum class WaitKind : int32_t {
    None = 0,
    NextFrame = 1,
    EndOfFrame = 2,
    GameSeconds = 3,
    RealSeconds = 4,
    Until = 5,
    FixedStep = 6,
};

/// The return type of a routine function. Move it into `Component::StartRoutine`.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineHandle handle;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool, so a routine started every frame costs no heap allocation.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine_(other.coroutine_) { other.coroutine_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over (used by the scheduler).
    Handle Release() {
        Handle h = coroutine_;
        coroutine_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : coroutine_(h) {}
    Handle coroutine_;
};

namespace detail {
/// Base of the awaitables: records the wait with the routine's scheduler.
struct WaitAwaiter {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame, after the per-frame updates.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
/// Resumes at the end of this frame (after drawing), or of the next frame when already there.
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
/// Resumes once this many seconds of game time have passed (frozen at time scale 0); always at
/// least one frame later.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds, {}};
}
/// Resumes once this many seconds of real time have passed, whatever the time scale.
inline detail::WaitAwaiter WaitRealtime(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
/// Resumes on the first later frame on which `predicate` is true (checked after the updates).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}
/// Resumes after the next physics step.
inline detail::WaitAwaiter NextFixedStep() {
    return {WaitKind::FixedStep, 0, {}};
}

}  // namespace Engine
