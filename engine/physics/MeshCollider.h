#pragma once
// Triangles of a built-in mesh: the object's MeshRenderer's mesh unless `mesh` is set.

#include "engine/physics/Collider.h"

namespace Engine {

class MeshCollider final : public Collider {
public:
    /// -1: take the mesh of the object's MeshRenderer (a cube when it has none).
    int32_t mesh = -1;
    ColliderGeometry Geometry() const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace Engine
