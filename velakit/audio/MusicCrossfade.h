#pragma once
// The tail of a soundtrack's old track while the new one comes in: a child of the player with a
// copy of the player's source, fading to silence and then removing itself. The player steps it.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Vela {

class Soundtrack;

class MusicCrossfade final : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> _audioSource;
    float fadeTime = 0;
    float originalFadeTime = 0;
    float originalVolume = 0;

    /// Takes over what `soundtrack`'s `source` plays and fades it out over `fadeTime`; false (and
    /// nothing made) without a source or clip, or for a fade of no length.
    static MusicCrossfade* FadeOut(Soundtrack& soundtrack, Engine::AudioSource& source,
                                   float fadeTime);
    /// One step of `dt` seconds; the object is gone when the fade has run out.
    void _Update(float dt);
    /// Silences and removes the object at once.
    void Remove();
};

}  // namespace Vela
