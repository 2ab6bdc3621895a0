/*
 * Supplies the soundtrack base with the ambience half of the audio settings and of the main save
 * record. Each getter reads the current settings anew, so a change during the run counts at the
 * next call.
 */
#include "velakit/audio/Ambience.h"

#include "velakit/save/MainData.h"

namespace Vela {
namespace {
const AudioSettings& settings() {
    return AudioSettings::Current();
}
}  // namespace

Ambience::Ambience() {
    // Ambience follows the effects volume and effects ducking.
    soundType = SoundType::SFX;
}

bool Ambience::EndsOthers() const {
    return false;
}

const std::vector<MusicStorage>& Ambience::Storages() const {
    return settings().ambienceStorages;
}

float Ambience::LoadFadeTime() const {
    return settings().loadAmbienceFadeTime;
}

bool Ambience::CrossfadeWhenLoading() const {
    return settings().crossfadeAmbienceWhenLoading;
}

bool Ambience::RestartTrackWhenLoading() const {
    return settings().restartAmbienceTrackWhenLoading;
}

bool Ambience::PlaysWhilePaused() const {
    return settings().playAmbienceWhilePaused;
}

Soundtrack::MainFields Ambience::Fields() const {
    // Filled by position: the order must match MainFields.
    return {&MainData::ambienceQueueData, &MainData::lastAmbienceQueueData,
            &MainData::ambienceTimeSamples, &MainData::lastAmbienceTimeSamples,
            &MainData::oldAmbienceTimeSamples};
}

}  // namespace Vela
