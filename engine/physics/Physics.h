#pragma once
// The physics queries of the running runtime: ray casts and overlap queries.
//
// Colliders are moved to their objects' transforms before each physics step and before the
// first query of a frame; call `SyncTransforms` after moving objects if a query in the same frame
// must see the new places. Overlap queries fill vectors the caller keeps, so a query made every
// frame into the same vector allocates nothing once it has grown.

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
    /// Fills `out` with the colliders touching the ball (within 5 mm counts), each once; returns
    /// how many.
    static size_t OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                uint32_t layerMask = Layers::kAll,
                                TriggerQuery triggers = TriggerQuery::Collide);
    /// Fills `out` with the colliders of other objects touching `collider` where it is now,
    /// triggers included; returns how many. Empty for a collider not in the world.
    static size_t OverlapCollider(const Collider& collider, std::vector<Collider*>& out,
                                  uint32_t layerMask = Layers::kAll);
    /// Every collider in the loaded scenes that takes part in physics.
    static std::vector<Collider*> AllColliders();
    static void SyncTransforms();
    /// Gravity, in units per second squared (default 0, -9.81, 0).
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace Engine
