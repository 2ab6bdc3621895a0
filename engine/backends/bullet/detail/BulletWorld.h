#pragma once
// The physics world on Bullet, shared by the files that make it up: the slots that tie our
// colliders, bodies and joints to the simulation's objects, the conversions and look-ups more
// than one of those files needs, and the world itself. Nothing outside the Bullet backend
// includes this; the backend table makes the world through `CreateBulletPhysicsWorld`.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace Engine::detail {

// Shapes this close count as touching: a new contact begins here and overlap queries report it.
// A contact that has begun lasts while the simulation keeps its points (a little further), so a
// resting body does not flicker in and out of touch.
inline constexpr float kTouchSlop = 0.005f;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// The object's place without its scale (shapes are built at their scaled size).
inline btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}
inline btTransform StaticTransform(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(collider.center)));
}

struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionObject> object;  // none while part of a body
    BodySlot* body = nullptr;
    Vector3 builtScale{};
    bool trigger = false;  // as it was when it joined
    bool moved = false;    // waits in the world's list of colliders to sync
};

// A body's settings as last given to the simulation, to notice changes between steps.
struct BodySettings {
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = false;
    bool isKinematic = false;
    RigidbodyConstraints constraints;
    bool operator==(const BodySettings&) const = default;
};

struct BodySlot {
    Rigidbody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderSlot*> parts;
    BodySettings applied;
    // The centre of mass in the object's unscaled frame; the simulated body sits there.
    btTransform principal = btTransform::getIdentity();
    Vector3 lastPosition{};
    Quaternion lastRotation{};
    Vector3 movePosition{};
    Quaternion moveRotation{};
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    // Moved by MovePosition/MoveRotation in this step: the solver derives its velocity from the
    // move instead of taking it as a jump.
    bool moving = false;
    // Velocities before the step, for the speed at which new contacts met.
    btVector3 stepLinear{0, 0, 0};
    btVector3 stepAngular{0, 0, 0};
};

struct JointSlot {
    Joint* joint = nullptr;
    // The kind, axis and connected body, read when it first joins.
    JointSettings joined;
    Ref<Rigidbody> connected;
    bool wantsConnected = false;
    std::unique_ptr<btTypedConstraint> constraint;
    BodySlot* body = nullptr;
    BodySlot* other = nullptr;  // nullptr: the world
    // The joint's frame in its object's unscaled frame and in the other's (or the world),
    // fixed when it first joins so that rejoining keeps the rest pose.
    btTransform frameInObject = btTransform::getIdentity();
    btTransform frameInOther = btTransform::getIdentity();
    bool framesKnown = false;
    bool broken = false;
    JointSettings applied;
    float appliedBreakForce = 0;
    float appliedStep = -1;
};

// What a collision object resolves to: the slot behind it and, for a body, its part.
struct Owner {
    ColliderSlot* collider = nullptr;
    BodySlot* body = nullptr;
};

// Inline: the pair filter, every query hit and every contact point go through these.
inline Owner OwnerOf(const btCollisionObject* object, int part) {
    Owner owner;
    if (object == nullptr || object->getUserPointer() == nullptr) {
        return owner;
    }
    if (object->getUserIndex() == 1) {
        owner.body = static_cast<BodySlot*>(object->getUserPointer());
        if (!owner.body->parts.empty()) {
            const size_t index = part >= 0 && static_cast<size_t>(part) < owner.body->parts.size()
                                     ? static_cast<size_t>(part)
                                     : 0;
            owner.collider = owner.body->parts[index];
        }
    } else {
        owner.collider = static_cast<ColliderSlot*>(object->getUserPointer());
    }
    return owner;
}

inline SceneObject* SceneObjectOf(const btCollisionObject* object) {
    const Owner owner = OwnerOf(object, -1);
    return owner.collider != nullptr ? &owner.collider->collider->Owner()
           : owner.body != nullptr   ? &owner.body->body->Owner()
                                     : nullptr;
}

// Pairs worth a narrow-phase test: anything with a trigger (triggers hear of static and
// kinematic colliders too) and anything with a dynamic body, never two colliders of one object.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

// Two colliders in touch. `a` has the lower object handle, so the pair has one key.
struct ContactPair {
    uint64_t key = 0;
    ObjectHandle a;
    ObjectHandle b;
    bool trigger = false;
    Vector3 point{};
    Vector3 normal{};  // on b, toward a
    float speed = 0;
    float distance = 0;
    // Its beginning has been told; only then is its end.
    bool announced = false;
};

using BodySlots = std::unordered_map<const Rigidbody*, std::unique_ptr<BodySlot>>;

// The simulation, keeping bounds only for what moves by itself: bodies that are awake. Collision
// objects that stay where they are keep theirs, so they cost nothing from step to step; one that
// is moved gets its new bounds when the world syncs it.
class Dynamics final : public btDiscreteDynamicsWorld {
public:
    Dynamics(btCollisionDispatcher& dispatcher, btBroadphaseInterface& broadphase,
             btConstraintSolver& solver, btCollisionConfiguration& config, const BodySlots& bodies);
    void updateAabbs() override;

private:
    const BodySlots& bodies_;
};

// Colliders, bodies, stepping and settings are in BulletPhysicsWorld.cpp; queries, joints and
// contacts each have a file of their own.
class BulletWorld final : public PhysicsWorld {
public:
    BulletWorld();
    ~BulletWorld() override;

    // Colliders and bodies -------------------------------------------------------------------

    void AddCollider(Collider& collider) override;
    void RemoveCollider(Collider& collider) override;
    void ColliderMoved(Collider& collider) override;
    void AddBody(Rigidbody& body) override;
    void RemoveBody(Rigidbody& body) override;
    Vector3 BodyVelocity(const Rigidbody& body) const override;
    void SetBodyVelocity(Rigidbody& body, const Vector3& velocity) override;
    Vector3 BodyAngularVelocity(const Rigidbody& body) const override;
    void SetBodyAngularVelocity(Rigidbody& body, const Vector3& angularVelocity) override;
    void ApplyForce(Rigidbody& body, const Vector3& force, ForceMode mode) override;
    void ApplyForceAtPosition(Rigidbody& body, const Vector3& force, const Vector3& worldPoint,
                              ForceMode mode) override;
    void ApplyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) override;
    bool MoveBodyPosition(Rigidbody& body, const Vector3& position) override;
    bool MoveBodyRotation(Rigidbody& body, const Quaternion& rotation) override;
    bool BodyCenterOfMass(const Rigidbody& body, Vector3& center) const override;
    bool BodySleeping(const Rigidbody& body) const override;
    void WakeBody(Rigidbody& body) override;

    // Joints ---------------------------------------------------------------------------------

    void AddJoint(Joint& joint) override;
    void RemoveJoint(Joint& joint) override;
    bool JointJoined(const Joint& joint) const override;
    bool JointBroken(const Joint& joint) const override;
    float JointCoordinate(const Joint& joint) const override;

    // Stepping -------------------------------------------------------------------------------

    void SyncTransforms() override;
    void Step(float seconds) override;

    // Queries --------------------------------------------------------------------------------

    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, TriggerQuery triggers,
                 RaycastHit& hit) override;
    void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, TriggerQuery triggers,
                    std::vector<RaycastHit>& hits) override;
    void OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                       TriggerQuery triggers, std::vector<Collider*>& out) override;
    void OverlapCollider(const Collider& collider, uint32_t layerMask,
                         std::vector<Collider*>& out) override;
    void Colliders(std::vector<Collider*>& out) const override;

private:
    // Queries
    void SyncOncePerFrame();
    bool PrepareRay(const Ray& ray, float maxDistance, btVector3& from, btVector3& to,
                    float& length);

    // Colliders, bodies and shapes
    BodySlot* LiveBodyOf(SceneObject& object);
    BodySlot* FindBody(const Rigidbody& body) const;
    btRigidBody* RigidOf(const Rigidbody& body) const;
    btRigidBody* DynamicRigidOf(const Rigidbody& body);
    void RefreshSettings(BodySlot& slot);
    void BuildShape(ColliderSlot& slot);
    void MakeStatic(ColliderSlot& slot);
    void RebuildBody(BodySlot& slot);
    void ApplySettings(BodySlot& slot, bool joining);
    void StartMoves();

    // Joint internals
    JointSlot* FindJoint(const Joint& joint) const;
    void Detach(JointSlot& slot);
    void DetachJointsOf(BodySlot& body);
    void Join(JointSlot& slot);
    void PrepareJoints(float seconds);
    void CollectBrokenJoints();

    // Contacts
    void UpdateContacts();
    ContactPair* Touching(uint64_t key);
    void Deliver(const ContactPair& pair, bool begun);
    void Notify(const ContactPair& pair, ObjectHandle self, ObjectHandle other,
                const Vector3& normal, bool begun);

    PairFilter pairFilter_;  // outlives the world that calls it
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    BodySlots bodies_;  // before the world, which reads it
    Dynamics world_;
    std::unordered_map<const Collider*, std::unique_ptr<ColliderSlot>> colliders_;
    // The colliders whose transforms changed since the last sync, each once.
    std::vector<ColliderSlot*> moved_;
    // In the order they were enabled, so the solver sees them in a repeatable order.
    std::vector<std::unique_ptr<JointSlot>> joints_;
    bool jointsPending_ = false;
    int32_t triggers_ = 0;
    // The pairs in touch after the last step, sorted by key, and the step's scratch lists.
    std::vector<ContactPair> touching_;
    std::vector<ContactPair> current_;
    std::vector<ContactPair> next_;
    std::vector<ContactPair> begun_;
    std::vector<ContactPair> ended_;
    uint64_t lastSyncFrame_ = ~0ull;
};

}  // namespace Engine::detail
