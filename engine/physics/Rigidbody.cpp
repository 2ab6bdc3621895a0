/*
 * Keeps a body's settings as plain fields, while its motion lives in the current physics world and
 * is asked for on each call. Enabling adds the body to that world and disabling removes it.
 * Without a world, velocities read as zero and forces are dropped, but moves still act, directly
 * on the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Rigidbody::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("mass", mass);
    v.Field("drag", drag);
    v.Field("angularDrag", angularDrag);
    v.Field("useGravity", useGravity);
    v.Field("isKinematic", isKinematic);
    v.Field("constraints", constraints);
}

void Rigidbody::OnEnable() {
    // Setting a world adds no bodies by itself, so the world has to be in place before this runs
    // for the body to be added here.
    if (PhysicsWorld* world = Physics::World()) {
        world->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    // The body is removed from the world that is current now, which must still be the one it was
    // added to.
    if (PhysicsWorld* world = Physics::World()) {
        world->RemoveBody(*this);
    }
}

Vector3 Rigidbody::Velocity() const {
    const PhysicsWorld* world = Physics::World();
    return world != nullptr ? world->BodyVelocity(*this) : Vector3{};
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (PhysicsWorld* world = Physics::World()) {
        world->SetBodyVelocity(*this, velocity);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    const PhysicsWorld* world = Physics::World();
    return world != nullptr ? world->BodyAngularVelocity(*this) : Vector3{};
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (PhysicsWorld* world = Physics::World()) {
        world->SetBodyAngularVelocity(*this, angularVelocity);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (PhysicsWorld* world = Physics::World()) {
        world->ApplyForce(*this, force, mode);
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
    if (PhysicsWorld* world = Physics::World()) {
        world->ApplyForceAtPosition(*this, force, worldPoint, mode);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (PhysicsWorld* world = Physics::World()) {
        world->ApplyTorque(*this, torque, mode);
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    PhysicsWorld* world = Physics::World();
    // The null test comes first and guards the call. A false result means the body is not
    // simulated, so no step would carry out the move and the object is placed at once.
    if (world == nullptr || !world->MoveBodyPosition(*this, position)) {
        GetTransform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    PhysicsWorld* world = Physics::World();
    // Falls back to the transform under the same conditions as `MovePosition`.
    if (world == nullptr || !world->MoveBodyRotation(*this, rotation)) {
        GetTransform().SetRotation(rotation);
    }
}

Vector3 Rigidbody::CenterOfMass() const {
    const PhysicsWorld* world = Physics::World();
    Vector3 center;
    // `center` is used only when the world returns true; otherwise the object's position stands in
    // for it.
    if (world != nullptr && world->BodyCenterOfMass(*this, center)) {
        return center;
    }
    return GetTransform().Position();
}

bool Rigidbody::IsSleeping() const {
    const PhysicsWorld* world = Physics::World();
    return world != nullptr && world->BodySleeping(*this);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* world = Physics::World()) {
        world->WakeBody(*this);
    }
}

}  // namespace Engine
