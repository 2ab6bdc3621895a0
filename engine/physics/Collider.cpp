#include "engine/physics/Collider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Collider::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("isTrigger", isTrigger);
    v.Field("center", center);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = Physics::World()) {
        world->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = Physics::World()) {
        world->RemoveCollider(*this);
    }
}

}  // namespace Engine
