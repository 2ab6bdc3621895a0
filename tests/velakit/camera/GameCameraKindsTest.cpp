// The first-person camera's pitch, head bob and attachment, and the 2D drag camera's scrolling
// (moving, or shifting the view of a perspective camera).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Matrix4.h"
#include "engine/services/Screen.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/camera/FirstPersonCamera.h"
#include "velakit/camera/GameCamera2DDrag.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/PlayerInput.h"

namespace {

class FirstPersonCameraTest : public VelaTest::CameraFixture {
protected:
    Vela::FirstPersonCamera* Eyes() { return Find<Vela::FirstPersonCamera>("Eyes"); }
};

TEST_F(FirstPersonCameraTest, ThePitchEasesToItsTargetWithinTheLimits) {
    Vela::FirstPersonCamera* eyes = Eyes();
    ASSERT_NE(eyes, nullptr);
    eyes->SetPitch(30.0f);
    Tick();
    EXPECT_GT(eyes->GetPitch(), 0.0f);
    EXPECT_LT(eyes->GetPitch(), 30.0f);
    Tick(4);  // a speed-7 lerp is done in 2 / 7 s
    EXPECT_EQ(eyes->GetPitch(), 30.0f);
    EXPECT_NEAR(eyes->Owner().transform.LocalEulerAngles().x, 30.0f, 1e-3);
    eyes->SetPitch(-80.0f, true);
    EXPECT_EQ(eyes->GetPitch(), -60.0f);
}

// Looking past a limit and back: the view follows the way back at once and stays there, rather
// than being pulled back towards a target beyond the limit.
TEST_F(FirstPersonCameraTest, LookingPastALimitAndBackDoesNotDriftBack) {
    Vela::FirstPersonCamera* eyes = Eyes();
    eyes->IncreasePitch(5.0f);  // 75 degrees asked, 60 allowed
    Tick();
    EXPECT_EQ(eyes->GetPitch(), 60.0f);
    eyes->IncreasePitch(-2.0f);
    Tick(10);
    EXPECT_EQ(eyes->GetPitch(), 30.0f);
    EXPECT_EQ(eyes->GetTargetPitch(), 30.0f);
}

TEST_F(FirstPersonCameraTest, TheHeadBobsOnlyWhileThePlayerWalks) {
    Vela::FirstPersonCamera* eyes = Eyes();
    Engine::SceneObject& hero = *World().FindObject("Hero");
    Tick(2);
    EXPECT_NEAR(eyes->Owner().transform.LocalPosition().y, 1.6f, 1e-5) << "standing still";
    float lowest = 1.6f;
    float highest = 1.6f;
    for (int i = 0; i < 16; ++i) {
        hero.transform.SetPosition(hero.transform.Position() + Engine::Vector3{0, 0, 0.25f});
        Tick();
        lowest = std::min(lowest, eyes->Owner().transform.LocalPosition().y);
        highest = std::max(highest, eyes->Owner().transform.LocalPosition().y);
    }
    EXPECT_NEAR(highest, 1.6f + 0.2f, 0.05f) << "walking at 2 m/s bobs by the full amount";
    EXPECT_NEAR(lowest, 1.6f - 0.2f, 0.05f);
}

TEST_F(FirstPersonCameraTest, FirstPersonMovementLooksThroughThePlayersEyesInGameplay) {
    Vela::SettingsManager* settings = Vela::KickStarter::settingsManager();
    const Vela::MovementMethod authored = settings->movementMethod;
    settings->movementMethod = Vela::MovementMethod::FirstPerson;
    main->SetGameCamera(Camera("Left"));
    main->ForceOverlayForFrames(3);  // a passing cutscene state; its end enters Normal again
    Tick(4);
    settings->movementMethod = authored;
    EXPECT_EQ(main->attachedCamera(), Eyes());
    EXPECT_NEAR(MainPosition().y, 1.6f, 1e-4);
}

// The drag arrives as the input leaves it; the input's own update is off so it stays as set.
class GameCamera2DDragTest : public VelaTest::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        Vela::KickStarter::stateHandler()->SetInputSystem(false);
    }
    void Drag(float x) {
        Vela::PlayerInput* input = Vela::KickStarter::playerInput();
        input->dragState = Vela::DragState::_Camera;
        input->dragVector = {x, 0};
    }
};

class GameCamera2DDragLongFrameTest : public GameCamera2DDragTest {
protected:
    double FrameSeconds() const override { return 0.5; }
};

// A long frame (half a second) with a hard drag: the camera never leaves its limits, whichever
// way it is dragged, and the locked axis never moves.
TEST_F(GameCamera2DDragLongFrameTest, TheLimitedAxisStaysWithinItsLimitsAtALargeFrameStep) {
    auto* drag = Find<Vela::GameCamera2DDrag>("Drag");
    ASSERT_NE(drag, nullptr);
    main->SetGameCamera(drag);
    for (const float way : {-4000.0f, 4000.0f}) {
        for (int i = 0; i < 40; ++i) {
            Drag(way);
            Tick();
            const Engine::Vector2 at = drag->GetPosition();
            ASSERT_GE(at.x, -3.0f) << i;
            ASSERT_LE(at.x, 4.0f) << i;
            ASSERT_EQ(at.y, 0.0f);
        }
    }
    EXPECT_LT(drag->GetPosition().x, 0.0f) << "dragged right at last, it scrolled left";
}

TEST_F(GameCamera2DDragTest, DraggingScrollsTheViewAndItCoastsToAStop) {
    auto* drag = Find<Vela::GameCamera2DDrag>("Drag");
    main->SetGameCamera(drag);
    Drag(-200.0f);
    Tick(4);
    const float dragged = drag->GetPosition().x;
    EXPECT_GT(dragged, 0.0f) << "dragging left scrolls right";
    Drag(0.0f);
    Tick(40);
    const float coasted = drag->GetPosition().x;
    EXPECT_GT(coasted, dragged);
    Tick(8);
    EXPECT_NEAR(drag->GetPosition().x, coasted, 1e-3);
    EXPECT_NEAR(MainPosition().x, coasted, 1e-3) << "the main camera follows it";
}

}  // namespace

// A 2D perspective drag camera scrolls by shifting the vanishing point: the main camera stays
// where the drag camera stands, and the picture, its rays and what the renderer draws move
// together; a camera attached after it draws straight ahead again.
TEST_F(GameCamera2DDragTest, A2DPerspectiveScrollShiftsTheViewNotTheCamera) {
    auto* drag = Find<Vela::GameCamera2DDrag>("Drag");
    ASSERT_NE(drag, nullptr);
    drag->is2D = true;
    drag->GetEngineCamera()->orthographic = false;
    main->SetGameCamera(drag);
    drag->SetPosition({0.5f, 0.0f});
    Tick();
    const Engine::Camera* lens = main->GetCamera();
    ASSERT_NE(lens, nullptr);
    EXPECT_NEAR(MainPosition().x, 0.0f, 1e-4) << "the camera did not move";

    const Engine::Vector3 ahead{0, 0, 0};
    const float width = static_cast<float>(Engine::Screen::Width());
    const Engine::Vector3 onScreen = lens->WorldToScreenPoint(ahead);
    EXPECT_NEAR(onScreen.x, width * 0.25f, 0.5f) << "scrolled right, the scenery moves left";
    const Engine::Vector4 clip = lens->ProjectionMatrix() * lens->ViewMatrix() *
                                 Engine::Vector4{ahead.x, ahead.y, ahead.z, 1.0f};
    EXPECT_NEAR(clip.x / clip.w, -0.5f, 1e-4) << "the renderer draws it where the camera says";
    const Engine::Ray ray = lens->ScreenPointToRay({onScreen.x, onScreen.y});
    const float along = (ahead - ray.origin).Magnitude();
    EXPECT_NEAR((ray.origin + ray.direction * along - ahead).Magnitude(), 0.0f, 1e-3)
        << "a tap on it finds it";

    main->SetGameCamera(Camera("Left"));
    Tick();
    EXPECT_EQ(lens->lensShift, Engine::Vector2{}) << "the next camera draws straight ahead";
}
