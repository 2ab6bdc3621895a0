// Letterboxing to the settings' aspect ratio: the playable area on wide and tall screens, the
// ratios refused, the main camera's view and a split screen fitted into the area, and a pointer
// on the bars held to the view's edge.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/services/Screen.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/camera/PlayableScreen.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/input/PlayerInput.h"

namespace {

using Engine::Rect;
using Vela::PlayableScreen;

// Compares rectangles by field within 1e-3, for pixel areas and viewport fractions alike. The
// tests below first check the area arithmetic of PlayableScreen on its own, then run the camera
// scene on a 1280 by 720 screen letterboxed to 4:3 and check that the view, a split screen and the
// pointer keep to that area. Settings changed during a test reach the view when the next frame
// runs.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

TEST(PlayableScreenArea, TheLargestCentredRectangleOfTheWantedShape) {
    // NaN compares false with every number, so a test for a ratio at or below 0 would not catch
    // it.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Engine::Vector2 screen;
        bool force;
        float aspect;
        Rect area;
        bool valid = true;
    };
    // On the wide screen the full height gives 720 * 4 / 3 = 960 across, leaving (1280 - 960) / 2
    // = 160 at each side. On the tall one the width sets the size, leaving (1280 - 720) / 2 = 280
    // above and below. A refused ratio falls back to the whole screen.
    const Case cases[] = {
        {"not forced: the whole screen", {1280, 720}, false, 1.0f, {0, 0, 1280, 720}},
        {"a wide screen has bars at the sides", {1280, 720}, true, 4.0f / 3.0f, {160, 0, 960, 720}},
        {"a tall screen has bars above and below", {720, 1280}, true, 1.0f, {0, 280, 720, 720}},
        {"the screen's own shape has no bars", {1280, 720}, true, 16.0f / 9.0f, {0, 0, 1280, 720}},
        {"a ratio of 0 is refused", {1280, 720}, true, 0.0f, {0, 0, 1280, 720}, false},
        {"a ratio that is not a number is refused",
         {1280, 720},
         true,
         kNaN,
         {0, 0, 1280, 720},
         false},
        {"an unforced bad ratio is no matter", {1280, 720}, false, -2.0f, {0, 0, 1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts false so that a call which never writes the flag fails the rows that expect true.
        bool valid = false;
        ExpectRect(PlayableScreen::Area(c.screen, c.force, c.aspect, &valid), c.area);
        EXPECT_EQ(valid, c.valid);
    }
    // Limit keeps the overlap: 100 to 300 across is cut to 160 to 300, which is 140 wide.
    ExpectRect(PlayableScreen::Limit({100, 100, 200, 100}, {160, 0, 960, 720}),
               {160, 100, 140, 100});
    // This one ends at 100, short of the area's edge at 160, so its width becomes 0 rather than
    // 100 - 160 = -60.
    ExpectRect(PlayableScreen::Limit({0, 0, 100, 100}, {160, 0, 960, 720}), {160, 0, 0, 100});
}

class PlayableScreenTest : public VelaTest::CameraFixture {
protected:
    void SetUp() override {
        // The screen size is shared static state, so it is read before anything changes it and put
        // back in TearDown for the tests that follow.
        width_ = Engine::Screen::Width();
        height_ = Engine::Screen::Height();
        CameraFixture::SetUp();
        Engine::Screen::SetSize(1280, 720);
        settings = Vela::KickStarter::settingsManager();
        settings->forceAspectRatio = true;
        settings->wantedAspectRatio = 4.0f / 3.0f;
        // One frame lets the main camera take up the new screen size and ratio before a test reads
        // its view.
        Tick();
    }
    void TearDown() override {
        Engine::Screen::SetSize(width_, height_);
        CameraFixture::TearDown();
    }

    Vela::SettingsManager* settings = nullptr;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
};

TEST_F(PlayableScreenTest, TheViewAndASplitScreenFitTheLetterbox) {
    ExpectRect(main->GetPlayableScreenArea(false, false), {160, 0, 960, 720});
    // The same area as fractions of the screen: 160 / 1280 = 0.125 and 960 / 1280 = 0.75.
    ExpectRect(main->GetPlayableScreenArea(true, true), {0.125f, 0, 0.75f, 1});
    ExpectRect(main->GetCamera()->viewportRect, {0.125f, 0, 0.75f, 1});
    EXPECT_FALSE(main->IsPointInCamera({100, 360})) << "the bar is not the view";
    // Cut on two sides: 0 to 400 across becomes 160 to 400, and 600 to 800 stops at the screen's
    // 720.
    ExpectRect(main->LimitMenuToAspect({0, 600, 400, 200}), {160, 600, 240, 120});

    ASSERT_TRUE(main->SetSplitScreen(Camera("Left"), Camera("Right"),
                                     Vela::CameraSplitOrientation::Vertical, true, 0.5f, 0.5f));
    // Each view gets half of the 0.75 wide area, not of the screen, so the second starts at 0.125
    // + 0.375 = 0.5. No frame runs in between: the split sets both viewports at once.
    ExpectRect(main->GetCamera()->viewportRect, {0.125f, 0, 0.375f, 1});
    ExpectRect(Camera("Right")->GetEngineCamera()->viewportRect, {0.5f, 0, 0.375f, 1});

    settings->forceAspectRatio = false;
    Tick();
    // The split follows the playable area when it changes.
    ExpectRect(main->GetCamera()->viewportRect, {0, 0, 0.5f, 1});
    main->RemoveSplitScreen();
    ExpectRect(main->GetCamera()->viewportRect, {0, 0, 1, 1});
}

TEST_F(PlayableScreenTest, ARefusedRatioWarnsAndUsesTheWholeScreen) {
    // The capture must exist before the frame below, since that is when the ratio is read and the
    // warning logged.
    Engine::LogCapture log;
    settings->wantedAspectRatio = -1.0f;
    Tick();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "wanted aspect ratio must be above 0"));
    ExpectRect(main->GetCamera()->viewportRect, {0, 0, 1, 1});
}

TEST_F(PlayableScreenTest, APointerOnABarPointsAtTheViewsNearestEdge) {
    settings->inputMethod = Vela::InputMethod::TouchScreen;
    // Script frames are absolute, and the next one to run is the current count plus 1. The touch
    // ends at base + 3, after the two frames run here, so it is still down when the pointer is
    // read.
    const uint64_t base = Engine::Time::FrameCount() + 1;
    Engine::ScriptedInput script;
    script.AddTouch(base, 0, Engine::TouchPhase::Began, 40, 300);
    script.AddTouch(base + 3, 0, Engine::TouchPhase::Ended, 40, 300);
    runtime->SetInput(std::make_unique<Engine::HeadlessInput>(std::move(script)));
    Tick(2);
    const Engine::Vector2 at = Vela::KickStarter::playerInput()->GetMousePosition();
    // The touch at x = 40 lies on the left bar and is moved to the view's edge at 160, while y =
    // 300 is inside the view and stays.
    EXPECT_NEAR(at.x, 160.0f, 1e-3);
    EXPECT_NEAR(at.y, 300.0f, 1e-3);
}

}  // namespace
