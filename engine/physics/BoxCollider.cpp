/*
 * Describes a box collider as a ColliderGeometry and adds its size to the visited fields after the
 * base ones.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.center = center;
    g.size = size;
    return g;
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("size", size);
}

}  // namespace Engine
