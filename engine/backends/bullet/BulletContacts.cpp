/*
 * Decides which collision pairs Bullet looks at and turns its contact points into begin and end
 * calls for the scene's listeners. After a step, UpdateContacts builds a list sorted by key,
 * merges it with touching_ from the step before, and stores the result there. Only then does it
 * call Deliver, which tells both sides through Notify. Listeners can change the scene while they
 * are being called, so the pairs and objects are looked up again by key or handle rather than held
 * by pointer.
 */
#include "engine/backends/bullet/detail/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/scene/SceneObject.h"

namespace Engine::detail {
namespace {

bool IsDynamic(const btCollisionObject* object) {
    return !object->isStaticOrKinematicObject();
}

// The smaller index goes in the high half, so a pair has one key whichever way round Bullet
// reports it. Callers order the handles first: 3 and 7 give (3 << 32) | 7.
uint64_t PairKey(ObjectHandle a, ObjectHandle b) {
    return (static_cast<uint64_t>(a.index) << 32) | b.index;
}

Collider* ColliderOf(ObjectHandle handle) {
    return dynamic_cast<Collider*>(Object::Resolve(handle));
}

// The velocity of a body's material at a world point, as it was before the step.
btVector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
    const Owner owner = OwnerOf(object, -1);
    if (owner.body == nullptr || !owner.body->rigid) {
        return {0, 0, 0};
    }
    const btRigidBody& rigid = *owner.body->rigid;
    // Bullet derives a kinematic body's velocity from its motion during the step, so the current
    // value is the right one. A dynamic body's velocity has already been changed by the solver,
    // hence the saved stepLinear and stepAngular below.
    if (rigid.isKinematicObject()) {
        return rigid.getVelocityInLocalPoint(point - rigid.getCenterOfMassPosition());
    }
    return owner.body->stepLinear +
           owner.body->stepAngular.cross(point - rigid.getCenterOfMassPosition());
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // Two static or kinematic solids cannot push each other, so their pair is dropped early. An
    // object without contact response, as triggers are, keeps its pairs with any kind. Colliders
    // of the same scene object never meet.
    const bool wanted =
        !a->hasContactResponse() || !b->hasContactResponse() || IsDynamic(a) || IsDynamic(b);
    return wanted && SceneObjectOf(a) != SceneObjectOf(b);
}

// Reads the pairs in touch from the simulation's contact manifolds, compares them with the
// last step's and tells the listeners what began and ended. Every list is a member that
// keeps its capacity, so a steady scene allocates nothing here.
void BulletWorld::UpdateContacts() {
    current_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) {
            continue;
        }
        // Distance is negative when the shapes overlap, so the smallest one marks the deepest
        // point.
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
        // Bullet's normal points from its second body towards its first. Swapping the handles must
        // turn it too, so that it still points from b towards a. Indices 9 and 4 become a = 4 and
        // b = 9 with the normal negated.
        if (pair.b.index < pair.a.index) {
            std::swap(pair.a, pair.b);
            pair.normal = -pair.normal;
        }
        pair.key = PairKey(pair.a, pair.b);
        current_.push_back(pair);
    }
    // Sorting by distance within a key puts the deepest entry first; the loop below keeps that one
    // and skips the rest of the run.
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
        // Both lists ascend by key, so an old pair with a smaller key than the current one can
        // have no match left and has ended.
        while (before < touching_.size() && touching_[before].key < pair.key) {
            ended_.push_back(touching_[before++]);
        }
        if (before < touching_.size() && touching_[before].key == pair.key) {
            next_.push_back(pair);
            // A pair that goes on takes the new point and speed but keeps its announced mark, or
            // its end would go untold.
            next_.back().announced = touching_[before++].announced;
        } else if (pair.distance <= kTouchSlop) {
            next_.push_back(pair);
            begun_.push_back(pair);
        }
    }
    while (before < touching_.size()) {
        ended_.push_back(touching_[before++]);
    }
    // next_ was filled in ascending key order, which the binary search in Touching relies on.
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
            // Marked before the call: if a listener removes one of the colliders, RemoveCollider
            // sees the mark and sends the matching end. The copy in begun_ is what gets delivered,
            // because live may dangle once listeners run.
            live->announced = true;
            Deliver(pair, true);
        }
    }
}

ContactPair* BulletWorld::Touching(uint64_t key) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const ContactPair& pair, uint64_t k) { return pair.key < k; });
    return it != touching_.end() && it->key == key ? &*it : nullptr;
}

void BulletWorld::Deliver(const ContactPair& pair, bool begun) {
    Notify(pair, pair.a, pair.b, pair.normal, begun);
    Notify(pair, pair.b, pair.a, -pair.normal, begun);
}

// Tells the listeners on `self`'s object that `other` began or stopped touching it.
void BulletWorld::Notify(const ContactPair& pair, ObjectHandle self, ObjectHandle other,
                         const Vector3& normal, bool begun) {
    Collider* own = ColliderOf(self);
    Collider* that = ColliderOf(other);
    if (own == nullptr || that == nullptr) {
        return;
    }
    const ObjectHandle objectHandle = own->Owner().Handle();
    Collision collision;
    // Trigger calls pass only the other collider, so the collision is filled in for solid pairs
    // alone.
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
        // An earlier listener in this loop may have destroyed the other collider, and both `that`
        // and the collision point to it.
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

}  // namespace Engine::detail
