/*
 * Ties a collider to the physics world while it is enabled, and tests points against its shape
 * without asking that world. Enabling registers with the world and then with the transform, whose
 * change calls are passed on to the world; disabling undoes both in reverse order. The point test
 * needs only the transform and the derived class's Geometry.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Collider::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("isTrigger", isTrigger);
    v.Field("center", center);
}

bool Collider::ContainsPoint(const Vector3& worldPoint) const {
    const Transform& transform = GetTransform();
    const Vector3 s = transform.LossyScale();
    const Vector3 scale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const ColliderGeometry g = Geometry();
    // The point in the shape's frame, at world size: rotated back, about the scaled centre.
    const Vector3 p = transform.InverseTransformDirection(worldPoint - transform.Position()) -
                      Vector3::Scale(g.center, scale);
    // Lets points on the surface pass despite rounding. The box test adds it to a length, the
    // sphere and capsule tests to a squared length.
    const float pad = 1e-5f;
    switch (g.shape) {
        case ColliderShape::Box:
        case ColliderShape::Mesh: {
            const Vector3 half =
                Vector3::Scale(g.shape == ColliderShape::Box ? g.size : Vector3::One(), scale) *
                0.5f;
            return std::fabs(p.x) <= std::fabs(half.x) + pad &&
                   std::fabs(p.y) <= std::fabs(half.y) + pad &&
                   std::fabs(p.z) <= std::fabs(half.z) + pad;
        }
        case ColliderShape::Sphere: {
            // The largest axis scale sets the radius, so uneven scaling still gives a sphere: 0.5
            // at scale (1, 3, 2) becomes 1.5.
            const float radius = std::fabs(g.radius) * std::max({scale.x, scale.y, scale.z});
            return p.SqrMagnitude() <= radius * radius + pad;
        }
        case ColliderShape::Capsule: {
            const int axis = std::clamp(g.direction, 0, 2);
            const float along = axis == 0 ? scale.x : axis == 2 ? scale.z : scale.y;
            const float across = axis == 0   ? std::max(scale.y, scale.z)
                                 : axis == 2 ? std::max(scale.x, scale.y)
                                             : std::max(scale.x, scale.z);
            const float radius = std::fabs(g.radius) * across;
            // Half the length between the two cap centres: height 2 and radius 0.5 at scale 1 give
            // (2 - 1) / 2 = 0.5. A capsule shorter than its two caps gets 0 and is tested as a
            // sphere.
            const float halfStraight = std::max(0.0f, std::fabs(g.height) * along - 2 * radius) / 2;
            Vector3 q = p;
            float& a = axis == 0 ? q.x : axis == 2 ? q.z : q.y;
            // `a` refers into `q`, so this replaces the point's offset along the axis with its
            // distance past the straight part, 0 beside it. With 0.5 straight, 0.9 becomes 0.4,
            // and one sphere test then covers both caps and the middle.
            a = std::max(0.0f, std::fabs(a) - halfStraight);
            return q.SqrMagnitude() <= radius * radius + pad;
        }
    }
    return false;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = Physics::World()) {
        world->AddCollider(*this);
    }
    GetTransform().AddListener(*this);
}

void Collider::OnDisable() {
    // Listening ends first, so no move is reported for a collider the world has already dropped.
    GetTransform().RemoveListener(*this);
    if (PhysicsWorld* world = Physics::World()) {
        world->RemoveCollider(*this);
    }
}

void Collider::OnTransformChanged() {
    if (PhysicsWorld* world = Physics::World()) {
        world->ColliderMoved(*this);
    }
}

}  // namespace Engine
