/*
 * Describes a mesh collider by choosing its primitive: its own field first, then the object's
 * renderer, then the geometry's default.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

ColliderGeometry MeshCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Mesh;
    g.center = center;
    // The renderer is looked up on each call, so a later call sees a changed mesh.
    if (mesh >= 0) {
        g.mesh = static_cast<MeshPrimitive>(mesh);
    } else if (const MeshRenderer* renderer = Owner().GetComponent<MeshRenderer>()) {
        g.mesh = renderer->mesh;
    }
    return g;
}

void MeshCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("mesh", mesh);
}

}  // namespace Engine
