// Camera projection: rays, screen and viewport points, the viewport rectangle, the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/services/Screen.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::Camera;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// An absolute bound, used alike for pixels, world units and normalised device coordinates.
constexpr float kTolerance = 1e-3f;

// A failure here is reported at these lines rather than the caller's, which is why the loop over
// screen points adds a SCOPED_TRACE.
void ExpectNear(const Vector3& expected, const Vector3& actual) {
    EXPECT_NEAR(expected.x, actual.x, kTolerance);
    EXPECT_NEAR(expected.y, actual.y, kTolerance);
    EXPECT_NEAR(expected.z, actual.z, kTolerance);
}

// Screen and aspect results depend on the size given to Screen::SetSize, so the tests set it
// before asking a camera for points. Unless a test changes the lens, the camera's defaults apply,
// and expectations read nearClip from the camera instead of assuming a value.
class RenderCameraTest : public EngineTest::RenderFixture {
protected:
    Camera* MakeCamera(const char* name, const Vector3& position, const Quaternion& rotation) {
        Engine::SceneObject* object = World().CreateObject(name);
        object->transform.SetPosition(position);
        object->transform.SetRotation(rotation);
        return object->AddComponent<Camera>();
    }
};

TEST_F(RenderCameraTest, CentreRayRunsAlongForwardFromTheNearPlane) {
    Engine::Screen::SetSize(800, 600);
    Camera* camera = MakeCamera("Cam", {1, 2, 3}, Quaternion::Euler(20, 45, 0));
    const Vector3 forward = camera->GetTransform().Forward();

    const Engine::Ray ray = camera->ScreenPointToRay({400, 300});

    ExpectNear(forward, ray.direction);
    // The ray starts on the near plane and not at the camera's position. For the centre pixel that
    // is exactly nearClip along the forward direction.
    ExpectNear(Vector3{1, 2, 3} + forward * camera->nearClip, ray.origin);
}

TEST_F(RenderCameraTest, ScreenPointsRoundTripThroughTheWorld) {
    Engine::Screen::SetSize(1280, 720);
    Camera* camera = MakeCamera("Cam", {0, 1, -5}, Quaternion::Euler(10, -30, 5));
    // The third component is the depth in front of the camera, not a pixel value. The points cover
    // the middle, the origin corner, the last pixel and a shallow depth.
    const Vector3 screens[] = {{640, 360, 5}, {0, 0, 1}, {1279, 719, 50}, {100, 600, 0.5f}};
    for (const Vector3& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "," << screen.y << "," << screen.z);
        const Vector3 world = camera->ScreenToWorldPoint(screen);
        ExpectNear(screen, camera->WorldToScreenPoint(world));
        // The ray through the pixel passes through that world point.
        const Engine::Ray ray = camera->ScreenPointToRay(screen.XY());
        // This needs each point to lie beyond the near plane, where the ray starts; a point nearer
        // than that would give the opposite direction.
        ExpectNear((world - ray.origin).Normalized(), ray.direction);
    }
}

TEST_F(RenderCameraTest, KnownPointsLandWhereTheLensPutsThem) {
    Engine::Screen::SetSize(200, 100);
    Camera* camera = MakeCamera("Cam", {0, 0, 0}, Quaternion::Identity());
    camera->fieldOfView = 90.0f;  // tan(45) = 1: at depth d the view spans +-d high, +-2d wide
    // At depth 4 the view reaches 4 up and 8 to the side, so (8, 4) is the corner (200, 100). At
    // depth 2 it reaches 4 to the side, so x = -4 lands on pixel 0.
    ExpectNear({100, 50, 4}, camera->WorldToScreenPoint({0, 0, 4}));
    ExpectNear({200, 100, 4}, camera->WorldToScreenPoint({8, 4, 4}));  // top-right corner
    ExpectNear({0, 50, 2}, camera->WorldToScreenPoint({-4, 0, 2}));    // left edge, +x is right
    // Viewport coordinates run from 0 to 1 with (0, 0) at the bottom left, which at depth 2 is 4
    // to the left and 2 down.
    ExpectNear({-4, -2, 2}, camera->ViewportToWorldPoint({0, 0, 2}));
}

TEST_F(RenderCameraTest, ViewportRectPlacesTheCameraOnPartOfTheScreen) {
    Engine::Screen::SetSize(1000, 500);
    Camera* camera = MakeCamera("Cam", {0, 0, 0}, Quaternion::Identity());
    // The rectangle is x, y, width and height as fractions of the screen. On 1000 by 500 it
    // becomes 500 by 500 pixels starting at x = 500, and the aspect follows from those pixels: 1,
    // not the screen's 2.
    camera->viewportRect = {0.5f, 0.0f, 0.5f, 1.0f};

    const Engine::Rect pixels = camera->PixelRect();
    EXPECT_EQ((Engine::Rect{500, 0, 500, 500}), pixels);
    EXPECT_FLOAT_EQ(1.0f, camera->Aspect());
    // The centre of the right half looks straight ahead.
    ExpectNear({0, 0, 1}, camera->ScreenPointToRay({750, 250}).direction);
    ExpectNear({750, 250, 3}, camera->WorldToScreenPoint({0, 0, 3}));

    // A rectangle reaching past the screen is clipped to it.
    camera->viewportRect = {-0.5f, 0.5f, 1.0f, 1.0f};
    // Across, -0.5 to 0.5 is cut to 0 to 0.5, giving 500 pixels. Upwards, 0.5 to 1.5 is cut to 0.5
    // to 1, giving 250 pixels from y = 250.
    EXPECT_EQ((Engine::Rect{0, 250, 500, 250}), camera->PixelRect());
}

TEST_F(RenderCameraTest, ProjectionMatrixAgreesWithViewportPoints) {
    Engine::Screen::SetSize(640, 480);
    Camera* camera = MakeCamera("Cam", {2, -1, 4}, Quaternion::Euler(-15, 120, 0));
    // The view matrix stands on the right because it is applied to the point first, taking it from
    // world to camera space.
    const Engine::Matrix4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    const Vector3 points[] = {{0, 0, 0}, {3, 1, 2}, {-1, -2, 3}};
    for (const Vector3& p : points) {
        const Vector3 viewport = camera->WorldToViewportPoint(p);
        // Points behind the camera or before the near plane have no place in the clip volume, so
        // the depth bounds below would not hold for them.
        if (viewport.z <= camera->nearClip) {
            continue;
        }
        const Vector3 ndc = viewProjection.MultiplyPoint(p);
        // Viewport coordinates run from 0 to 1 and device coordinates from -1 to 1, so 0.5 maps to
        // 0 and 1 maps to 1.
        EXPECT_NEAR(viewport.x * 2 - 1, ndc.x, kTolerance);
        EXPECT_NEAR(viewport.y * 2 - 1, ndc.y, kTolerance);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // The general inverse undoes it.
    const Engine::Matrix4 inverse = viewProjection.Inverse();
    ExpectNear({3, 1, 2}, inverse.MultiplyPoint(viewProjection.MultiplyPoint({3, 1, 2})));
}

TEST_F(RenderCameraTest, OrthographicViewsAreTheSameSizeAtEveryDepthWithParallelRays) {
    Engine::Screen::SetSize(200, 100);
    Camera* camera = MakeCamera("Cam", {0, 0, 0}, Quaternion::Identity());
    camera->orthographic = true;
    // The size is half the height: 2 up and, at an aspect of 200/100 = 2, 4 to the side. The point
    // (4, 2) is therefore the top-right corner at depth 4 and at depth 40 alike.
    camera->orthographicSize = 2.0f;  // 4 high and, on this screen, 8 wide
    ExpectNear({200, 100, 4}, camera->WorldToScreenPoint({4, 2, 4}));
    ExpectNear({200, 100, 40}, camera->WorldToScreenPoint({4, 2, 40}));
    ExpectNear({0, 2, 3}, camera->ViewportToWorldPoint({0.5f, 1, 3}));
    const Engine::Ray corner = camera->ScreenPointToRay({0, 0});
    // Parallel rays differ in where they start, not in direction: the bottom-left pixel's ray
    // begins at that corner of the near plane.
    ExpectNear({-4, -2, camera->nearClip}, corner.origin);
    ExpectNear({0, 0, 1}, corner.direction);
    const Engine::Matrix4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    const Vector3 ndc = viewProjection.MultiplyPoint({4, 2, 4});
    EXPECT_NEAR(1.0f, ndc.x, kTolerance);
    EXPECT_NEAR(1.0f, ndc.y, kTolerance);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // A view of no height gives finite points rather than a division by zero.
    camera->orthographicSize = 0.0f;
    const Vector3 squashed = camera->WorldToScreenPoint({1, 1, 1});
    // Only finiteness is asked for; where the point lands in a view of no height is left open.
    EXPECT_TRUE(std::isfinite(squashed.x) && std::isfinite(squashed.y));
}

TEST_F(RenderCameraTest, MainIsTheFirstEnabledCameraMarkedMainOrTagged) {
    EXPECT_EQ(nullptr, Camera::Main());

    Camera* plain = MakeCamera("Plain", {}, Quaternion::Identity());
    EXPECT_EQ(nullptr, Camera::Main());

    Camera* flagged = MakeCamera("Flagged", {}, Quaternion::Identity());
    flagged->isMain = true;
    Camera* tagged = MakeCamera("Tagged", {}, Quaternion::Identity());
    tagged->Owner().tag = "MainCamera";
    // Both cameras qualify now; the flagged one, which was also made first, is returned.
    EXPECT_EQ(flagged, Camera::Main());

    flagged->SetEnabled(false);
    EXPECT_EQ(tagged, Camera::Main());
    // Deactivating the owner rules a camera out just as disabling the component does. The plain
    // camera is still enabled, yet it is not used as a fallback.
    tagged->Owner().SetActive(false);
    EXPECT_EQ(nullptr, Camera::Main());
    (void)plain;
}

}  // namespace
