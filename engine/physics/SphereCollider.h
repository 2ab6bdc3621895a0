#pragma once
// A ball of `radius`, scaled by the largest of its object's scale.

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    ColliderGeometry Geometry() const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace Engine
