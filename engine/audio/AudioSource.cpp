/*
 * Holds the main thread's side of playback: one main voice for the clip and a list of one-shots
 * over it. Play and PlayOneShot create voices, and nothing sounds until CollectVoices hands them
 * to the audio system with gains, speed and pause state. Control flows to the mixer through those
 * states, with seeks numbered by seekRequest_, while position and end come back through the
 * voice's atomics. Dropping a voice here is how it stops, since later frames no longer publish it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/Voice.h"
#include "engine/content/FieldVisitor.h"

namespace Engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::VisitFields(FieldVisitor& visitor) {
    Component::VisitFields(visitor);
    // The clip goes through the audio system, which exchanges it with the visitor as an id string.
    AudioSystem::ClipField(visitor, "clip", clip);
    visitor.Field("volume", volume);
    visitor.Field("pitch", pitch);
    visitor.Field("loop", loop);
    visitor.Field("mute", mute);
    visitor.Field("playOnCreation", playOnCreation);
    visitor.Field("ignoreListenerPause", ignoreListenerPause);
    visitor.Field("spatialBlend", spatialBlend);
    visitor.Field("minDistance", minDistance);
    visitor.Field("maxDistance", maxDistance);
}

void AudioSource::OnEnable() {
    if (AudioSystem* audio = AudioSystem::Find()) {
        audio->Register(*this);
        registered_ = true;
    }
    if (playOnCreation && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* audio = AudioSystem::Find(); audio != nullptr && registered_) {
        audio->Unregister(*this);
    }
    registered_ = false;
}

std::shared_ptr<detail::VoiceShared> AudioSource::NewVoice(const AudioClip& from,
                                                           int64_t start) const {
    auto voice = std::make_shared<detail::VoiceShared>();
    voice->clip = from.Data();
    if (from.IsStreamed()) {
        // Each voice opens its own stream, so overlapping plays of one streamed clip keep separate
        // read positions. The caller has checked that the clip has data.
        voice->stream = voice->clip->openStream();
        if (!voice->stream) {
            return nullptr;
        }
    }
    voice->cursor = static_cast<double>(std::clamp<int64_t>(start, 0, from.Samples()));
    // The position is set before any mixing, so TimeSamples is right immediately after Play.
    voice->position.store(static_cast<int64_t>(voice->cursor));
    return voice;
}

void AudioSource::Play() {
    AudioClip* playing = clip.Get();
    if (playing == nullptr || !playing->Data()) {
        return;
    }
    // This replaces the main voice even while it sounds, so a repeated Play restarts the clip.
    // One-shots carry on.
    voice_ = NewVoice(*playing, startSample_);
    if (voice_) {
        // A seek asked of the voice this one replaces is not this voice's to carry out.
        voice_->seekApplied = seekRequest_;
        voice_->seekDone.store(seekRequest_);
    }
    startSample_ = 0;
    paused_ = false;
}

void AudioSource::Stop() {
    voice_.reset();
    oneShots_.clear();
    startSample_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    // Without a main voice there is nothing to pause, and the flag stays false so that it cannot
    // hold a later sound.
    paused_ = voice_ != nullptr;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr || !oneShot->Data()) {
        return;
    }
    if (auto voice = NewVoice(*oneShot, 0)) {
        oneShots_.push_back({std::move(voice), std::max(volumeScale, 0.0f)});
    }
}

bool AudioSource::IsPlaying() const {
    if (!voice_ || voice_->finished.load(std::memory_order_acquire) || paused_) {
        return false;
    }
    const AudioSystem* audio = AudioSystem::Find();
    return ignoreListenerPause || audio == nullptr || !audio->ListenerPaused();
}

// The order of the checks matters: a pending seek is answered first, since an ended voice would
// otherwise read 0 although a new position has just been set.
int64_t AudioSource::TimeSamples() const {
    if (!voice_) {
        return startSample_;
    }
    // A seek the mixer has not carried out yet reads as done, so a set position reads back.
    if (voice_->seekDone.load(std::memory_order_acquire) != seekRequest_) {
        return seekTo_;
    }
    if (voice_->finished.load(std::memory_order_acquire)) {
        return 0;
    }
    return voice_->position.load(std::memory_order_acquire);
}

void AudioSource::SetTimeSamples(int64_t samples) {
    const AudioClip* current = clip.Get();
    const int64_t length = current != nullptr ? current->Samples() : 0;
    // The highest position is the last frame: 5000 in a clip of 1000 frames becomes 999. Without a
    // clip the result is 0.
    const int64_t clamped = std::clamp<int64_t>(samples, 0, std::max<int64_t>(length - 1, 0));
    // Also where the next Play starts, so a position set just before a Play holds even while
    // something else plays.
    startSample_ = clamped;
    if (voice_) {
        seekTo_ = clamped;
        ++seekRequest_;
    }
}

double AudioSource::TimeSeconds() const {
    const AudioClip* current = clip.Get();
    const int32_t frequency = current != nullptr ? current->Frequency() : 0;
    return frequency > 0 ? static_cast<double>(TimeSamples()) / frequency : 0.0;
}

void AudioSource::SetTimeSeconds(double seconds) {
    const AudioClip* current = clip.Get();
    // The second test rejects NaN, which has no valid conversion to a frame number.
    if (current != nullptr && seconds == seconds) {
        SetTimeSamples(static_cast<int64_t>(seconds * current->Frequency()));
    }
}

void AudioSource::CollectVoices(std::vector<detail::VoiceState>& out, bool listenerPaused,
                                Pose spatial, int32_t deviceFrequency) {
    const bool held = listenerPaused && !ignoreListenerPause;
    float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (const AudioMixerGroup* group = outputAudioMixerGroup.Get()) {
        gain *= group->Gain();
    }
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const float left = gain * ((1 - blend) + blend * spatial.gainLeft);
    // The blend mixes flat and positioned gain per side: volume 0.5, blend 0.5 and a spatial gain
    // of 0.2 give 0.5 * (0.5 + 0.1) = 0.3.
    const float right = gain * ((1 - blend) + blend * spatial.gainRight);
    const double speed = std::clamp(pitch, 0.01f, 3.0f);
    const auto stepFor = [&](const detail::VoiceShared& voice) {
        // Clip frames advanced per output frame: a 22050 Hz clip on a 44100 Hz device at pitch 1
        // steps by 0.5. Equal rates at pitch 1 give exactly 1, which the renderer's straight path
        // requires.
        return speed * voice.clip->frequency / std::max(deviceFrequency, 1);
    };
    if (voice_ && voice_->finished.load(std::memory_order_acquire) && !loop) {
        voice_.reset();
        startSample_ = 0;
    }
    if (voice_) {
        out.push_back(
            {voice_, left, right, stepFor(*voice_), loop, paused_ || held, seekTo_, seekRequest_});
    }
    std::erase_if(oneShots_, [](const OneShot& shot) {
        return shot.voice->finished.load(std::memory_order_acquire);
    });
    // One-shots follow the source's current volume and pitch, but Pause does not hold them; the
    // listener's pause does.
    for (const OneShot& shot : oneShots_) {
        out.push_back({shot.voice, left * shot.volumeScale, right * shot.volumeScale,
                       stepFor(*shot.voice), false, held, 0, 0});
    }
}

}  // namespace Engine
