#include "engine/core/RoutineScheduler.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
RoutineScheduler* gCurrent = nullptr;
}

RoutineScheduler::RoutineScheduler() : entries_(1) {
    if (gCurrent == nullptr) {
        gCurrent = this;
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < entries_.size(); ++i) {
        if (entries_[i].inUse && entries_[i].coroutine) {
            entries_[i].coroutine.destroy();
        }
    }
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

RoutineScheduler& RoutineScheduler::Get() {
    assert(gCurrent != nullptr && "no runtime is running");
    return *gCurrent;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) {
    if (handle.index == 0 || handle.index >= entries_.size()) {
        return nullptr;
    }
    Entry& e = entries_[handle.index];
    return e.inUse && e.generation == handle.generation ? &e : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e.coroutine = coroutine;
    e.owner = &owner;
    e.name.assign(name);
    e.wait = WaitKind::None;
    e.predicate = nullptr;
    e.executing = false;
    e.cancelled = false;
    e.inUse = true;
    ++running_;
    RoutineHandle handle{index, e.generation};
    coroutine.promise().scheduler = this;
    coroutine.promise().handle = handle;
    Resume(handle);
    return Find(handle) != nullptr ? handle : RoutineHandle{};
}

void RoutineScheduler::Release(uint32_t index) {
    Entry& e = entries_[index];
    if (e.coroutine) {
        e.coroutine.destroy();
    }
    e.coroutine = {};
    e.owner = nullptr;
    e.predicate = nullptr;
    e.inUse = false;
    ++e.generation;
    freeSlots_.push_back(index);
    --running_;
}

void RoutineScheduler::Resume(RoutineHandle handle) {
    Entry* e = Find(handle);
    if (e == nullptr || e->cancelled) {
        return;
    }
    e->wait = WaitKind::None;
    e->executing = true;
    Routine::Handle coroutine = e->coroutine;
    coroutine.resume();
    // entries_ may have grown while the routine ran: look the entry up again.
    e = Find(handle);
    assert(e != nullptr);
    e->executing = false;
    if (coroutine.done() || e->cancelled) {
        Release(handle.index);
    }
}

void RoutineScheduler::Suspend(RoutineHandle handle, WaitKind kind, double seconds,
                               std::function<bool()> predicate) {
    Entry* e = Find(handle);
    if (e == nullptr) {
        return;
    }
    e->wait = kind;
    e->suspendedFrame = Time::FrameCount();
    e->predicate = std::move(predicate);
    switch (kind) {
        case WaitKind::GameSeconds:
            e->wakeAt = Time::GameTime() + seconds;
            break;
        case WaitKind::RealSeconds:
            e->wakeAt = Time::RealtimeSinceStartup() + seconds;
            break;
        default:
            e->wakeAt = 0;
            break;
    }
    if (!e->cancelled) {
        QueueFor(kind).push_back(handle);
    }
}

std::vector<RoutineHandle>& RoutineScheduler::QueueFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::EndOfFrame:
            return endOfFrameQueue_;
        case WaitKind::FixedStep:
            return fixedQueue_;
        default:
            return frameQueue_;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle);
    if (e == nullptr) {
        return;
    }
    if (e->executing) {
        e->cancelled = true;  // released once it reaches its next wait
    } else {
        Release(handle.index);
    }
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
    for (uint32_t i = 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.inUse && e.owner == &owner && e.name == name) {
            Stop({i, e.generation});
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (uint32_t i = 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.inUse && e.owner == &owner) {
            Stop({i, e.generation});
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle);
    return e != nullptr && !e->cancelled;
}

size_t RoutineScheduler::RunningCount() const {
    return running_;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const bool laterFrame = Time::FrameCount() > e.suspendedFrame;
    switch (e.wait) {
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::GameSeconds:
            return laterFrame && Time::GameTime() >= e.wakeAt;
        case WaitKind::RealSeconds:
            return laterFrame && Time::RealtimeSinceStartup() >= e.wakeAt;
        case WaitKind::Until:
            return laterFrame && (!e.predicate || e.predicate());
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep:
            return true;
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeQueue(std::vector<RoutineHandle>& queue) {
    // Routines that wait again while being resumed join `queue` for the next pass, not this one.
    scratch_.clear();
    scratch_.swap(queue);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        RoutineHandle handle = scratch_[i];
        Entry* e = Find(handle);
        if (e == nullptr || e->cancelled) {
            continue;
        }
        if (Ready(*e)) {
            Resume(handle);
        } else {
            queue.push_back(handle);
        }
    }
    scratch_.clear();
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumeQueue(frameQueue_);
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeQueue(endOfFrameQueue_);
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeQueue(fixedQueue_);
}

}  // namespace Engine
