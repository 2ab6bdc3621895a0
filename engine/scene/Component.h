#pragma once
// Behaviour attached to a scene object, called by the engine at fixed points of its life and of
// each frame.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class RoutineStep;
class SceneObject;
class Transform;
class SceneWorld;

/// The per-frame hooks a component may take part in.
enum class FrameHook : int32_t { Update = 0, LateUpdate = 1, PhysicsStep = 2, DrawGui = 3 };
inline constexpr size_t kFrameHookCount = 4;

class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;

    /// The component's own switch.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy: the engine calls it.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Runs `routine` now up to its first wait; it then advances frame by frame.
    RoutineHandle StartRoutine(Routine routine, std::string_view routineName = {});
    /// Starts a step of this component, already waiting (see RoutineStep.h).
    RoutineHandle StartStep(RoutineStep& step, WaitKind kind, double seconds = 0,
                            std::string_view stepName = {});
    void StopRoutine(RoutineHandle handle);
    /// Stops every running routine of this component started under that name.
    void StopRoutine(std::string_view routineName);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    /// When created (the first time its object is active in the hierarchy).
    virtual void OnCreate() {}
    /// When enabled (and its object active).
    virtual void OnEnable() {}
    /// On its first frame, before its first update.
    virtual void OnStart() {}
    /// Every frame. Components that do not override a per-frame hook are dropped from its walk
    /// after the first call, so they cost nothing per frame.
    virtual void OnUpdate() { MarkUnused(FrameHook::Update); }
    /// Every frame, after all per-frame updates.
    virtual void OnLateUpdate() { MarkUnused(FrameHook::LateUpdate); }
    /// Every physics step.
    virtual void OnPhysicsStep() { MarkUnused(FrameHook::PhysicsStep); }
    /// In the immediate-mode drawing pass.
    virtual void OnDrawGui() { MarkUnused(FrameHook::DrawGui); }
    /// When disabled, or its object deactivated, and before it is destroyed.
    virtual void OnDisable() {}
    /// When destroyed (only if it was created).
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class SceneWorld;
    friend class RoutineScheduler;
    void MarkUnused(FrameHook hook) { unusedHooks_ |= 1u << static_cast<uint32_t>(hook); }
    /// Routines run only while the object is active and the component not being destroyed.
    bool CanStartRoutines() const;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // enabled and active: its hooks are registered
    bool started_ = false;
    bool destroying_ = false;
    bool dying_ = false;
    uint32_t unusedHooks_ = 0;
    std::array<int32_t, kFrameHookCount> hookSlots_{-1, -1, -1, -1};
    // Where the component waits for its start: -1 nowhere, n >= 0 the pending list's slot n,
    // -2 - n the slot n of the batch being started.
    int32_t startSlot_ = -1;
    // The scheduler's first and last slot of this component's routines (0: none).
    uint32_t firstRoutine_ = 0;
    uint32_t lastRoutine_ = 0;
};

}  // namespace Engine
