// A finger on the touch screen scrolls the attached drag camera: the input enters the camera drag
// once the finger has moved off its starting point, the camera keeps within its limits, and a
// finger resting where it came down or a camera system turned off scrolls nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/HeadlessInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/camera/GameCamera2DDrag.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/input/PlayerInput.h"

namespace {

using Engine::TouchPhase;
using Vela::DragState;

constexpr float kY = 360;
// Long enough for a hard drag to carry the camera to either limit.
constexpr int kHeldFrames = 240;

class CameraDragInputTest : public VelaTest::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        Vela::KickStarter::settingsManager()->inputMethod = Vela::InputMethod::TouchScreen;
        drag = Find<Vela::GameCamera2DDrag>("Drag");
        ASSERT_NE(drag, nullptr);
        main->SetGameCamera(drag);
    }

    /// A finger comes down at `fromX`, moves to `toX` over four frames, rests there for
    /// kHeldFrames and lifts; frames count from the next tick.
    void PlayDrag(float fromX, float toX) {
        const uint64_t base = Engine::Time::FrameCount() + 1;
        Engine::ScriptedInput script;
        script.AddTouch(base, 0, TouchPhase::Began, fromX, kY);
        for (int i = 1; i <= 4; ++i) {
            script.AddTouch(base + i, 0, TouchPhase::Moved, fromX + (toX - fromX) * i / 4.0f, kY);
        }
        script.AddTouch(base + 5 + kHeldFrames, 0, TouchPhase::Ended, toX, kY);
        runtime->SetInput(std::make_unique<Engine::HeadlessInput>(std::move(script)));
    }

    Vela::GameCamera2DDrag* drag = nullptr;
};

TEST_F(CameraDragInputTest, AFingerDragScrollsTheDragCameraWithinItsLimits) {
    struct Case {
        const char* what;
        float fromX;
        float toX;
        bool camerasOn;
        int way;  // the way the camera scrolls: 1 right, -1 left, 0 not at all
    };
    const Case cases[] = {
        {"dragged left, it scrolls right up to its limit", 1000, 300, true, 1},
        {"dragged right, it scrolls left down to its limit", 300, 1000, true, -1},
        {"a finger resting where it came down is a press", 640, 640, true, 0},
        {"with the camera system off nothing scrolls", 1000, 300, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Vela::KickStarter::stateHandler()->SetCameraSystem(c.camerasOn);
        PlayDrag(c.fromX, c.toX);
        const Vela::PlayerInput* input = Vela::KickStarter::playerInput();
        bool sawCameraDrag = false;
        float lowest = 0;
        float highest = 0;
        for (int f = 0; f < kHeldFrames + 5; ++f) {
            Tick();
            sawCameraDrag = sawCameraDrag || input->GetDragState() == DragState::_Camera;
            lowest = std::min(lowest, drag->GetPosition().x);
            highest = std::max(highest, drag->GetPosition().x);
        }
        EXPECT_EQ(sawCameraDrag, c.way != 0);
        EXPECT_GE(lowest, -3.0f);
        EXPECT_LE(highest, 4.0f);
        // Held hard towards a limit, the camera goes most of the way there.
        EXPECT_GT(c.way > 0 ? highest : 0, c.way > 0 ? 2.0f : -1);
        EXPECT_LT(c.way < 0 ? lowest : 0, c.way < 0 ? -1.5f : 1);
        if (c.way == 0) {
            EXPECT_EQ(lowest, 0.0f);
            EXPECT_EQ(highest, 0.0f);
        }
        EXPECT_EQ(drag->GetPosition().y, 0.0f) << "the locked axis never moves";
        bool letGo = false;
        for (int i = 0; i < 2; ++i) {
            Tick();
            letGo = letGo || input->GetMouseState() == Vela::MouseState::LetGo;
        }
        EXPECT_EQ(input->GetDragState(), DragState::None) << "lifting the finger ends the drag";
        EXPECT_EQ(letGo, c.way == 0) << "only a press lets go where it rests; a scroll does not";
    }
}

}  // namespace
