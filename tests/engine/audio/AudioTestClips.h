#pragma once
// Generated clips for the audio tests: no sound files needed.

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace EngineTest {

/// A mono sine of `hz` at `amplitude`, `seconds` long.
inline std::unique_ptr<Engine::AudioClip> ToneClip(double seconds, double hz = 440,
                                                   float amplitude = 0.5f, int frequency = 48000) {
    std::vector<float> samples(static_cast<size_t>(seconds * frequency));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz *
                                                             static_cast<double>(i) / frequency));
    }
    return Engine::AudioClip::FromSamples("tone", 1, frequency, std::move(samples));
}

/// A mono clip of one constant level.
inline std::unique_ptr<Engine::AudioClip> LevelClip(double seconds, float level,
                                                    int frequency = 48000) {
    return Engine::AudioClip::FromSamples(
        "level", 1, frequency, std::vector<float>(static_cast<size_t>(seconds * frequency), level));
}

/// Root mean square of the left channel of interleaved stereo frames [first, first + count).
inline double LeftRms(const std::vector<float>& stereo, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = first; i < first + count && i * 2 < stereo.size(); ++i) {
        sum += static_cast<double>(stereo[i * 2]) * stereo[i * 2];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

}  // namespace EngineTest
