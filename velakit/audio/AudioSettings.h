#pragma once
// The audio settings the sound emitters and soundtrack players read: the mixer groups, ducking,
// the track tables and the soundtrack players' behaviour. One per run (`Current`): `Start` takes
// the authored ones from the settings manager ("audio"), tests may change them after. How volumes
// are applied is the options' setting (`VolumeControlInUse`), kept in one place. The options'
// record of the player's volumes is handed over here too (`optionsRecord`), so a sound reads its
// option volume through one function (`Sound::OptionVolume`).

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/content/FieldVisitor.h"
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

    /// The clip is authored by its ID in the clip library ("music/theme.ogg").
    void VisitFields(Engine::FieldVisitor& visitor);
};

class AudioSettings {
public:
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

    /// The authored fields (the run-time state above is never read from content).
    void VisitFields(Engine::FieldVisitor& visitor);

    /// The run's settings (made on first use, gone with the runtime).
    static AudioSettings& Current();
    /// Starts the run's audio side: the settings manager's authored audio settings become the
    /// run's, and the options' volumes reach the mixer through `MixerVolume::Set`.
    static void Start();
    /// The options' volume control; sources without options.
    static VolumeControl VolumeControlInUse();
};

}  // namespace Vela
