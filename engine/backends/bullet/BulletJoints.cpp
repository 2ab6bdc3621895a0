/*
 * Keeps the scene's joints as Bullet constraints between simulated bodies, or between a body and
 * the world. AddJoint only records a slot; PrepareJoints, called before each step, tries to build
 * the constraint and passes on changed settings, and CollectBrokenJoints retires broken ones after
 * the step. A slot outlives its constraint: when a body is rebuilt or removed the joint is
 * detached, and jointsPending_ asks for another try. The frames stored at the first successful
 * join are used again, so rejoining does not move the joint.
 */
#include "engine/backends/bullet/detail/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace Engine::detail {
namespace {

constexpr float kDegrees = 57.29577951308232f;

// The frame's z axis (hinge) or x axis (slider) along `axis`, at `origin`.
btTransform AxisFrame(JointKind kind, const btVector3& axis, const btVector3& origin) {
    btVector3 p;
    btVector3 q;
    // Gives two unit vectors at right angles to the axis and to each other, which needs an axis of
    // length one.
    btPlaneSpace1(axis, p, q);
    const btMatrix3x3 basis =
        kind == JointKind::Slider
            ? btMatrix3x3(axis.x(), p.x(), q.x(), axis.y(), p.y(), q.y(), axis.z(), p.z(), q.z())
            : btMatrix3x3(p.x(), q.x(), axis.x(), p.y(), q.y(), axis.y(), p.z(), q.z(), axis.z());
    return btTransform(basis, origin);
}

}  // namespace

void BulletWorld::AddJoint(Joint& joint) {
    if (FindJoint(joint) != nullptr) {
        return;
    }
    auto slot = std::make_unique<JointSlot>();
    slot->joint = &joint;
    joints_.push_back(std::move(slot));
    jointsPending_ = true;
}

void BulletWorld::RemoveJoint(Joint& joint) {
    auto it = std::find_if(joints_.begin(), joints_.end(),
                           [&](const auto& slot) { return slot->joint == &joint; });
    if (it == joints_.end()) {
        return;
    }
    // The world holds a bare pointer to the constraint, so it must be taken out before the slot is
    // destroyed.
    Detach(**it);
    joints_.erase(it);
}

bool BulletWorld::JointJoined(const Joint& joint) const {
    const JointSlot* slot = FindJoint(joint);
    return slot != nullptr && slot->constraint != nullptr;
}

bool BulletWorld::JointBroken(const Joint& joint) const {
    const JointSlot* slot = FindJoint(joint);
    return slot != nullptr && slot->broken;
}

float BulletWorld::JointCoordinate(const Joint& joint) const {
    const JointSlot* slot = FindJoint(joint);
    if (slot == nullptr || !slot->constraint) {
        return 0;
    }
    // The kind comes from the settings saved at joining, since they decided which constraint class
    // was built; the joint's own settings may have changed since.
    switch (slot->joined.kind) {
        case JointKind::Hinge: {
            auto* hinge = static_cast<btHingeConstraint*>(slot->constraint.get());
            return hinge->getHingeAngle() * kDegrees;
        }
        case JointKind::Slider: {
            auto* slider = static_cast<btSliderConstraint*>(slot->constraint.get());
            // The slider's position is a value stored by its last calculation, so it is worked out
            // again from where the bodies are now.
            slider->calculateTransforms(slider->getRigidBodyA().getCenterOfMassTransform(),
                                        slider->getRigidBodyB().getCenterOfMassTransform());
            return slider->getLinearPos();
        }
        case JointKind::Fixed:
            break;
    }
    return 0;
}

JointSlot* BulletWorld::FindJoint(const Joint& joint) const {
    for (const auto& slot : joints_) {
        if (slot->joint == &joint) {
            return slot.get();
        }
    }
    return nullptr;
}

void BulletWorld::Detach(JointSlot& slot) {
    if (slot.constraint) {
        world_.removeConstraint(slot.constraint.get());
        slot.constraint.reset();
    }
    slot.body = nullptr;
    slot.other = nullptr;
}

// Before a body's simulated body goes, the joints holding it let go (and join again later).
void BulletWorld::DetachJointsOf(BodySlot& body) {
    for (auto& slot : joints_) {
        if (slot->body == &body || slot->other == &body) {
            Detach(*slot);
            jointsPending_ = true;
        }
    }
}

void BulletWorld::Join(JointSlot& slot) {
    if (slot.constraint || slot.broken) {
        return;
    }
    Joint& joint = *slot.joint;
    // Read again on each try until the frames are known; after that, later changes of kind, axis
    // or connected body have no effect on this slot.
    if (!slot.framesKnown) {
        slot.joined = joint.Settings();
        slot.connected = joint.connectedBody;
        // A body that was named but is gone by now is not the world.
        slot.wantsConnected = joint.connectedBody.Handle().index != 0;
    }
    const Rigidbody* own = joint.Owner().GetComponent<Rigidbody>();
    BodySlot* body = own != nullptr ? FindBody(*own) : nullptr;
    // The joint keeps waiting. RebuildBody sets jointsPending_ when it makes a body, which brings
    // it back here.
    if (body == nullptr || !body->rigid) {
        return;
    }
    BodySlot* other = nullptr;
    if (slot.wantsConnected) {
        const Rigidbody* connected = slot.connected.Get();
        other = connected != nullptr ? FindBody(*connected) : nullptr;
        if (other == nullptr || !other->rigid || other == body) {
            return;
        }
    }
    if (!slot.framesKnown) {
        const Transform& t = joint.GetTransform();
        btVector3 axis = ToBt(t.TransformDirection(slot.joined.axis));
        // A zero axis cannot be normalized, so the world's up axis stands in.
        if (axis.length2() < 1e-12f) {
            axis = btVector3(0, 1, 0);
        }
        // The frame is built in world space from where the objects are now, then stored relative
        // to each one. Without a connected body the world frame itself is kept.
        const btTransform frame =
            AxisFrame(slot.joined.kind, axis.normalized(), ToBt(t.TransformPoint(joint.anchor)));
        slot.frameInObject = PoseOf(t).inverse() * frame;
        slot.frameInOther =
            other != nullptr ? PoseOf(other->body->GetTransform()).inverse() * frame : frame;
        slot.framesKnown = true;
    }
    // Bullet wants frames relative to the centre of mass, which moves when colliders change, so
    // this is redone at each join. An anchor at (0, 1, 0) with the centre at (0, 0.25, 0) becomes
    // (0, 0.75, 0).
    const btTransform inBody = body->principal.inverse() * slot.frameInObject;
    const btTransform inOther =
        other != nullptr ? other->principal.inverse() * slot.frameInOther : slot.frameInOther;
    btRigidBody& a = *body->rigid;
    btRigidBody& b = other != nullptr ? *other->rigid : btTypedConstraint::getFixedBody();
    switch (slot.joined.kind) {
        case JointKind::Hinge:
            slot.constraint = std::make_unique<btHingeConstraint>(a, b, inBody, inOther);
            break;
        case JointKind::Slider:
            // The other side is the reference, so the travel is this body's.
            slot.constraint = std::make_unique<btSliderConstraint>(b, a, inOther, inBody, true);
            break;
        case JointKind::Fixed:
            slot.constraint = std::make_unique<btFixedConstraint>(a, b, inBody, inOther);
            break;
    }
    slot.body = body;
    slot.other = other;
    // No step has a negative length, so PrepareJoints is sure to apply limits, motor and break
    // force to the new constraint.
    slot.appliedStep = -1;
    // The flag turns off collisions between the two linked bodies.
    world_.addConstraint(slot.constraint.get(), true);
    a.activate(true);
    if (other != nullptr) {
        b.activate(true);
    }
}

// Joins waiting joints and gives every joint its current limits, motor and break force.
void BulletWorld::PrepareJoints(float seconds) {
    if (jointsPending_) {
        jointsPending_ = false;
        for (auto& slot : joints_) {
            Join(*slot);
        }
    }
    for (auto& slot : joints_) {
        if (!slot->constraint) {
            continue;
        }
        const JointSettings s = slot->joint->Settings();
        const float breakForce = slot->joint->breakForce;
        // The step length counts as a setting because the break threshold and motor limit below
        // are impulses, force times time.
        if (s == slot->applied && breakForce == slot->appliedBreakForce &&
            seconds == slot->appliedStep) {
            continue;
        }
        slot->applied = s;
        slot->appliedBreakForce = breakForce;
        slot->appliedStep = seconds;
        // A break force of 500 with a step of 0.02 gives a threshold of 10. FLT_MAX or NaN means
        // the joint never breaks.
        slot->constraint->setBreakingImpulseThreshold(
            breakForce >= FLT_MAX || std::isnan(breakForce) ? SIMD_INFINITY : breakForce * seconds);
        if (slot->joined.kind == JointKind::Hinge) {
            auto* hinge = static_cast<btHingeConstraint*>(slot->constraint.get());
            if (s.useLimits) {
                // Bullet works in radians: a limit of 90 degrees becomes about 1.571.
                hinge->setLimit(std::clamp(s.lowerLimit, -180.0f, 180.0f) / kDegrees,
                                std::clamp(s.upperLimit, -180.0f, 180.0f) / kDegrees);
            } else {
                hinge->setLimit(1, -1);  // a low above the high: free
            }
            hinge->enableAngularMotor(s.useMotor, s.motorTargetVelocity / kDegrees,
                                      std::max(s.motorForce, 0.0f) * seconds);
            // A sleeping body would not feel the motor.
            if (s.useMotor) {
                slot->body->rigid->activate(true);
            }
        } else if (slot->joined.kind == JointKind::Slider) {
            auto* slider = static_cast<btSliderConstraint*>(slot->constraint.get());
            slider->setLowerLinLimit(s.lowerLimit);
            slider->setUpperLinLimit(s.upperLimit);
        }
    }
}

void BulletWorld::CollectBrokenJoints() {
    for (auto& slot : joints_) {
        // Bullet disables a constraint whose impulse passed the threshold. The broken mark then
        // keeps Join from building it again; removing and adding the joint starts with a fresh
        // slot.
        if (slot->constraint && !slot->constraint->isEnabled()) {
            Detach(*slot);
            slot->broken = true;
        }
    }
}

}  // namespace Engine::detail
