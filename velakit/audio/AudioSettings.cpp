/*
 * Reads the authored audio settings and sets up the run's copy of them. Start copies the settings
 * manager's values over the current ones and installs the hook through which the options reach the
 * mixer; sounds and soundtracks then read Current.
 */
#include "velakit/audio/AudioSettings.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "velakit/audio/MixerVolume.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/options/Options.h"

namespace Vela {

// The override mixer group is not read here, so content cannot set it through this visitor.
void MusicStorage::VisitFields(Engine::FieldVisitor& v) {
    v.Field("ID", ID);
    Engine::AudioSystem::ClipField(v, "audioClip", audioClip);
    v.Field("relativeVolume", relativeVolume);
}

void AudioSettings::VisitFields(Engine::FieldVisitor& v) {
    v.Field("sfxDucking", sfxDucking);
    v.Field("musicDucking", musicDucking);
    v.Field("musicStorages", musicStorages);
    v.Field("ambienceStorages", ambienceStorages);
    v.Field("playMusicWhilePaused", playMusicWhilePaused);
    v.Field("playAmbienceWhilePaused", playAmbienceWhilePaused);
    v.Field("autoEndOtherMusicWhenPlayed", autoEndOtherMusicWhenPlayed);
    v.Field("loadMusicFadeTime", loadMusicFadeTime);
    v.Field("loadAmbienceFadeTime", loadAmbienceFadeTime);
    v.Field("crossfadeMusicWhenLoading", crossfadeMusicWhenLoading);
    v.Field("crossfadeAmbienceWhenLoading", crossfadeAmbienceWhenLoading);
    v.Field("restartMusicTrackWhenLoading", restartMusicTrackWhenLoading);
    v.Field("restartAmbienceTrackWhenLoading", restartAmbienceTrackWhenLoading);
}

AudioSettings& AudioSettings::Current() {
    return Engine::Runtime::Get().Service<AudioSettings>();
}

void AudioSettings::Start() {
    AudioSettings& current = Current();
    // Without a manager the current settings stay as they are, and the hook below is still
    // installed.
    if (const SettingsManager* manager = KickStarter::settingsManager()) {
        // A restart starts here again: what the run says now is not the authors' to reset.
        const bool speechPlaying = current.speechPlaying;
        const OptionsData* record = current.optionsRecord;
        // This assignment overwrites the whole object, run-time fields included, which is why
        // those two are saved before it and put back after it.
        current = manager->audio;
        current.speechPlaying = speechPlaying;
        current.optionsRecord = record;
    }
    Options::mixerVolume = [](const std::string& groupName, const std::string& parameter,
                              float volume) {
        // Looked up at each call and not captured, so the hook holds no pointer to an audio system
        // that may be gone; without one the volume is dropped.
        Engine::AudioSystem* audio = Engine::AudioSystem::Find();
        if (audio == nullptr) {
            return;
        }
        MixerVolume::Set(audio->DefaultMixer().FindGroup(groupName), parameter, volume);
    };
}

VolumeControl AudioSettings::VolumeControlInUse() {
    const Options* options = KickStarter::options();
    return options != nullptr ? options->settings.volumeControl : VolumeControl::AudioSources;
}

}  // namespace Vela
