// Ray casts against colliders on scene objects, layers, triggers, and simulated bodies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "tests/TestTempDir.h"
#include "tests/engine/RuntimeFixture.h"

namespace {

using Engine::Physics;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::SceneObject;
using Engine::Vector3;

// Tests place named objects with Make, change them, then cast a ray, mostly from the origin along
// +z, and compare the name or distance of what it meets. HitName turns a cast into a string so
// that a miss can be compared like a hit. Moves made after a collider is in place are followed by
// SyncTransforms or a Tick before the next cast. Shape settings changed before a cast are followed
// by switching the collider off and on.
class PhysicsTest : public EngineTest::RuntimeFixture {
protected:
    template <class T = Engine::BoxCollider>
    T* Make(const std::string& name, const Vector3& position, int32_t layer = 0) {
        SceneObject* object = World().CreateObject(name);
        object->transform.SetPosition(position);
        object->SetLayer(layer);
        // Added last, so the collider starts with its object's position and layer already set;
        // tests cast right after Make without a sync.
        return object->AddComponent<T>();
    }
    static Ray Forward() { return {{0, 0, 0}, {0, 0, 1}}; }
    // A miss gives "-", so no test object may bear that name.
    static std::string HitName(const Ray& ray, uint32_t mask = Engine::Layers::kAll,
                               Engine::TriggerQuery triggers = Engine::TriggerQuery::Collide) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit, 1000, mask, triggers) ? hit.object->name : "-";
    }
};

TEST_F(PhysicsTest, RayHitsTheNearestColliderOnTheMask) {
    Make("Near", {0, 0, 5}, 8);
    Make("Far", {0, 0, 10}, 9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.object->name, "Near");
    // A default box is 1 wide, so the one centred at z = 5 has its near face at 4.5, and its
    // normal points back at the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
    // A mask has one bit per layer: with only bit 9 set the ray passes through Near on layer 8.
    EXPECT_EQ(HitName(Forward(), 1u << 9), "Far");
    EXPECT_EQ(HitName(Forward(), 1u << 3), "-");
    EXPECT_FALSE(Physics::Raycast(Forward(), hit, 3.0f)) << "beyond the length";
    EXPECT_EQ(Physics::RaycastAll(Forward()).size(), 2u);
}

TEST_F(PhysicsTest, DisabledAndDestroyedCollidersAreMissed) {
    auto* near = Make("Near", {0, 0, 5});
    Make("Far", {0, 0, 10});
    // Switching the object or the collider must show in the very next cast, with no Tick between.
    near->Owner().SetActive(false);
    EXPECT_EQ(HitName(Forward()), "Far");
    near->Owner().SetActive(true);
    EXPECT_EQ(HitName(Forward()), "Near");
    near->SetEnabled(false);
    EXPECT_EQ(HitName(Forward()), "Far");
    near->SetEnabled(true);
    // Near has left and come back twice by now; a count of 2 shows that it is listed once.
    EXPECT_EQ(Physics::AllColliders().size(), 2u);
    // Unlike the switches above, the removal is given a frame before it is checked.
    World().Destroy(&near->Owner());
    Tick();
    EXPECT_EQ(HitName(Forward()), "Far");
    EXPECT_EQ(Physics::AllColliders().size(), 1u);
}

TEST_F(PhysicsTest, CollidersFollowTheirObjects) {
    auto* box = Make("Box", {0, 0, 5});
    SceneObject* parent = World().CreateObject("Parent");
    box->GetTransform().SetParent(&parent->transform);
    parent->transform.SetPosition({3, 0, 0});
    Physics::SyncTransforms();
    EXPECT_EQ(HitName(Forward()), "-") << "moved with its parent";
    parent->transform.SetPosition({0, 0, 0});
    parent->transform.SetLocalScale({1, 1, 4});
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    // The box now sits at z = 20 (scaled position) and is 4 deep.
    EXPECT_NEAR(hit.distance, 18.0f, 1e-3);
    // A new frame syncs by itself.
    parent->transform.SetLocalScale({1, 1, 1});
    Tick();
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
}

TEST_F(PhysicsTest, CollidersFollowEveryAncestorAndTheirMovesBetweenParents) {
    // Only colliders whose transforms changed are synced: each way a world place can change
    // must reach the collider, however far up the change is.
    auto* box = Make("Box", {0, 0, 0});
    SceneObject* grandparent = World().CreateObject("Grandparent");
    SceneObject* parent = World().CreateObject("Parent");  // no collider of its own
    parent->transform.SetParent(&grandparent->transform);
    // With false the box keeps its local values instead of its world place, so its parents'
    // transforms apply to it in full.
    box->GetTransform().SetParent(&parent->transform, false);
    box->GetTransform().SetLocalPosition({0, 0, 5});
    Tick();
    EXPECT_EQ(HitName(Forward()), "Box");

    struct Case {
        const char* what;
        std::function<void()> change;
        std::string hit;
    };
    SceneObject* elsewhere = World().CreateObject("Elsewhere");
    elsewhere->transform.SetPosition({0, 7, 0});
    // The cases run in order and each starts from what the last one left, so they cannot be
    // reordered or run alone.
    const Case cases[] = {
        {"a grandparent's move",
         [&] {
             grandparent->transform.SetPosition({2, 0, 0});
         },
         "-"},
        {"and back",
         [&] {
             grandparent->transform.Translate({-2, 0, 0});
         },
         "Box"},
        {"a grandparent's turn",
         [&] {
             // A quarter turn about y swings the box from (0, 0, 5) to 5 units along the x axis,
             // off the ray.
             grandparent->transform.SetEulerAngles({0, 90, 0});
         },
         "-"},
        {"and back",
         [&] {
             grandparent->transform.Rotate({0, -90, 0});
         },
         "Box"},
        {"a parent's scale",
         [&] {
             // The box moves to z = 5 * 0.1 = 0.5 and becomes 0.1 deep, so it is still ahead of
             // the ray's start.
             parent->transform.SetLocalScale({1, 1, 0.1f});
         },
         "Box"},
        {"a move to a parent elsewhere",
         [&] { box->GetTransform().SetParent(&elsewhere->transform, false); }, "-"},
        {"that parent's move",
         [&] {
             elsewhere->transform.SetPosition({0, 0, 0});
         },
         "Box"},
        {"the old parent's move changes nothing",
         [&] {
             grandparent->transform.SetPosition({0, 50, 0});
         },
         "Box"},
    };
    for (const Case& c : cases) {
        c.change();
        Tick();
        EXPECT_EQ(HitName(Forward()), c.hit) << c.what;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    // Under the old parent's scale of 0.1 the near face would be at 0.45.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3) << "the scale left with the old parent";

    // A collider that was away while its object moved is where the object is when it returns.
    box->SetEnabled(false);
    elsewhere->transform.SetPosition({0, 0, 3});
    Tick();
    // The cast follows with no sync, so enabling must itself place the collider: centre at 3 + 5 =
    // 8, near face at 7.5.
    box->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
}

TEST_F(PhysicsTest, ShapesAndTriggers) {
    auto* sphere = Make<Engine::SphereCollider>("Sphere", {0, 0, 5});
    sphere->GetTransform().SetLocalScale({2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3) << "radius 0.5 scaled by 2";

    sphere->isTrigger = true;
    // isTrigger was changed after the collider was added; going off and on makes it take the new
    // value.
    sphere->SetEnabled(false);
    sphere->SetEnabled(true);
    // The sphere spans z = 4 to 6 and the capsule 7 to 9, so the ray meets the trigger first and
    // reaches the capsule only when triggers are ignored.
    auto* capsule = Make<Engine::CapsuleCollider>("Capsule", {0, 0, 8});
    capsule->direction = 2;  // along the ray: its rounded end faces the origin
    capsule->SetEnabled(false);
    capsule->SetEnabled(true);
    EXPECT_EQ(HitName(Forward()), "Sphere");
    EXPECT_EQ(HitName(Forward(), Engine::Layers::kAll, Engine::TriggerQuery::Ignore), "Capsule");
    ASSERT_TRUE(
        Physics::Raycast(Forward(), hit, 1000, Engine::Layers::kAll, Engine::TriggerQuery::Ignore));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3) << "height 2 along z";

    auto* mesh = Make<Engine::MeshCollider>("Mesh", {0, 5, 0});
    mesh->mesh = static_cast<int32_t>(Engine::MeshPrimitive::Plane);
    mesh->SetEnabled(false);
    mesh->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({{0, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.object->name, "Mesh");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3);
}

TEST_F(PhysicsTest, DynamicBodiesFallOntoStaticOnesKinematicOnesStay) {
    auto* floor = Make("Floor", {0, -0.5f, 0});
    floor->size = {20, 1, 20};
    // The floor is 1 thick and centred at y = -0.5, so its top is at 0 and a unit crate rests with
    // its centre at 0.5.
    floor->SetEnabled(false);
    floor->SetEnabled(true);
    auto* crate = Make("Crate", {0, 3, 0});
    crate->Owner().AddComponent<Engine::Rigidbody>();
    // The lift is also above the floor, which reaches 10 units each way, so it would drop like the
    // crate if it were dynamic.
    auto* lift = Make("Lift", {4, 3, 0});
    lift->Owner().AddComponent<Engine::Rigidbody>()->isKinematic = true;
    lift->Owner().GetComponent<Engine::Rigidbody>()->SetEnabled(false);
    lift->Owner().GetComponent<Engine::Rigidbody>()->SetEnabled(true);
    // The crate's 2.5 unit fall takes about 0.7 s, which leaves the rest of the time to settle.
    Tick(30);  // 3 s
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f) << "resting on the floor";
    EXPECT_NEAR(lift->GetTransform().Position().y, 3.0f, 1e-4);
    EXPECT_EQ(HitName({{0, 10, 0}, {0, -1, 0}}), "Crate") << "the body's collider is still hit";
}

TEST_F(PhysicsTest, LayerNames) {
    EXPECT_EQ(Engine::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Engine::Layers::NameToLayer("Nowhere"), -1);
    const auto file = VelaTest::TempRoot() / "vela-layers-test.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file)
        << R"({"layers": {"8": "Hotspot", "9": "DeactivatedHotspot", "40": "Bad"}})";
    Engine::LogCapture capture;
    // One bad entry does not fail the load: 40 is reported, as a 32-bit mask has no such bit, and
    // layers 8 and 9 are still named.
    EXPECT_TRUE(Engine::Layers::Load(file));
    EXPECT_TRUE(capture.Contains(Engine::LogSeverity::Error, "layers, field '40': unknown field"));
    EXPECT_EQ(Engine::Layers::NameToLayer("Hotspot"), 8);
    // An unknown name adds no bit, so the result is 256 + 1 = 257.
    EXPECT_EQ(Engine::Layers::GetMask({"Hotspot", "Default", "Nowhere"}), (1u << 8) | 1u);
    EXPECT_EQ(Engine::Layers::LayerToName(9), "DeactivatedHotspot");
    // Layer names are shared by the whole process, so they are put back for the tests that run
    // later.
    Engine::Layers::Reset();
    EXPECT_EQ(Engine::Layers::NameToLayer("Hotspot"), -1);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, PointContainmentFollowsTheScaledRotatedShape) {
    auto* box = Make("Box", {10, 0, 0});
    // ContainsPoint is asked with no sync or off and on after these changes. Turned and scaled,
    // the box reaches 0.5 along x, 1 along y and 1 along z from its centre.
    box->size = {2, 1, 1};
    box->GetTransform().SetEulerAngles({0, 90, 0});  // its long side now lies along z
    box->GetTransform().SetLocalScale({1, 2, 1});    // and it is 2 high
    auto* sphere = Make<Engine::SphereCollider>("Sphere", {0, 10, 0});
    // The offset puts the ball's centre at (1, 10, 0), so with radius 0.5 it holds x = 1.4, which
    // a ball at the object's origin would not.
    sphere->center = {1, 0, 0};
    auto* capsule = Make<Engine::CapsuleCollider>("Capsule", {0, 0, 20});  // y axis, 2 high
    struct Case {
        const Engine::Collider* collider;
        Vector3 point;
        bool inside;
    };
    // The capsule's upper cap is centred 0.5 above its middle. The point 0.4 out and 0.9 up is
    // about 0.57 from there, past the radius of 0.5, while 0.45 out at mid height is inside the
    // straight part.
    const Case cases[] = {
        {box, {10, 0, 0.9f}, true},      {box, {10.9f, 0, 0}, false},
        {box, {10, 0.9f, 0}, true},      {box, {10, 1.1f, 0}, false},
        {sphere, {1.4f, 10, 0}, true},   {sphere, {-0.6f, 10, 0}, false},
        {capsule, {0, 0.9f, 20}, true},  {capsule, {0.4f, 0.9f, 20}, false},
        {capsule, {0.45f, 0, 20}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.collider->ContainsPoint(c.point), c.inside)
            << c.collider->Owner().name << " at " << c.point.x << "," << c.point.y << ","
            << c.point.z;
    }
}

}  // namespace
