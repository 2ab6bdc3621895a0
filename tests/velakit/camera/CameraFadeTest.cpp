// Fades: their timing under each pause behaviour and time scale, continuing from where a fade
// stands, what the drawing pass puts over the screen, and the forced overlay.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "tests/velakit/camera/CameraFixture.h"
#include "velakit/core/StateHandler.h"

namespace {

using Vela::CameraFadePauseBehaviour;

class CameraFadeTest : public VelaTest::CameraFixture {
protected:
    void Pause(bool paused) { Vela::KickStarter::stateHandler()->SetEnforcePauseMode(paused); }
};

TEST_F(CameraFadeTest, AFadeOutFromHalfCoveredReachesFullCoverInHalfItsDuration) {
    main->FadeOut(1.0f, true, CameraFadePauseBehaviour::Hold);
    Tick(4);
    ASSERT_NEAR(main->GetFadeAlpha(), 0.5f, 1e-4) << "half way along the eased curve";
    main->FadeOut(2.0f, false, CameraFadePauseBehaviour::Hold);
    Tick(4);
    EXPECT_NEAR(main->GetFadeAlpha(), 0.84375f, 1e-3) << "0.5 s of the remaining 1 s";
    EXPECT_TRUE(main->isFading());
    Tick(4);
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f);
    EXPECT_FALSE(main->isFading());
}

TEST_F(CameraFadeTest, AFadeInFromHalfCoveredContinuesDownAStraightLine) {
    main->FadeOut(1.0f, true);
    Tick(4);
    main->FadeIn(2.0f, false);
    Tick(2);  // 0.25 s of the 1 s left
    EXPECT_NEAR(main->GetFadeAlpha(), 0.375f, 1e-4);
    Tick(6);
    EXPECT_EQ(main->GetFadeAlpha(), 0.0f);
}

// A 1 s fade-in at time scale 0: held fades wait for game time, continuing ones run on.
TEST_F(CameraFadeTest, AtTimeScaleZeroOnlyAContinuingFadeProgresses) {
    struct Case {
        CameraFadePauseBehaviour behaviour;
        float alphaAfterHalfASecond;
    };
    const std::vector<Case> cases = {
        {CameraFadePauseBehaviour::Hold, 1.0f},
        {CameraFadePauseBehaviour::Hide, 1.0f},
        {CameraFadePauseBehaviour::Cancel, 1.0f},
        {CameraFadePauseBehaviour::Continue, 0.5f},
    };
    for (const Case& c : cases) {
        Engine::Time::SetTimeScale(1.0f);
        main->FadeIn(1.0f, true, c.behaviour);
        Engine::Time::SetTimeScale(0.0f);
        Tick(4);
        EXPECT_NEAR(main->GetFadeAlpha(), c.alphaAfterHalfASecond, 1e-4)
            << static_cast<int>(c.behaviour);
    }
}

// While the game is paused: Hold keeps the fade drawn and still, Hide keeps it still but
// undrawn, Cancel ends it, Continue goes on.
TEST_F(CameraFadeTest, EachPauseBehaviourActsAsNamedWhileTheGameIsPaused) {
    struct Case {
        CameraFadePauseBehaviour behaviour;
        bool drawn;
        float alpha;
    };
    const std::vector<Case> cases = {
        {CameraFadePauseBehaviour::Hold, true, 1.0f},
        {CameraFadePauseBehaviour::Hide, false, 1.0f},
        {CameraFadePauseBehaviour::Cancel, false, 0.0f},
        {CameraFadePauseBehaviour::Continue, true, 0.5f},
    };
    for (const Case& c : cases) {
        Pause(false);
        Engine::Time::SetTimeScale(1.0f);
        main->FadeIn(1.0f, true, c.behaviour);
        Pause(true);
        Engine::Time::SetTimeScale(0.0f);  // what a pause menu does to game time
        Tick(4);
        const int b = static_cast<int>(c.behaviour);
        EXPECT_EQ(main->Overlay().IsShown(), c.drawn) << b;
        EXPECT_NEAR(main->GetFadeAlpha(), c.alpha, 1e-4) << b;
    }
}

TEST_F(CameraFadeTest, TheDrawingPassCoversTheScreenWithTheFadeTextureAtTheFadesAlpha) {
    EXPECT_FALSE(main->Overlay().IsShown());
    main->FadeOut(1.0f, true);
    Tick(4);
    ASSERT_TRUE(main->Overlay().IsShown());
    EXPECT_EQ(main->Overlay().ShownTexture(), Engine::kUiWhiteTexture) << "plain black";
    EXPECT_NEAR(main->Overlay().ShownAlpha(), 0.5f, 1e-4);
    main->FadeIn(0.0f);
    Tick();
    EXPECT_FALSE(main->Overlay().IsShown());
}

TEST_F(CameraFadeTest, AForcedOverlayCoversTheScreenAndHoldsTheFadeStill) {
    main->FadeIn(1.0f, true, CameraFadePauseBehaviour::Continue);
    main->ForceOverlayForFrames(3);
    EXPECT_EQ(Vela::KickStarter::stateHandler()->gameState(), Vela::GameState::Cutscene);
    Tick(2);
    EXPECT_TRUE(main->IsShowingForcedOverlay());
    EXPECT_NEAR(main->Overlay().ShownAlpha(), 1.0f, 1e-5);
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f) << "the fade waits under the overlay";
    Tick(2);
    EXPECT_FALSE(main->IsShowingForcedOverlay());
    EXPECT_LT(main->GetFadeAlpha(), 1.0f);
}

// Headless there is no picture of the screen to fade from: the view changes at once, and the
// fade that would have had nothing to show is not run.
TEST_F(CameraFadeTest, ACrossfadeWithoutAPictureSaysSoOnceAndCuts) {
    Engine::LogCapture log;
    main->Crossfade(1.0f, Camera("Front"));
    Tick(4);
    EXPECT_EQ(main->attachedCamera(), Camera("Front"));
    EXPECT_FALSE(main->IsCrossfading());
    EXPECT_FALSE(main->Overlay().IsShown());
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Cannot crossfade as the crossfade texture was not succesfully "
                             "generated."));
}

// Times and strengths from content, parameters or saves that are not numbers: nothing waits on
// them and nothing they touch becomes a non-number.
TEST_F(CameraFadeTest, TimesThatAreNotNumbersTakeNoTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    main->FadeOut(nan, false);
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f);
    main->FadeIn(inf, true);
    EXPECT_EQ(main->GetFadeAlpha(), 0.0f);
    EXPECT_FALSE(main->isFading());

    main->SetGameCamera(Camera("Left"));
    main->SetGameCamera(Camera("Right"), nan);
    EXPECT_FALSE(main->IsInTransition());

    main->Shake(nan, 1.0f, Vela::CameraShakeEffect::TranslateAndRotate);
    EXPECT_FALSE(main->IsShaking());
    main->Shake(1.0f, nan, Vela::CameraShakeEffect::TranslateAndRotate);
    Tick(2);
    EXPECT_FALSE(main->IsShaking());
    EXPECT_NEAR(MainPosition().x, 20.0f, 1e-5) << "at the camera, and a number";
}

}  // namespace
