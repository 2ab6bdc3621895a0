/*
 * Describes the ball by its own radius, unscaled here, and the centre inherited from the collider
 * base, whose fields are visited first.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius);
}

}  // namespace Engine
