#pragma once
// The audio settings the sound emitters and soundtrack players read: how volumes are applied,
// the mixer groups, ducking, the track tables and the soundtrack players' behaviour. One per run
// (`Current`), filled by the game at start-up or by tests. The options' record of the player's
// volumes is handed over here too (`optionsRecord`), so a sound reads its option volume through
// one function (`Sound::OptionVolume`).

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"
#include "velakit/options/OptionsSettings.h"

namespace Vela {

struct OptionsData;

/// One entry of a track table.
struct MusicStorage {
    int32_t ID = 0;
    Engine::Ref<Engine::AudioClip> audioClip;
    float relativeVolume = 1;
    Engine::Ref<Engine::AudioMixerGroup> overrideMixerGroup;
};

class AudioSettings {
public:
    VolumeControl volumeControl = VolumeControl::AudioSources;
    Engine::Ref<Engine::AudioMixerGroup> musicMixerGroup;
    Engine::Ref<Engine::AudioMixerGroup> sfxMixerGroup;
    Engine::Ref<Engine::AudioMixerGroup> speechMixerGroup;
    /// 0 .. 1: how far music and effects drop while speech plays.
    float sfxDucking = 0;
    float musicDucking = 0;

    std::vector<MusicStorage> musicStorages;
    std::vector<MusicStorage> ambienceStorages;
    bool playMusicWhilePaused = false;
    bool playAmbienceWhilePaused = false;
    bool autoEndOtherMusicWhenPlayed = true;
    float loadMusicFadeTime = 0;
    float loadAmbienceFadeTime = 0;
    bool crossfadeMusicWhenLoading = false;
    bool crossfadeAmbienceWhenLoading = false;
    bool restartMusicTrackWhenLoading = false;
    bool restartAmbienceTrackWhenLoading = false;

    /// The dialogue system says speech audio is playing (ducking applies).
    bool speechPlaying = false;
    /// A record of the player's volumes to use instead of the options' active profile (tests).
    const OptionsData* optionsRecord = nullptr;

    /// The run's settings (made with the runtime, gone with it).
    static AudioSettings& Current();
};

}  // namespace Vela
