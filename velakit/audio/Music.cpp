/*
 * Supplies the soundtrack base with the music half of the audio settings and of the main save
 * record. Values are read from the current settings at each call, with nothing cached here.
 */
#include "velakit/audio/Music.h"

#include "velakit/save/MainData.h"

namespace Vela {
namespace {
const AudioSettings& settings() {
    return AudioSettings::Current();
}
}  // namespace

Music::Music() {
    // Selects the music option volume, music ducking and music mixer group.
    soundType = SoundType::Music;
}

bool Music::EndsOthers() const {
    return settings().autoEndOtherMusicWhenPlayed;
}

const std::vector<MusicStorage>& Music::Storages() const {
    return settings().musicStorages;
}

float Music::LoadFadeTime() const {
    return settings().loadMusicFadeTime;
}

bool Music::CrossfadeWhenLoading() const {
    return settings().crossfadeMusicWhenLoading;
}

bool Music::RestartTrackWhenLoading() const {
    return settings().restartMusicTrackWhenLoading;
}

bool Music::PlaysWhilePaused() const {
    return settings().playMusicWhilePaused;
}

Soundtrack::MainFields Music::Fields() const {
    // Filled by position: the order must match MainFields.
    return {&MainData::musicQueueData, &MainData::lastMusicQueueData, &MainData::musicTimeSamples,
            &MainData::lastMusicTimeSamples, &MainData::oldMusicTimeSamples};
}

}  // namespace Vela
