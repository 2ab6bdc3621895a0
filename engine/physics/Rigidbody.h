#pragma once
// A body the physics simulation moves. Its shape is the solid colliders of its object (its
// triggers stay separate volumes that follow the object). A kinematic body is moved by code and
// pushes others; a dynamic one falls and collides.
//
// The settings below are read again before every physics step, so they may change at any time.
// The body turns about its centre of mass: the middle of its colliders.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace Engine {

/// How a force or torque is applied. Forces and accelerations act through the next step only,
/// so a steady push is given every step; impulses and velocity changes act at once.
enum class ForceMode : int32_t {
    Force = 0,           ///< newtons (newton metres for a torque)
    Impulse = 1,         ///< newton seconds
    VelocityChange = 2,  ///< metres (radians) per second, whatever the mass
    Acceleration = 3,    ///< metres (radians) per second squared, whatever the mass
};

class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    /// Linear damping, 0 to 1.
    float drag = 0.0f;
    /// Angular damping, 0 to 1.
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints;

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// In radians per second, about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    /// A force in world space through the centre of mass. Kinematic bodies ignore forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// The same as `AddForce(impulse, ForceMode::Impulse)`.
    void AddImpulse(const Vector3& impulse) { AddForce(impulse, ForceMode::Impulse); }
    /// A force in world space at a world point, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// A torque about world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Moves a kinematic body there over the next step, so that it pushes what is in the way;
    /// a dynamic body is simply placed there before the step, one not simulated at once.
    void MovePosition(const Vector3& position);
    /// Turns the body like `MovePosition` moves it.
    void MoveRotation(const Quaternion& rotation);
    /// The centre of mass in world space (the object's position while the body is not simulated).
    Vector3 CenterOfMass() const;
    /// True while the simulation has put the body to rest; forces and moves wake it.
    bool IsSleeping() const;
    void WakeUp();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
