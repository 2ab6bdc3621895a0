#pragma once
// Turns its body about one axis through the anchor, as a door on its hinges or a lid.

#include "engine/physics/Joint.h"

namespace Engine {

class HingeJoint final : public Joint {
public:
    /// The axis, in its object's local space. A positive angle turns the object about it as
    /// `Quaternion::AngleAxis` does.
    Vector3 axis = Vector3::Up();
    bool useLimits = false;
    /// Limits in degrees from the rest pose, within -180 to 180.
    float minAngle = 0;
    float maxAngle = 0;
    /// A motor drives the hinge toward `motorTargetVelocity` (degrees per second) with at most
    /// `motorForce` of torque.
    bool useMotor = false;
    float motorTargetVelocity = 0;
    float motorForce = 0;

    /// The current angle from the rest pose, in degrees (-180 to 180).
    float Angle() const { return Coordinate(); }
    JointSettings Settings() const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace Engine
