/*
 * Answers ray casts and overlap tests against the Bullet simulation and reports the results as
 * engine colliders. The ray and overlap queries first bring collider transforms up to date for the
 * frame, then hand Bullet a callback that refuses unwanted objects before the exact shape test.
 * What Bullet reports is an object plus a child index, which OwnerOf turns back into the collider
 * slot behind it. Results are appended to the caller's vector, except for the single ray cast,
 * which fills one hit.
 */
#include "engine/backends/bullet/detail/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine::detail {
namespace {

// Rays with no length limit stop here.
constexpr float kLongestRay = 100000.0f;

// Whether a query may see an object: on the mask, and a trigger only when asked.
bool Visible(const btCollisionObject* object, uint32_t layerMask, TriggerQuery triggers) {
    // No child is known at this stage, so -1 is passed and OwnerOf answers with a body's first
    // collider.
    const Owner owner = OwnerOf(object, -1);
    const SceneObject* sceneObject = SceneObjectOf(object);
    if (sceneObject == nullptr || (sceneObject->LayerBit() & layerMask) == 0) {
        return false;
    }
    // A body without parts has no collider and passes here; the queries drop it later, when they
    // look up the owner of the hit.
    return !(triggers == TriggerQuery::Ignore && owner.collider != nullptr &&
             owner.collider->collider->isTrigger);
}

// A ray callback that sees only objects on the mask, and triggers only when asked.
template <class Base>
struct Filtered : Base {
    Filtered(const btVector3& from, const btVector3& to, uint32_t mask, TriggerQuery triggers)
        : Base(from, to), layerMask(mask), triggerQuery(triggers) {}

    // Replaces Bullet's own group and mask test, since the base version is not called.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Visible(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask,
                       triggerQuery);
    }

    // Compound children report their index as the triangle index with no shape part.
    static int PartOf(const btCollisionWorld::LocalRayResult& result) {
        if (result.m_localShapeInfo != nullptr && result.m_localShapeInfo->m_shapePart == -1) {
            return result.m_localShapeInfo->m_triangleIndex;
        }
        // With -1, OwnerOf falls back to a body's first part; for a lone collider it ignores the
        // part altogether.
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
        // One entry is pushed for each hit the base class stores, so parts[i] belongs to
        // m_collisionObjects[i].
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
        // Bullet calls this only for a hit no farther than the best so far, so overwriting leaves
        // the part of the nearest one.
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
        // Bullet's default threshold is zero; raising it lets shapes separated by a gap of up to
        // kTouchSlop be reported too.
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
        // Bullet may hand over the pair in either order, so the probe is recognised by address and
        // the other side, with its own child index, is the one looked up.
        const bool probeFirst = wrap0->getCollisionObject() == &probe;
        const Owner owner = probeFirst ? OwnerOf(wrap1->getCollisionObject(), index1)
                                       : OwnerOf(wrap0->getCollisionObject(), index0);
        if (owner.collider == nullptr) {
            return 0;
        }
        Collider* collider = owner.collider->collider;
        // Two shapes can yield several contact points, so the collider is looked for before it is
        // added. The search starts at `first`: if the caller passed in three entries, only those
        // from the fourth on are compared, and the earlier ones neither block a result nor change.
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

RaycastHit MakeHit(ColliderSlot& slot, const btVector3& point, const btVector3& normal,
                   float distance) {
    RaycastHit h;
    h.collider = slot.collider;
    h.object = &h.collider->Owner();
    h.point = FromBt(point);
    h.normal = FromBt(normal).Normalized();
    h.distance = distance;
    return h;
}

}  // namespace

// Only the nearest hit is kept, so a single ray cast allocates nothing.
bool BulletWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                          TriggerQuery triggers, RaycastHit& hit) {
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
    // The fraction runs from 0 to 1 along the segment, so 0.25 on a ray of length 50 gives a
    // distance of 12.5.
    hit = MakeHit(*owner.collider, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                  callback.m_closestHitFraction * length);
    return true;
}

void BulletWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                             TriggerQuery triggers, std::vector<RaycastHit>& hits) {
    btVector3 from;
    btVector3 to;
    float length = 0;
    if (!PrepareRay(ray, maxDistance, from, to, length)) {
        return;
    }
    AllHits callback(from, to, layerMask, triggers);
    world_.rayTest(from, to, callback);
    // Bullet's result arrays and `parts` run in parallel, in the order the hits were found rather
    // than by distance.
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
        const Owner owner = OwnerOf(callback.m_collisionObjects[i], callback.parts[i]);
        if (owner.collider == nullptr) {
            continue;
        }
        hits.push_back(MakeHit(*owner.collider, callback.m_hitPointWorld[i],
                               callback.m_hitNormalWorld[i], callback.m_hitFractions[i] * length));
    }
    // Sorts the whole vector, including any hits the caller had already put in it. Hits at equal
    // distance come in no particular order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void BulletWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                TriggerQuery triggers, std::vector<Collider*>& out) {
    // Must come before the contact test, which finds candidates by the bounds the world holds for
    // its objects.
    SyncOncePerFrame();
    btSphereShape sphere(radius);
    // The probe lives on the stack and is never added to the world. It only borrows the sphere,
    // which is declared first and so outlives it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps callback(probe, nullptr, layerMask, triggers, out);
    world_.contactTest(&probe, callback);
}

void BulletWorld::OverlapCollider(const Collider& collider, uint32_t layerMask,
                                  std::vector<Collider*>& out) {
    SyncOncePerFrame();
    auto it = colliders_.find(&collider);
    // A collider that has no slot in this world adds nothing to `out`.
    if (it == colliders_.end()) {
        return;
    }
    // A stand-in of just this collider, so that a body's other parts do not answer for it.
    btCollisionObject probe;
    probe.setCollisionShape(it->second->shape.get());
    probe.setWorldTransform(StaticTransform(collider));
    // The probe lies exactly where the real collider is, so without skipping the owner the
    // collider would find itself. Triggers are always included here.
    Overlaps callback(probe, &collider.Owner(), layerMask, TriggerQuery::Collide, out);
    world_.contactTest(&probe, callback);
}

void BulletWorld::Colliders(std::vector<Collider*>& out) const {
    // The map is unordered, so callers cannot rely on the order of the result.
    for (const auto& [collider, slot] : colliders_) {
        out.push_back(slot->collider);
    }
}

void BulletWorld::SyncOncePerFrame() {
    // lastSyncFrame_ starts at the largest 64-bit value, so the first query syncs. It is only read
    // here; skipping later syncs in the frame depends on SyncTransforms updating it.
    if (lastSyncFrame_ != Time::FrameCount()) {
        SyncTransforms();
    }
}

// Syncs the colliders once a frame and gives the ray's ends; false for a ray that cannot hit.
bool BulletWorld::PrepareRay(const Ray& ray, float maxDistance, btVector3& from, btVector3& to,
                             float& length) {
    SyncOncePerFrame();
    const Vector3 direction = ray.direction.Normalized();
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths.
    // The outputs are left untouched on failure.
    if (direction.SqrMagnitude() == 0 || !(maxDistance > 0)) {
        return false;
    }
    // A limit of 30 stays 30, while 250000 or infinity becomes 100000, which keeps the end point
    // finite.
    length = std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
    from = ToBt(ray.origin);
    // The direction has unit length, so the segment measures `length`, and callers can multiply a
    // hit fraction by it to get a world distance.
    to = ToBt(ray.origin + direction * length);
    return true;
}

}  // namespace Engine::detail
