#pragma once
// The engine's audio: the device, the renderer that mixes on the device's thread, the known
// clips, the mixers, the listener and its pause flag, and the sources. Every frame (at its end)
// it turns the sources into voice states with their gains and hands them to the renderer; with
// the null device it also mixes that frame's share of samples itself, on the engine's clock, and
// can write them to a WAV file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Object.h"

namespace Engine {

class AudioListener;
class FieldVisitor;
class AudioSource;

class AudioSystem {
public:
    static constexpr int32_t kDefaultFrequency = 48000;

    /// nullptr: the null device. A device that cannot open is replaced by the null device.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr,
                         int32_t frequency = kDefaultFrequency);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The running runtime's audio, or nullptr without a runtime.
    static AudioSystem* Find();
    /// A clip field authored by its ID in the running clip library (a changed ID is loaded
    /// through it; "" clears the clip).
    static void ClipField(FieldVisitor& visitor, std::string_view name, Ref<AudioClip>& clip);

    AudioClipLibrary& Clips() { return clips_; }
    /// The mixer made with the system ("Mixer", with its "Master" group).
    AudioMixer& DefaultMixer() { return *mixers_.front(); }
    AudioMixer& AddMixer(std::string mixerName);
    AudioMixer* FindMixer(std::string_view mixerName) const;

    void SetListener(AudioListener* listener);
    AudioListener* Listener() const;
    /// While set, every source without `ignoreListenerPause` holds where it is.
    bool ListenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    /// End of an engine frame of `seconds` (real time).
    void EndFrame(float seconds);

    int32_t Frequency() const { return device_->Frequency(); }
    bool MixesOnEngineClock() const { return device_->MixesOnEngineClock(); }
    AudioRenderer& Renderer() { return renderer_; }

    /// Writes everything mixed from now on to a WAV file (null device only); false, logged,
    /// when the file cannot be made or the device mixes on its own thread.
    bool StartCapture(const std::filesystem::path& path);
    void StopCapture() { capture_.Close(); }
    /// Frames mixed on the engine's clock so far.
    int64_t FramesMixed() const { return framesMixed_; }

private:
    AudioSource::Pose SpatialPose(const AudioSource& source) const;

    std::unique_ptr<AudioDevice> device_;
    AudioRenderer renderer_;
    AudioClipLibrary clips_;
    std::vector<std::unique_ptr<AudioMixer>> mixers_;
    std::vector<Ref<AudioSource>> sources_;
    Ref<AudioListener> listener_;
    bool listenerPaused_ = false;
    WavWriter capture_;
    std::vector<float> scratch_;
    double pendingFrames_ = 0;
    int64_t framesMixed_ = 0;
};

}  // namespace Engine
