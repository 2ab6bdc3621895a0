/*
 * Writes an option volume to a mixer parameter as decibels, after checking that mixer groups are
 * in use and that the number is usable.
 */
#include "velakit/audio/MixerVolume.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/NumberText.h"
#include "velakit/audio/AudioSettings.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/options/Options.h"

namespace Vela {

float MixerVolume::ToDecibels(float volume) {
    return Options::VolumeToDecibels(volume);
}

bool MixerVolume::Set(Engine::AudioMixerGroup* group, std::string_view parameter, float volume) {
    // Tested before the volume, so under source control a bad number is not even logged.
    if (group == nullptr ||
        AudioSettings::VolumeControlInUse() != VolumeControl::AudioMixerGroups) {
        return false;
    }
    if (!std::isfinite(volume) || volume < 0) {
        VelaDebug::LogWarning("The volume " + Engine::NumberText::FormatFloat(volume) +
                              " for the mixer parameter '" + std::string(parameter) +
                              "' is refused: volumes run from 0 to 1.");
        return false;
    }
    // A group without a mixer gives false, as does a SetFloat that fails.
    Engine::AudioMixer* mixer = group->mixer.Get();
    return mixer != nullptr && mixer->SetFloat(parameter, ToDecibels(volume));
}

}  // namespace Vela
