#pragma once
// The device of headless runs and tests: no sound card, so the audio system mixes on the
// engine's clock and positions advance exactly with game frames. The mixed output may be
// written to a WAV file.

#include "engine/audio/AudioDevice.h"

namespace Engine {

class NullAudioDevice final : public AudioDevice {
public:
    bool Open(int32_t frequency, AudioRenderer&) override {
        frequency_ = frequency;
        return true;
    }
    void Close() override {}
    int32_t Frequency() const override { return frequency_; }
    bool MixesOnEngineClock() const override { return true; }

private:
    int32_t frequency_ = 48000;
};

}  // namespace Engine
