// A split screen: where each view goes, the layouts refused, the action that starts and ends it,
// the second view's lens given back, a split ended by its camera going away, and a save that
// brings it back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/services/Screen.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/actions/catalogue/ActionCameraSplit.h"
#include "velakit/camera/SplitScreen.h"
#include "velakit/save/PlayerData.h"

namespace {

using Engine::Rect;
using Vela::CameraSplitOrientation;
using Vela::SplitScreen;

// Checks MakeLayout on its own, with no world or camera. Rects are fractions of the screen with y
// measured up from the bottom: a main view on top with a share of 0.6 starts at y 0.4.
TEST(SplitScreenLayout, EachViewTakesItsEdgeOrTheLayoutIsRefused) {
    // NaN compares false with everything, so a test for "too small or too large" alone would let
    // it through. It gets its own case.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        CameraSplitOrientation orientation;
        bool isTopLeft;
        float amountMain;
        float amountOther;
        bool accepted;
        Rect main;
        Rect other;
    };
    // The view at the far edge starts at 1 minus its own share, whatever the other view takes.
    // With 0.49 each, the second starts at 0.51 and a gap of 0.02 stays between them.
    const Case cases[] = {
        {"main on top",
         CameraSplitOrientation::Horizontal,
         true,
         0.6f,
         0.4f,
         true,
         {0, 0.4f, 1, 0.6f},
         {0, 0, 1, 0.4f}},
        {"main below",
         CameraSplitOrientation::Horizontal,
         false,
         0.6f,
         0.4f,
         true,
         {0, 0, 1, 0.6f},
         {0, 0.6f, 1, 0.4f}},
        {"main on the left, a gap between",
         CameraSplitOrientation::Vertical,
         true,
         0.49f,
         0.49f,
         true,
         {0, 0, 0.49f, 1},
         {0.51f, 0, 0.49f, 1}},
        {"main on the right",
         CameraSplitOrientation::Vertical,
         false,
         0.3f,
         0.7f,
         true,
         {0.7f, 0, 0.3f, 1},
         {0, 0, 0.7f, 1}},
        {"a whole screen each may overlap",
         CameraSplitOrientation::Vertical,
         true,
         1,
         1,
         true,
         {0, 0, 1, 1},
         {0, 0, 1, 1}},
        {"no share", CameraSplitOrientation::Horizontal, true, 0, 0.5f, false, {}, {}},
        {"more than the screen",
         CameraSplitOrientation::Horizontal,
         true,
         0.5f,
         1.5f,
         false,
         {},
         {}},
        {"not a number", CameraSplitOrientation::Vertical, true, kNaN, 0.5f, false, {}, {}},
        {"a box overlay", CameraSplitOrientation::Overlay, true, 0.5f, 0.5f, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so a warning from a refused layout cannot count for the next
        // one.
        Engine::LogCapture log;
        SplitScreen::Layout layout;
        ASSERT_EQ(SplitScreen::MakeLayout(c.orientation, c.isTopLeft, c.amountMain, c.amountOther,
                                          layout),
                  c.accepted);
        // Refusal and warning go together: an accepted layout must log nothing of the kind.
        EXPECT_EQ(log.Contains(Engine::LogSeverity::Warning, "Cannot split the screen"),
                  !c.accepted);
        if (!c.accepted) {
            continue;
        }
        // The tolerance absorbs float rounding, since 1 - 0.49f need not equal 0.51f to the last
        // bit.
        for (const auto& [got, want] : {std::pair{layout.main, c.main}, {layout.other, c.other}}) {
            EXPECT_NEAR(got.x, want.x, 1e-6);
            EXPECT_NEAR(got.y, want.y, 1e-6);
            EXPECT_NEAR(got.width, want.width, 1e-6);
            EXPECT_NEAR(got.height, want.height, 1e-6);
        }
    }
}

class SplitScreenTest : public VelaTest::CameraFixture {
protected:
    // Orientation and side stay at the action's defaults. The test below relies on them putting
    // the main view on top, which leaves Right the rect {0, 0, 1, 0.5}.
    void RunSplit(bool turnOff) {
        Vela::ActionCameraSplit action;
        action.turnOff = turnOff;
        action.cam1 = Camera("Left");
        action.cam2 = Camera("Right");
        action.splitAmountMain = 0.5f;
        action.splitAmountOther = 0.5f;
        action.AssignValues(nullptr);
        action.Run();
    }
    Engine::Camera* Lens(const std::string& name) { return Camera(name)->GetEngineCamera(); }
    // Turns screen fractions into pixels from the current size, so the tests depend on no fixed
    // resolution. With y growing upwards, 0.75 lies in the upper half.
    Engine::Vector2 ScreenPoint(float x, float y) const {
        return {Engine::Screen::Width() * x, Engine::Screen::Height() * y};
    }
};

TEST_F(SplitScreenTest, TheActionSplitsTheScreenAndTurningOffGivesItBack) {
    Engine::Camera* right = Lens("Right");
    // Without this precondition, finding the lens enabled after the split would prove nothing.
    ASSERT_FALSE(right->Enabled()) << "a game camera's lens is off while the main camera draws";
    RunSplit(false);
    Tick();
    ASSERT_TRUE(main->IsSplitScreen());
    EXPECT_EQ(main->attachedCamera(), Camera("Left"));
    EXPECT_TRUE(right->Enabled()) << "the second view draws through its own lens";
    EXPECT_EQ(right->viewportRect, (Rect{0, 0, 1, 0.5f}));
    EXPECT_TRUE(main->IsPointInCamera(ScreenPoint(0.5f, 0.75f)));
    EXPECT_FALSE(main->IsPointInCamera(ScreenPoint(0.5f, 0.25f)))
        << "taps on the other view are not the main camera's";

    // This runs a new action object, so turning off cannot lean on anything the first action
    // remembered.
    RunSplit(true);
    Tick();
    EXPECT_FALSE(main->IsSplitScreen());
    EXPECT_FALSE(right->Enabled());
    EXPECT_EQ(right->viewportRect, (Rect{0, 0, 1, 1}));
    // The same point was refused during the split, so accepting it now shows that the main view
    // covers the lower half again.
    EXPECT_TRUE(main->IsPointInCamera(ScreenPoint(0.5f, 0.25f)));
}

TEST_F(SplitScreenTest, ASplitWithoutItsSecondCameraOrRefusedLeavesTheWholeScreen) {
    {
        Engine::LogCapture log;
        EXPECT_FALSE(main->SetSplitScreen(Camera("Left"), nullptr, CameraSplitOrientation::Vertical,
                                          true, 0.5f, 0.5f));
        // Front appears only in this refused call. Finding it attached afterwards could only mean
        // that the call changed the camera before it checked the layout.
        EXPECT_FALSE(main->SetSplitScreen(Camera("Front"), Camera("Right"),
                                          CameraSplitOrientation::Overlay, true, 0.5f, 0.5f));
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "no second camera was given"));
        EXPECT_NE(main->attachedCamera(), Camera("Front")) << "a refused split attaches nothing";
    }
    ASSERT_TRUE(main->SetSplitScreen(Camera("Left"), Camera("Right"),
                                     CameraSplitOrientation::Vertical, true, 0.5f, 0.5f));
    Tick();
    // The camera goes away while the split is running, without RemoveSplitScreen being called.
    World().Destroy(World().FindObject("Right"));
    Tick(2);
    EXPECT_FALSE(main->IsSplitScreen());
    // With main on the left at 0.5, x 0.75 belonged to Right during the split.
    EXPECT_TRUE(main->IsPointInCamera(ScreenPoint(0.75f, 0.5f)))
        << "with its other camera gone, the main view fills the screen";
}

TEST_F(SplitScreenTest, ASavedSplitScreenComesBackOnLoad) {
    // The side and the uneven shares are chosen so that swapped amounts or a lost flag would show
    // after loading.
    ASSERT_TRUE(main->SetSplitScreen(Camera("Left"), Camera("Right"),
                                     CameraSplitOrientation::Vertical, false, 0.4f, 0.6f));
    const Vela::PlayerData saved = main->SaveData(Vela::PlayerData{});
    EXPECT_TRUE(saved.isSplitScreen);
    EXPECT_EQ(saved.splitCameraID, 702);
    // Ends the split and attaches a third camera, so whatever the checks after LoadData find must
    // come from the record.
    main->RemoveSplitScreen();
    main->SetGameCamera(Camera("Front"));

    main->LoadData(saved, true);
    ASSERT_TRUE(main->IsSplitScreen());
    EXPECT_EQ(main->attachedCamera(), Camera("Left"));
    EXPECT_EQ(main->Split().Other(), Camera("Right"));
    EXPECT_EQ(main->Split().Orientation(), CameraSplitOrientation::Vertical);
    EXPECT_FALSE(main->Split().IsTopLeft());
    EXPECT_FLOAT_EQ(main->Split().AmountMain(), 0.4f);
    // Main sits on the right with 0.4, so the other view starts at x 0 and takes the remaining
    // 0.6.
    EXPECT_EQ(Lens("Right")->viewportRect, (Rect{0, 0, 0.6f, 1}));

    // Only the flag differs from the saved record. The camera ID still names Right, so the flag
    // alone must decide.
    Vela::PlayerData whole = saved;
    whole.isSplitScreen = false;
    main->LoadData(whole, true);
    EXPECT_FALSE(main->IsSplitScreen()) << "a record without a split ends the one shown";
}

}  // namespace
