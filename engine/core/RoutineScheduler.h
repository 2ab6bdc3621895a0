#pragma once
// Owns every running routine and resumes them at their frame phases. Components reach it
// through `StartRoutine`; the runtime calls the Resume* phases from its tick.
//
// Each component's routines are linked to each other through their slots, the first and last
// named by the component itself, so stopping a component's routines (when it is disabled or
// destroyed) visits only those, however many others run.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

class Component;
class RoutineStep;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// The scheduler of the running runtime.
    static RoutineScheduler& Get();

    RoutineHandle Start(Component& owner, Routine routine, std::string_view name);
    /// Starts a step already waiting (see RoutineStep.h).
    RoutineHandle StartStep(Component& owner, RoutineStep& step, WaitKind kind, double seconds,
                            std::string_view name);
    void Stop(RoutineHandle handle);
    void StopNamed(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    /// Next-frame, game-time, real-time and predicate waits.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void ResumeFixedStep();

    /// Called from an awaitable: records what the routine now waits for.
    void Suspend(RoutineHandle handle, WaitKind kind, double seconds,
                 std::function<bool()> predicate);
    /// A step waits again (no predicate waits).
    void Wait(RoutineHandle handle, WaitKind kind, double seconds = 0);

private:
    struct Entry {
        Routine::Handle coroutine;
        RoutineStep* step = nullptr;  // in place of the coroutine
        // While linked: the component whose routine this is, and its neighbours in that
        // component's chain (0: none). Cleared once stopped, so the owner may go first.
        Component* owner = nullptr;
        uint32_t previousOfOwner = 0;
        uint32_t nextOfOwner = 0;
        std::string name;
        uint32_t generation = 1;
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;
        uint64_t suspendedFrame = 0;
        std::function<bool()> predicate;
        bool executing = false;
        bool cancelled = false;
        bool inUse = false;
    };

    Entry* Find(RoutineHandle handle);
    const Entry* Find(RoutineHandle handle) const;
    void Link(uint32_t index, Component& owner);
    void Unlink(uint32_t index);
    /// Stops the owner's routines that `matches` picks, walking only the owner's chain.
    template <class Match>
    void StopOwned(const Component& owner, Match&& matches);
    /// A slot for the owner's new routine, linked into its chain.
    uint32_t Take(Component& owner, std::string_view name);
    void Resume(RoutineHandle handle);
    /// Records the wait and queues the routine for its phase.
    void Park(Entry& e, RoutineHandle handle, WaitKind kind, double seconds);
    void Release(uint32_t index);
    bool Ready(const Entry& entry) const;
    void ResumeQueue(std::vector<RoutineHandle>& queue);
    std::vector<RoutineHandle>& QueueFor(WaitKind kind);

    std::vector<Entry> entries_;  // slot 0 unused
    std::vector<uint32_t> freeSlots_;
    std::vector<RoutineHandle> frameQueue_;
    std::vector<RoutineHandle> endOfFrameQueue_;
    std::vector<RoutineHandle> fixedQueue_;
    std::vector<RoutineHandle> scratch_;
    size_t running_ = 0;
};

}  // namespace Engine
