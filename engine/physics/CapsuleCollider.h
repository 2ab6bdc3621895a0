#pragma once
// A capsule of `radius` and end-to-end `height` along one axis.

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    /// The axis the capsule runs along: 0 x, 1 y, 2 z.
    int32_t direction = 1;
    ColliderGeometry Geometry() const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace Engine
