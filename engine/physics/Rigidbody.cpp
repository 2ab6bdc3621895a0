#include "engine/physics/Rigidbody.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Physics.h"

namespace Engine {

void Rigidbody::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("mass", mass);
    v.Field("drag", drag);
    v.Field("angularDrag", angularDrag);
    v.Field("useGravity", useGravity);
    v.Field("isKinematic", isKinematic);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = Physics::World()) {
        world->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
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

void Rigidbody::AddForce(const Vector3& force) {
    if (PhysicsWorld* world = Physics::World()) {
        world->ApplyForce(*this, force);
    }
}

void Rigidbody::AddImpulse(const Vector3& impulse) {
    if (PhysicsWorld* world = Physics::World()) {
        world->ApplyImpulse(*this, impulse);
    }
}

}  // namespace Engine
