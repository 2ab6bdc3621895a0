#pragma once
// The physics queries of the running runtime.
//
// Colliders are moved to their objects' transforms before each physics step and before the
// first query of a frame; call `SyncTransforms` after moving objects if a query in the same frame
// must see the new places.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Physics {
public:
    /// The world of the running runtime, or nullptr.
    static PhysicsWorld* World();
    static void SetWorld(PhysicsWorld* world);

    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = Layers::kAll,
                        TriggerQuery triggers = TriggerQuery::Collide);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        uint32_t layerMask = Layers::kAll, TriggerQuery triggers = TriggerQuery::Collide);
    /// Every collider in the loaded scenes that takes part in physics.
    static std::vector<Collider*> AllColliders();
    static void SyncTransforms();
    /// Gravity, in units per second squared (default 0, -9.81, 0).
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace Engine
