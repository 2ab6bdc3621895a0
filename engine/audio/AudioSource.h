#pragma once
// A sound on a scene object: plays a clip (looping or once), and one-shots over it, at a volume
// and pitch, routed to a mixer group, heard flat (2D), from its place relative to the listener
// (3D: distance attenuation and stereo pan), or a blend of both. The playback position is kept
// by the mixer and read back here, consistently, in seconds or in samples (frames of the clip).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace detail {
struct VoiceShared;
struct VoiceState;
}  // namespace detail

class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    Ref<AudioClip> clip;
    /// The mixer group the source feeds; none: straight to the output.
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    /// 0 .. 1.
    float volume = 1;
    /// Playback speed, 0.01 .. 3 (1 is the clip's own speed).
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    /// Plays its clip when enabled.
    bool playOnCreation = true;
    /// Keeps playing while the listener is paused.
    bool ignoreListenerPause = false;
    /// 0: flat; 1: positioned in 3D.
    float spatialBlend = 0;
    /// Full volume up to this distance; beyond it the level falls as minDistance / distance.
    float minDistance = 1;
    /// The level stops falling here.
    float maxDistance = 500;

    /// Starts the clip from the position last set (0 after a stop or a play).
    void Play();
    /// Stops the clip and the one-shots; the position returns to 0.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once over whatever plays, at volume × volumeScale.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    /// The clip is sounding: started, not ended, not paused (by itself or the listener).
    bool IsPlaying() const;
    /// Paused by Pause (not by the listener).
    bool IsPaused() const { return paused_; }
    /// Position in frames of the clip.
    int64_t TimeSamples() const;
    /// Clamped to the clip.
    void SetTimeSamples(int64_t samples);
    double TimeSeconds() const;
    void SetTimeSeconds(double seconds);

    void VisitFields(FieldVisitor& visitor) override;

    /// Audio system: appends this frame's voices with their gains.
    struct Pose {
        float gainLeft = 1;
        float gainRight = 1;
    };
    void CollectVoices(std::vector<detail::VoiceState>& out, bool listenerPaused, Pose spatial,
                       int32_t deviceFrequency);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::shared_ptr<detail::VoiceShared> voice;
        float volumeScale = 1;
    };
    std::shared_ptr<detail::VoiceShared> NewVoice(const AudioClip& from, int64_t start) const;

    std::shared_ptr<detail::VoiceShared> voice_;
    std::vector<OneShot> oneShots_;
    int64_t startSample_ = 0;
    int64_t seekTo_ = 0;
    uint32_t seekRequest_ = 0;
    bool paused_ = false;
    bool registered_ = false;
};

}  // namespace Engine
