/*
 * Makes the enabled listener the audio system's current one; disabling it clears that place only
 * if no other listener has taken it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {

void AudioListener::OnEnable() {
    if (AudioSystem* audio = AudioSystem::Find()) {
        audio->SetListener(this);
    }
}

void AudioListener::OnDisable() {
    AudioSystem* audio = AudioSystem::Find();
    if (audio != nullptr && audio->Listener() == this) {
        audio->SetListener(nullptr);
    }
}

}  // namespace Engine
