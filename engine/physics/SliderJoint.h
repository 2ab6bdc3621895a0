#pragma once
// Lets its body travel along one axis through the anchor and nothing else, as a drawer.

#include "engine/physics/Joint.h"

namespace Engine {

class SliderJoint final : public Joint {
public:
    /// The direction of travel, in its object's local space.
    Vector3 axis = Vector3::Right();
    /// The travel allowed from the rest pose along `axis`; a minimum above the maximum leaves it
    /// free.
    float minDistance = 0;
    float maxDistance = 1;

    /// The current travel from the rest pose along the axis.
    float Position() const { return Coordinate(); }
    JointSettings Settings() const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace Engine
