#pragma once
// The physics service behind the engine: colliders, rigid bodies, stepping and queries.

#include <cstdint>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class Rigidbody;

/// Whether ray casts report trigger colliders.
enum class TriggerQuery : int32_t { Collide = 0, Ignore = 1 };

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    virtual void AddCollider(Collider& collider) = 0;
    virtual void RemoveCollider(Collider& collider) = 0;
    /// A rigid body on an object turns that object's colliders into its shape.
    virtual void AddBody(Rigidbody& body) = 0;
    virtual void RemoveBody(Rigidbody& body) = 0;

    virtual Vector3 BodyVelocity(const Rigidbody& body) const = 0;
    virtual void SetBodyVelocity(Rigidbody& body, const Vector3& velocity) = 0;
    virtual Vector3 BodyAngularVelocity(const Rigidbody& body) const = 0;
    virtual void ApplyForce(Rigidbody& body, const Vector3& force) = 0;
    virtual void ApplyImpulse(Rigidbody& body, const Vector3& impulse) = 0;

    /// Moves every collider to its object's current transform.
    virtual void SyncTransforms() = 0;
    /// Advances the simulation by `seconds` and writes moved bodies back to their objects.
    virtual void Step(float seconds) = 0;

    /// The nearest hit within `maxDistance` on a layer in `layerMask`.
    virtual bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                         TriggerQuery triggers, RaycastHit& hit) = 0;
    /// Every hit, nearest first.
    virtual void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                            TriggerQuery triggers, std::vector<RaycastHit>& hits) = 0;
    /// The colliders in the world (enabled, on active objects).
    virtual void Colliders(std::vector<Collider*>& out) const = 0;
};

}  // namespace Engine
