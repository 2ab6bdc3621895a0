/*
 * Saves a sound's state as a record and restores it. Reading parses the text, then ApplyData picks
 * the clip, limits the position and leaves the rest to Sound::LoadData.
 */
#include "velakit/audio/RememberSound.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "velakit/audio/Soundtrack.h"
#include "velakit/core/VelaDebug.h"

namespace Vela {

std::string RememberSound::SaveData() {
    SoundData record;
    // An object without a sound writes a default record.
    if (const Sound* sound = GetComponent<Sound>()) {
        record = sound->GetSaveData(record);
    }
    return WriteRecord(record);
}

bool RememberSound::ReadData(const std::string& text, std::string& error) {
    return ReadRecord<SoundData>(text, error, [this](const SoundData& data) { ApplyData(data); });
}

void RememberSound::ApplyData(const SoundData& data) {
    Sound* sound = GetComponent<Sound>();
    // Soundtracks are left untouched here.
    if (sound == nullptr || dynamic_cast<Soundtrack*>(sound) != nullptr) {
        return;
    }
    SoundData record = data;
    Engine::AudioSource* source = sound->GetAudioSource();
    Engine::AudioSystem* audio = Engine::AudioSystem::Find();
    // The clip has to be on the source before LoadData starts playback, which takes whatever clip
    // it finds there.
    if (record.isPlaying && source != nullptr && audio != nullptr) {
        if (Engine::AudioClip* clip = audio->Clips().Find(record.clipID)) {
            source->clip = clip;
        } else if (!record.clipID.empty()) {
            VelaDebug::LogWarning("The saved sound clip '" + record.clipID + "' of " +
                                      Owner().name + " is not a known clip; it keeps its own.",
                                  this);
        }
    }
    const Engine::AudioClip* clip = source != nullptr ? source->clip.Get() : nullptr;
    // With a clip of 1000 samples, a saved position of 5000 becomes 999; without a clip it becomes
    // 0.
    const int64_t last = clip != nullptr ? std::max<int64_t>(clip->Samples() - 1, 0) : 0;
    record.samplePoint = static_cast<int32_t>(std::clamp<int64_t>(record.samplePoint, 0, last));
    sound->LoadData(record);
}

}  // namespace Vela
