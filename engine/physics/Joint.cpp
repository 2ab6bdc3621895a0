/*
 * Registers a joint with the physics world while it is enabled, and asks that world for the
 * joint's state. Nothing simulated is kept here: broken, joined and coordinate are looked up on
 * each call, and without a world they read as false, false and 0.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Physics.h"

namespace Engine {

void Joint::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("connectedBody", connectedBody);
    v.Field("anchor", anchor);
    // Files cannot hold infinity; the largest float means the same.
    if (std::isinf(breakForce) && breakForce > 0) {
        // Changes the field itself, so after any visit an unbreakable joint holds the largest
        // float instead of infinity.
        breakForce = std::numeric_limits<float>::max();
    }
    v.Field("breakForce", breakForce);
}

bool Joint::IsBroken() const {
    const PhysicsWorld* world = Physics::World();
    return world != nullptr && world->JointBroken(*this);
}

bool Joint::IsJoined() const {
    const PhysicsWorld* world = Physics::World();
    return world != nullptr && world->JointJoined(*this);
}

float Joint::Coordinate() const {
    const PhysicsWorld* world = Physics::World();
    return world != nullptr ? world->JointCoordinate(*this) : 0.0f;
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = Physics::World()) {
        world->AddJoint(*this);
    }
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = Physics::World()) {
        world->RemoveJoint(*this);
    }
}

}  // namespace Engine
