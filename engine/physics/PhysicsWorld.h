#pragma once
// The physics service behind the engine: colliders, rigid bodies, joints, stepping and queries.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class Joint;
class Rigidbody;
enum class ForceMode : int32_t;

/// Whether ray casts and overlap queries report trigger colliders.
enum class TriggerQuery : int32_t { Collide = 0, Ignore = 1 };

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    virtual void AddCollider(Collider& collider) = 0;
    virtual void RemoveCollider(Collider& collider) = 0;
    /// The collider's transform changed: it is updated at the next sync.
    virtual void ColliderMoved(Collider& collider) = 0;
    /// A rigid body on an object turns that object's solid colliders into its shape.
    virtual void AddBody(Rigidbody& body) = 0;
    virtual void RemoveBody(Rigidbody& body) = 0;
    virtual void AddJoint(Joint& joint) = 0;
    virtual void RemoveJoint(Joint& joint) = 0;

    virtual Vector3 BodyVelocity(const Rigidbody& body) const = 0;
    virtual void SetBodyVelocity(Rigidbody& body, const Vector3& velocity) = 0;
    virtual Vector3 BodyAngularVelocity(const Rigidbody& body) const = 0;
    virtual void SetBodyAngularVelocity(Rigidbody& body, const Vector3& angularVelocity) = 0;
    virtual void ApplyForce(Rigidbody& body, const Vector3& force, ForceMode mode) = 0;
    virtual void ApplyForceAtPosition(Rigidbody& body, const Vector3& force,
                                      const Vector3& worldPoint, ForceMode mode) = 0;
    virtual void ApplyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) = 0;
    /// Queues a move for the next step; false when the body is not simulated.
    virtual bool MoveBodyPosition(Rigidbody& body, const Vector3& position) = 0;
    virtual bool MoveBodyRotation(Rigidbody& body, const Quaternion& rotation) = 0;
    /// False when the body is not simulated.
    virtual bool BodyCenterOfMass(const Rigidbody& body, Vector3& center) const = 0;
    virtual bool BodySleeping(const Rigidbody& body) const = 0;
    virtual void WakeBody(Rigidbody& body) = 0;

    virtual bool JointJoined(const Joint& joint) const = 0;
    virtual bool JointBroken(const Joint& joint) const = 0;
    /// A hinge's angle in degrees or a slider's travel; 0 while not joined.
    virtual float JointCoordinate(const Joint& joint) const = 0;

    /// Moves every collider whose transform changed since the last sync to its object's current
    /// transform.
    virtual void SyncTransforms() = 0;
    /// Advances the simulation by `seconds`, writes moved bodies back to their objects and
    /// reports the contacts that began and ended.
    virtual void Step(float seconds) = 0;

    /// The nearest hit within `maxDistance` on a layer in `layerMask`.
    virtual bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                         TriggerQuery triggers, RaycastHit& hit) = 0;
    /// Every hit, nearest first.
    virtual void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                            TriggerQuery triggers, std::vector<RaycastHit>& hits) = 0;
    /// Appends each collider touching the ball, once.
    virtual void OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                               TriggerQuery triggers, std::vector<Collider*>& out) = 0;
    /// Appends each collider of another object touching `collider` now, once.
    virtual void OverlapCollider(const Collider& collider, uint32_t layerMask,
                                 std::vector<Collider*>& out) = 0;
    /// The colliders in the world (enabled, on active objects).
    virtual void Colliders(std::vector<Collider*>& out) const = 0;
};

}  // namespace Engine
