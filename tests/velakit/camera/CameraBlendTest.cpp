// The shapes of timed changes, the mix of two views, and the main camera's transitions between
// game cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/services/Screen.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/camera/GameCameraData.h"
#include "velakit/camera/MoveMethod.h"
#include "velakit/core/EventManager.h"
#include "velakit/interaction/Hotspot.h"

namespace {

using Vela::MoveMethod;

// Checks camera blending from the inside out, beginning with the function that shapes a progress
// value. The mix of two camera views comes next, and then the main camera, which uses both to move
// between the fixture's cameras over time. Left stands at x = -20 with a field of view of 40 and
// Right at x = 20, so the expected values of a transition can be worked out from its weight. At
// 0.25, for example, Smooth and Curved both give (1 - cos(pi / 4)) / 2 = 0.146447.
TEST(MoveMethodTest, EachShapeBendsTheProgressAsItsFormulaSays) {
    struct Case {
        MoveMethod method;
        float weight;
        float expected;
    };
    const std::vector<Case> cases = {
        {MoveMethod::Linear, 0.25f, 0.25f},     {MoveMethod::Smooth, 0.5f, 0.5f},
        {MoveMethod::Smooth, 0.25f, 0.146447f}, {MoveMethod::Curved, 0.25f, 0.146447f},
        {MoveMethod::EaseIn, 0.5f, 0.292893f},  {MoveMethod::EaseOut, 0.5f, 0.707107f},
        {MoveMethod::Linear, 1.5f, 1.5f},  // not clamped
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vela::Interpolate(c.weight, c.method, nullptr), c.expected, 1e-5)
            << static_cast<int>(c.method) << " at " << c.weight;
    }
}

TEST(MoveMethodTest, ACustomCurveIsReadAcrossItsKeysAndIsCompleteWithoutOne) {
    // The keys run from time 2 to time 6, so the weight is stretched over that span: 0.25 reads
    // the curve at 2 + 0.25 * 4 = 3, where its value is 2.5.
    const Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(2.0f, 0.0f, 6.0f, 10.0f);
    EXPECT_NEAR(Vela::Interpolate(0.25f, MoveMethod::CustomCurve, &curve), 2.5f, 1e-4);
    // A missing or empty curve gives 1, the finished state, so a change that relies on it
    // completes instead of standing still.
    EXPECT_EQ(Vela::Interpolate(0.25f, MoveMethod::CustomCurve, nullptr), 1.0f);
    const Engine::AnimationCurve empty;
    EXPECT_EQ(Vela::Interpolate(0.25f, MoveMethod::CustomCurve, &empty), 1.0f);
}

TEST(GameCameraDataTest, AMixBlendsTheLensAndTakesTheFlagsOfTheOther) {
    Vela::GameCameraData from;
    from.position = {0, 0, 0};
    from.fieldOfView = 40;
    Vela::GameCameraData to;
    to.position = {10, 0, 0};
    to.fieldOfView = 80;
    to.isOrthographic = true;
    const Vela::GameCameraData mix = from.CreateMix(to, 0.25f, Vela::RotationBlend::Spherical);
    EXPECT_NEAR(mix.position.x, 2.5f, 1e-5);
    // 40 + 0.25 * (80 - 40) = 50.
    EXPECT_NEAR(mix.fieldOfView, 50.0f, 1e-4);
    // A flag has no value in between, so the target's is taken already at a quarter of the way.
    EXPECT_TRUE(mix.isOrthographic);
    // The mix limits its weight to 0 to 1, unlike Interpolate, which lets a linear 1.5 through.
    EXPECT_EQ(from.CreateMix(to, -1.0f, Vela::RotationBlend::Spherical).position.x, 0.0f);
    EXPECT_EQ(from.CreateMix(to, 2.0f, Vela::RotationBlend::Spherical).position.x, 10.0f);
}

// A quarter of the way through a 120-degree turn the two blends part: the spherical one has
// turned a quarter of the angle, the normalised linear one less (it eases at the ends).
TEST(GameCameraDataTest, TheRotationBlendTurnsSphericallyOrAlongTheNormalisedLine) {
    Vela::GameCameraData from;
    Vela::GameCameraData to;
    to.rotation = Engine::Quaternion::Euler(0, 120, 0);
    const auto turned = [&](Vela::RotationBlend blend) {
        return Engine::Quaternion::Angle(from.rotation, from.CreateMix(to, 0.25f, blend).rotation);
    };
    // A quarter of 120 degrees.
    EXPECT_NEAR(turned(Vela::RotationBlend::Spherical), 30.0f, 0.05f);
    const float w = 0.25f;
    const Engine::Quaternion nlerp =
        Engine::Quaternion::LerpUnclamped(from.rotation, to.rotation, w);
    EXPECT_NEAR(turned(Vela::RotationBlend::NormalisedLinear),
                Engine::Quaternion::Angle(from.rotation, nlerp), 0.01f);
    // The normalised line gives about 27.8 degrees here, so this bound tells it clearly from the
    // spherical 30.
    EXPECT_LT(turned(Vela::RotationBlend::NormalisedLinear), 28.0f);
}

class CameraTransitionTest : public VelaTest::CameraFixture {};

TEST_F(CameraTransitionTest, AttachingWithoutATimeSnapsToTheGameCameraAndAnnouncesIt) {
    std::vector<float> switches;
    Vela::EventSubscription heard =
        Vela::EventManager::OnSwitchCamera.Add([&](Vela::_Camera*, Vela::_Camera* to, float time) {
            EXPECT_EQ(to, Camera("Left"));
            switches.push_back(time);
        });
    main->SetGameCamera(Camera("Left"));
    EXPECT_EQ(main->attachedCamera(), Camera("Left"));
    EXPECT_NEAR(MainPosition().x, -20.0f, 1e-5);
    EXPECT_NEAR(main->GetCamera()->fieldOfView, 40.0f, 1e-5);
    // One announcement with a time of 0: an immediate switch is reported like a timed one, and
    // only once.
    EXPECT_EQ(switches, std::vector<float>{0.0f});
    EXPECT_FALSE(Camera("Left")->GetEngineCamera()->Enabled())
        << "a game camera only marks a viewpoint";

    // A null camera leaves the attachment as it is and raises no event, so the count below stays
    // at one.
    main->SetGameCamera(nullptr);
    EXPECT_EQ(main->attachedCamera(), Camera("Left")) << "no camera is ignored";
    EXPECT_EQ(switches.size(), 1u);
}

TEST_F(CameraTransitionTest, ASmoothTransitionOfTwoSecondsIsHalfWayAfterOne) {
    main->SetGameCamera(Camera("Left"));
    main->SetGameCamera(Camera("Right"), 2.0f, MoveMethod::Smooth);
    EXPECT_TRUE(main->IsInTransition());
    Tick(8);  // 1 s
    // At a weight of 0.5 the smooth shape is 0.5 as well, so position, field of view and turn are
    // all at their midpoints: x = 0, 60 and 45 degrees.
    EXPECT_NEAR(MainPosition().x, 0.0f, 1e-3);
    EXPECT_NEAR(main->GetCamera()->fieldOfView, 60.0f, 1e-3);
    EXPECT_NEAR(Engine::Quaternion::Angle(main->Owner().transform.Rotation(),
                                          Engine::Quaternion::Euler(0, 45, 0)),
                0.0f, 0.05f);
    Tick(4);  // 1.5 s: past half, slowing down
    // The weight of 0.75 is shaped to (1 - cos(3 pi / 4)) / 2 = 0.853553, which gives -20 + 40 *
    // 0.853553 = 14.142, the same as 20 * cos(pi / 4).
    EXPECT_NEAR(MainPosition().x, 20.0f * std::cos(3.14159265f * 0.25f), 1e-2);
    Tick(4);
    EXPECT_FALSE(main->IsInTransition());
    EXPECT_NEAR(MainPosition().x, 20.0f, 1e-4);
}

TEST_F(CameraTransitionTest, ACurvedTransitionTurnsAlongTheNormalisedLine) {
    main->SetGameCamera(Camera("Left"));
    main->SetGameCamera(Camera("Right"), 2.0f, MoveMethod::Curved);
    Tick(4);  // w = 0.25, shaped (1 - cos(pi / 4)) / 2
    const float weight = Vela::Interpolate(0.25f, MoveMethod::Curved, nullptr);
    const Engine::Quaternion expected = Engine::Quaternion::LerpUnclamped(
        Engine::Quaternion::Identity(), Engine::Quaternion::Euler(0, 90, 0), weight);
    // The expected turn is about 12.35 degrees, while a spherical blend would give 90 * 0.146447 =
    // 13.18, so the small tolerance is enough to tell the two apart.
    EXPECT_NEAR(Engine::Quaternion::Angle(main->Owner().transform.Rotation(), expected), 0.0f,
                0.01f);
}

TEST_F(CameraTransitionTest, TheLastGameplayCameraIsTheOneBeforeTheAttachedOne) {
    Engine::LogCapture log;
    // Before any switch there is no earlier camera: the result is null and a warning is logged, so
    // callers have to expect null.
    EXPECT_EQ(main->GetLastGameplayCamera(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Could not get the last gameplay camera - was it previously set?"));
    main->SetGameCamera(Camera("Left"));
    main->SetGameCamera(Camera("Right"));
    EXPECT_EQ(main->GetLastGameplayCamera(), Camera("Left"));
    // Going back to Left makes Right the last camera. It is simply the one attached before, so
    // returning again and again alternates between two cameras.
    main->SetGameCamera(Camera("Left"));
    EXPECT_EQ(main->GetLastGameplayCamera(), Camera("Right"));
}

// Hotspot icons are placed where the main camera, wherever it has been taken, sees them.
TEST_F(CameraTransitionTest, AHotspotsIconIsWhereTheMainCameraSeesIt) {
    Engine::SceneObject* object = World().CreateObject("Poster");
    // Straight ahead of the Left camera, five units away, so its icon belongs in the middle of the
    // screen with a depth of 5.
    object->transform.SetPosition({-20, 0, 0});
    const Vela::Hotspot* poster = object->AddComponent<Vela::Hotspot>();
    main->SetGameCamera(Camera("Left"));
    Engine::Vector3 onScreen;
    ASSERT_TRUE(poster->GetIconScreenPosition(onScreen));
    EXPECT_NEAR(onScreen.x, Engine::Screen::Width() * 0.5f, 0.5f);
    EXPECT_NEAR(onScreen.y, Engine::Screen::Height() * 0.5f, 0.5f);
    EXPECT_NEAR(onScreen.z, 5.0f, 1e-3);
    main->SetGameCamera(Camera("Front"));
    // The call succeeds although the point lies off the screen, so a true result does not mean
    // that the icon is visible. Callers have to compare the coordinates with the screen size.
    ASSERT_TRUE(poster->GetIconScreenPosition(onScreen));
    EXPECT_LT(onScreen.x, 0.0f) << "off the left of the screen";
}

}  // namespace
