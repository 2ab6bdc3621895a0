/*
 * Opens SDL's default output device and lets SDL's audio thread pull mixed sound from the
 * renderer. Open starts the audio subsystem if it is not running yet, stores the renderer and
 * unpauses the device; from then on Callback runs on SDL's thread until Close. Open begins with
 * Close, so it can be called again while a device is playing.
 */
#include "engine/backends/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioRenderer.h"
#include "engine/core/Log.h"

namespace Engine {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Available() {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return true;
}

bool SdlAudioDevice::Open(int32_t frequency, AudioRenderer& renderer) {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("SDL audio cannot start: ") + SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    renderer_ = &renderer;
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = AudioRenderer::kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked; SDL converts the format and channel count
    // itself. The device starts paused, so Callback waits for the unpause below.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Warning(std::string("The sound device cannot be opened: ") + SDL_GetError());
        Close();
        return false;
    }
    frequency_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
    // Cleared after the device is closed, since Callback uses it without a check.
    renderer_ = nullptr;
}

void SdlAudioDevice::Callback(void* user, uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    // The length is in bytes: with two channels a frame takes 8 bytes, so 8192 bytes are 1024
    // frames.
    const int64_t frames = length / static_cast<int>(sizeof(float) * AudioRenderer::kChannels);
    self->renderer_->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace Engine
