/*
 * Translates the hinge's fields into the JointSettings form that joints share, and visits them
 * after the base joint's fields.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

JointSettings HingeJoint::Settings() const {
    JointSettings s;
    s.kind = JointKind::Hinge;
    s.axis = axis;
    s.useLimits = useLimits;
    // Hinge limits are in degrees on both sides, so the angles are copied unconverted, even while
    // `useLimits` is false.
    s.lowerLimit = minAngle;
    s.upperLimit = maxAngle;
    s.useMotor = useMotor;
    s.motorTargetVelocity = motorTargetVelocity;
    s.motorForce = motorForce;
    return s;
}

void HingeJoint::VisitFields(FieldVisitor& v) {
    Joint::VisitFields(v);
    v.Field("axis", axis);
    v.Field("useLimits", useLimits);
    v.Field("minAngle", minAngle);
    v.Field("maxAngle", maxAngle);
    v.Field("useMotor", useMotor);
    v.Field("motorTargetVelocity", motorTargetVelocity);
    v.Field("motorForce", motorForce);
}

}  // namespace Engine
