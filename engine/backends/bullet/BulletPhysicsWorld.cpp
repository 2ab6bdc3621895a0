#include "engine/backends/bullet/BulletPhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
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

struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionObject> object;  // none while part of a body
    BodySlot* body = nullptr;
    Vector3 builtScale{};
    bool built = false;
};

struct BodySlot {
    Rigidbody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderSlot*> parts;
    Vector3 lastPosition{};
    Quaternion lastRotation{};
};

// What a ray hit resolves to: the slot behind a collision object and, for a body, its part.
struct Owner {
    ColliderSlot* collider = nullptr;
    BodySlot* body = nullptr;
};

class World final : public PhysicsWorld {
public:
    World() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(ToBt(Physics::Gravity()));
    }

    ~World() override {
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

    void AddCollider(Collider& collider) override {
        if (colliders_.contains(&collider)) {
            return;
        }
        auto slot = std::make_unique<ColliderSlot>();
        slot->collider = &collider;
        ColliderSlot* raw = slot.get();
        colliders_.emplace(&collider, std::move(slot));
        BuildShape(*raw);
        if (BodySlot* body = LiveBodyOf(collider.Owner())) {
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
        colliders_.erase(it);
    }

    void AddBody(Rigidbody& body) override {
        if (bodies_.contains(&body)) {
            return;
        }
        auto slot = std::make_unique<BodySlot>();
        slot->body = &body;
        BodySlot* raw = slot.get();
        bodies_.emplace(&body, std::move(slot));
        // The object's colliders become the body's shape.
        for (auto& [collider, part] : colliders_) {
            if (&collider->Owner() == &body.Owner() && part->body == nullptr) {
                if (part->object) {
                    world_.removeCollisionObject(part->object.get());
                    part->object.reset();
                }
                part->body = raw;
                raw->parts.push_back(part.get());
            }
        }
        RebuildBody(*raw);
    }

    void RemoveBody(Rigidbody& body) override {
        auto it = bodies_.find(&body);
        if (it == bodies_.end()) {
            return;
        }
        BodySlot& slot = *it->second;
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
        const BodySlot* slot = FindBody(body);
        return slot != nullptr && slot->rigid ? FromBt(slot->rigid->getLinearVelocity())
                                              : Vector3{};
    }

    void SetBodyVelocity(Rigidbody& body, const Vector3& velocity) override {
        if (BodySlot* slot = FindBody(body); slot != nullptr && slot->rigid) {
            slot->rigid->activate(true);
            slot->rigid->setLinearVelocity(ToBt(velocity));
        }
    }

    Vector3 BodyAngularVelocity(const Rigidbody& body) const override {
        const BodySlot* slot = FindBody(body);
        return slot != nullptr && slot->rigid ? FromBt(slot->rigid->getAngularVelocity())
                                              : Vector3{};
    }

    void ApplyForce(Rigidbody& body, const Vector3& force) override {
        if (BodySlot* slot = FindBody(body); slot != nullptr && slot->rigid) {
            slot->rigid->activate(true);
            slot->rigid->applyCentralForce(ToBt(force));
        }
    }

    void ApplyImpulse(Rigidbody& body, const Vector3& impulse) override {
        if (BodySlot* slot = FindBody(body); slot != nullptr && slot->rigid) {
            slot->rigid->activate(true);
            slot->rigid->applyCentralImpulse(ToBt(impulse));
        }
    }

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
            // Kinematic bodies follow their objects; dynamic ones only when code moved them.
            if (body->isKinematic || !(position == slot->lastPosition) ||
                !(rotation == slot->lastRotation)) {
                btTransform transform(ToBt(rotation), ToBt(position));
                slot->rigid->setWorldTransform(transform);
                if (slot->rigid->getMotionState() == nullptr) {
                    slot->rigid->setInterpolationWorldTransform(transform);
                }
                slot->lastPosition = position;
                slot->lastRotation = rotation;
            }
        }
        world_.updateAabbs();
    }

    void Step(float seconds) override {
        if (!(seconds > 0)) {
            return;
        }
        SyncTransforms();
        world_.setGravity(ToBt(Physics::Gravity()));
        world_.stepSimulation(seconds, 0);
        for (auto& [body, slot] : bodies_) {
            if (!slot->rigid || body->isKinematic) {
                continue;
            }
            const btTransform& transform = slot->rigid->getWorldTransform();
            Transform& t = body->GetTransform();
            t.SetPosition(FromBt(transform.getOrigin()));
            t.SetRotation(FromBt(transform.getRotation()));
            slot->lastPosition = t.Position();
            slot->lastRotation = t.Rotation();
        }
    }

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

    void Colliders(std::vector<Collider*>& out) const override {
        for (const auto& [collider, slot] : colliders_) {
            out.push_back(slot->collider);
        }
    }

private:
    // A ray callback that sees only objects on the mask, and triggers only when asked.
    template <class Base>
    struct Filtered : Base {
        Filtered(const btVector3& from, const btVector3& to, uint32_t mask, TriggerQuery triggers)
            : Base(from, to), layerMask(mask), triggerQuery(triggers) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const Owner owner = OwnerOf(object, -1);
            SceneObject* sceneObject = owner.collider != nullptr
                                           ? &owner.collider->collider->Owner()
                                       : owner.body != nullptr ? &owner.body->body->Owner()
                                                               : nullptr;
            if (sceneObject == nullptr || (sceneObject->LayerBit() & layerMask) == 0) {
                return false;
            }
            if (triggerQuery == TriggerQuery::Ignore && owner.collider != nullptr &&
                owner.collider->collider->isTrigger) {
                return false;
            }
            return true;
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

    // Syncs the colliders once a frame and gives the ray's ends; false for a ray that cannot hit.
    bool PrepareRay(const Ray& ray, float maxDistance, btVector3& from, btVector3& to,
                    float& length) {
        if (lastSyncFrame_ != Time::FrameCount()) {
            SyncTransforms();
        }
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

    static Owner OwnerOf(const btCollisionObject* object, int part) {
        Owner owner;
        if (object == nullptr) {
            return owner;
        }
        if (object->getUserIndex() == 1) {
            owner.body = static_cast<BodySlot*>(object->getUserPointer());
            if (!owner.body->parts.empty()) {
                const size_t index =
                    part >= 0 && static_cast<size_t>(part) < owner.body->parts.size()
                        ? static_cast<size_t>(part)
                        : 0;
                owner.collider = owner.body->parts[index];
            }
        } else {
            owner.collider = static_cast<ColliderSlot*>(object->getUserPointer());
        }
        return owner;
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
        slot.built = true;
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
        if (slot.rigid) {
            world_.removeRigidBody(slot.rigid.get());
            slot.rigid.reset();
        }
        slot.compound.reset();
        if (slot.parts.empty()) {
            return;  // nothing to simulate until the object gets a collider
        }
        Rigidbody& body = *slot.body;
        slot.compound = std::make_unique<btCompoundShape>();
        const Vector3 scale = Abs(body.GetTransform().LossyScale());
        for (ColliderSlot* part : slot.parts) {
            btTransform local;
            local.setIdentity();
            local.setOrigin(ToBt(Vector3::Scale(part->collider->center, scale)));
            slot.compound->addChildShape(local, part->shape.get());
        }
        const bool kinematic = body.isKinematic;
        const float mass = kinematic ? 0.0f : std::max(body.mass, 0.0001f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            slot.compound->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, slot.compound.get(), inertia);
        const Transform& t = body.GetTransform();
        info.m_startWorldTransform = btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
        info.m_linearDamping = std::clamp(body.drag, 0.0f, 1.0f);
        info.m_angularDamping = std::clamp(body.angularDrag, 0.0f, 1.0f);
        slot.rigid = std::make_unique<btRigidBody>(info);
        slot.rigid->setUserPointer(&slot);
        slot.rigid->setUserIndex(1);
        if (kinematic) {
            slot.rigid->setCollisionFlags(slot.rigid->getCollisionFlags() |
                                          btCollisionObject::CF_KINEMATIC_OBJECT);
            slot.rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        world_.addRigidBody(slot.rigid.get());
        if (!body.useGravity) {
            slot.rigid->setGravity(btVector3(0, 0, 0));
            slot.rigid->setFlags(slot.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        }
        slot.lastPosition = t.Position();
        slot.lastRotation = t.Rotation();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::unordered_map<const Collider*, std::unique_ptr<ColliderSlot>> colliders_;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodySlot>> bodies_;
    uint64_t lastSyncFrame_ = ~0ull;
};

}  // namespace

std::unique_ptr<PhysicsWorld> CreateBulletPhysicsWorld() {
    return std::make_unique<World>();
}

}  // namespace Engine
