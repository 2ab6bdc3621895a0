// Window pacing with a clock the test drives: frames never come faster than the cap, a late frame
// is not made up for, and a swap that already waited (vsync) is not held back further.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/sdl/FramePacer.h"

namespace {

struct FakeTime {
    double now = 0;
    std::vector<double> sleeps;
};

Engine::FramePacer PacerOn(FakeTime& time, double framesPerSecond) {
    return Engine::FramePacer(
        framesPerSecond, [&time] { return time.now; },
        [&time](double seconds) {
            time.sleeps.push_back(seconds);
            time.now += seconds;
        });
}

TEST(FramePacer, FastFramesAreHeldToTheCap) {
    FakeTime time;
    Engine::FramePacer pacer = PacerOn(time, 50);
    // Frames that take 1 ms, as a swap that does not wait gives them: 100 shown frames take
    // 99 intervals, not 0.1 s.
    for (int frame = 0; frame < 100; ++frame) {
        time.now += 0.001;
        pacer.FrameShown();
    }
    EXPECT_NEAR(time.now, 0.001 + 99 * 0.02, 1e-9);
    EXPECT_EQ(time.sleeps.size(), 99u);
    EXPECT_NEAR(time.sleeps.back(), 0.019, 1e-9);
}

TEST(FramePacer, SlowOrAlreadyPacedFramesAreNotHeldBack) {
    FakeTime time;
    Engine::FramePacer pacer = PacerOn(time, 50);
    pacer.FrameShown();
    time.now += 0.5;  // a stall
    pacer.FrameShown();
    time.now += 0.02;  // then frames exactly at the rate (vsync): no waiting, no burst to catch up
    pacer.FrameShown();
    time.now += 0.02;
    pacer.FrameShown();
    EXPECT_TRUE(time.sleeps.empty());

    // A rate of 0 (unknown display) falls back to 60 a second.
    FakeTime other;
    EXPECT_NEAR(PacerOn(other, 0).Interval(), 1.0 / 60.0, 1e-12);
}

}  // namespace
