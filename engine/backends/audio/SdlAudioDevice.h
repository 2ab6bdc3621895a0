#pragma once
// The sound card through SDL: SDL's audio thread calls back for frames and the renderer mixes
// straight into SDL's buffer (float stereo). The main thread never shares a lock with it: voice
// states arrive through the renderer's triple buffer.

#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override;

    /// SDL's audio can start (a driver exists, "dummy" and "disk" included).
    static bool Available();

    bool Open(int32_t frequency, AudioRenderer& renderer) override;
    void Close() override;
    int32_t Frequency() const override { return frequency_; }
    bool MixesOnEngineClock() const override { return false; }

private:
    static void Callback(void* user, uint8_t* stream, int length);

    uint32_t device_ = 0;
    int32_t frequency_ = 48000;
    AudioRenderer* renderer_ = nullptr;
    bool ownsSubsystem_ = false;
};

}  // namespace Engine
