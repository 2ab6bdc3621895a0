#pragma once
// An option volume (0 .. 1) written to a mixer's exposed parameter in decibels, for volume
// control through mixer groups. The options call it after storing a volume, so what the record
// says and what the mixer plays stay the same: a volume the options refuse is refused here too.

#include <string_view>

#include "engine/audio/AudioMixerGroup.h"

namespace Vela {

class MixerVolume {
public:
    /// 20 × log10(volume) dB, never below -80 dB (the options' conversion).
    static float ToDecibels(float volume);
    /// Sets `parameter` of `group`'s mixer when the settings' volume control is mixer groups.
    /// A negative or non-finite volume is refused (logged) and the mixer keeps its value. False
    /// when nothing was set.
    static bool Set(Engine::AudioMixerGroup* group, std::string_view parameter, float volume);
};

}  // namespace Vela
