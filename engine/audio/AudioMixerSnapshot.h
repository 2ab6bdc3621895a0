#pragma once
// A stored setting of a mixer's exposed parameters, in decibels, that the mixer can move to.

#include <map>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class AudioMixer;

class AudioMixerSnapshot final : public Object {
public:
    /// Exposed parameter name -> value in dB. Parameters it leaves out keep their value.
    std::map<std::string, float, std::less<>> values;
    Ref<AudioMixer> mixer;
};

}  // namespace Engine
