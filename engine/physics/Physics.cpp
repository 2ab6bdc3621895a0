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
