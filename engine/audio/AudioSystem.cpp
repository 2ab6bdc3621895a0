/*
 * Owns the device, the renderer and the mixers, and once a frame turns the registered sources into
 * voice states. EndFrame advances the mixers, gathers the voices into the renderer's back buffer
 * and publishes them. A device with its own clock then pulls sound from the renderer by itself;
 * otherwise EndFrame renders the elapsed time in blocks and passes them to the capture. Sources
 * and listeners reach this object through Find, which gives null when no runtime exists.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {
// Frames rendered in one piece on the engine's clock.
constexpr int64_t kBlockFrames = 512;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, int32_t frequency)
    : device_(std::move(device)) {
    mixers_.push_back(std::make_unique<AudioMixer>("Mixer"));
    const int32_t rate = std::clamp(frequency, 8000, 192000);
    if (device_ && !device_->Open(rate, renderer_)) {
        Log::Warning("The audio device cannot start; sound is mixed without output.");
        device_.reset();
    }
    // Covers both a missing device and one that failed to open, so device_ is set from here on and
    // the other methods use it unchecked.
    if (!device_) {
        device_ = std::make_unique<NullAudioDevice>();
        device_->Open(rate, renderer_);
    }
}

AudioSystem::~AudioSystem() {
    // The device is closed first because its thread may be calling the renderer, which is about to
    // be destroyed.
    device_->Close();
    capture_.Close();
}

AudioSystem* AudioSystem::Find() {
    return Runtime::Exists() ? &Runtime::Get().Audio() : nullptr;
}

void AudioSystem::ClipField(FieldVisitor& visitor, std::string_view name, Ref<AudioClip>& clip) {
    AudioSystem* audio = Find();
    std::string id = audio != nullptr && clip ? audio->Clips().IdOf(clip.Get()) : std::string();
    const std::string before = id;
    visitor.Field(name, id);
    // An unchanged id leaves the reference alone, so a visitor that merely reads the field does
    // not cause a load.
    if (id == before) {
        return;
    }
    clip = id.empty() || audio == nullptr ? nullptr : audio->Clips().Load(id);
}

AudioMixer& AudioSystem::AddMixer(std::string mixerName) {
    mixers_.push_back(std::make_unique<AudioMixer>(std::move(mixerName)));
    return *mixers_.back();
}

AudioMixer* AudioSystem::FindMixer(std::string_view mixerName) const {
    for (const auto& mixer : mixers_) {
        if (mixer->name == mixerName) {
            return mixer.get();
        }
    }
    return nullptr;
}

void AudioSystem::SetListener(AudioListener* listener) {
    listener_ = listener;
}

AudioListener* AudioSystem::Listener() const {
    return listener_.Get();
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would have its voices published, and so heard, twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.emplace_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase_if(sources_, [&source](const Ref<AudioSource>& ref) { return ref == &source; });
}

AudioSource::Pose AudioSystem::SpatialPose(const AudioSource& source) const {
    const AudioListener* listener = listener_.Get();
    if (listener == nullptr) {
        return {};
    }
    const Vector3 offset = source.GetTransform().Position() - listener->GetTransform().Position();
    const float distance = offset.Magnitude();
    const float minDistance = std::max(source.minDistance, 0.001f);
    const float maxDistance = std::max(source.maxDistance, minDistance);
    // With a minimum of 1, a distance of 4 gives 0.25, and a maximum of 500 stops the fall at
    // 0.002. The floor on minDistance keeps the division valid, and maxDistance is raised to it
    // because std::clamp needs ordered bounds.
    const float attenuation = minDistance / std::clamp(distance, minDistance, maxDistance);
    // Pan -1 (left) .. 1 (right); the middle keeps both sides at full level.
    const Vector3 right = listener->GetTransform().Rotation() * Vector3::Right();
    const float pan =
        distance > 1e-4f ? std::clamp(Vector3::Dot(offset, right) / distance, -1.0f, 1.0f) : 0.0f;
    // Panning lowers the far side and leaves the near one full: a pan of 0.5 gives left 0.5 and
    // right 1, both times the attenuation.
    return {attenuation * std::min(1.0f, 1.0f - pan), attenuation * std::min(1.0f, 1.0f + pan)};
}

void AudioSystem::EndFrame(float seconds) {
    const float dt = seconds > 0 && std::isfinite(seconds) ? seconds : 0.0f;
    // Mixers move first, so the gains gathered below already include this frame's transition step.
    for (const auto& mixer : mixers_) {
        mixer->Update(dt);
    }
    // Empty references go before the loop below, which uses each source without a null check.
    std::erase_if(sources_, [](const Ref<AudioSource>& ref) { return !ref; });
    detail::FrameState& state = renderer_.Back();
    // The back buffer is reused and can still hold voices from an earlier frame.
    state.voices.clear();
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* source = ref.Get();
        const AudioSource::Pose pose =
            source->spatialBlend > 0 ? SpatialPose(*source) : AudioSource::Pose{};
        source->CollectVoices(state.voices, listenerPaused_, pose, Frequency());
    }
    renderer_.Publish();
    if (!device_->MixesOnEngineClock()) {
        return;
    }
    // The fraction is carried over, so rounding does not make sound lag behind the engine. At
    // 48000 Hz, 0.0166 seconds is 796.8 frames: 796 are rendered now, as 512 and 284, and 0.8
    // waits for the next frame.
    pendingFrames_ += static_cast<double>(dt) * Frequency();
    auto frames = static_cast<int64_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    scratch_.resize(static_cast<size_t>(kBlockFrames * AudioRenderer::kChannels));
    while (frames > 0) {
        const int64_t block = std::min(frames, kBlockFrames);
        renderer_.Render(scratch_.data(), block);
        capture_.Write(scratch_.data(), block);
        framesMixed_ += block;
        frames -= block;
    }
}

bool AudioSystem::StartCapture(const std::filesystem::path& path) {
    // The capture is fed by the block loop in EndFrame, which a device with its own clock does not
    // reach.
    if (!device_->MixesOnEngineClock()) {
        Log::Warning("Sound can be written to a file only when it is mixed without a device.");
        return false;
    }
    std::string error;
    if (!capture_.Open(path, AudioRenderer::kChannels, Frequency(), error)) {
        Log::Warning("The sound output file cannot be written: " + error + ".");
        return false;
    }
    return true;
}

}  // namespace Engine
