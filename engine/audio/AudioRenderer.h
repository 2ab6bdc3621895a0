#pragma once
// Mixes the voices the main thread last published into stereo float frames. The audio device
// calls Render from its own thread (or the main thread, for the null device); the main thread
// only publishes new voice states through a triple buffer, so Render never waits on a lock.

#include <cstdint>

#include "engine/audio/detail/TripleBuffer.h"
#include "engine/audio/detail/Voice.h"

namespace Engine {

class AudioRenderer {
public:
    static constexpr int32_t kChannels = 2;

    /// Main thread: the state to fill, then Publish.
    detail::FrameState& Back() { return states_.Back(); }
    void Publish() { states_.Publish(); }

    /// Mixing thread: `frames` interleaved stereo frames into `out` (overwritten).
    void Render(float* out, int64_t frames);

private:
    void MixVoice(const detail::VoiceState& state, float* out, int64_t frames);

    detail::TripleBuffer<detail::FrameState> states_;
};

}  // namespace Engine
