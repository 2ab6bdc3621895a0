/*
 * Holds a component's enabled switch and hands its routine calls to the shared scheduler. Changes
 * to the switch are reported to the scene world, while starts first pass a common check on the
 * owner and on destruction.
 */
#include "engine/scene/Component.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace Engine {

Component::Component() = default;

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->transform;
}

void Component::SetEnabled(bool enabled) {
    // Setting the value it already has sends no notice to the world.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (owner_ != nullptr) {
        SceneWorld::Get().OnEnabledChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    // The owner is tested before it is dereferenced, so a component without an object is simply
    // inactive.
    return enabled_ && !destroying_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

bool Component::CanStartRoutines() const {
    // The component's own enabled flag is not part of this test: a disabled component on an active
    // object can still start routines.
    if (destroying_ || owner_ == nullptr || !owner_->ActiveInHierarchy()) {
        Log::Warning("Cannot start a routine on a component whose object is inactive.", this);
        return false;
    }
    return true;
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view routineName) {
    if (!CanStartRoutines()) {
        return {};
    }
    return RoutineScheduler::Get().Start(*this, std::move(routine), routineName);
}

RoutineHandle Component::StartStep(RoutineStep& step, WaitKind kind, double seconds,
                                   std::string_view stepName) {
    if (!CanStartRoutines()) {
        return {};
    }
    return RoutineScheduler::Get().StartStep(*this, step, kind, seconds, stepName);
}

void Component::StopRoutine(RoutineHandle handle) {
    // The handle alone picks the routine. Unlike the stops by name and for all routines, this
    // component is not passed along.
    RoutineScheduler::Get().Stop(handle);
}

void Component::StopRoutine(std::string_view routineName) {
    RoutineScheduler::Get().StopNamed(*this, routineName);
}

void Component::StopAllRoutines() {
    RoutineScheduler::Get().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return RoutineScheduler::Get().IsRunning(handle);
}

void Component::VisitFields(FieldVisitor& visitor) {
    Object::VisitFields(visitor);
    visitor.Field("enabled", enabled_);
}

}  // namespace Engine
