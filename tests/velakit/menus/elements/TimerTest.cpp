// The timer's bar: smoothing, inversion, and a loading bar that follows the load.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/core/KickStarter.h"
#include "velakit/menus/elements/MenuTimer.h"
#include "velakit/scenes/SceneChanger.h"

namespace {

/// A timer whose measured progress the test sets.
class SetTimer : public Vela::MenuTimer {
public:
    // Tests change this between frames; the bar picks it up through GetProgress at its next
    // PreDisplay.
    float value = 0.0f;
    float GetProgress() const override { return value; }
};

class TimerTest : public VelaTest::ElementFixture {};

TEST_F(TimerTest, AnInvertedSmoothedBarGlidesFromWhereItIsShown) {
    // Shown 0.8 (progress 0.2 inverted); the progress rises to 0.6, so the bar glides down to
    // 0.4 over some frames, never leaving that range.
    SetTimer* timer = Add<SetTimer>("Timer");
    timer->doInvert = true;
    timer->smoothingFactor = 0.5f;
    timer->OnMenuTurnOn(*menu);
    timer->value = 0.2f;
    // There is nothing shown yet to glide from, so the bar goes straight to 1 - 0.2 = 0.8 despite
    // the smoothing.
    timer->PreDisplay(0, 0, true);
    EXPECT_FLOAT_EQ(timer->progress, 0.8f) << "the first frame jumps to the progress";

    timer->value = 0.6f;
    std::vector<float> shown;
    for (int frame = 0; frame < 6; ++frame) {
        Tick();
        timer->PreDisplay(0, 0, true);
        shown.push_back(timer->progress);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        // The small margin allows for float rounding at the end of the glide.
        EXPECT_GE(shown[i], 0.4f - 1e-5f) << "frame " << i;
        // Each frame may stay level or fall but not rise; the first is held against the starting
        // 0.8.
        EXPECT_LE(shown[i], i == 0 ? 0.8f : shown[i - 1]) << "frame " << i;
    }
    EXPECT_GT(shown.front(), 0.5f) << "the first step is part of the way";
    // Six frames are enough to arrive at 1 - 0.6 = 0.4, not merely to come near it.
    EXPECT_FLOAT_EQ(shown.back(), 0.4f);
}

TEST_F(TimerTest, ABarWithoutSmoothingShowsEachValue) {
    SetTimer* timer = Add<SetTimer>("Timer");
    timer->OnMenuTurnOn(*menu);
    // The drop from 0.9 to 0.1 must show in a single frame, with the smoothing factor left as it
    // was made.
    for (float value : {0.3f, 0.9f, 0.1f}) {
        timer->value = value;
        Tick();
        timer->PreDisplay(0, 0, true);
        EXPECT_FLOAT_EQ(timer->progress, value);
    }
}

TEST_F(TimerTest, TheLoadingBarFollowsTheLoad) {
    Settings().useAsyncLoading = true;
    Vela::SceneChanger* changer = Vela::KickStarter::sceneChanger();
    ASSERT_NE(changer, nullptr);
    struct Case {
        bool doInvert;
        float loaded;
        float shown;
    };
    // Inverted rows show one minus the load: 0.25 loaded shows 0.75, and a full load shows 0.
    const Case cases[] = {{false, 0.0f, 0.0f},
                          {false, 0.4f, 0.4f},
                          {false, 0.9f, 0.9f},
                          {true, 0.25f, 0.75f},
                          {true, 1.0f, 0.0f}};
    Vela::MenuTimer* timer = Add<Vela::MenuTimer>("Loading");
    timer->timerType = Vela::Vela_TimerType::LoadingProgress;
    // Smoothing is set on purpose, yet every row expects its exact value after one frame: a
    // loading bar follows the load without gliding.
    timer->smoothingFactor = 0.5f;
    timer->OnMenuTurnOn(*menu);
    for (const Case& c : cases) {
        timer->doInvert = c.doInvert;
        changer->loadingProgress = c.loaded;
        Tick();
        timer->PreDisplay(0, 0, true);
        // GetProgress gives the measured load; inversion only touches the shown progress.
        EXPECT_FLOAT_EQ(timer->GetProgress(), c.loaded);
        EXPECT_FLOAT_EQ(timer->progress, c.shown) << "loaded " << c.loaded;
    }
}

TEST_F(TimerTest, ALoadingBarDuringASynchronousLoadStaysQuiet) {
    Settings().useAsyncLoading = false;
    Vela::SceneChanger* changer = Vela::KickStarter::sceneChanger();
    ASSERT_NE(changer, nullptr);
    Vela::MenuTimer* timer = Add<Vela::MenuTimer>("Loading");
    timer->timerType = Vela::Vela_TimerType::LoadingProgress;
    timer->OnMenuTurnOn(*menu);
    Engine::LogCapture log;
    // Set by hand, with no real load behind it, so the bar is asked for progress that is not being
    // measured. Over three frames it must stay at 0 without that warning.
    changer->isLoading = true;
    for (int32_t frame = 0; frame < 3; ++frame) {
        Tick();
        timer->PreDisplay(0, 0, true);
    }
    EXPECT_FLOAT_EQ(timer->progress, 0.0f);
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Warning, "Cannot get the loading progress"));
    // No load will finish and clear the flag, so the test puts it back itself.
    changer->isLoading = false;
}

}  // namespace
