#pragma once
// A box, `size` across, centred on `center`.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    Vector3 size = Vector3::One();
    ColliderGeometry Geometry() const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace Engine
