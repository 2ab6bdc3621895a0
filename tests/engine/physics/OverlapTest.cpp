// Overlap queries: what touches a ball, and what touches a given collider where it is now.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/RuntimeFixture.h"

namespace {

using Engine::Collider;
using Engine::Physics;
using Engine::SceneObject;
using Engine::TriggerQuery;
using Engine::Vector3;

class PhysicsOverlapTest : public EngineTest::RuntimeFixture {
protected:
    template <class T = Engine::BoxCollider>
    T* Make(const std::string& name, const Vector3& position, bool trigger = false,
            int32_t layer = 0) {
        SceneObject* object = World().CreateObject(name);
        object->transform.SetPosition(position);
        object->SetLayer(layer);
        auto* collider = object->AddComponent<T>();
        collider->isTrigger = trigger;
        collider->SetEnabled(false);
        collider->SetEnabled(true);
        return collider;
    }
    // The names of the objects found, sorted, joined by spaces.
    static std::string Names(const std::vector<Collider*>& found) {
        std::vector<std::string> names;
        for (const Collider* c : found) {
            names.push_back(c->Owner().name);
        }
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const std::string& n : names) {
            joined += (joined.empty() ? "" : " ") + n;
        }
        return joined;
    }
};

TEST_F(PhysicsOverlapTest, SphereFindsWhatItTouchesOnTheMask) {
    Make("Box", {0, 0, 0});                           // faces at 0.5
    Make<Engine::SphereCollider>("Ball", {3, 0, 0});  // surface at 2.5
    Make("Hotspot", {0, 0, 3}, true, 8);              // face at 2.5
    Engine::Rigidbody* body = Make("Crate", {0, 3, 0})->Owner().AddComponent<Engine::Rigidbody>();
    body->isKinematic = true;
    auto* lid = body->Owner().AddComponent<Engine::BoxCollider>();  // a second part, higher up
    lid->center = {0, 2, 0};
    lid->SetEnabled(false);
    lid->SetEnabled(true);
    struct Case {
        Vector3 center;
        float radius;
        uint32_t mask;
        TriggerQuery triggers;
        const char* found;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.1f, Engine::Layers::kAll, TriggerQuery::Collide, "Box"},
        {{0, 0, -2}, 1.0f, Engine::Layers::kAll, TriggerQuery::Collide, ""},
        {{0, 0, 0}, 2.6f, Engine::Layers::kAll, TriggerQuery::Collide, "Ball Box Crate Hotspot"},
        {{0, 0, 0}, 2.6f, Engine::Layers::kAll, TriggerQuery::Ignore, "Ball Box Crate"},
        {{0, 0, 0}, 2.6f, 1u << 8, TriggerQuery::Collide, "Hotspot"},
        {{0, 0, 0}, 2.4f, Engine::Layers::kAll, TriggerQuery::Collide, "Box"},
        // Both parts of the body answer, each once.
        {{0, 4, 0}, 1.0f, Engine::Layers::kAll, TriggerQuery::Collide, "Crate Crate"},
    };
    std::vector<Collider*> found;
    for (const Case& c : cases) {
        const size_t count = Physics::OverlapSphere(c.center, c.radius, found, c.mask, c.triggers);
        EXPECT_EQ(Names(found), c.found) << "r " << c.radius << " mask " << c.mask;
        EXPECT_EQ(count, found.size());
    }
}

TEST_F(PhysicsOverlapTest, ColliderFindsTheVolumesItOverlapsWhereItIsNow) {
    // A player with a solid capsule and a detector ball, among hotspot volumes.
    SceneObject* player = World().CreateObject("Player");
    player->AddComponent<Engine::CapsuleCollider>();
    auto* detector = player->AddComponent<Engine::SphereCollider>();
    detector->radius = 1;
    detector->isTrigger = true;
    detector->SetEnabled(false);
    detector->SetEnabled(true);
    Make("Door", {1.45f, 0, 0}, true, 8);
    Make("Board", {-1.4f, 0, 0}, true, 8);
    Make("Globe", {6.2f, 0, 0}, true, 8);
    Make("Wall", {0, 0, 1.4f});

    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapCollider(*detector, found), 3u);
    EXPECT_EQ(Names(found), "Board Door Wall") << "its own object's capsule is left out";
    EXPECT_EQ(Physics::OverlapCollider(*detector, found, 1u << 8), 2u);

    // Moved in the same frame: after a sync the query sees the new place.
    player->transform.SetPosition({5, 0, 0});
    Physics::SyncTransforms();
    Physics::OverlapCollider(*detector, found, 1u << 8);
    EXPECT_EQ(Names(found), "Globe");

    // A part of a body answers for itself only: the capsule reaches the rug, not the globe.
    player->AddComponent<Engine::Rigidbody>()->useGravity = false;
    Make("Rug", {5, -1.2f, 0}, true, 8);
    auto* capsule = player->GetComponent<Engine::CapsuleCollider>();
    Physics::SyncTransforms();
    Physics::OverlapCollider(*capsule, found, 1u << 8);
    EXPECT_EQ(Names(found), "Rug");

    detector->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapCollider(*detector, found), 0u) << "not in the world";
}

}  // namespace
