#pragma once
// How options and profiles behave. The options component holds one; the settings data asset
// has no options fields yet, so the game (or a test) fills it.

#include <cstdint>
#include <string>

namespace Vela {

/// How volumes reach the sound: through each source's volume, or through mixer groups.
enum class VolumeControl : int32_t { AudioSources = 0, AudioMixerGroups = 1 };

struct OptionsSettings {
    /// Several save-game profiles; off, there is one record, profile 0.
    bool useProfiles = false;
    // The options of a new profile.
    int32_t defaultLanguage = 0;
    int32_t defaultVoiceLanguage = 0;
    bool defaultShowSubtitles = false;
    float defaultSfxVolume = 0.9f;
    float defaultMusicVolume = 0.6f;
    float defaultSpeechVolume = 1;
    VolumeControl volumeControl = VolumeControl::AudioSources;
    // The mixer groups of each sound type and the names of their exposed volume parameters.
    std::string musicMixerGroup;
    std::string sfxMixerGroup;
    std::string speechMixerGroup;
    std::string musicAttentuationParameter = "MusicVolume";
    std::string sfxAttentuationParameter = "SFXVolume";
    std::string speechAttentuationParameter = "SpeechVolume";
    // From the speech settings.
    /// Voice and text languages are chosen apart.
    bool separateVoiceAndTextLanguages = false;
    /// Language 0 (the authored text) is never shown when a translation exists.
    bool ignoreOriginalText = false;
};

}  // namespace Vela
