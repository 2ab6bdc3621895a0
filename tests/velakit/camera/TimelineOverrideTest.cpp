// A timeline's camera track overrides the attached camera's view: a blend of two cameras by the
// track's weight, shaken when asked, until released; the attached camera stays attached.
#include <gtest/gtest.h>

#include <limits>

#include "tests/velakit/camera/CameraFixture.h"

namespace {

class TimelineOverrideTest : public VelaTest::CameraFixture {
protected:
    // Reads the game camera's own place in the scene, which the main camera's position is measured
    // against.
    Engine::Vector3 At(const std::string& name) {
        return Camera(name)->Owner().transform.Position();
    }
};

TEST_F(TimelineOverrideTest, TheTrackBlendsTwoCamerasUntilReleased) {
    main->SetGameCamera(Camera("Left"));
    const Engine::Vector3 left = At("Left");
    const Engine::Vector3 front = At("Front");
    struct Case {
        const char* what;
        const char* cam1;
        const char* cam2;
        float weight;
        Engine::Vector3 expected;
    };
    // The weight is held to 0..1: 0.5 gives the midpoint and 3.0 counts as 1. NaN counts as 0, the
    // first camera. With no first camera the weight has no effect, so 0.2 still shows Front fully.
    const Case cases[] = {
        {"half way", "Left", "Front", 0.5f, (left + front) * 0.5f},
        {"all the way", "Left", "Front", 1.0f, front},
        {"a weight past the end is the end", "Left", "Front", 3.0f, front},
        {"a weight that is not a number is the first camera", "Left", "Front",
         std::numeric_limits<float>::quiet_NaN(), left},
        {"only a second camera is shown alone", nullptr, "Front", 0.2f, front},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces the override of the one before, with no release between them.
        main->SetTimelineOverride(c.cam1 != nullptr ? Camera(c.cam1) : nullptr, Camera(c.cam2),
                                  c.weight);
        Tick();
        EXPECT_NEAR((MainPosition() - c.expected).Magnitude(), 0.0f, 1e-3);
        EXPECT_EQ(main->attachedCamera(), Camera("Left"));
    }
    main->SetTimelineOverride(nullptr, nullptr, 0.5f);
    EXPECT_FALSE(main->IsTimelineOverriding()) << "no camera releases it";
    Tick();
    EXPECT_NEAR((MainPosition() - left).Magnitude(), 0.0f, 1e-3) << "back to the attached view";
}

TEST_F(TimelineOverrideTest, TheTracksShakeStaysWithinItsIntensityAndEndsWithIt) {
    main->SetGameCamera(Camera("Front"));
    const Engine::Vector3 front = At("Front");
    bool moved = false;
    for (int i = 0; i < 8; ++i) {
        // Both the attached and the overriding camera are Front, so any distance from it is the
        // shake alone.
        main->SetTimelineOverride(Camera("Front"), nullptr, 0.0f, 1.0f);
        Tick();
        const float off = (MainPosition() - front).Magnitude();
        // At intensity 1 the offset may reach 0.5; the small extra is for rounding.
        EXPECT_LE(off, 0.5f + 1e-4);
        // Gathered over eight frames, because a single frame's offset may happen to be close to
        // zero.
        moved = moved || off > 1e-4f;
    }
    EXPECT_TRUE(moved);
    main->ReleaseTimelineOverride();
    Tick();
    EXPECT_NEAR((MainPosition() - front).Magnitude(), 0.0f, 1e-4);
}

}  // namespace
