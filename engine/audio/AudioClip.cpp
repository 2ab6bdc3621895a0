/*
 * Wraps sample data, shared with the voices and read-only, in clips and derives their length in
 * seconds, which is 0 without data.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace Engine {

AudioClip::AudioClip(std::string clipName, std::shared_ptr<const AudioClipData> data)
    : data_(std::move(data)) {
    name = std::move(clipName);
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string clipName, int32_t channels,
                                                  int32_t frequency, std::vector<float> samples) {
    auto data = std::make_shared<AudioClipData>();
    data->channels = channels > 0 ? channels : 1;
    data->frequency = frequency > 0 ? frequency : 48000;
    // Drops a trailing partial frame: 7 stereo samples become 6, which is 3 frames. The fallback
    // to one channel above keeps the divisor from being 0.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(data->channels));
    data->frames = static_cast<int64_t>(samples.size()) / data->channels;
    data->samples = std::move(samples);
    return std::make_unique<AudioClip>(std::move(clipName), std::move(data));
}

double AudioClip::Length() const {
    return data_ && data_->frequency > 0
               ? static_cast<double>(data_->frames) / static_cast<double>(data_->frequency)
               : 0.0;
}

}  // namespace Engine
