#pragma once
// A bus of a mixer: sources routed to it are scaled by its volume and its parents' volumes.

#include <cstdint>

#include "engine/core/Object.h"

namespace Engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    /// The group's volume in decibels (0 passes the signal unchanged; -80 and below is silence).
    float volumeDb = 0;
    /// The group this one feeds (none: the mixer's output).
    Ref<AudioMixerGroup> parent;
    /// The mixer that owns the group.
    Ref<AudioMixer> mixer;

    /// Linear gain of this group and every group above it.
    float Gain() const;
};

}  // namespace Engine
