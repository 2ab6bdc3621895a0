// The SDL device (SDL's "dummy" driver in tests): its own thread pulls the mix, and positions
// read on the main thread move on and never go back while the main thread keeps publishing.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace EngineTest {
namespace {

TEST(SdlAudioDeviceTest, TheDeviceThreadMixesAndPositionsMoveOnConsistently) {
    Engine::RuntimeConfig config;
    config.audioBackend = "sdl";
    config.fixedFrameSeconds = 0.01;
    Engine::Runtime runtime(config);
    if (runtime.Audio().MixesOnEngineClock()) {
        GTEST_SKIP() << "no SDL audio driver here";
    }
    runtime.Audio().Clips().Add("tone", ToneClip(5.0));
    auto* source = runtime.World().CreateObject("source")->AddComponent<Engine::AudioSource>();
    source->playOnCreation = false;
    source->clip = runtime.Audio().Clips().Find("tone");
    source->loop = true;
    source->Play();

    int64_t last = 0;
    bool wentBack = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->TimeSamples() < 4800 && std::chrono::steady_clock::now() < until) {
        runtime.Tick();
        source->volume = source->volume > 0.5f ? 0.25f : 1.0f;  // keep states coming
        const int64_t now = source->TimeSamples();
        wentBack = wentBack || now < last;
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(source->TimeSamples(), 4800) << "the device's thread mixed a tenth of a second";
    EXPECT_FALSE(wentBack);
    source->SetTimeSamples(100);
    EXPECT_EQ(source->TimeSamples(), 100) << "a seek reads back before the device has run it";
}

}  // namespace
}  // namespace EngineTest
