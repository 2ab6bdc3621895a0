#pragma once
// A sound asset: interleaved float samples decoded whole (short effects), or a source of a
// stream that each playing voice opens for itself (long tracks). The sample data is shared with
// the voices that play it, so a clip destroyed while it sounds leaves them playing to their end.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

/// Reads a clip's frames in order; owned by one voice, used on the mixing thread only.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    /// Up to `frames` interleaved frames into `out`; fewer only at the end of the clip.
    virtual int64_t Read(float* out, int64_t frames) = 0;
    /// Moves to `frame` (0 .. frame count); false when the stream cannot.
    virtual bool Seek(int64_t frame) = 0;
};

/// What voices share of a clip: the format and either the samples or the way to open a stream.
struct AudioClipData {
    int32_t channels = 1;
    int32_t frequency = 48000;
    /// Frames (samples per channel).
    int64_t frames = 0;
    /// Interleaved samples of a decoded clip; empty for a streamed one.
    std::vector<float> samples;
    /// A new stream at frame 0 (streamed clips), or nullptr when it cannot be opened.
    std::function<std::unique_ptr<AudioStream>()> openStream;

    bool IsStreamed() const { return samples.empty() && openStream != nullptr; }
};

class AudioClip final : public Object {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, std::shared_ptr<const AudioClipData> data);

    /// A decoded clip of interleaved samples (`samples.size()` a multiple of `channels`).
    static std::unique_ptr<AudioClip> FromSamples(std::string clipName, int32_t channels,
                                                  int32_t frequency, std::vector<float> samples);

    int32_t Channels() const { return data_ ? data_->channels : 1; }
    int32_t Frequency() const { return data_ ? data_->frequency : 48000; }
    /// Length in frames, the unit of sample positions.
    int64_t Samples() const { return data_ ? data_->frames : 0; }
    /// Length in seconds.
    double Length() const;
    bool IsStreamed() const { return data_ && data_->IsStreamed(); }
    const std::shared_ptr<const AudioClipData>& Data() const { return data_; }

private:
    std::shared_ptr<const AudioClipData> data_;
};

}  // namespace Engine
