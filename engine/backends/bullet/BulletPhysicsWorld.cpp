#include "engine/backends/bullet/BulletPhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshData.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// Rays with no length limit stop here.
constexpr float kLongestRay = 100000.0f;
// Shapes this close count as touching: a new contact begins here and overlap queries report it.
// A contact that has begun lasts while the simulation keeps its points (a little further), so a
// resting body does not flicker in and out of touch.
constexpr float kTouchSlop = 0.005f;
constexpr float kDegrees = 57.29577951308232f;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
btVector3 Free(bool x, bool y, bool z) {
    return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
}
// The object's place without its scale (shapes are built at their scaled size).
btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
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

BodySettings SettingsOf(const Rigidbody& body) {
    return {body.mass,       body.drag,        body.angularDrag,
            body.useGravity, body.isKinematic, body.constraints};
}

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

Owner OwnerOf(const btCollisionObject* object, int part) {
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

SceneObject* SceneObjectOf(const btCollisionObject* object) {
    const Owner owner = OwnerOf(object, -1);
    return owner.collider != nullptr ? &owner.collider->collider->Owner()
           : owner.body != nullptr   ? &owner.body->body->Owner()
                                     : nullptr;
}

bool IsDynamic(const btCollisionObject* object) {
    return !object->isStaticOrKinematicObject();
}

// Pairs worth a narrow-phase test: anything with a trigger (triggers hear of static and
// kinematic colliders too) and anything with a dynamic body, never two colliders of one object.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const bool wanted =
            !a->hasContactResponse() || !b->hasContactResponse() || IsDynamic(a) || IsDynamic(b);
        return wanted && SceneObjectOf(a) != SceneObjectOf(b);
    }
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

uint64_t PairKey(ObjectHandle a, ObjectHandle b) {
    return (static_cast<uint64_t>(a.index) << 32) | b.index;
}

Collider* ColliderOf(ObjectHandle handle) {
    return dynamic_cast<Collider*>(Object::Resolve(handle));
}

class World final : public PhysicsWorld {
public:
    World() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(ToBt(Physics::Gravity()));
        world_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
    }

    ~World() override {
        for (auto& joint : joints_) {
            Detach(*joint);
        }
        for (auto& [body, slot] : bodies_) {
            if (slot->rigid) {
                world_.removeRigidBody(slot->rigid.get());
            }
        }
        for (auto& [collider, slot] : colliders_) {
            if (slot->object) {
                world_.removeCollisionObject(slot->object.get());
            }
        }
    }

    // Colliders and bodies -------------------------------------------------------------------

    void AddCollider(Collider& collider) override {
        if (colliders_.contains(&collider)) {
            return;
        }
        auto slot = std::make_unique<ColliderSlot>();
        slot->collider = &collider;
        slot->trigger = collider.isTrigger;
        triggers_ += slot->trigger ? 1 : 0;
        ColliderSlot* raw = slot.get();
        colliders_.emplace(&collider, std::move(slot));
        BuildShape(*raw);
        BodySlot* body = collider.isTrigger ? nullptr : LiveBodyOf(collider.Owner());
        if (body != nullptr) {
            raw->body = body;
            body->parts.push_back(raw);
            RebuildBody(*body);
        } else {
            MakeStatic(*raw);
        }
    }

    void RemoveCollider(Collider& collider) override {
        auto it = colliders_.find(&collider);
        if (it == colliders_.end()) {
            return;
        }
        ColliderSlot& slot = *it->second;
        if (slot.object) {
            world_.removeCollisionObject(slot.object.get());
        }
        if (BodySlot* body = slot.body) {
            std::erase(body->parts, &slot);
            RebuildBody(*body);
        }
        triggers_ -= slot.trigger ? 1 : 0;
        colliders_.erase(it);
        // Its contacts end now, while it still exists for the listeners to look at.
        std::vector<ContactPair> ended;
        const ObjectHandle handle = collider.Handle();
        std::erase_if(touching_, [&](const ContactPair& p) {
            if (p.a == handle || p.b == handle) {
                if (p.announced) {
                    ended.push_back(p);
                }
                return true;
            }
            return false;
        });
        for (const ContactPair& pair : ended) {
            Deliver(pair, false);
        }
    }

    void AddBody(Rigidbody& body) override {
        if (bodies_.contains(&body)) {
            return;
        }
        auto slot = std::make_unique<BodySlot>();
        slot->body = &body;
        BodySlot* raw = slot.get();
        bodies_.emplace(&body, std::move(slot));
        // The object's solid colliders become the body's shape; its triggers stay apart.
        for (auto& [collider, part] : colliders_) {
            if (&collider->Owner() == &body.Owner() && part->body == nullptr &&
                !collider->isTrigger) {
                if (part->object) {
                    world_.removeCollisionObject(part->object.get());
                    part->object.reset();
                }
                part->body = raw;
                raw->parts.push_back(part.get());
            }
        }
        // The map's order is not the authored order; keep the parts in a stable one.
        std::sort(raw->parts.begin(), raw->parts.end(), [](ColliderSlot* a, ColliderSlot* b) {
            return a->collider->Handle().index < b->collider->Handle().index;
        });
        RebuildBody(*raw);
    }

    void RemoveBody(Rigidbody& body) override {
        auto it = bodies_.find(&body);
        if (it == bodies_.end()) {
            return;
        }
        BodySlot& slot = *it->second;
        DetachJointsOf(slot);
        if (slot.rigid) {
            world_.removeRigidBody(slot.rigid.get());
        }
        for (ColliderSlot* part : slot.parts) {
            part->body = nullptr;
            MakeStatic(*part);
        }
        bodies_.erase(it);
    }

    Vector3 BodyVelocity(const Rigidbody& body) const override {
        const btRigidBody* rigid = RigidOf(body);
        return rigid != nullptr ? FromBt(rigid->getLinearVelocity()) : Vector3{};
    }

    // Frozen axes stay still whatever velocity is asked for.
    void SetBodyVelocity(Rigidbody& body, const Vector3& velocity) override {
        if (btRigidBody* rigid = DynamicRigidOf(body)) {
            rigid->activate(true);
            rigid->setLinearVelocity(ToBt(velocity) * rigid->getLinearFactor());
        }
    }

    Vector3 BodyAngularVelocity(const Rigidbody& body) const override {
        const btRigidBody* rigid = RigidOf(body);
        return rigid != nullptr ? FromBt(rigid->getAngularVelocity()) : Vector3{};
    }

    void SetBodyAngularVelocity(Rigidbody& body, const Vector3& angularVelocity) override {
        if (btRigidBody* rigid = DynamicRigidOf(body)) {
            rigid->activate(true);
            rigid->setAngularVelocity(ToBt(angularVelocity) * rigid->getAngularFactor());
        }
    }

    void ApplyForce(Rigidbody& body, const Vector3& force, ForceMode mode) override {
        btRigidBody* rigid = DynamicRigidOf(body);
        if (rigid == nullptr) {
            return;
        }
        rigid->activate(true);
        const btVector3 f = ToBt(force);
        switch (mode) {
            case ForceMode::Force:
                rigid->applyCentralForce(f);
                break;
            case ForceMode::Acceleration:
                rigid->applyCentralForce(f * MassOf(*rigid));
                break;
            case ForceMode::Impulse:
                rigid->applyCentralImpulse(f);
                break;
            case ForceMode::VelocityChange:
                rigid->setLinearVelocity(rigid->getLinearVelocity() + f * rigid->getLinearFactor());
                break;
        }
    }

    void ApplyForceAtPosition(Rigidbody& body, const Vector3& force, const Vector3& worldPoint,
                              ForceMode mode) override {
        btRigidBody* rigid = DynamicRigidOf(body);
        if (rigid == nullptr) {
            return;
        }
        rigid->activate(true);
        const btVector3 arm = ToBt(worldPoint) - rigid->getCenterOfMassPosition();
        const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
        const btVector3 f = ToBt(force) * (perMass ? MassOf(*rigid) : 1.0f);
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
            rigid->applyForce(f, arm);
        } else {
            rigid->applyImpulse(f, arm);
        }
    }

    void ApplyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) override {
        btRigidBody* rigid = DynamicRigidOf(body);
        if (rigid == nullptr) {
            return;
        }
        rigid->activate(true);
        const btVector3 t = ToBt(torque);
        switch (mode) {
            case ForceMode::Force:
                rigid->applyTorque(t);
                break;
            case ForceMode::Acceleration:
                rigid->applyTorque(WorldInertiaTimes(*rigid, t));
                break;
            case ForceMode::Impulse:
                rigid->applyTorqueImpulse(t);
                break;
            case ForceMode::VelocityChange:
                rigid->setAngularVelocity(rigid->getAngularVelocity() +
                                          t * rigid->getAngularFactor());
                break;
        }
    }

    bool MoveBodyPosition(Rigidbody& body, const Vector3& position) override {
        BodySlot* slot = FindBody(body);
        if (slot == nullptr || !slot->rigid) {
            return false;
        }
        slot->movePosition = position;
        slot->hasMovePosition = true;
        return true;
    }

    bool MoveBodyRotation(Rigidbody& body, const Quaternion& rotation) override {
        BodySlot* slot = FindBody(body);
        if (slot == nullptr || !slot->rigid) {
            return false;
        }
        slot->moveRotation = rotation;
        slot->hasMoveRotation = true;
        return true;
    }

    bool BodyCenterOfMass(const Rigidbody& body, Vector3& center) const override {
        const btRigidBody* rigid = RigidOf(body);
        if (rigid == nullptr) {
            return false;
        }
        center = FromBt(rigid->getCenterOfMassPosition());
        return true;
    }

    bool BodySleeping(const Rigidbody& body) const override {
        const btRigidBody* rigid = RigidOf(body);
        return rigid != nullptr && !rigid->isActive();
    }

    void WakeBody(Rigidbody& body) override {
        if (btRigidBody* rigid = RigidOf(body)) {
            rigid->activate(true);
        }
    }

    // Joints ---------------------------------------------------------------------------------

    void AddJoint(Joint& joint) override {
        if (FindJoint(joint) != nullptr) {
            return;
        }
        auto slot = std::make_unique<JointSlot>();
        slot->joint = &joint;
        joints_.push_back(std::move(slot));
        jointsPending_ = true;
    }

    void RemoveJoint(Joint& joint) override {
        auto it = std::find_if(joints_.begin(), joints_.end(),
                               [&](const auto& slot) { return slot->joint == &joint; });
        if (it == joints_.end()) {
            return;
        }
        Detach(**it);
        joints_.erase(it);
    }

    bool JointJoined(const Joint& joint) const override {
        const JointSlot* slot = FindJoint(joint);
        return slot != nullptr && slot->constraint != nullptr;
    }

    bool JointBroken(const Joint& joint) const override {
        const JointSlot* slot = FindJoint(joint);
        return slot != nullptr && slot->broken;
    }

    float JointCoordinate(const Joint& joint) const override {
        const JointSlot* slot = FindJoint(joint);
        if (slot == nullptr || !slot->constraint) {
            return 0;
        }
        switch (slot->joined.kind) {
            case JointKind::Hinge: {
                auto* hinge = static_cast<btHingeConstraint*>(slot->constraint.get());
                return hinge->getHingeAngle() * kDegrees;
            }
            case JointKind::Slider: {
                auto* slider = static_cast<btSliderConstraint*>(slot->constraint.get());
                slider->calculateTransforms(slider->getRigidBodyA().getCenterOfMassTransform(),
                                            slider->getRigidBodyB().getCenterOfMassTransform());
                return slider->getLinearPos();
            }
            case JointKind::Fixed:
                break;
        }
        return 0;
    }

    // Stepping -------------------------------------------------------------------------------

    void SyncTransforms() override {
        lastSyncFrame_ = Time::FrameCount();
        for (auto& [collider, slot] : colliders_) {
            const Vector3 scale = Abs(collider->GetTransform().LossyScale());
            if (!(scale == slot->builtScale)) {
                BuildShape(*slot);
                if (slot->object) {
                    slot->object->setCollisionShape(slot->shape.get());
                } else if (slot->body != nullptr) {
                    RebuildBody(*slot->body);
                }
            }
            if (slot->object) {
                slot->object->setWorldTransform(StaticTransform(*collider));
            }
        }
        for (auto& [body, slot] : bodies_) {
            if (!slot->rigid) {
                continue;
            }
            const Transform& t = body->GetTransform();
            const Vector3 position = t.Position();
            const Quaternion rotation = t.Rotation();
            // Bodies follow their objects when code moved them; other moves are the simulation's.
            if (position == slot->lastPosition && rotation == slot->lastRotation) {
                continue;
            }
            const btTransform transform = PoseOf(t) * slot->principal;
            slot->rigid->setWorldTransform(transform);
            if (!slot->moving) {
                // A jump, not a motion: no velocity comes of it.
                slot->rigid->setInterpolationWorldTransform(transform);
            }
            if (!body->isKinematic) {
                slot->rigid->activate(true);
            }
            slot->lastPosition = position;
            slot->lastRotation = rotation;
        }
        world_.updateAabbs();
    }

    void Step(float seconds) override {
        if (!(seconds > 0)) {
            return;
        }
        // Only static solids: nothing can move or begin touching, and queries sync themselves.
        if (bodies_.empty() && joints_.empty() && triggers_ == 0 && touching_.empty()) {
            return;
        }
        StartMoves();
        SyncTransforms();
        world_.setGravity(ToBt(Physics::Gravity()));
        for (auto& [body, slot] : bodies_) {
            if (!slot->rigid) {
                continue;
            }
            RefreshSettings(*slot);
            slot->stepLinear = slot->rigid->getLinearVelocity();
            slot->stepAngular = slot->rigid->getAngularVelocity();
        }
        PrepareJoints(seconds);
        world_.stepSimulation(seconds, 0);
        for (auto& [body, slot] : bodies_) {
            slot->moving = false;
            if (!slot->rigid || body->isKinematic) {
                continue;
            }
            const btTransform transform =
                slot->rigid->getWorldTransform() * slot->principal.inverse();
            Transform& t = body->GetTransform();
            t.SetPosition(FromBt(transform.getOrigin()));
            t.SetRotation(FromBt(transform.getRotation()));
            slot->lastPosition = t.Position();
            slot->lastRotation = t.Rotation();
        }
        CollectBrokenJoints();
        UpdateContacts();
    }

    // Queries --------------------------------------------------------------------------------

    // Only the nearest hit is kept, so a single ray cast allocates nothing.
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, TriggerQuery triggers,
                 RaycastHit& hit) override {
        btVector3 from;
        btVector3 to;
        float length = 0;
        if (!PrepareRay(ray, maxDistance, from, to, length)) {
            return false;
        }
        ClosestHit callback(from, to, layerMask, triggers);
        world_.rayTest(from, to, callback);
        if (!callback.hasHit()) {
            return false;
        }
        const Owner owner = OwnerOf(callback.m_collisionObject, callback.part);
        if (owner.collider == nullptr) {
            return false;
        }
        hit = MakeHit(*owner.collider, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                      callback.m_closestHitFraction * length);
        return true;
    }

    void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, TriggerQuery triggers,
                    std::vector<RaycastHit>& hits) override {
        btVector3 from;
        btVector3 to;
        float length = 0;
        if (!PrepareRay(ray, maxDistance, from, to, length)) {
            return;
        }
        AllHits callback(from, to, layerMask, triggers);
        world_.rayTest(from, to, callback);
        for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
            const Owner owner = OwnerOf(callback.m_collisionObjects[i], callback.parts[i]);
            if (owner.collider == nullptr) {
                continue;
            }
            hits.push_back(MakeHit(*owner.collider, callback.m_hitPointWorld[i],
                                   callback.m_hitNormalWorld[i],
                                   callback.m_hitFractions[i] * length));
        }
        std::sort(hits.begin(), hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    }

    void OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                       TriggerQuery triggers, std::vector<Collider*>& out) override {
        SyncOncePerFrame();
        btSphereShape sphere(radius);
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        Overlaps callback(probe, nullptr, layerMask, triggers, out);
        world_.contactTest(&probe, callback);
    }

    void OverlapCollider(const Collider& collider, uint32_t layerMask,
                         std::vector<Collider*>& out) override {
        SyncOncePerFrame();
        auto it = colliders_.find(&collider);
        if (it == colliders_.end()) {
            return;
        }
        // A stand-in of just this collider, so that a body's other parts do not answer for it.
        btCollisionObject probe;
        probe.setCollisionShape(it->second->shape.get());
        probe.setWorldTransform(StaticTransform(collider));
        Overlaps callback(probe, &collider.Owner(), layerMask, TriggerQuery::Collide, out);
        world_.contactTest(&probe, callback);
    }

    void Colliders(std::vector<Collider*>& out) const override {
        for (const auto& [collider, slot] : colliders_) {
            out.push_back(slot->collider);
        }
    }

private:
    // Whether a query may see an object: on the mask, and a trigger only when asked.
    static bool Visible(const btCollisionObject* object, uint32_t layerMask,
                        TriggerQuery triggers) {
        const Owner owner = OwnerOf(object, -1);
        const SceneObject* sceneObject = SceneObjectOf(object);
        if (sceneObject == nullptr || (sceneObject->LayerBit() & layerMask) == 0) {
            return false;
        }
        return !(triggers == TriggerQuery::Ignore && owner.collider != nullptr &&
                 owner.collider->collider->isTrigger);
    }

    // A ray callback that sees only objects on the mask, and triggers only when asked.
    template <class Base>
    struct Filtered : Base {
        Filtered(const btVector3& from, const btVector3& to, uint32_t mask, TriggerQuery triggers)
            : Base(from, to), layerMask(mask), triggerQuery(triggers) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Visible(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask,
                           triggerQuery);
        }

        // Compound children report their index as the triangle index with no shape part.
        static int PartOf(const btCollisionWorld::LocalRayResult& result) {
            if (result.m_localShapeInfo != nullptr && result.m_localShapeInfo->m_shapePart == -1) {
                return result.m_localShapeInfo->m_triangleIndex;
            }
            return -1;
        }

        uint32_t layerMask;
        TriggerQuery triggerQuery;
    };

    // Keeps every hit that passes the filters, with its compound part.
    struct AllHits : Filtered<btCollisionWorld::AllHitsRayResultCallback> {
        using Filtered::Filtered;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                                 bool normalInWorldSpace) override {
            parts.push_back(PartOf(result));
            return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        btAlignedObjectArray<int> parts;
    };

    // Keeps the nearest hit that passes the filters, with its compound part.
    struct ClosestHit : Filtered<btCollisionWorld::ClosestRayResultCallback> {
        using Filtered::Filtered;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                                 bool normalInWorldSpace) override {
            part = PartOf(result);
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        int part = -1;
    };

    // Collects the colliders a probe touches, each once, skipping those of one object.
    struct Overlaps : btCollisionWorld::ContactResultCallback {
        Overlaps(const btCollisionObject& probeObject, const SceneObject* skip, uint32_t mask,
                 TriggerQuery triggers, std::vector<Collider*>& found)
            : probe(probeObject),
              skipObject(skip),
              layerMask(mask),
              triggerQuery(triggers),
              out(found),
              first(found.size()) {
            m_closestDistanceThreshold = kTouchSlop;
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return Visible(object, layerMask, triggerQuery) &&
                   (skipObject == nullptr || SceneObjectOf(object) != skipObject);
        }

        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                                 int index0, const btCollisionObjectWrapper* wrap1, int,
                                 int index1) override {
            if (point.getDistance() > kTouchSlop) {
                return 0;
            }
            const bool probeFirst = wrap0->getCollisionObject() == &probe;
            const Owner owner = probeFirst ? OwnerOf(wrap1->getCollisionObject(), index1)
                                           : OwnerOf(wrap0->getCollisionObject(), index0);
            if (owner.collider == nullptr) {
                return 0;
            }
            Collider* collider = owner.collider->collider;
            if (std::find(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), collider) ==
                out.end()) {
                out.push_back(collider);
            }
            return 0;
        }

        const btCollisionObject& probe;
        const SceneObject* skipObject;
        uint32_t layerMask;
        TriggerQuery triggerQuery;
        std::vector<Collider*>& out;
        size_t first;
    };

    void SyncOncePerFrame() {
        if (lastSyncFrame_ != Time::FrameCount()) {
            SyncTransforms();
        }
    }

    // Syncs the colliders once a frame and gives the ray's ends; false for a ray that cannot hit.
    bool PrepareRay(const Ray& ray, float maxDistance, btVector3& from, btVector3& to,
                    float& length) {
        SyncOncePerFrame();
        const Vector3 direction = ray.direction.Normalized();
        if (direction.SqrMagnitude() == 0 || !(maxDistance > 0)) {
            return false;
        }
        length = std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
        from = ToBt(ray.origin);
        to = ToBt(ray.origin + direction * length);
        return true;
    }

    static RaycastHit MakeHit(ColliderSlot& slot, const btVector3& point, const btVector3& normal,
                              float distance) {
        RaycastHit h;
        h.collider = slot.collider;
        h.object = &h.collider->Owner();
        h.point = FromBt(point);
        h.normal = FromBt(normal).Normalized();
        h.distance = distance;
        return h;
    }

    BodySlot* LiveBodyOf(SceneObject& object) {
        for (auto& [body, slot] : bodies_) {
            if (&body->Owner() == &object) {
                return slot.get();
            }
        }
        return nullptr;
    }

    BodySlot* FindBody(const Rigidbody& body) const {
        auto it = bodies_.find(&body);
        return it != bodies_.end() ? it->second.get() : nullptr;
    }

    btRigidBody* RigidOf(const Rigidbody& body) const {
        const BodySlot* slot = FindBody(body);
        return slot != nullptr ? slot->rigid.get() : nullptr;
    }

    // Forces move only dynamic bodies, and scale by the mass the body has now.
    btRigidBody* DynamicRigidOf(const Rigidbody& body) {
        BodySlot* slot = FindBody(body);
        if (slot == nullptr || !slot->rigid || body.isKinematic) {
            return nullptr;
        }
        RefreshSettings(*slot);
        return slot->rigid.get();
    }

    void RefreshSettings(BodySlot& slot) {
        if (!(SettingsOf(*slot.body) == slot.applied)) {
            ApplySettings(slot, false);
        }
    }

    static float MassOf(const btRigidBody& rigid) {
        return rigid.getInvMass() > 0 ? 1.0f / rigid.getInvMass() : 0.0f;
    }

    // The world inertia tensor applied to a vector: the torque that gives that angular
    // acceleration.
    static btVector3 WorldInertiaTimes(const btRigidBody& rigid, const btVector3& v) {
        const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
        const btVector3 local = v * basis;  // into the body's frame
        const btVector3& inverse = rigid.getInvInertiaDiagLocal();
        const btVector3 scaled(inverse.x() > 0 ? local.x() / inverse.x() : 0,
                               inverse.y() > 0 ? local.y() / inverse.y() : 0,
                               inverse.z() > 0 ? local.z() / inverse.z() : 0);
        return basis * scaled;
    }

    static btTransform StaticTransform(const Collider& collider) {
        const Transform& t = collider.GetTransform();
        return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(collider.center)));
    }

    // Shapes are built at their scaled size, so no Bullet scaling is involved.
    void BuildShape(ColliderSlot& slot) {
        const Collider& collider = *slot.collider;
        const ColliderGeometry g = collider.Geometry();
        const Vector3 scale = Abs(collider.GetTransform().LossyScale());
        slot.builtScale = scale;
        slot.triangles.reset();
        switch (g.shape) {
            case ColliderShape::Box:
                slot.shape =
                    std::make_unique<btBoxShape>(ToBt(Vector3::Scale(Abs(g.size), scale) * 0.5f));
                break;
            case ColliderShape::Sphere:
                slot.shape = std::make_unique<btSphereShape>(std::fabs(g.radius) *
                                                             std::max({scale.x, scale.y, scale.z}));
                break;
            case ColliderShape::Capsule: {
                const float along = g.direction == 0   ? scale.x
                                    : g.direction == 2 ? scale.z
                                                       : scale.y;
                const float across = g.direction == 0   ? std::max(scale.y, scale.z)
                                     : g.direction == 2 ? std::max(scale.x, scale.y)
                                                        : std::max(scale.x, scale.z);
                const float radius = std::fabs(g.radius) * across;
                const float straight = std::max(0.0f, std::fabs(g.height) * along - 2 * radius);
                if (g.direction == 0) {
                    slot.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
                } else if (g.direction == 2) {
                    slot.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
                } else {
                    slot.shape = std::make_unique<btCapsuleShape>(radius, straight);
                }
                break;
            }
            case ColliderShape::Mesh: {
                const MeshData mesh = MeshData::Primitive(g.mesh);
                slot.triangles = std::make_unique<btTriangleMesh>();
                for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                    auto corner = [&](size_t k) {
                        return ToBt(
                            Vector3::Scale(mesh.vertices[mesh.indices[i + k]].position, scale));
                    };
                    slot.triangles->addTriangle(corner(0), corner(1), corner(2));
                }
                slot.shape = std::make_unique<btBvhTriangleMeshShape>(slot.triangles.get(), true);
                break;
            }
        }
    }

    void MakeStatic(ColliderSlot& slot) {
        if (slot.object) {
            world_.removeCollisionObject(slot.object.get());
        }
        slot.object = std::make_unique<btCollisionObject>();
        slot.object->setCollisionShape(slot.shape.get());
        slot.object->setUserPointer(&slot);
        slot.object->setUserIndex(0);
        slot.object->setWorldTransform(StaticTransform(*slot.collider));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (slot.collider->isTrigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        slot.object->setCollisionFlags(flags);
        world_.addCollisionObject(slot.object.get());
    }

    void RebuildBody(BodySlot& slot) {
        btVector3 linear(0, 0, 0);
        btVector3 angular(0, 0, 0);
        if (slot.rigid) {
            linear = slot.rigid->getLinearVelocity();
            angular = slot.rigid->getAngularVelocity();
            DetachJointsOf(slot);
            world_.removeRigidBody(slot.rigid.get());
            slot.rigid.reset();
        }
        slot.compound.reset();
        if (slot.parts.empty()) {
            return;  // nothing to simulate until the object gets a collider
        }
        Rigidbody& body = *slot.body;
        const Vector3 scale = Abs(body.GetTransform().LossyScale());
        // The centre of mass is the middle of the parts, weighted by the room each takes.
        btVector3 weighted(0, 0, 0);
        btScalar total = 0;
        for (ColliderSlot* part : slot.parts) {
            btVector3 low;
            btVector3 high;
            part->shape->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 extent = high - low;
            const btScalar room = std::max(extent.x() * extent.y() * extent.z(), btScalar(1e-6));
            weighted += ToBt(Vector3::Scale(part->collider->center, scale)) * room;
            total += room;
        }
        const btVector3 centerOfMass = weighted / total;
        slot.principal = btTransform(btQuaternion::getIdentity(), centerOfMass);
        slot.compound = std::make_unique<btCompoundShape>();
        for (ColliderSlot* part : slot.parts) {
            btTransform local;
            local.setIdentity();
            local.setOrigin(ToBt(Vector3::Scale(part->collider->center, scale)) - centerOfMass);
            slot.compound->addChildShape(local, part->shape.get());
        }
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.compound.get());
        const Transform& t = body.GetTransform();
        info.m_startWorldTransform = PoseOf(t) * slot.principal;
        slot.rigid = std::make_unique<btRigidBody>(info);
        slot.rigid->setUserPointer(&slot);
        slot.rigid->setUserIndex(1);
        ApplySettings(slot, true);
        world_.addRigidBody(slot.rigid.get());
        if (!body.isKinematic) {
            slot.rigid->setLinearVelocity(linear);
            slot.rigid->setAngularVelocity(angular);
        }
        slot.lastPosition = t.Position();
        slot.lastRotation = t.Rotation();
        jointsPending_ = true;
    }

    // Gives the body its mass, damping, gravity, freezes and kind. Changes after it joined are
    // made in place: taking it out of the world would drop its contacts for a step.
    void ApplySettings(BodySlot& slot, bool joining) {
        btRigidBody& rigid = *slot.rigid;
        const BodySettings s = SettingsOf(*slot.body);
        const bool kinematic = s.isKinematic;
        const bool kindChanged = !joining && kinematic != slot.applied.isKinematic;
        const float mass = kinematic ? 0.0f : std::max(s.mass, 0.0001f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            // One part has its exact inertia; several share the compound's estimate.
            if (slot.parts.size() == 1) {
                slot.parts.front()->shape->calculateLocalInertia(mass, inertia);
            } else {
                slot.compound->calculateLocalInertia(mass, inertia);
            }
        }
        rigid.setMassProps(mass, inertia);
        // Never marked static, so the world keeps stepping it and derives kinematic velocities.
        int flags = rigid.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        rigid.setCollisionFlags(flags);
        rigid.updateInertiaTensor();
        rigid.setDamping(std::clamp(s.drag, 0.0f, 1.0f), std::clamp(s.angularDrag, 0.0f, 1.0f));
        const RigidbodyConstraints& c = s.constraints;
        rigid.setLinearFactor(Free(c.freezePositionX, c.freezePositionY, c.freezePositionZ));
        rigid.setAngularFactor(Free(c.freezeRotationX, c.freezeRotationY, c.freezeRotationZ));
        if (kinematic) {
            rigid.forceActivationState(DISABLE_DEACTIVATION);
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.setDeactivationTime(0);
        }
        if (s.useGravity) {
            rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            if (!joining) {
                rigid.setGravity(world_.getGravity());  // joining, the world sets it
            }
        } else {
            rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(btVector3(0, 0, 0));
        }
        if (kindChanged) {
            // Pairs are chosen by kind when they form: a body turned dynamic where it rests
            // must find the floor under it again.
            world_.refreshBroadphaseProxy(&rigid);
        }
        slot.applied = s;
    }

    // Takes queued MovePosition/MoveRotation targets: the objects go there now, and kinematic
    // bodies move there through the step.
    void StartMoves() {
        for (auto& [body, slot] : bodies_) {
            if (!slot->hasMovePosition && !slot->hasMoveRotation) {
                continue;
            }
            Transform& t = body->GetTransform();
            if (slot->hasMovePosition) {
                t.SetPosition(slot->movePosition);
            }
            if (slot->hasMoveRotation) {
                t.SetRotation(slot->moveRotation);
            }
            slot->hasMovePosition = false;
            slot->hasMoveRotation = false;
            slot->moving = body->isKinematic;
        }
    }

    // Joint internals ------------------------------------------------------------------------

    JointSlot* FindJoint(const Joint& joint) const {
        for (const auto& slot : joints_) {
            if (slot->joint == &joint) {
                return slot.get();
            }
        }
        return nullptr;
    }

    void Detach(JointSlot& slot) {
        if (slot.constraint) {
            world_.removeConstraint(slot.constraint.get());
            slot.constraint.reset();
        }
        slot.body = nullptr;
        slot.other = nullptr;
    }

    // Before a body's simulated body goes, the joints holding it let go (and join again later).
    void DetachJointsOf(BodySlot& body) {
        for (auto& slot : joints_) {
            if (slot->body == &body || slot->other == &body) {
                Detach(*slot);
                jointsPending_ = true;
            }
        }
    }

    // The frame's z axis (hinge) or x axis (slider) along `axis`, at `origin`.
    static btTransform AxisFrame(JointKind kind, const btVector3& axis, const btVector3& origin) {
        btVector3 p;
        btVector3 q;
        btPlaneSpace1(axis, p, q);
        const btMatrix3x3 basis = kind == JointKind::Slider
                                      ? btMatrix3x3(axis.x(), p.x(), q.x(), axis.y(), p.y(), q.y(),
                                                    axis.z(), p.z(), q.z())
                                      : btMatrix3x3(p.x(), q.x(), axis.x(), p.y(), q.y(), axis.y(),
                                                    p.z(), q.z(), axis.z());
        return btTransform(basis, origin);
    }

    void Join(JointSlot& slot) {
        if (slot.constraint || slot.broken) {
            return;
        }
        Joint& joint = *slot.joint;
        if (!slot.framesKnown) {
            slot.joined = joint.Settings();
            slot.connected = joint.connectedBody;
            // A body that was named but is gone by now is not the world.
            slot.wantsConnected = joint.connectedBody.Handle().index != 0;
        }
        const Rigidbody* own = joint.Owner().GetComponent<Rigidbody>();
        BodySlot* body = own != nullptr ? FindBody(*own) : nullptr;
        if (body == nullptr || !body->rigid) {
            return;
        }
        BodySlot* other = nullptr;
        if (slot.wantsConnected) {
            const Rigidbody* connected = slot.connected.Get();
            other = connected != nullptr ? FindBody(*connected) : nullptr;
            if (other == nullptr || !other->rigid || other == body) {
                return;
            }
        }
        if (!slot.framesKnown) {
            const Transform& t = joint.GetTransform();
            btVector3 axis = ToBt(t.TransformDirection(slot.joined.axis));
            if (axis.length2() < 1e-12f) {
                axis = btVector3(0, 1, 0);
            }
            const btTransform frame = AxisFrame(slot.joined.kind, axis.normalized(),
                                                ToBt(t.TransformPoint(joint.anchor)));
            slot.frameInObject = PoseOf(t).inverse() * frame;
            slot.frameInOther =
                other != nullptr ? PoseOf(other->body->GetTransform()).inverse() * frame : frame;
            slot.framesKnown = true;
        }
        const btTransform inBody = body->principal.inverse() * slot.frameInObject;
        const btTransform inOther =
            other != nullptr ? other->principal.inverse() * slot.frameInOther : slot.frameInOther;
        btRigidBody& a = *body->rigid;
        btRigidBody& b = other != nullptr ? *other->rigid : btTypedConstraint::getFixedBody();
        switch (slot.joined.kind) {
            case JointKind::Hinge:
                slot.constraint = std::make_unique<btHingeConstraint>(a, b, inBody, inOther);
                break;
            case JointKind::Slider:
                // The other side is the reference, so the travel is this body's.
                slot.constraint = std::make_unique<btSliderConstraint>(b, a, inOther, inBody, true);
                break;
            case JointKind::Fixed:
                slot.constraint = std::make_unique<btFixedConstraint>(a, b, inBody, inOther);
                break;
        }
        slot.body = body;
        slot.other = other;
        slot.appliedStep = -1;
        world_.addConstraint(slot.constraint.get(), true);
        a.activate(true);
        if (other != nullptr) {
            b.activate(true);
        }
    }

    // Joins waiting joints and gives every joint its current limits, motor and break force.
    void PrepareJoints(float seconds) {
        if (jointsPending_) {
            jointsPending_ = false;
            for (auto& slot : joints_) {
                Join(*slot);
            }
        }
        for (auto& slot : joints_) {
            if (!slot->constraint) {
                continue;
            }
            const JointSettings s = slot->joint->Settings();
            const float breakForce = slot->joint->breakForce;
            if (s == slot->applied && breakForce == slot->appliedBreakForce &&
                seconds == slot->appliedStep) {
                continue;
            }
            slot->applied = s;
            slot->appliedBreakForce = breakForce;
            slot->appliedStep = seconds;
            slot->constraint->setBreakingImpulseThreshold(
                breakForce >= FLT_MAX || std::isnan(breakForce) ? SIMD_INFINITY
                                                                : breakForce * seconds);
            if (slot->joined.kind == JointKind::Hinge) {
                auto* hinge = static_cast<btHingeConstraint*>(slot->constraint.get());
                if (s.useLimits) {
                    hinge->setLimit(std::clamp(s.lowerLimit, -180.0f, 180.0f) / kDegrees,
                                    std::clamp(s.upperLimit, -180.0f, 180.0f) / kDegrees);
                } else {
                    hinge->setLimit(1, -1);  // a low above the high: free
                }
                hinge->enableAngularMotor(s.useMotor, s.motorTargetVelocity / kDegrees,
                                          std::max(s.motorForce, 0.0f) * seconds);
                if (s.useMotor) {
                    slot->body->rigid->activate(true);
                }
            } else if (slot->joined.kind == JointKind::Slider) {
                auto* slider = static_cast<btSliderConstraint*>(slot->constraint.get());
                slider->setLowerLinLimit(s.lowerLimit);
                slider->setUpperLinLimit(s.upperLimit);
            }
        }
    }

    void CollectBrokenJoints() {
        for (auto& slot : joints_) {
            if (slot->constraint && !slot->constraint->isEnabled()) {
                Detach(*slot);
                slot->broken = true;
            }
        }
    }

    // Contacts -------------------------------------------------------------------------------

    // The velocity of a body's material at a world point, as it was before the step.
    static btVector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
        const Owner owner = OwnerOf(object, -1);
        if (owner.body == nullptr || !owner.body->rigid) {
            return {0, 0, 0};
        }
        const btRigidBody& rigid = *owner.body->rigid;
        if (rigid.isKinematicObject()) {
            return rigid.getVelocityInLocalPoint(point - rigid.getCenterOfMassPosition());
        }
        return owner.body->stepLinear +
               owner.body->stepAngular.cross(point - rigid.getCenterOfMassPosition());
    }

    // Reads the pairs in touch from the simulation's contact manifolds, compares them with the
    // last step's and tells the listeners what began and ended. Every list is a member that
    // keeps its capacity, so a steady scene allocates nothing here.
    void UpdateContacts() {
        current_.clear();
        const int manifolds = dispatcher_.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
            const int count = manifold->getNumContacts();
            if (count == 0) {
                continue;
            }
            int deepest = 0;
            for (int k = 1; k < count; ++k) {
                if (manifold->getContactPoint(k).getDistance() <
                    manifold->getContactPoint(deepest).getDistance()) {
                    deepest = k;
                }
            }
            const btManifoldPoint& point = manifold->getContactPoint(deepest);
            const btCollisionObject* object0 = manifold->getBody0();
            const btCollisionObject* object1 = manifold->getBody1();
            const Owner owner0 = OwnerOf(object0, point.m_index0);
            const Owner owner1 = OwnerOf(object1, point.m_index1);
            if (owner0.collider == nullptr || owner1.collider == nullptr) {
                continue;
            }
            const Collider& collider0 = *owner0.collider->collider;
            const Collider& collider1 = *owner1.collider->collider;
            ContactPair pair;
            pair.trigger = collider0.isTrigger || collider1.isTrigger;
            if (!pair.trigger && !IsDynamic(object0) && !IsDynamic(object1)) {
                continue;
            }
            const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            pair.point = FromBt(at);
            pair.normal = FromBt(point.m_normalWorldOnB);
            pair.speed = (PointVelocity(object0, at) - PointVelocity(object1, at)).length();
            pair.distance = point.getDistance();
            pair.a = collider0.Handle();
            pair.b = collider1.Handle();
            if (pair.b.index < pair.a.index) {
                std::swap(pair.a, pair.b);
                pair.normal = -pair.normal;
            }
            pair.key = PairKey(pair.a, pair.b);
            current_.push_back(pair);
        }
        std::sort(current_.begin(), current_.end(), [](const ContactPair& x, const ContactPair& y) {
            return x.key != y.key ? x.key < y.key : x.distance < y.distance;
        });
        // One entry per pair (the deepest), kept by merging with the pairs in touch before.
        next_.clear();
        begun_.clear();
        ended_.clear();
        size_t before = 0;
        for (size_t i = 0; i < current_.size(); ++i) {
            const ContactPair& pair = current_[i];
            if (i > 0 && current_[i - 1].key == pair.key) {
                continue;
            }
            while (before < touching_.size() && touching_[before].key < pair.key) {
                ended_.push_back(touching_[before++]);
            }
            if (before < touching_.size() && touching_[before].key == pair.key) {
                next_.push_back(pair);
                next_.back().announced = touching_[before++].announced;
            } else if (pair.distance <= kTouchSlop) {
                next_.push_back(pair);
                begun_.push_back(pair);
            }
        }
        while (before < touching_.size()) {
            ended_.push_back(touching_[before++]);
        }
        touching_.swap(next_);
        // Listeners may disable or destroy colliders as they hear; a pair that has ended since
        // it began is not told of at all.
        for (const ContactPair& pair : ended_) {
            if (pair.announced) {
                Deliver(pair, false);
            }
        }
        for (const ContactPair& pair : begun_) {
            if (ContactPair* live = Touching(pair.key)) {
                live->announced = true;
                Deliver(pair, true);
            }
        }
    }

    ContactPair* Touching(uint64_t key) {
        auto it =
            std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const ContactPair& pair, uint64_t k) { return pair.key < k; });
        return it != touching_.end() && it->key == key ? &*it : nullptr;
    }

    void Deliver(const ContactPair& pair, bool begun) {
        Notify(pair, pair.a, pair.b, pair.normal, begun);
        Notify(pair, pair.b, pair.a, -pair.normal, begun);
    }

    // Tells the listeners on `self`'s object that `other` began or stopped touching it.
    void Notify(const ContactPair& pair, ObjectHandle self, ObjectHandle other,
                const Vector3& normal, bool begun) {
        Collider* own = ColliderOf(self);
        Collider* that = ColliderOf(other);
        if (own == nullptr || that == nullptr) {
            return;
        }
        const ObjectHandle objectHandle = own->Owner().Handle();
        Collision collision;
        if (!pair.trigger) {
            collision.collider = that;
            collision.object = &that->Owner();
            auto it = colliders_.find(that);
            if (it != colliders_.end() && it->second->body != nullptr) {
                collision.rigidbody = it->second->body->body;
            }
            collision.point = pair.point;
            collision.normal = normal;
            collision.relativeSpeed = pair.speed;
        }
        // By index and with fresh look-ups: a listener may add, disable or destroy anything.
        for (size_t i = 0;; ++i) {
            auto* object = dynamic_cast<SceneObject*>(Object::Resolve(objectHandle));
            if (object == nullptr || object->IsDestroying() || i >= object->Components().size()) {
                return;
            }
            Component* component = object->Components()[i].get();
            auto* listener = dynamic_cast<ContactListener*>(component);
            if (listener == nullptr || !component->IsActiveAndEnabled()) {
                continue;
            }
            if (ColliderOf(other) == nullptr) {
                return;
            }
            if (pair.trigger && begun) {
                listener->OnTriggerEnter(*that);
            } else if (pair.trigger) {
                listener->OnTriggerExit(*that);
            } else if (begun) {
                listener->OnCollisionEnter(collision);
            } else {
                listener->OnCollisionExit(collision);
            }
        }
    }

    PairFilter pairFilter_;  // outlives the world that calls it
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::unordered_map<const Collider*, std::unique_ptr<ColliderSlot>> colliders_;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodySlot>> bodies_;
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

}  // namespace

std::unique_ptr<PhysicsWorld> CreateBulletPhysicsWorld() {
    return std::make_unique<World>();
}

}  // namespace Engine
