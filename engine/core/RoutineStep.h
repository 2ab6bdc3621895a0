#pragma once
// Work the scheduler resumes after each wait in place of a coroutine: for code that waits very
// often and would otherwise start a routine, with a frame of its own, for every wait. A step
// takes a routine slot owned by a component and follows a routine's rules: it is stopped with
// its component's routines, and once stopped it is never resumed.
//
//     handle = owner.StartStep(step, WaitKind::EndOfFrame);   // already waiting
//     void Step::Resume(RoutineHandle handle) {
//         if (!done) RoutineScheduler::Get().Wait(handle, WaitKind::EndOfFrame);  // again
//     }                                                        // returning without: it ends

#include "engine/core/Routine.h"

namespace Engine {

class RoutineStep {
public:
    /// Its wait is over. Waiting again (RoutineScheduler::Wait) keeps the slot; returning
    /// without waiting ends the step.
    virtual void Resume(RoutineHandle handle) = 0;
    /// The slot is gone: the step ended or was stopped. It may be started again from here on.
    virtual void Released() = 0;

protected:
    ~RoutineStep() = default;
};

}  // namespace Engine
