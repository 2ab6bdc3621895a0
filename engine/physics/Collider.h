#pragma once
// Collision shapes on scene objects. A collider joins the physics world while it is enabled and
// its object active, follows its object's transform (position, rotation and scale) and leaves
// with it. Its shape fields and trigger flag are read when it joins: disable and enable it again
// after changing them. It listens to its transform, so the world updates only colliders that
// moved: one that stays where it is costs nothing from frame to frame.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformListener.h"

namespace Engine {

enum class ColliderShape : int32_t { Box = 0, Sphere = 1, Capsule = 2, Mesh = 3 };

/// The shape of a collider in its object's local space, before the object's scale.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center{};
    Vector3 size = Vector3::One();             ///< box
    float radius = 0.5f;                       ///< sphere, capsule
    float height = 2.0f;                       ///< capsule, end to end
    int32_t direction = 1;                     ///< capsule axis: 0 x, 1 y, 2 z
    MeshPrimitive mesh = MeshPrimitive::Cube;  ///< mesh
};

class Collider : public Component, private TransformListener {
public:
    /// Triggers are found by ray casts that ask for them but do not collide with bodies; they tell
    /// ContactListener components what enters them.
    bool isTrigger = false;
    /// The shape's offset from the object's origin, in local space.
    Vector3 center{};

    virtual ColliderGeometry Geometry() const = 0;
    /// True when the world point lies inside (or on) the shape at its object's place, scaled as
    /// the physics world scales it. A mesh counts by the box around its primitive.
    bool ContainsPoint(const Vector3& worldPoint) const;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTransformChanged() override;
};

}  // namespace Engine
