/*
 * Moves a soundtrack's playing clip to a temporary child object that fades it out. FadeOut clones
 * the source and notes its volume; _Update then lowers the clone step by step until the object
 * destroys itself, and Remove cuts it short.
 */
#include "velakit/audio/MusicCrossfade.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "velakit/audio/Soundtrack.h"

namespace Vela {

MusicCrossfade* MusicCrossfade::FadeOut(Soundtrack& soundtrack, Engine::AudioSource& source,
                                        float fadeTime) {
    if (!source.clip || fadeTime <= 0) {
        return nullptr;
    }
    Engine::SceneWorld& world = Engine::SceneWorld::Get();
    const std::string kind = soundtrack.soundType == SoundType::Music ? "Music" : "SFX";
    Engine::SceneObject* object = world.CreateObject(kind + " crossfade");
    object->transform.SetParent(&soundtrack.Owner().transform, false);
    auto* copy = object->AddComponent<Engine::AudioSource>();
    copy->playOnCreation = false;
    copy->spatialBlend = 0;
    copy->ignoreListenerPause = soundtrack.playWhilePaused;
    copy->clip = source.clip;
    copy->outputAudioMixerGroup = source.outputAudioMixerGroup;
    copy->volume = source.volume;
    copy->loop = source.loop;
    // Starts the copy at the sample the original has reached, so the track goes on without a jump.
    copy->SetTimeSamples(source.TimeSamples());
    copy->Play();
    auto* crossfade = object->AddComponent<MusicCrossfade>();
    crossfade->_audioSource = copy;
    crossfade->fadeTime = crossfade->originalFadeTime = fadeTime;
    crossfade->originalVolume = source.volume;
    return crossfade;
}

void MusicCrossfade::_Update(float dt) {
    if (Engine::AudioSource* source = _audioSource.Get()) {
        // Linear: from 0.8 over 2 s, with 0.5 s left, the volume is 0.2.
        source->volume = originalFadeTime > 0 ? originalVolume * fadeTime / originalFadeTime : 0;
    }
    fadeTime -= dt;
    if (fadeTime <= 0) {
        // Destroys this component's own object, so nothing may touch members afterwards and the
        // caller's pointer is dead.
        Remove();
    }
}

void MusicCrossfade::Remove() {
    if (Engine::AudioSource* source = _audioSource.Get()) {
        source->Stop();
    }
    Engine::SceneWorld::Get().DestroyNow(&Owner());
}

}  // namespace Vela
