// Text in the world: a sign on a wall drawn by the GL renderer through the UI's text layout and
// glyph atlas, hidden where a pillar stands in front of it (compared with a reference image in
// tests/data/engine/render/).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/ScenePixelFixture.h"

namespace {

using Engine::Vector3;

class WorldTextRenderTest : public EngineTest::ScenePixelFixture {};

// Red pixels (the sign's letters) in columns [x0, x1) of the image.
int RedPixels(const Engine::Image& shot, int32_t x0, int32_t x1) {
    int count = 0;
    for (int32_t y = 0; y < shot.height; ++y) {
        for (int32_t x = std::max(x0, 0); x < std::min(x1, shot.width); ++x) {
            const uint8_t* p = shot.Pixel(x, y);
            count += p[0] > 150 && p[1] < 80 && p[2] < 80 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(WorldTextRenderTest, ASignOnAWallReadsFromTheFrontAndHidesBehindWhatStandsBeforeIt) {
    constexpr int32_t kWidth = 160;
    constexpr int32_t kHeight = 120;
    if (!StartOffscreen(kWidth, kHeight)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    Engine::SceneObject* eye = World().CreateObject("Camera");
    eye->transform.SetPosition({0, 0, -4});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    World().CreateObject("Settings")->AddComponent<Engine::RenderSettings>()->ambientColor =
        Engine::Color::White();
    auto* wall = World().CreateObject("Wall")->AddComponent<Engine::MeshRenderer>();
    wall->color = {0.5f, 0.5f, 0.5f, 1.0f};
    wall->GetTransform().SetPosition({0, 0, 0.5f});
    wall->GetTransform().SetLocalScale({4, 2, 1});
    // Just off the wall's face, facing the camera.
    Engine::SceneObject* sign = World().CreateObject("Sign");
    sign->transform.SetPosition({0, 0, -0.01f});
    auto* text = sign->AddComponent<Engine::TextRenderer>();
    text->text = "EXIT";
    text->characterSize = 0.6f;
    text->color = {0.9f, 0.05f, 0.05f, 1.0f};
    // A pillar before the sign's right end.
    auto* pillar = World().CreateObject("Pillar")->AddComponent<Engine::MeshRenderer>();
    pillar->color = {0.2f, 0.2f, 0.6f, 1.0f};
    pillar->GetTransform().SetPosition({0.5f, 0, -1});
    pillar->GetTransform().SetLocalScale({0.3f, 3, 0.3f});

    const Engine::Image shot = Render();
    ExpectMatchesScene(shot, "world_text_sign");
    // The letters are there on the wall, centred on the sign, and none show through the pillar.
    const auto column = [&](float x) {
        return static_cast<int32_t>(camera->WorldToScreenPoint({x, 0, -0.01f}).x);
    };
    EXPECT_GT(RedPixels(shot, column(-0.9f), column(-0.1f)), 30);
    const Vector3 pillarLeft = camera->WorldToScreenPoint({0.35f, 0, -1.15f});
    const Vector3 pillarRight = camera->WorldToScreenPoint({0.65f, 0, -1.15f});
    EXPECT_EQ(0, RedPixels(shot, static_cast<int32_t>(pillarLeft.x) + 1,
                           static_cast<int32_t>(pillarRight.x) - 1));

    // Seen from behind the wall, the sign is hidden by it.
    eye->transform.SetPosition({0, 0, 4});
    eye->transform.SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(0, RedPixels(Render(), 0, kWidth));
}

}  // namespace
