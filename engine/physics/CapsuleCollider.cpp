/*
 * Describes a capsule collider by radius, height and axis, and visits those fields after the base
 * ones.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.center = center;
    g.radius = radius;
    g.height = height;
    // Any number outside 0 to 2 falls back to the y axis, so 3 and -1 both give 1.
    g.direction = direction < 0 || direction > 2 ? 1 : direction;
    return g;
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("direction", direction);
}

}  // namespace Engine
