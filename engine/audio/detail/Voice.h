#pragma once
// What the main thread and the mixing thread share of one playing sound. Fields marked "mixer"
// are touched by the mixing thread only; the atomics carry its results back.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine::detail {

struct VoiceShared {
    std::shared_ptr<const AudioClipData> clip;
    /// Streamed clips: the voice's own reader (mixer, once handed over).
    std::unique_ptr<AudioStream> stream;
    /// Frame position as the mixer last left it.
    std::atomic<int64_t> position{0};
    /// The clip ran out without looping.
    std::atomic<bool> finished{false};
    /// The last seek request the mixer carried out.
    std::atomic<uint32_t> seekDone{0};

    double cursor = 0;          // mixer
    uint32_t seekApplied = 0;   // mixer
    float gainLeft = 0;         // mixer: gains reached by the last block
    float gainRight = 0;        // mixer
    bool started = false;       // mixer
    std::vector<float> window;  // mixer: decoded frames of a stream
    int64_t windowStart = 0;    // mixer
    int64_t windowFrames = 0;   // mixer
    int64_t streamFrame = 0;    // mixer: where the stream reads next
};

/// One voice as the main thread wants it this frame.
struct VoiceState {
    std::shared_ptr<VoiceShared> voice;
    float gainLeft = 1;
    float gainRight = 1;
    /// Clip frames per output frame (pitch and the clip's rate against the device's).
    double step = 1;
    bool loop = false;
    bool paused = false;
    int64_t seekTo = 0;
    uint32_t seekRequest = 0;
};

struct FrameState {
    std::vector<VoiceState> voices;
};

}  // namespace Engine::detail
