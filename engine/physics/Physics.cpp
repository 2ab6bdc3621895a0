/*
 * Forwards static physics queries to one current world held by pointer, and gives empty answers
 * while that pointer is null. Rigid bodies reach the same world through the same getter, so
 * queries and bodies share it. Gravity is kept apart from the world, so it outlives a change of
 * world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {
PhysicsWorld* gWorld = nullptr;
Vector3 gGravity{0, -9.81f, 0};
}  // namespace

PhysicsWorld* Physics::World() {
    return gWorld;
}
void Physics::SetWorld(PhysicsWorld* world) {
    // Only the pointer is replaced: the earlier world is not destroyed, and nothing is registered
    // with the new one.
    gWorld = world;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      TriggerQuery triggers) {
    hit = {};
    return gWorld != nullptr && gWorld->Raycast(ray, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            TriggerQuery triggers) {
    std::vector<RaycastHit> hits;
    if (gWorld != nullptr) {
        gWorld->RaycastAll(ray, maxDistance, layerMask, triggers, hits);
    }
    return hits;
}

size_t Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                              uint32_t layerMask, TriggerQuery triggers) {
    // The world's overlap queries append, so results of an earlier call must go first.
    out.clear();
    // A negative or NaN radius fails this test and yields 0; a radius of zero still reaches the
    // world.
    if (gWorld != nullptr && radius >= 0) {
        gWorld->OverlapSphere(center, radius, layerMask, triggers, out);
    }
    return out.size();
}

size_t Physics::OverlapCollider(const Collider& collider, std::vector<Collider*>& out,
                                uint32_t layerMask) {
    out.clear();
    if (gWorld != nullptr) {
        gWorld->OverlapCollider(collider, layerMask, out);
    }
    return out.size();
}

std::vector<Collider*> Physics::AllColliders() {
    std::vector<Collider*> out;
    if (gWorld != nullptr) {
        gWorld->Colliders(out);
    }
    return out;
}

void Physics::SyncTransforms() {
    if (gWorld != nullptr) {
        gWorld->SyncTransforms();
    }
}

Vector3 Physics::Gravity() {
    return gGravity;
}
void Physics::SetGravity(const Vector3& gravity) {
    gGravity = gravity;
}

}  // namespace Engine
