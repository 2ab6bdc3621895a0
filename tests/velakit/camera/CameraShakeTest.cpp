// Shakes: their fall, their end, a shake of no duration, and stopping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Component.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/core/EventManager.h"

namespace {

using Vela::CameraShakeEffect;

// Runs shakes on the main camera in frames of 1/8 s and reads back their strength, their end and
// where the camera is left. Shakes start either between frames or, through ShakeOnUpdate, from a
// component's update inside a frame.
class CameraShakeTest : public VelaTest::CameraFixture {};

TEST_F(CameraShakeTest, AShakeWithoutACurveFallsLinearlyAndEndsOnTime) {
    std::vector<float> heard;
    // The list is declared before the subscription so that it outlives the handler that writes to
    // it.
    Vela::EventSubscription shakes = Vela::EventManager::OnShakeCamera.Add(
        [&](float intensity, float) { heard.push_back(intensity); });
    main->Shake(1.0f, 1.0f, CameraShakeEffect::TranslateAndRotate);
    // Four frames are 0.5 s of 1 s, leaving 0.5; three more reach 0.875 s and leave 0.125, and the
    // eighth ends the shake exactly.
    Tick(4);
    EXPECT_NEAR(main->ShakeIntensity(), 0.5f, 1e-5);
    Tick(3);
    EXPECT_NEAR(main->ShakeIntensity(), 0.125f, 1e-5);
    Tick();
    EXPECT_FALSE(main->IsShaking());
    // The event is heard once with the starting intensity, not again as the shake falls.
    EXPECT_EQ(heard, std::vector<float>{1.0f});
}

TEST_F(CameraShakeTest, ACurveShapesTheFall) {
    main->Shake(2.0f, 1.0f, CameraShakeEffect::Translate,
                Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f));
    // Half way, the curve from 1 to 0.5 gives 0.75, and 2 * 0.75 = 1.5; the fall without a curve
    // would give 1.
    Tick(4);
    EXPECT_NEAR(main->ShakeIntensity(), 1.5f, 1e-4);
}

TEST_F(CameraShakeTest, WithoutAGameCameraTheShakeLeavesTheCameraWhereItStood) {
    const Engine::Vector3 rest = MainPosition();
    main->Shake(1.0f, 0.5f, CameraShakeEffect::Translate);
    Tick();
    EXPECT_GT(Engine::Vector3::Distance(MainPosition(), rest), 0.0f);
    // These frames run past the 0.5 s shake. No game camera resets the position here, so a
    // leftover offset would show.
    Tick(5);
    EXPECT_LT(Engine::Vector3::Distance(MainPosition(), rest), 1e-5);
}

// Starts a shake from inside the frame, before the main camera's late update, as a list does.
class ShakeOnUpdate : public Engine::Component {
public:
    // Left at 0 by the test, where dividing elapsed time by duration would give 0 / 0, hence the
    // NaN checks.
    float duration = 0;
    bool done = false;

protected:
    void OnUpdate() override {
        if (!done) {
            done = true;
            Vela::KickStarter::mainCamera()->Shake(1.0f, duration,
                                                   CameraShakeEffect::TranslateAndRotate);
        }
    }
};

TEST_F(CameraShakeTest, AShakeOfNoDurationEndsAtOnceAndLeavesTheCameraWhole) {
    const Engine::Vector3 rest = MainPosition();
    World().CreateObject("Shaker")->AddComponent<ShakeOnUpdate>();
    Tick(2);
    EXPECT_FALSE(main->IsShaking());
    EXPECT_FALSE(std::isnan(main->ShakeIntensity()));
    const Engine::Vector3 angles = main->Owner().transform.EulerAngles();
    EXPECT_TRUE(std::isfinite(angles.x) && std::isfinite(angles.y) && std::isfinite(angles.z));
    Tick();
    EXPECT_LT(Engine::Vector3::Distance(MainPosition(), rest), 1e-5);
}

TEST_F(CameraShakeTest, ANegativeIntensityStopsAShake) {
    main->Shake(1.0f, 5.0f, CameraShakeEffect::Translate);
    Tick();
    main->Shake(-1.0f, 5.0f, CameraShakeEffect::Translate);
    EXPECT_FALSE(main->IsShaking());
}

}  // namespace
