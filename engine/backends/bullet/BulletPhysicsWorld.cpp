/*
 * Runs the physics scene on Bullet and keeps it in step with the scene's transforms. Colliders on
 * their own, and triggers, become static collision objects; the solid colliders of an object with
 * a Rigidbody become children of one compound shape. Step takes queued moves, copies moved
 * transforms into Bullet, refreshes settings and joints, simulates, writes dynamic bodies back and
 * finally reports contacts. Slots own the Bullet objects while the world holds bare pointers to
 * them, so things leave the world before they are destroyed. Each body's principal offset
 * translates between the object's origin and its centre of mass.
 */
#include "engine/backends/bullet/BulletPhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/backends/bullet/detail/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshData.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine {
namespace detail {
namespace {

// Mirrored objects have negative scales, while shapes need positive sizes.
Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
// Bullet multiplies motion by these factors: freezing only y gives (1, 0, 1).
btVector3 Free(bool x, bool y, bool z) {
    return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
}

// A snapshot to compare with slot.applied. A new Rigidbody setting has to be added here, or
// changes to it will go unnoticed.
BodySettings SettingsOf(const Rigidbody& body) {
    return {body.mass,       body.drag,        body.angularDrag,
            body.useGravity, body.isKinematic, body.constraints};
}

// Bullet stores the inverse, and zero there stands for a body that forces cannot move.
float MassOf(const btRigidBody& rigid) {
    return rigid.getInvMass() > 0 ? 1.0f / rigid.getInvMass() : 0.0f;
}

// The world inertia tensor applied to a vector: the torque that gives that angular
// acceleration.
btVector3 WorldInertiaTimes(const btRigidBody& rigid, const btVector3& v) {
    const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
    const btVector3 local = v * basis;  // into the body's frame
    const btVector3& inverse = rigid.getInvInertiaDiagLocal();
    // The stored values are inverse inertias, so dividing applies the inertia: 0.5 and a wanted
    // acceleration of 3 give a torque of 6. An axis with a zero inverse cannot turn and gets no
    // torque.
    const btVector3 scaled(inverse.x() > 0 ? local.x() / inverse.x() : 0,
                           inverse.y() > 0 ? local.y() / inverse.y() : 0,
                           inverse.z() > 0 ? local.z() / inverse.z() : 0);
    return basis * scaled;
}

}  // namespace

Dynamics::Dynamics(btCollisionDispatcher& dispatcher, btBroadphaseInterface& broadphase,
                   btConstraintSolver& solver, btCollisionConfiguration& config,
                   const BodySlots& bodies)
    : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &config), bodies_(bodies) {}

// Refreshes only the boxes of awake bodies, so a large static scene costs nothing per step. Static
// objects get theirs in SyncTransforms when they move.
void Dynamics::updateAabbs() {
    for (const auto& [body, slot] : bodies_) {
        if (slot->rigid && slot->rigid->isActive()) {
            updateSingleAabb(slot->rigid.get());
        }
    }
}

BulletWorld::BulletWorld()
    : dispatcher_(&config_), world_(dispatcher_, broadphase_, solver_, config_, bodies_) {
    world_.setGravity(ToBt(Physics::Gravity()));
    world_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
}

// Constraints refer to bodies, so they leave the world first, followed by the bodies and then the
// static objects.
BulletWorld::~BulletWorld() {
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

void BulletWorld::AddCollider(Collider& collider) {
    if (colliders_.contains(&collider)) {
        return;
    }
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    // The slot remembers what was counted, so RemoveCollider takes the same amount off triggers_
    // even if isTrigger has changed by then.
    slot->trigger = collider.isTrigger;
    triggers_ += slot->trigger ? 1 : 0;
    ColliderSlot* raw = slot.get();
    colliders_.emplace(&collider, std::move(slot));
    BuildShape(*raw);
    // A solid joins the body on its object, if there is one. A trigger always stands alone, as the
    // compound could not carry its lack of contact response for one part only.
    BodySlot* body = collider.isTrigger ? nullptr : LiveBodyOf(collider.Owner());
    if (body != nullptr) {
        raw->body = body;
        body->parts.push_back(raw);
        RebuildBody(*body);
    } else {
        MakeStatic(*raw);
    }
}

void BulletWorld::RemoveCollider(Collider& collider) {
    auto it = colliders_.find(&collider);
    if (it == colliders_.end()) {
        return;
    }
    ColliderSlot& slot = *it->second;
    if (slot.object) {
        world_.removeCollisionObject(slot.object.get());
    }
    // The body's compound points to this collider's shape, so it is rebuilt without the part
    // before the slot and its shape go.
    if (BodySlot* body = slot.body) {
        std::erase(body->parts, &slot);
        RebuildBody(*body);
    }
    triggers_ -= slot.trigger ? 1 : 0;
    // moved_ holds bare slot pointers and must not keep one to a slot that is about to be erased.
    if (slot.moved) {
        std::erase(moved_, &slot);
    }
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

void BulletWorld::ColliderMoved(Collider& collider) {
    auto it = colliders_.find(&collider);
    if (it == colliders_.end() || it->second->moved) {
        // The flag keeps a slot from being queued twice between two syncs.
        return;
    }
    it->second->moved = true;
    moved_.push_back(it->second.get());
}

void BulletWorld::AddBody(Rigidbody& body) {
    if (bodies_.contains(&body)) {
        return;
    }
    auto slot = std::make_unique<BodySlot>();
    slot->body = &body;
    BodySlot* raw = slot.get();
    bodies_.emplace(&body, std::move(slot));
    // The object's solid colliders become the body's shape; its triggers stay apart.
    for (auto& [collider, part] : colliders_) {
        if (&collider->Owner() == &body.Owner() && part->body == nullptr && !collider->isTrigger) {
            // The compound will carry this shape from now on; leaving the static object in the
            // world would make the collider exist twice.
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

void BulletWorld::RemoveBody(Rigidbody& body) {
    auto it = bodies_.find(&body);
    if (it == bodies_.end()) {
        return;
    }
    BodySlot& slot = *it->second;
    // Constraints refer to the rigid body, so they go before it does.
    DetachJointsOf(slot);
    if (slot.rigid) {
        world_.removeRigidBody(slot.rigid.get());
    }
    // The colliders outlive the body and go back to standing alone as static objects.
    for (ColliderSlot* part : slot.parts) {
        part->body = nullptr;
        MakeStatic(*part);
    }
    bodies_.erase(it);
}

Vector3 BulletWorld::BodyVelocity(const Rigidbody& body) const {
    const btRigidBody* rigid = RigidOf(body);
    return rigid != nullptr ? FromBt(rigid->getLinearVelocity()) : Vector3{};
}

// Frozen axes stay still whatever velocity is asked for.
void BulletWorld::SetBodyVelocity(Rigidbody& body, const Vector3& velocity) {
    if (btRigidBody* rigid = DynamicRigidOf(body)) {
        // A sleeping body would keep its new velocity without moving.
        rigid->activate(true);
        rigid->setLinearVelocity(ToBt(velocity) * rigid->getLinearFactor());
    }
}

Vector3 BulletWorld::BodyAngularVelocity(const Rigidbody& body) const {
    const btRigidBody* rigid = RigidOf(body);
    return rigid != nullptr ? FromBt(rigid->getAngularVelocity()) : Vector3{};
}

void BulletWorld::SetBodyAngularVelocity(Rigidbody& body, const Vector3& angularVelocity) {
    if (btRigidBody* rigid = DynamicRigidOf(body)) {
        rigid->activate(true);
        rigid->setAngularVelocity(ToBt(angularVelocity) * rigid->getAngularFactor());
    }
}

// Force and Acceleration add up until the next step spreads them over its length, while Impulse
// and VelocityChange alter the velocity at once. Does nothing for kinematic bodies or ones without
// a simulated body.
void BulletWorld::ApplyForce(Rigidbody& body, const Vector3& force, ForceMode mode) {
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
            // Multiplying by the mass cancels Bullet's division: an acceleration of 10 on a mass
            // of 2 is applied as a force of 20.
            rigid->applyCentralForce(f * MassOf(*rigid));
            break;
        case ForceMode::Impulse:
            rigid->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Set directly rather than as an impulse, so the freeze factors have to be applied by
            // hand.
            rigid->setLinearVelocity(rigid->getLinearVelocity() + f * rigid->getLinearFactor());
            break;
    }
}

void BulletWorld::ApplyForceAtPosition(Rigidbody& body, const Vector3& force,
                                       const Vector3& worldPoint, ForceMode mode) {
    btRigidBody* rigid = DynamicRigidOf(body);
    if (rigid == nullptr) {
        return;
    }
    rigid->activate(true);
    // Bullet takes the point relative to the centre of mass; an arm that is not in line with the
    // force also makes the body turn.
    const btVector3 arm = ToBt(worldPoint) - rigid->getCenterOfMassPosition();
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 f = ToBt(force) * (perMass ? MassOf(*rigid) : 1.0f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rigid->applyForce(f, arm);
    } else {
        rigid->applyImpulse(f, arm);
    }
}

void BulletWorld::ApplyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) {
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
            // Resistance to turning differs by axis, so the whole inertia tensor takes the place
            // the mass has in ApplyForce.
            rigid->applyTorque(WorldInertiaTimes(*rigid, t));
            break;
        case ForceMode::Impulse:
            rigid->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rigid->setAngularVelocity(rigid->getAngularVelocity() + t * rigid->getAngularFactor());
            break;
    }
}

bool BulletWorld::MoveBodyPosition(Rigidbody& body, const Vector3& position) {
    BodySlot* slot = FindBody(body);
    if (slot == nullptr || !slot->rigid) {
        return false;
    }
    // Only stored here; StartMoves takes it at the next step. A second call before then replaces
    // the first.
    slot->movePosition = position;
    slot->hasMovePosition = true;
    return true;
}

bool BulletWorld::MoveBodyRotation(Rigidbody& body, const Quaternion& rotation) {
    BodySlot* slot = FindBody(body);
    if (slot == nullptr || !slot->rigid) {
        return false;
    }
    slot->moveRotation = rotation;
    slot->hasMoveRotation = true;
    return true;
}

bool BulletWorld::BodyCenterOfMass(const Rigidbody& body, Vector3& center) const {
    const btRigidBody* rigid = RigidOf(body);
    if (rigid == nullptr) {
        return false;
    }
    center = FromBt(rigid->getCenterOfMassPosition());
    return true;
}

bool BulletWorld::BodySleeping(const Rigidbody& body) const {
    const btRigidBody* rigid = RigidOf(body);
    return rigid != nullptr && !rigid->isActive();
}

void BulletWorld::WakeBody(Rigidbody& body) {
    if (btRigidBody* rigid = RigidOf(body)) {
        rigid->activate(true);
    }
}

// A linear search, because the map is keyed by Rigidbody and not by scene object.
BodySlot* BulletWorld::LiveBodyOf(SceneObject& object) {
    for (auto& [body, slot] : bodies_) {
        if (&body->Owner() == &object) {
            return slot.get();
        }
    }
    return nullptr;
}

BodySlot* BulletWorld::FindBody(const Rigidbody& body) const {
    auto it = bodies_.find(&body);
    return it != bodies_.end() ? it->second.get() : nullptr;
}

btRigidBody* BulletWorld::RigidOf(const Rigidbody& body) const {
    const BodySlot* slot = FindBody(body);
    return slot != nullptr ? slot->rigid.get() : nullptr;
}

// Forces move only dynamic bodies, and scale by the mass the body has now.
btRigidBody* BulletWorld::DynamicRigidOf(const Rigidbody& body) {
    BodySlot* slot = FindBody(body);
    if (slot == nullptr || !slot->rigid || body.isKinematic) {
        return nullptr;
    }
    // Mass or freezes may have been changed since the last step, and the caller is about to
    // compute with them.
    RefreshSettings(*slot);
    return slot->rigid.get();
}

void BulletWorld::RefreshSettings(BodySlot& slot) {
    if (!(SettingsOf(*slot.body) == slot.applied)) {
        ApplySettings(slot, false);
    }
}

// Shapes are built at their scaled size, so no Bullet scaling is involved.
void BulletWorld::BuildShape(ColliderSlot& slot) {
    const Collider& collider = *slot.collider;
    const ColliderGeometry g = collider.Geometry();
    const Vector3 scale = Abs(collider.GetTransform().LossyScale());
    // SyncTransforms compares against this to tell a resize from a plain move.
    slot.builtScale = scale;
    slot.triangles.reset();
    switch (g.shape) {
        case ColliderShape::Box:
            // Bullet wants half extents: size (2, 1, 1) at scale (3, 1, 1) becomes (3, 0.5, 0.5).
            slot.shape =
                std::make_unique<btBoxShape>(ToBt(Vector3::Scale(Abs(g.size), scale) * 0.5f));
            break;
        case ColliderShape::Sphere:
            // A sphere cannot be stretched, so the largest scale decides its radius.
            slot.shape = std::make_unique<btSphereShape>(std::fabs(g.radius) *
                                                         std::max({scale.x, scale.y, scale.z}));
            break;
        case ColliderShape::Capsule: {
            const float along = g.direction == 0 ? scale.x : g.direction == 2 ? scale.z : scale.y;
            const float across = g.direction == 0   ? std::max(scale.y, scale.z)
                                 : g.direction == 2 ? std::max(scale.x, scale.y)
                                                    : std::max(scale.x, scale.z);
            const float radius = std::fabs(g.radius) * across;
            // Bullet's capsule height leaves out the round caps. Height 2 with radius 0.5 gives a
            // straight part of 1; a capsule shorter than its caps gets 0 and is a sphere.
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
            // The mesh shape only refers to these triangles, so the slot has to keep them alive
            // alongside it.
            slot.triangles = std::make_unique<btTriangleMesh>();
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                auto corner = [&](size_t k) {
                    return ToBt(Vector3::Scale(mesh.vertices[mesh.indices[i + k]].position, scale));
                };
                slot.triangles->addTriangle(corner(0), corner(1), corner(2));
            }
            slot.shape = std::make_unique<btBvhTriangleMeshShape>(slot.triangles.get(), true);
            break;
        }
    }
}

void BulletWorld::MakeStatic(ColliderSlot& slot) {
    if (slot.object) {
        world_.removeCollisionObject(slot.object.get());
    }
    slot.object = std::make_unique<btCollisionObject>();
    slot.object->setCollisionShape(slot.shape.get());
    // User index 0 goes with a pointer to a ColliderSlot, and RebuildBody uses 1 with a BodySlot.
    // Code reading the pointer must check the index before casting.
    slot.object->setUserPointer(&slot);
    slot.object->setUserIndex(0);
    slot.object->setWorldTransform(StaticTransform(*slot.collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (slot.collider->isTrigger) {
        // Contacts are still found but push nothing; PairFilter also reads this flag to let
        // trigger pairs through.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    slot.object->setCollisionFlags(flags);
    world_.addCollisionObject(slot.object.get());
}

// Builds the rigid body anew from its current parts, as the compound, its centre of mass and its
// inertia all depend on them. Velocities are carried over, and joints let go here and join again
// before the next step.
void BulletWorld::RebuildBody(BodySlot& slot) {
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
        // The volume of the part's bounding box. The small minimum keeps flat parts from giving a
        // total of zero and a division by it.
        const btScalar room = std::max(extent.x() * extent.y() * extent.z(), btScalar(1e-6));
        weighted += ToBt(Vector3::Scale(part->collider->center, scale)) * room;
        total += room;
    }
    // Parts with volumes 1 and 3 at x = 0 and x = 4 put the centre at x = 3.
    const btVector3 centerOfMass = weighted / total;
    slot.principal = btTransform(btQuaternion::getIdentity(), centerOfMass);
    slot.compound = std::make_unique<btCompoundShape>();
    for (ColliderSlot* part : slot.parts) {
        btTransform local;
        local.setIdentity();
        // Bullet takes a body's origin as its centre of mass, so the children are shifted back by
        // that much to stay where they are in the world.
        local.setOrigin(ToBt(Vector3::Scale(part->collider->center, scale)) - centerOfMass);
        slot.compound->addChildShape(local, part->shape.get());
    }
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.compound.get());
    const Transform& t = body.GetTransform();
    info.m_startWorldTransform = PoseOf(t) * slot.principal;
    slot.rigid = std::make_unique<btRigidBody>(info);
    slot.rigid->setUserPointer(&slot);
    slot.rigid->setUserIndex(1);
    // Must come before addRigidBody: the body was made with mass 0, which Bullet treats as static,
    // and the world sorts bodies by kind and hands out gravity as they are added.
    ApplySettings(slot, true);
    world_.addRigidBody(slot.rigid.get());
    if (!body.isKinematic) {
        slot.rigid->setLinearVelocity(linear);
        slot.rigid->setAngularVelocity(angular);
    }
    // Recorded so that SyncTransforms does not take the fresh pose for a move made by code.
    slot.lastPosition = t.Position();
    slot.lastRotation = t.Rotation();
    jointsPending_ = true;
}

// Gives the body its mass, damping, gravity, freezes and kind. Changes after it joined are
// made in place: taking it out of the world would drop its contacts for a step.
void BulletWorld::ApplySettings(BodySlot& slot, bool joining) {
    btRigidBody& rigid = *slot.rigid;
    const BodySettings s = SettingsOf(*slot.body);
    const bool kinematic = s.isKinematic;
    const bool kindChanged = !joining && kinematic != slot.applied.isKinematic;
    // A mass of zero would make the body static in Bullet, so dynamic ones get a small minimum.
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
    // With mass 0 this call sets the static flag, which is why the flags are worked out after it.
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
        // A kinematic body must stay awake: Bullet derives no velocity for a sleeping one, and
        // updateAabbs would pass it by.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Forced, because a plain state change cannot leave DISABLE_DEACTIVATION when a kinematic
        // body turns dynamic. The timer restarts so that it does not fall asleep at once.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    if (s.useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (!joining) {
            // Step sets the world's gravity before it refreshes settings, and that skipped this
            // body while its flag was still on.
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

// Stepping -------------------------------------------------------------------------------

void BulletWorld::SyncTransforms() {
    lastSyncFrame_ = Time::FrameCount();
    for (ColliderSlot* slot : moved_) {
        slot->moved = false;
        const Collider& collider = *slot->collider;
        const Vector3 scale = Abs(collider.GetTransform().LossyScale());
        if (!(scale == slot->builtScale)) {
            BuildShape(*slot);
            if (slot->object) {
                slot->object->setCollisionShape(slot->shape.get());
            } else if (slot->body != nullptr) {
                // The compound, centre of mass and inertia depend on the part's size, so the whole
                // body is rebuilt.
                RebuildBody(*slot->body);
            }
        }
        if (slot->object) {
            slot->object->setWorldTransform(StaticTransform(collider));
            world_.updateSingleAabb(slot->object.get());
        }
    }
    moved_.clear();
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
            // Waking it also lets the updateAabbs call below refresh its box.
            slot->rigid->activate(true);
        }
        slot->lastPosition = position;
        slot->lastRotation = rotation;
    }
    world_.updateAabbs();
}

void BulletWorld::Step(float seconds) {
    // Written this way round so that NaN is refused along with zero and negative lengths.
    if (!(seconds > 0)) {
        return;
    }
    // Only static solids: nothing can move or begin touching, and queries sync themselves.
    if (bodies_.empty() && joints_.empty() && triggers_ == 0 && touching_.empty()) {
        return;
    }
    // Comes before the sync, which carries the transforms written here into Bullet.
    StartMoves();
    SyncTransforms();
    world_.setGravity(ToBt(Physics::Gravity()));
    for (auto& [body, slot] : bodies_) {
        if (!slot->rigid) {
            continue;
        }
        RefreshSettings(*slot);
        // Kept for PointVelocity: contact speeds are those before impact, and the solver is about
        // to change these.
        slot->stepLinear = slot->rigid->getLinearVelocity();
        slot->stepAngular = slot->rigid->getAngularVelocity();
    }
    PrepareJoints(seconds);
    // Zero substeps make Bullet take one step of exactly this length, with no splitting or
    // interpolation.
    world_.stepSimulation(seconds, 0);
    for (auto& [body, slot] : bodies_) {
        slot->moving = false;
        if (!slot->rigid || body->isKinematic) {
            continue;
        }
        // Undoes the centre of mass offset to get back the object's own pose.
        const btTransform transform = slot->rigid->getWorldTransform() * slot->principal.inverse();
        Transform& t = body->GetTransform();
        t.SetPosition(FromBt(transform.getOrigin()));
        t.SetRotation(FromBt(transform.getRotation()));
        // Read back instead of reusing the value sent, since the transform may round it and
        // SyncTransforms compares exactly.
        slot->lastPosition = t.Position();
        slot->lastRotation = t.Rotation();
    }
    CollectBrokenJoints();
    // Last, because listeners may add or remove bodies and colliders, which must not happen while
    // the loops above walk the maps.
    UpdateContacts();
}

// Takes queued MovePosition/MoveRotation targets: the objects go there now, and kinematic
// bodies move there through the step.
void BulletWorld::StartMoves() {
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
        // Only kinematic bodies gain velocity from the move. A dynamic one is simply placed there
        // and keeps the velocity it had.
        slot->moving = body->isKinematic;
    }
}

}  // namespace detail

std::unique_ptr<PhysicsWorld> CreateBulletPhysicsWorld() {
    return std::make_unique<detail::BulletWorld>();
}

}  // namespace Engine
