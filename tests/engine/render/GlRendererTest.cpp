// Backend selection, the null renderer, and real pixels from the GL renderer on an offscreen
// context (skipped where no offscreen GL context can be made).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backends/Backends.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/services/Screen.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::BackendKind;
using Engine::Image;
using Engine::Quaternion;
using Engine::Vector3;

// Tests set the screen size, install a backend on the fixture's runtime, build a scene with the
// helpers, call Tick() to draw it and then read pixels back with CaptureScreen. The size comes
// first because the captured image is expected to have it.
class RenderBackendTest : public EngineTest::RenderFixture {
protected:
    void TearDown() override {
        // The backends are shut down first, while the runtime they were installed on is still
        // there for the call. This also runs for skipped tests, which never installed a backend.
        Engine::ShutdownBackends(*runtime);
        RenderFixture::TearDown();
    }

    Engine::SceneObject* Make(const char* name, const Vector3& position) {
        Engine::SceneObject* object = World().CreateObject(name);
        object->transform.SetPosition(position);
        return object;
    }
    Engine::MeshRenderer* MakeMesh(const char* name, Engine::MeshPrimitive primitive,
                                   const Vector3& position, const Engine::Color& color) {
        auto* mesh = Make(name, position)->AddComponent<Engine::MeshRenderer>();
        mesh->mesh = primitive;
        mesh->color = color;
        return mesh;
    }
    /// A camera at z = -5 looking along +z, a light from the upper left behind it.
    Engine::Camera* MakeStage() {
        auto* camera = Make("Camera", {0, 0, -5})->AddComponent<Engine::Camera>();
        // Pure blue marks the background: the objects in these scenes are red, green or white, so
        // a pixel check can tell an object from empty space.
        camera->clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
        auto* light = Make("Sun", {})->AddComponent<Engine::Light>();
        light->GetTransform().SetRotation(Quaternion::Euler(40, 30, 0));
        return camera;
    }
    bool StartOffscreen() {
        return Engine::InstallBackends(*runtime, BackendKind::Offscreen, "render test");
    }
    // Takes fractions of the image, with fy counted from the top row; 0.5 of 160 is column 80.
    // Both must stay below 1, since 1 would give an index one past the last pixel.
    static const uint8_t* At(const Image& image, float fx, float fy) {
        return image.Pixel(static_cast<int32_t>(fx * image.width),
                           static_cast<int32_t>(fy * image.height));
    }
};

TEST_F(RenderBackendTest, HeadlessRunsGetTheNullRendererAndABlankScreen) {
    // With the first argument true, the second decides: false gives the headless backend here, and
    // true gives the offscreen one in the next test.
    EXPECT_EQ(BackendKind::Headless, Engine::ChooseBackend(true, false));
    ASSERT_TRUE(Engine::InstallBackends(*runtime, BackendKind::Headless, "t"));
    ASSERT_NE(nullptr, Engine::ActiveRenderer());
    EXPECT_STREQ("null", Engine::ActiveRenderer()->Name());
    Engine::Screen::SetSize(64, 32);
    Tick();
    Image shot;
    ASSERT_TRUE(Engine::ActiveRenderer()->CaptureScreen(shot));
    // The null renderer draws nothing but still hands back an image of the current screen size, so
    // callers of CaptureScreen get usable dimensions.
    EXPECT_EQ(64, shot.width);
    EXPECT_EQ(32, shot.height);
    EXPECT_EQ(0, shot.Pixel(10, 10)[0]);
    EXPECT_FALSE(Engine::BackendQuitRequested());
}

TEST_F(RenderBackendTest, OffscreenGlDrawsALitCubeTheRightWayUp) {
    // Asked before anything is installed, so a machine without an offscreen context skips the test
    // instead of failing at the ASSERT below.
    if (!Engine::SdlWindow::OffscreenAvailable()) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    EXPECT_EQ(BackendKind::Offscreen, Engine::ChooseBackend(true, true));
    Engine::Screen::SetSize(160, 120);
    ASSERT_TRUE(StartOffscreen());
    EXPECT_STREQ("gl", Engine::ActiveRenderer()->Name());
    MakeStage();
    MakeMesh("Cube", Engine::MeshPrimitive::Cube, {0, 0, 0}, Engine::Color::Red())
        ->GetTransform()
        .SetRotation(Quaternion::Euler(0, 30, 0));
    // Above the cube (+y) and on its right (+x): those must show at the top and on the right.
    MakeMesh("Above", Engine::MeshPrimitive::Sphere, {0, 1.5f, 0}, Engine::Color::Green());
    MakeMesh("Right", Engine::MeshPrimitive::Sphere, {2.2f, 0, 0}, Engine::Color::White());
    Tick();

    Image shot;
    ASSERT_TRUE(Engine::ActiveRenderer()->CaptureScreen(shot));
    ASSERT_EQ(160, shot.width);
    ASSERT_EQ(120, shot.height);
    // Setting this variable to a path saves the picture for a person to look at; the checks do not
    // depend on it.
    if (const char* path = std::getenv("VELA_RENDER_TEST_SHOT")) {
        Engine::WritePng(path, shot);
    }
    // Lit surfaces get loose bounds because their brightness depends on the shading. The corner
    // shows only the clear colour, which no light touches, so it is compared exactly.
    const uint8_t* centre = At(shot, 0.5f, 0.5f);
    EXPECT_GT(centre[0], 80);
    EXPECT_LT(centre[1], 40);
    EXPECT_LT(centre[2], 40);
    const uint8_t* corner = shot.Pixel(0, 0);
    EXPECT_EQ(0, corner[0]);
    EXPECT_EQ(0, corner[1]);
    EXPECT_EQ(255, corner[2]);
    const uint8_t* above = At(shot, 0.5f, 0.2f);  // image rows run top-down
    EXPECT_GT(above[1], 60);
    EXPECT_LT(above[0], 40);
    const uint8_t* right = At(shot, 0.82f, 0.5f);
    // Red above 60 rules out the blue background, and blue above 60 rules out the red cube, which
    // leaves the white sphere.
    EXPECT_GT(right[0], 60);
    EXPECT_GT(right[2], 60);
}

TEST_F(RenderBackendTest, CamerasDrawInDepthOrderIntoTheirViewportsWithTextures) {
    if (!Engine::SdlWindow::OffscreenAvailable()) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    Engine::Screen::SetSize(100, 50);
    ASSERT_TRUE(StartOffscreen());
    // Made first but deeper: it must draw after the full-screen camera, over its right half.
    auto* inset = Make("Inset", {0, 0, -5})->AddComponent<Engine::Camera>();
    // Cameras draw in rising depth, so 1 puts this one after the stage camera, which keeps the
    // default depth.
    inset->depth = 1;
    inset->viewportRect = {0.5f, 0.0f, 0.5f, 1.0f};
    inset->clearColor = {1.0f, 1.0f, 0.0f, 1.0f};
    inset->cullingMask = 0;  // draws no layer: only its clear colour shows
    MakeStage();

    // The texture is written under the content root's textures folder before the first Tick, and
    // meshes then name it relative to that folder.
    Image green;
    green.Resize(2, 2, 0, 255, 0);
    ASSERT_TRUE(Engine::WritePng(
        (runtime->Config().contentRoot / "textures" / "green.png").string(), green));
    // White leaves the texture's own green unchanged, so the green read back must come from the
    // file.
    auto* quad = MakeMesh("Quad", Engine::MeshPrimitive::Quad, {0, 0, 0}, Engine::Color::White());
    quad->texture = "green.png";
    quad->GetTransform().SetLocalScale({4, 4, 4});
    // This cube is there to cause the warning. Far behind the quad at z = 50, it does not reach
    // the pixels checked below.
    MakeMesh("Missing", Engine::MeshPrimitive::Cube, {0, 0, 50}, Engine::Color::White())->texture =
        "not-there.png";

    // The capture starts before the first Tick so that it catches the warning from the first
    // attempt to load. A count of one also shows that green.png loaded without complaint.
    Engine::LogCapture log;
    Tick(3);
    EXPECT_EQ(1u, log.Count(Engine::LogSeverity::Warning));  // once, not every frame

    Image shot;
    ASSERT_TRUE(Engine::ActiveRenderer()->CaptureScreen(shot));
    // Column 40 is on the quad but left of the inset, which starts at column 50. Column 2 is past
    // the quad's edge, and column 75 is the middle of the inset.
    const uint8_t* onQuad = shot.Pixel(40, 25);
    EXPECT_LT(onQuad[0], 40);
    EXPECT_GT(onQuad[1], 120);
    const uint8_t* background = shot.Pixel(2, 25);
    EXPECT_EQ(255, background[2]);
    const uint8_t* insetPixel = shot.Pixel(75, 25);
    EXPECT_EQ(255, insetPixel[0]);
    EXPECT_EQ(255, insetPixel[1]);
    // Zero blue shows that the inset's yellow replaced the stage camera's blue, so the inset was
    // drawn second although it was made first.
    EXPECT_EQ(0, insetPixel[2]);
}

// A runtime set up without a content folder.
class NoContentRenderTest : public RenderBackendTest {
protected:
    // The empty path is what the renderer reports as no content folder being set.
    std::filesystem::path ContentRoot() const override { return {}; }
};

TEST_F(NoContentRenderTest, TexturesDrawThePlainColourAndSayThatNoContentFolderIsSet) {
    if (!Engine::SdlWindow::OffscreenAvailable()) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    Engine::Screen::SetSize(40, 30);
    ASSERT_TRUE(StartOffscreen());
    MakeStage();
    // The colour is green this time, so that the mesh's plain colour can be told from the blue
    // background when the texture is unavailable.
    auto* quad = MakeMesh("Quad", Engine::MeshPrimitive::Quad, {0, 0, 0}, Engine::Color::Green());
    quad->texture = "green.png";
    quad->GetTransform().SetLocalScale({4, 4, 4});

    Engine::LogCapture log;
    Tick(2);
    // Two frames are drawn but one warning is expected, so the failure must be remembered between
    // frames.
    EXPECT_EQ(1u, log.Count(Engine::LogSeverity::Warning));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Texture 'green.png' cannot be read: no content folder is set"));
    Image shot;
    ASSERT_TRUE(Engine::ActiveRenderer()->CaptureScreen(shot));
    EXPECT_GT(At(shot, 0.5f, 0.5f)[1], 120);
}

}  // namespace
