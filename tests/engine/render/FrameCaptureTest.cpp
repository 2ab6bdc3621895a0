// Capturing what one camera drew: its rectangle of the frame, the right way up.
#include <gtest/gtest.h>

#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/ScenePixelFixture.h"

namespace {

class FrameCaptureTest : public EngineTest::ScenePixelFixture {};

TEST_F(FrameCaptureTest, ACameraCapturesItsOwnRectangleOfTheFrame) {
    if (!StartOffscreen(100, 60)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    auto* full = World().CreateObject("Full")->AddComponent<Engine::Camera>();
    full->clearColor = {0, 0, 1, 1};
    // The inset covers the right half's top two thirds; drawn later, over the full camera.
    auto* inset = World().CreateObject("Inset")->AddComponent<Engine::Camera>();
    inset->depth = 1;
    inset->viewportRect = {0.5f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f};
    inset->clearColor = {1, 1, 0, 1};
    Render();

    Engine::Image part;
    ASSERT_TRUE(Engine::CaptureCamera(*Engine::ActiveRenderer(), *inset, part));
    ASSERT_EQ(50, part.width);
    ASSERT_EQ(40, part.height);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{49, 39}, std::pair{25, 20}}) {
        EXPECT_EQ(255, part.Pixel(x, y)[0]) << x << "," << y;
        EXPECT_EQ(0, part.Pixel(x, y)[2]) << x << "," << y;
    }
    ASSERT_TRUE(Engine::CaptureCamera(*Engine::ActiveRenderer(), *full, part));
    EXPECT_EQ(100, part.width);
    // The full camera's capture holds the inset at the top right and its own blue below it.
    EXPECT_EQ(255, part.Pixel(99, 0)[0]);
    EXPECT_EQ(255, part.Pixel(99, 59)[2]);
    EXPECT_EQ(0, part.Pixel(99, 59)[0]);

    // A camera with an empty rectangle captures nothing and leaves the image as it was.
    inset->viewportRect = {0.5f, 0.5f, 0.0f, 0.5f};
    EXPECT_FALSE(Engine::CaptureCamera(*Engine::ActiveRenderer(), *inset, part));
    EXPECT_EQ(100, part.width);
}

}  // namespace
