/*
 * Describes a slider to the physics side as a settings value, built from the current fields at
 * every call.
 */
#include "engine/physics/SliderJoint.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

JointSettings SliderJoint::Settings() const {
    JointSettings s;
    s.kind = JointKind::Slider;
    s.axis = axis;
    // Always on: a minimum above the maximum is what frees the travel.
    s.useLimits = true;
    s.lowerLimit = minDistance;
    s.upperLimit = maxDistance;
    return s;
}

void SliderJoint::VisitFields(FieldVisitor& v) {
    Joint::VisitFields(v);
    v.Field("axis", axis);
    v.Field("minDistance", minDistance);
    v.Field("maxDistance", maxDistance);
}

}  // namespace Engine
