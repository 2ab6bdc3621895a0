// The GL renderer's draw list: meshes grouped by texture and mesh cost fewer state changes and,
// drawn as instances, fewer draw calls than in scene order, and draw the same picture; meshes
// outside the view are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/ui/UiPixelFixture.h"

namespace {

using Engine::DrawOrder;
using Engine::Vector3;

class DrawOrderRenderTest : public EngineTest::UiPixelFixture {
protected:
    /// Twelve cubes and spheres in a row, alternating two textures and the two meshes so that
    /// scene order switches something at every draw; and three cubes behind the camera.
    bool Start() {
        if (!StartOffscreen(160, 120)) {
            return false;
        }
        Engine::Image check;
        check.Resize(2, 2, 255, 255, 255);
        for (const char* name : {"a.png", "b.png"}) {
            EXPECT_TRUE(Engine::WritePng((ContentRoot() / "textures" / name).string(), check));
        }
        World().CreateObject("Camera")->AddComponent<Engine::Camera>()->GetTransform().SetPosition(
            {0, 0, -8});
        World().CreateObject("Sun")->AddComponent<Engine::Light>();
        for (int i = 0; i < 12; ++i) {
            auto* mesh = World().CreateObject("Thing")->AddComponent<Engine::MeshRenderer>();
            mesh->GetTransform().SetPosition({-5.5f + static_cast<float>(i), 0, 0});
            mesh->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
            mesh->mesh = i % 2 == 0 ? Engine::MeshPrimitive::Cube : Engine::MeshPrimitive::Sphere;
            mesh->texture = i / 2 % 2 == 0 ? "a.png" : "b.png";
            mesh->color = {0.2f + 0.06f * static_cast<float>(i), 0.5f, 0.3f, 1.0f};
        }
        for (int i = 0; i < 3; ++i) {
            World()
                .CreateObject("Behind")
                ->AddComponent<Engine::MeshRenderer>()
                ->GetTransform()
                .SetPosition({static_cast<float>(i), 0, -20});
        }
        return true;
    }
    static Engine::GlRenderer& Gl() {
        return dynamic_cast<Engine::GlRenderer&>(*Engine::ActiveRenderer());
    }
};

TEST_F(DrawOrderRenderTest,
       SortedDrawsSwitchStateOncePerGroupInstanceRepeatsAndDrawWhatSceneOrderDraws) {
    if (!Start()) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    Gl().SetDrawOrder(DrawOrder::SceneOrder);
    const Engine::Image naive = Render();
    const Engine::RenderStats naiveStats = Gl().SceneStats();
    Gl().SetDrawOrder(DrawOrder::Sorted);
    const Engine::Image sorted = Render();
    const Engine::RenderStats sortedStats = Gl().SceneStats();

    EXPECT_EQ(12u, naiveStats.drawCalls);
    EXPECT_EQ(0u, naiveStats.instances);
    // Sorted, the three of each texture-and-mesh group are instances of one call.
    EXPECT_EQ(4u, sortedStats.drawCalls);
    EXPECT_EQ(12u, sortedStats.instances);
    EXPECT_EQ(3u, sortedStats.culled);
    // Every draw sets culling, winding, texture and mesh in scene order; sorted, the first draw
    // sets all four and then each of the four texture-and-mesh groups switches only what
    // differs.
    EXPECT_EQ(48u, naiveStats.stateChanges);
    EXPECT_EQ(8u, sortedStats.stateChanges);
    // The same picture, but for rounding: instances work out their normals on the device.
    ASSERT_EQ(naive.rgba.size(), sorted.rgba.size());
    int worst = 0;
    for (size_t i = 0; i < naive.rgba.size(); ++i) {
        worst = std::max(worst, std::abs(int{naive.rgba[i]} - int{sorted.rgba[i]}));
    }
    EXPECT_LE(worst, 2);
}

}  // namespace
