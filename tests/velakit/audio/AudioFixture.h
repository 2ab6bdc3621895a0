#pragma once
// A started scene (tests/data/velakit/core "Start") on a clock of 1/64 s frames, whose times add
// up exactly, and helpers that make sounds with generated clips on the null audio device.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/audio/AudioSettings.h"
#include "velakit/audio/Sound.h"
#include "velakit/options/OptionsData.h"

namespace VelaTest {

class AudioFixture : public VelaFixture {
protected:
    static constexpr double kStep = 1.0 / 64;
    static constexpr int kPerSecond = 64;

    void SetUp() override {
        RegisterTypesOnce();
        Engine::RuntimeConfig config = ContentConfig("core");
        config.fixedFrameSeconds = kStep;
        runtime = std::make_unique<Engine::Runtime>(config);
        ASSERT_TRUE(Load("Start"));
        ASSERT_NE(Handler(), nullptr);
        // The levels the tests expect are the sounds' own: the player's volumes at full.
        fullVolume.sfxVolume = fullVolume.musicVolume = fullVolume.speechVolume = 1;
        Settings().optionsRecord = &fullVolume;
    }

    Vela::OptionsData fullVolume;

    Engine::AudioSystem& Audio() { return runtime->Audio(); }
    Vela::AudioSettings& Settings() { return Vela::AudioSettings::Current(); }

    /// A clip known to the run under `id`.
    Engine::AudioClip* Clip(const std::string& id, double seconds, float level = 0.5f) {
        if (Engine::AudioClip* known = Audio().Clips().Find(id)) {
            return known;
        }
        Audio().Clips().Add(id, EngineTest::LevelClip(seconds, level));
        return Audio().Clips().Find(id);
    }

    /// A sound with a source holding `clip`.
    template <class T = Vela::Sound>
    T* NewSound(const std::string& objectName, Engine::AudioClip* clip = nullptr) {
        Engine::SceneObject* object = World().CreateObject(objectName);
        auto* source = object->AddComponent<Engine::AudioSource>();
        source->playOnCreation = false;
        source->clip = clip;
        return object->AddComponent<T>();
    }

    void Seconds(double seconds) { Tick(static_cast<int>(seconds * kPerSecond)); }
};

}  // namespace VelaTest
