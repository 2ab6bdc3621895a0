/*
 * Moves and turns a character in fixed steps. The movement calls only replace the stored path, and
 * the look calls store a direction; _FixedUpdate then spends walking speed and turning speed on
 * them. Walking writes its heading into the same look direction, so one piece of turning code
 * serves both. Halt, Teleport and reaching the last point all finish through EndPath, which
 * derived classes can override.
 */
#include "velakit/characters/Char.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

namespace {

// Directions shorter than this give no facing.
constexpr float kMinDirection = 1e-4f;
// Facing within this many degrees counts as turned.
constexpr float kTurnedDegrees = 1.0f;

Engine::Vector3 Flat(const Engine::Vector3& v) {
    // Dropping the height keeps characters upright when they face something above or below them.
    return {v.x, 0.0f, v.z};
}

}  // namespace

void Char::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("walkSpeed", walkSpeed);
    v.Field("runSpeed", runSpeed);
    v.Field("turnSpeed", turnSpeed);
    v.Field("leftHandBone", leftHandBone);
    v.Field("rightHandBone", rightHandBone);
}

void Char::_FixedUpdate() {
    Engine::Transform& transform = Owner().transform;
    const float step = Engine::Time::FixedDeltaTime();
    if (IsMovingAlongPath()) {
        const Engine::Vector3 target = path_[nextPoint_];
        const Engine::Vector3 here = transform.Position();
        const float speed = isRunning_ ? runSpeed : walkSpeed;
        // MoveTowards stops at the target, and distance left over is not carried on to the next
        // point. At 2 m/s and a step of 0.02 s this covers up to 0.04 m.
        const Engine::Vector3 there = Engine::Vector3::MoveTowards(here, target, speed * step);
        transform.SetPosition(there);
        // Turning follows the walk until the path ends; then any look target takes over.
        if (const Engine::Vector3 heading = Flat(target - here);
            heading.SqrMagnitude() > kMinDirection * kMinDirection) {
            // The heading is measured from the position before the move, so the arriving step
            // still has one. A purely vertical leg never gets here and leaves the facing alone.
            lookDirection_ = heading.Normalized();
            hasLookTarget_ = true;
        }
        if ((there - target).SqrMagnitude() <= kMinDirection * kMinDirection) {
            if (++nextPoint_ >= path_.size()) {
                EndPath();
            }
        }
    }
    if (hasLookTarget_) {
        const Engine::Quaternion goal = Engine::Quaternion::LookRotation(lookDirection_);
        transform.SetRotation(
            Engine::Quaternion::RotateTowards(transform.Rotation(), goal, turnSpeed * step));
        if (!IsTurning()) {
            // IsTurning already answers false within a degree of the goal, so the remainder is
            // closed in one go and the look target is dropped.
            transform.SetRotation(goal);
            hasLookTarget_ = false;
        }
    }
}

void Char::EndPath() {
    path_.clear();
    // With the list empty and the index at 0, IsMovingAlongPath is false.
    nextPoint_ = 0;
    isRunning_ = false;
}

void Char::Halt(bool haltTurning) {
    EndPath();
    if (haltTurning) {
        hasLookTarget_ = false;
    }
}

void Char::MoveToPoint(const Engine::Vector3& point, bool run) {
    MoveAlongPoints(std::span<const Engine::Vector3>(&point, 1), run);
}

void Char::MoveAlongPoints(std::span<const Engine::Vector3> points, bool run) {
    path_.assign(points.begin(), points.end());
    nextPoint_ = 0;
    // An empty list counts as stopping, so it cannot leave the character marked as running.
    isRunning_ = run && !path_.empty();
}

void Char::SetLookDirection(const Engine::Vector3& direction, bool isInstant) {
    const Engine::Vector3 flat = Flat(direction);
    // Returns before anything is stored, so a zero or vertical direction leaves an earlier look
    // target in force.
    if (flat.SqrMagnitude() <= kMinDirection * kMinDirection) {
        return;
    }
    lookDirection_ = flat.Normalized();
    hasLookTarget_ = true;
    if (isInstant) {
        Owner().transform.SetRotation(Engine::Quaternion::LookRotation(lookDirection_));
        // Nothing is left to turn, so the next physics step leaves the rotation alone.
        hasLookTarget_ = false;
    }
}

bool Char::IsTurning() const {
    if (!hasLookTarget_) {
        return false;
    }
    const Engine::Quaternion goal = Engine::Quaternion::LookRotation(lookDirection_);
    return Engine::Quaternion::Angle(Owner().transform.Rotation(), goal) > kTurnedDegrees;
}

void Char::Teleport(const Engine::Vector3& point) {
    // Only the path ends here; a turn in progress carries on at the new place.
    EndPath();
    Owner().transform.SetPosition(point);
}

Engine::Vector3 Char::Position() const {
    return Owner().transform.Position();
}

Engine::Vector3 Char::Destination() const {
    return path_.empty() ? Position() : path_.back();
}

void Char::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Char::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
