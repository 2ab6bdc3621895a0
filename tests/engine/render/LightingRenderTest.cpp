// Scenes drawn by the GL renderer offscreen and compared with reference images in
// tests/data/engine/render/: a spot light's cone on a floor, fog over a row of cubes in a
// camera that leaves the bottom tenth of the screen to the UI, a full-screen fade at half, and
// the shadows of a spot light and of a directional light.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/backends/Backends.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/ScenePixelFixture.h"

namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;

class LightingRenderTest : public EngineTest::ScenePixelFixture {
protected:
    static constexpr int32_t kWidth = 160;
    static constexpr int32_t kHeight = 120;

    Engine::SceneObject* Make(const char* name, const Vector3& position) {
        Engine::SceneObject* object = World().CreateObject(name);
        object->transform.SetPosition(position);
        return object;
    }
    Engine::MeshRenderer* MakeMesh(const char* name, Engine::MeshPrimitive primitive,
                                   const Vector3& position, const Vector3& scale,
                                   const Color& color) {
        auto* mesh = Make(name, position)->AddComponent<Engine::MeshRenderer>();
        mesh->mesh = primitive;
        mesh->color = color;
        mesh->GetTransform().SetLocalScale(scale);
        return mesh;
    }
    /// A camera above a grey floor, looking down at it and along +z.
    Engine::Camera* MakeRoom() {
        auto* camera = Make("Camera", {0, 3, -6})->AddComponent<Engine::Camera>();
        camera->GetTransform().SetRotation(Quaternion::Euler(25, 0, 0));
        camera->clearColor = {0.1f, 0.1f, 0.15f, 1.0f};
        MakeMesh("Floor", Engine::MeshPrimitive::Plane, {0, 0, 4}, {20, 1, 30},
                 {0.8f, 0.8f, 0.8f, 1.0f});
        auto* settings = Make("Settings", {})->AddComponent<Engine::RenderSettings>();
        settings->ambientColor = {0.15f, 0.15f, 0.15f, 1.0f};
        return camera;
    }
    Engine::Light* MakeTorch(const Vector3& position, const Vector3& target) {
        auto* light = Make("Torch", position)->AddComponent<Engine::Light>();
        light->lightType = Engine::LightType::Spot;
        light->color = {1.0f, 0.9f, 0.7f, 1.0f};
        light->intensity = 2.0f;
        light->range = 12.0f;
        light->spotAngle = 40.0f;
        light->GetTransform().SetRotation(
            Quaternion::LookRotation((target - position).Normalized(), Vector3::Up()));
        return light;
    }
    /// A box on the floor under a light of `type` from the upper left: the floor behind the
    /// box darkens once the light casts shadows, and nothing else does.
    void ExpectShadowBehindTheBox(Engine::LightType type, const std::string& reference) {
        Engine::Camera* camera = MakeRoom();
        MakeMesh("Box", Engine::MeshPrimitive::Cube, {0, 0.5f, 2}, {1, 1, 1},
                 {0.9f, 0.3f, 0.2f, 1});
        const Vector3 lightAt{-2, 4, 0};
        Engine::Light* light = MakeTorch(lightAt, {1, 0, 3});
        light->lightType = type;
        // A point inside the box near its far top corner: the floor beyond it along the light
        // is in the box's shadow, and the camera sees that spot past the box's side.
        const Vector3 inBox{0.3f, 0.7f, 2.3f};
        const Vector3 along = type == Engine::LightType::Spot ? (inBox - lightAt).Normalized()
                                                              : light->GetTransform().Forward();
        const Vector3 onFloor = inBox + along * (-inBox.y / along.y);
        const Vector3 screen = camera->WorldToScreenPoint(onFloor);
        const auto x = static_cast<int32_t>(screen.x);
        const auto y = kHeight - 1 - static_cast<int32_t>(screen.y);

        const Engine::Image lit = Render();
        EXPECT_EQ(0u, Engine::ActiveRenderer()->SceneStats().shadowDrawCalls);
        light->shadows = true;
        const Engine::Image shadowed = Render();
        ExpectMatchesScene(shadowed, reference);
        ASSERT_NE(nullptr, shadowed.Pixel(x, y));
        EXPECT_LT(int{shadowed.Pixel(x, y)[0]} + 60, int{lit.Pixel(x, y)[0]}) << x << "," << y;
        // The cone's bright floor in front of the box stays lit.
        const Vector3 front = camera->WorldToScreenPoint({0.5f, 0, 1.2f});
        const uint8_t* before =
            lit.Pixel(static_cast<int32_t>(front.x), kHeight - 1 - static_cast<int32_t>(front.y));
        const uint8_t* after = shadowed.Pixel(static_cast<int32_t>(front.x),
                                              kHeight - 1 - static_cast<int32_t>(front.y));
        ASSERT_NE(nullptr, before);
        EXPECT_NEAR(before[0], after[0], 3);
        EXPECT_GT(Engine::ActiveRenderer()->SceneStats().shadowDrawCalls, 0u);
    }
};

TEST_F(LightingRenderTest, ASpotLightLightsOnlyItsConeAndTheCubeInIt) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    MakeRoom();
    MakeMesh("Box", Engine::MeshPrimitive::Cube, {0, 0.5f, 2}, {1, 1, 1}, {0.9f, 0.3f, 0.2f, 1});
    MakeMesh("Shelf", Engine::MeshPrimitive::Cube, {-4, 0.5f, 2}, {1, 1, 1}, {0.2f, 0.4f, 0.9f, 1});
    MakeTorch({0, 4, 0}, {0, 0, 2});
    const Engine::Image shot = Render();
    ExpectMatchesScene(shot, "spot_light");
    // Inside the cone the floor is lit well above the ambient outside it.
    const uint8_t* inside = shot.Pixel(62, 52);
    const uint8_t* outside = shot.Pixel(140, 52);
    ASSERT_NE(nullptr, inside);
    ASSERT_NE(nullptr, outside);
    EXPECT_GT(int{inside[0]}, int{outside[0]} + 80);
}

TEST_F(LightingRenderTest, FogHidesFarCubesInACameraAboveTheBottomTenth) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    Engine::Camera* camera = MakeRoom();
    camera->viewportRect = {0.0f, 0.1f, 1.0f, 0.9f};
    auto* sun = Make("Sun", {})->AddComponent<Engine::Light>();
    sun->GetTransform().SetRotation(Quaternion::Euler(50, 30, 0));
    for (int i = 0; i < 5; ++i) {
        MakeMesh("Desk", Engine::MeshPrimitive::Cube, {-1.5f + 0.8f * i, 0.5f, 1.0f + 5.0f * i},
                 {1, 1, 1}, {0.9f, 0.5f, 0.1f, 1});
    }
    auto* settings = World().FindFirst<Engine::RenderSettings>();
    ASSERT_NE(nullptr, settings);
    settings->fog = true;
    settings->fogColor = {0.6f, 0.65f, 0.7f, 1.0f};
    settings->fogStart = 4.0f;
    settings->fogEnd = 24.0f;
    const Engine::Image shot = Render();
    ExpectMatchesScene(shot, "fog_viewport");
    // The bottom tenth is outside the camera: it stays as the fresh frame left it, black.
    const uint8_t* below = shot.Pixel(kWidth / 2, kHeight - 2);
    ASSERT_NE(nullptr, below);
    EXPECT_EQ(0, below[0] + below[1] + below[2]);
}

TEST_F(LightingRenderTest, AFullScreenFadeAtHalfDarkensTheSceneByHalf) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    MakeRoom();
    MakeMesh("Box", Engine::MeshPrimitive::Cube, {0, 0.5f, 2}, {1, 1, 1}, {0.9f, 0.3f, 0.2f, 1});
    MakeTorch({0, 4, 0}, {0, 0, 2});
    const Engine::Image clear = Render();
    AddFade(0.5f);
    const Engine::Image faded = Render();
    ExpectMatchesScene(faded, "fade_half");
    for (const auto& [x, y] : {std::pair{kWidth / 2, kHeight * 3 / 4}, std::pair{8, 8}}) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(clear.Pixel(x, y)[c] / 2, faded.Pixel(x, y)[c], 2) << x << "," << y;
        }
    }
}

TEST_F(LightingRenderTest, ASpotLightCastsShadowsWhenAskedTo) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    ExpectShadowBehindTheBox(Engine::LightType::Spot, "spot_shadow");
}

TEST_F(LightingRenderTest, ADirectionalLightCastsShadowsWhenAskedTo) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    ExpectShadowBehindTheBox(Engine::LightType::Directional, "directional_shadow");
}

TEST_F(LightingRenderTest, LightsPastTheShadowSlotsLightWithoutShadowsAndSaySoOnce) {
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    MakeRoom();
    MakeMesh("Box", Engine::MeshPrimitive::Cube, {0, 0.5f, 2}, {1, 1, 1}, {0.9f, 0.3f, 0.2f, 1});
    for (int i = 0; i < 6; ++i) {
        MakeTorch({-3.0f + static_cast<float>(i), 4, 0}, {0, 0, 2})->shadows = true;
    }
    Engine::LogCapture log;
    Render();
    Render();
    EXPECT_EQ(1u, log.Count(Engine::LogSeverity::Warning));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "More than 4 lights cast shadows; the renderer gives shadows to the "
                             "first ones only."));
}

}  // namespace
