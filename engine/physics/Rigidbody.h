#pragma once
// A body the physics simulation moves. Its shape is the colliders of its object. A kinematic
// body is moved by code and pushes others; a dynamic one falls and collides.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    /// A force for the next step, in world space (newtons).
    void AddForce(const Vector3& force);
    /// An instant change of momentum, in world space.
    void AddImpulse(const Vector3& impulse);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
