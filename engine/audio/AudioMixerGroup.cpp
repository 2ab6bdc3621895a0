#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace Engine {
namespace {
// Deeper chains than this are a cycle made by hand; the walk stops there.
constexpr int kMaxDepth = 32;
}  // namespace

float AudioMixerGroup::Gain() const {
    float gain = 1;
    const AudioMixerGroup* group = this;
    for (int depth = 0; group != nullptr && depth < kMaxDepth; ++depth) {
        gain *= group->volumeDb <= -80.0f ? 0.0f : std::pow(10.0f, group->volumeDb / 20.0f);
        group = group->parent.Get();
    }
    return gain;
}

}  // namespace Engine
