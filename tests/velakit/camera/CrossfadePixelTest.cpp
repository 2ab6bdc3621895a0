// The main camera's pictures drawn offscreen: half way through a crossfade, the picture of the old
// view lies at half strength over the new one; a split screen shows each view in its own half;
// a view letterboxed to a narrower shape leaves black bars at the sides.
// Skips where no offscreen GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backends/Backends.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/services/Screen.h"
#include "tests/engine/ui/UiPixelFixture.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/save/SaveSystem.h"

namespace {

// The pixel tests' comparison with a committed reference image.
struct Reference : EngineTest::UiPixelFixture {
    using UiPixelFixture::ExpectMatchesReference;
};

class CrossfadePixelTest : public VelaTest::CameraFixture {
protected:
    void SetUp() override {
        if (!Engine::SdlWindow::OffscreenAvailable()) {
            GTEST_SKIP() << "no offscreen GL context here";
        }
        CameraFixture::SetUp();
        Engine::Screen::SetSize(160, 90);
        ASSERT_TRUE(Engine::InstallBackends(*runtime, Engine::BackendKind::Offscreen, "camera"));
        Vela::KickStarter::saveSystem()->screenCapture = [](Engine::Image& out) {
            Engine::Renderer* renderer = Engine::ActiveRenderer();
            return renderer != nullptr && renderer->CaptureScreen(out);
        };
        started = true;
    }
    void TearDown() override {
        if (started) {
            Vela::KickStarter::saveSystem()->screenCapture = nullptr;
            Engine::ShutdownBackends(*runtime);
        }
        CameraFixture::TearDown();
    }
    static Engine::Image Shot() {
        Engine::Image shot;
        EXPECT_TRUE(Engine::ActiveRenderer()->CaptureScreen(shot));
        return shot;
    }
    static int Channel(const Engine::Image& image, int c) {
        return image.Pixel(image.width / 2, image.height / 2)[c];
    }
    /// Channel `c` of the pixel at a fraction `x` across the image, half way up.
    static int ChannelAt(const Engine::Image& image, float x, int c) {
        return image.Pixel(static_cast<int>(image.width * x), image.height / 2)[c];
    }

    bool started = false;
};

TEST_F(CrossfadePixelTest, HalfWayThePictureOfTheOldViewLiesHalfOverTheNewOne) {
    main->SetGameCamera(Camera("Left"));
    Tick(2);
    const Engine::Image red = Shot();
    main->Crossfade(1.0f, Camera("Front"));
    Tick();   // the picture is taken at the end of this frame
    Tick(4);  // 0.5 s of 1 s
    const Engine::Image half = Shot();
    Tick(5);
    ASSERT_FALSE(main->IsCrossfading());
    const Engine::Image blue = Shot();

    ASSERT_GT(Channel(red, 0), Channel(red, 2)) << "the old view is red";
    ASSERT_GT(Channel(blue, 2), Channel(blue, 0)) << "the new view is blue";
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(Channel(half, c), (Channel(red, c) + Channel(blue, c)) / 2, 6) << c;
    }
    Reference::ExpectMatchesReference(half, "../../velakit/camera/crossfade-half");
}

using SplitScreenPixelTest = CrossfadePixelTest;

TEST_F(SplitScreenPixelTest, EachViewFillsItsOwnSideOfTheScreen) {
    ASSERT_TRUE(main->SetSplitScreen(Camera("Left"), Camera("Front"),
                                     Vela::CameraSplitOrientation::Vertical, true, 0.5f, 0.5f));
    Tick(2);
    const Engine::Image split = Shot();
    EXPECT_GT(ChannelAt(split, 0.25f, 0), ChannelAt(split, 0.25f, 2) + 60)
        << "the main view, on the left, looks at the red wall";
    EXPECT_GT(ChannelAt(split, 0.75f, 2), ChannelAt(split, 0.75f, 0) + 60)
        << "the second view, on the right, looks at the blue wall";
    Reference::ExpectMatchesReference(split, "../../velakit/camera/split-vertical");

    main->RemoveSplitScreen();
    Tick(2);
    const Engine::Image whole = Shot();
    EXPECT_GT(ChannelAt(whole, 0.5f, 0), ChannelAt(whole, 0.5f, 2) + 60)
        << "the main view fills the screen again, the red wall in its middle";
    EXPECT_LT(ChannelAt(whole, 0.75f, 2), 60) << "the second view is gone";
}

TEST_F(SplitScreenPixelTest, ALetterboxedViewLeavesBlackBarsAtTheSides) {
    Vela::SettingsManager* settings = Vela::KickStarter::settingsManager();
    settings->forceAspectRatio = true;
    settings->wantedAspectRatio = 1.0f;
    main->SetGameCamera(Camera("Front"));
    Tick(2);
    const Engine::Image boxed = Shot();
    for (const float bar : {0.05f, 0.95f}) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(ChannelAt(boxed, bar, c), 0) << bar << " is a bar";
        }
    }
    EXPECT_GT(ChannelAt(boxed, 0.5f, 2), ChannelAt(boxed, 0.5f, 0) + 60) << "the blue wall";
    Reference::ExpectMatchesReference(boxed, "../../velakit/camera/letterbox-square");
}

}  // namespace
