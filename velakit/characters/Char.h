#pragma once
// The base of the framework's characters. It registers itself with the state handler while
// enabled, and moves itself on the physics step: along a path of points at walking or running
// speed, turning towards where it goes (or where it was told to look) at `turnSpeed`. Path
// finding, animation and the movement methods of the player build on these operations.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Vela {

class Char : public Engine::Component {
public:
    /// Metres per second when walking and when running.
    float walkSpeed = 2.0f;
    float runSpeed = 4.0f;
    /// Degrees per second.
    float turnSpeed = 360.0f;
    /// The objects (bones of its model) it holds things in; none when it has no hands.
    Engine::Ref<Engine::SceneObject> leftHandBone;
    Engine::Ref<Engine::SceneObject> rightHandBone;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    virtual void _Update() {}
    virtual void _LateUpdate() {}
    /// Advances along the path and turns, by one physics step.
    virtual void _FixedUpdate();
    /// Stops following its path.
    virtual void EndPath();
    /// Stops moving (and turning, when `haltTurning`).
    virtual void Halt(bool haltTurning = true);
    virtual bool IsPlayer() const { return false; }

    /// Walks (or runs) straight to `point`.
    void MoveToPoint(const Engine::Vector3& point, bool run = false);
    /// Walks (or runs) through `points` in order; an empty list stops.
    void MoveAlongPoints(std::span<const Engine::Vector3> points, bool run = false);
    /// True while a path is being followed.
    bool IsMovingAlongPath() const { return nextPoint_ < path_.size(); }
    /// Switches between walking and running on the current path.
    void SetRunning(bool run) { isRunning_ = run; }
    bool IsRunning() const { return isRunning_; }
    /// Turns to face `direction` (flattened to the ground), at once when `isInstant`.
    void SetLookDirection(const Engine::Vector3& direction, bool isInstant = false);
    /// True while the character has not yet turned to the direction it was told to look.
    bool IsTurning() const;
    /// Puts the character at `point` at once, ending its path.
    void Teleport(const Engine::Vector3& point);
    Engine::Vector3 Position() const;
    /// Where the path ends (its position when it has none).
    Engine::Vector3 Destination() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Vector3> path_;
    size_t nextPoint_ = 0;
    bool isRunning_ = false;
    bool hasLookTarget_ = false;
    Engine::Vector3 lookDirection_{};
};

}  // namespace Vela
