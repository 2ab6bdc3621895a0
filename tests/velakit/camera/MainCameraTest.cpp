// The main camera turns screen points into rays that find colliders under them.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Screen.h"
#include "tests/engine/RuntimeFixture.h"
#include "velakit/camera/MainCamera.h"

namespace {

// Checks ScreenPointToRay on main cameras built by hand in an otherwise plain runtime, with and
// without an engine camera on the same object. Rays go to the physics raycast, so a wrong origin
// or direction shows as the wrong collider or none.
class MainCameraTest : public EngineTest::RuntimeFixture {};

TEST_F(MainCameraTest, ScreenPointsBecomeRaysThatHitWhatIsUnderThem) {
    Engine::SceneObject* cameraObject = World().CreateObject("Camera");
    // Unrotated at z = -5, the camera looks along +z with the door straight ahead at the same
    // height.
    cameraObject->transform.SetPosition({0, 1, -5});
    cameraObject->AddComponent<Engine::Camera>();
    auto* mainCamera = cameraObject->AddComponent<Vela::MainCamera>();
    Engine::SceneObject* door = World().CreateObject("Door");
    door->transform.SetPosition({0, 1, 0});
    door->AddComponent<Engine::BoxCollider>();
    Engine::SceneObject* lamp = World().CreateObject("Lamp");
    lamp->transform.SetPosition({3, 1, 0});
    lamp->AddComponent<Engine::BoxCollider>();

    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(mainCamera->ScreenPointToRay({w / 2, h / 2}), hit));
    EXPECT_EQ(hit.object, door);
    // The door's box is one unit deep around z = 0, so the ray meets it at -0.5.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3) << "the near face of the door";

    // The lamp's centre, projected to the screen, leads back to the lamp.
    const Engine::Vector3 onScreen =
        mainCamera->GetCamera()->WorldToScreenPoint(lamp->transform.Position());
    // Projecting and casting back must be inverses: an error in either would send the ray past the
    // lamp, which stands off centre.
    ASSERT_TRUE(
        Engine::Physics::Raycast(mainCamera->ScreenPointToRay({onScreen.x, onScreen.y}), hit));
    EXPECT_EQ(hit.object, lamp);
    EXPECT_FALSE(Engine::Physics::Raycast(mainCamera->ScreenPointToRay({w - 1, h - 1}), hit))
        << "the top right corner looks past both";
}

// With no lens to unproject through, the point (10, 10) has no effect: the ray starts at the
// object's position and, as it is unrotated, runs along +z.
TEST_F(MainCameraTest, WithoutAnEngineCameraTheRayLeavesAlongTheObjectsForward) {
    Engine::SceneObject* object = World().CreateObject("Eyes");
    object->transform.SetPosition({1, 2, 3});
    auto* mainCamera = object->AddComponent<Vela::MainCamera>();
    const Engine::Ray ray = mainCamera->ScreenPointToRay({10, 10});
    EXPECT_NEAR(ray.origin.x, 1, 1e-5);
    EXPECT_NEAR(ray.direction.z, 1, 1e-5);
}

}  // namespace
