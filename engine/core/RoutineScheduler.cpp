/*
 * Runs coroutines and steps from reusable slots. Start and StartStep take a slot and link it into
 * the owner's chain; a coroutine then runs at once, while a step is parked straight away. Park
 * records the wait and puts the handle in one of three queues, and the Resume* passes drain those
 * queues, resuming what Ready accepts and putting the rest back. Queues hold handles, not
 * pointers, so a stopped routine can stay queued: its slot's generation has moved on and Find
 * rejects it. Code resumed here may start or stop routines, so entry pointers must not be kept
 * across a resume.
 */
#include "engine/core/RoutineScheduler.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RoutineStep.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
// Set by the first scheduler constructed and cleared only by that one; a second scheduler alive at
// the same time does not replace it.
RoutineScheduler* gCurrent = nullptr;
}

// Slot 0 is created here and never handed out, so index 0 can mean "no routine" in handles and "no
// neighbour" in the owner chains.
RoutineScheduler::RoutineScheduler() : entries_(1) {
    if (gCurrent == nullptr) {
        gCurrent = this;
    }
}

RoutineScheduler::~RoutineScheduler() {
    // Frames still suspended are destroyed directly, without going through Release, so steps get
    // no Released call here.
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
    // The generation tells a slot's present user from earlier ones: once slot 3 is released at
    // generation 1 it moves to 2, and an old handle {3, 1} finds nothing.
    return e.inUse && e.generation == handle.generation ? &e : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

uint32_t RoutineScheduler::Take(Component& owner, std::string_view name) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    // Fetched only after emplace_back, which may move the entries. The generation is left as it
    // is, because Release has already advanced it for a reused slot.
    Entry& e = entries_[index];
    Link(index, owner);
    e.name.assign(name);
    e.wait = WaitKind::None;
    e.predicate = nullptr;
    e.executing = false;
    e.cancelled = false;
    e.inUse = true;
    ++running_;
    return index;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    const uint32_t index = Take(owner, name);
    Entry& e = entries_[index];
    e.coroutine = coroutine;
    e.step = nullptr;
    RoutineHandle handle{index, e.generation};
    // The promise must know its scheduler and handle before the first resume, since the routine
    // may reach a wait during it.
    coroutine.promise().scheduler = this;
    coroutine.promise().handle = handle;
    Resume(handle);
    // The routine may have run to its end, or been stopped, inside Resume; its slot is then
    // released and the caller gets an empty handle.
    return Find(handle) != nullptr ? handle : RoutineHandle{};
}

RoutineHandle RoutineScheduler::StartStep(Component& owner, RoutineStep& step, WaitKind kind,
                                          double seconds, std::string_view name) {
    const uint32_t index = Take(owner, name);
    Entry& e = entries_[index];
    e.coroutine = {};
    e.step = &step;
    const RoutineHandle handle{index, e.generation};
    // A step does not run here: it is parked first, and its Resume is called only when this wait
    // is over.
    Wait(handle, kind, seconds);
    return handle;
}

void RoutineScheduler::Link(uint32_t index, Component& owner) {
    Entry& e = entries_[index];
    e.owner = &owner;
    // Appends at the tail. With slots 2 and 5 already in the chain, adding 7 sets 5's next to 7,
    // 7's previous to 5 and the owner's last to 7.
    e.previousOfOwner = owner.lastRoutine_;
    e.nextOfOwner = 0;
    if (owner.lastRoutine_ != 0) {
        entries_[owner.lastRoutine_].nextOfOwner = index;
    } else {
        owner.firstRoutine_ = index;
    }
    owner.lastRoutine_ = index;
}

void RoutineScheduler::Unlink(uint32_t index) {
    Entry& e = entries_[index];
    Component* owner = e.owner;
    // Already unlinked: a routine stopped while executing left the chain in Stop, and Release
    // comes through here again later.
    if (owner == nullptr) {
        return;
    }
    if (e.previousOfOwner != 0) {
        entries_[e.previousOfOwner].nextOfOwner = e.nextOfOwner;
    } else {
        owner->firstRoutine_ = e.nextOfOwner;
    }
    if (e.nextOfOwner != 0) {
        entries_[e.nextOfOwner].previousOfOwner = e.previousOfOwner;
    } else {
        owner->lastRoutine_ = e.previousOfOwner;
    }
    e.owner = nullptr;
    e.previousOfOwner = 0;
    e.nextOfOwner = 0;
}

void RoutineScheduler::Release(uint32_t index) {
    Unlink(index);
    Entry& e = entries_[index];
    const Routine::Handle coroutine = e.coroutine;
    RoutineStep* step = e.step;
    e.coroutine = {};
    e.step = nullptr;
    e.predicate = nullptr;
    e.inUse = false;
    // Makes every outstanding handle to this slot stale, including those still waiting in a queue.
    ++e.generation;
    freeSlots_.push_back(index);
    --running_;
    // Last: destroying the frame runs its locals' destructors, and a released step may start
    // again, either of which may start or stop routines (and so reuse this slot or grow
    // entries_).
    if (coroutine) {
        coroutine.destroy();
    } else if (step != nullptr) {
        step->Released();
    }
}

void RoutineScheduler::Resume(RoutineHandle handle) {
    Entry* e = Find(handle);
    if (e == nullptr || e->cancelled) {
        return;
    }
    // Cleared before running so that, for a step, a value other than None afterwards shows that it
    // called Wait again.
    e->wait = WaitKind::None;
    e->executing = true;
    const Routine::Handle coroutine = e->coroutine;
    if (coroutine) {
        coroutine.resume();
    } else {
        e->step->Resume(handle);
    }
    // entries_ may have grown while the routine ran: look the entry up again.
    e = Find(handle);
    // Holds because Stop only marks an executing entry as cancelled; the slot is released below,
    // once control is back here.
    assert(e != nullptr);
    e->executing = false;
    // A step that did not wait again has ended, as a coroutine that ran to its end has.
    const bool ended = coroutine ? coroutine.done() : e->wait == WaitKind::None;
    // A cancelled routine that reached another wait was not queued by Park, so this is where its
    // slot is given back.
    if (ended || e->cancelled) {
        Release(handle.index);
    }
}

void RoutineScheduler::Suspend(RoutineHandle handle, WaitKind kind, double seconds,
                               std::function<bool()> predicate) {
    if (Entry* e = Find(handle)) {
        // Replaces whatever an earlier wait left, so a wait without a predicate also clears the
        // old one.
        e->predicate = std::move(predicate);
        Park(*e, handle, kind, seconds);
    }
}

void RoutineScheduler::Park(Entry& e, RoutineHandle handle, WaitKind kind, double seconds) {
    e.wait = kind;
    // Ready compares this with the current frame, which keeps even a zero-second wait from
    // resuming in the frame it began.
    e.suspendedFrame = Time::FrameCount();
    switch (kind) {
        case WaitKind::GameSeconds:
            // A 0.5 second wait begun at game time 10 gets wakeAt 10.5.
            e.wakeAt = Time::GameTime() + seconds;
            break;
        case WaitKind::RealSeconds:
            e.wakeAt = Time::RealtimeSinceStartup() + seconds;
            break;
        default:
            e.wakeAt = 0;
            break;
    }
    if (!e.cancelled) {
        QueueFor(kind).push_back(handle);
    }
}

void RoutineScheduler::Wait(RoutineHandle handle, WaitKind kind, double seconds) {
    // Steps never wait on a predicate, so theirs stays empty.
    if (Entry* e = Find(handle)) {
        Park(*e, handle, kind, seconds);
    }
}

std::vector<RoutineHandle>& RoutineScheduler::QueueFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::EndOfFrame:
            return endOfFrameQueue_;
        case WaitKind::FixedStep:
            return fixedQueue_;
        default:
            // Next-frame, timed and predicate waits share one queue; Ready tells them apart.
            return frameQueue_;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle);
    if (e == nullptr) {
        return;
    }
    // A frame that is still running cannot be destroyed under itself, so only a suspended routine
    // is released at once.
    if (e->executing) {
        // Released once it reaches its next wait; it leaves its owner's chain now, so the
        // owner may be destroyed before then.
        e->cancelled = true;
        Unlink(handle.index);
    } else {
        Release(handle.index);
    }
}

template <class Match>
void RoutineScheduler::StopOwned(const Component& owner, Match&& matches) {
    // A few at a time: stopping one destroys its frame, whose destructors may start or stop
    // other routines of the same owner, so the chain is read afresh for every batch. Stopped
    // routines leave the chain, so each batch finds only ones not yet stopped.
    constexpr size_t kBatch = 16;
    uint32_t indices[kBatch];
    uint32_t generations[kBatch];
    // Ends because every Stop takes its entry off the chain. With 20 matching routines and no
    // others started, the first batch stops 16 and the second 4.
    while (owner.firstRoutine_ != 0) {
        size_t count = 0;
        for (uint32_t i = owner.firstRoutine_; i != 0 && count < kBatch;
             i = entries_[i].nextOfOwner) {
            if (matches(entries_[i])) {
                indices[count] = i;
                // Kept with the index so that, if an earlier stop in this batch frees and reuses a
                // slot, Stop ignores the slot's new user.
                generations[count] = entries_[i].generation;
                ++count;
            }
        }
        if (count == 0) {
            return;
        }
        for (size_t b = 0; b < count; ++b) {
            Stop({indices[b], generations[b]});
        }
    }
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
    StopOwned(owner, [name](const Entry& e) { return e.name == name; });
}

void RoutineScheduler::StopAll(const Component& owner) {
    StopOwned(owner, [](const Entry&) { return true; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle);
    // A cancelled routine counts as finished here at once, though RunningCount includes it until
    // its slot is released.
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
            // The frame test comes first, so the predicate is not called in the frame the wait
            // began. An empty predicate counts as true.
            return laterFrame && (!e.predicate || e.predicate());
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep:
            // No frame test is needed: a wait begun during a pass lands in the queue for the next
            // pass.
            return true;
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeQueue(std::vector<RoutineHandle>& queue) {
    // Routines that wait again while being resumed join `queue` for the next pass, not this one.
    scratch_.clear();
    // All phases share scratch_, so one pass must finish before another begins. Swapping also lets
    // both vectors keep their storage for reuse.
    scratch_.swap(queue);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        RoutineHandle handle = scratch_[i];
        Entry* e = Find(handle);
        if (e == nullptr || e->cancelled) {
            // Dropped without being queued again, which is how handles of stopped routines leave
            // the queues.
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
