/*
 * Keeps a tree of volume groups and moves their levels in decibels, either directly or along a
 * timed transition. A parameter is a name bound to one group, and writing it writes that group's
 * volumeDb, from which the group's Gain is computed. TransitionToSnapshots fixes a start and an
 * end for the parameters it affects and restarts one clock they all share. Repeated Update calls
 * then carry the volumes along, so a timed move stays at its start until they come.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {
constexpr float kMinDb = -80.0f;
constexpr float kMaxDb = 20.0f;
}  // namespace

AudioMixer::AudioMixer(std::string mixerName) {
    name = std::move(mixerName);
    auto master = std::make_unique<AudioMixerGroup>();
    master->name = "Master";
    master->mixer = this;
    // The master has to be the first entry, because Master() returns the front of the list.
    groups_.push_back(std::move(master));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::AddGroup(std::string groupName, AudioMixerGroup* parent) {
    auto group = std::make_unique<AudioMixerGroup>();
    group->name = std::move(groupName);
    // A parent from another mixer is replaced by the master, so a chain built here stays within
    // one mixer.
    group->parent = parent != nullptr && parent->mixer == this ? parent : &Master();
    group->mixer = this;
    groups_.push_back(std::move(group));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view groupName) const {
    for (const auto& group : groups_) {
        if (group->name == groupName) {
            return group.get();
        }
    }
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    // Names are unique because Find returns the first match, and a second entry under the same
    // name could not be reached.
    if (Find(parameter) != nullptr || group.mixer != this) {
        return false;
    }
    parameters_.push_back({std::move(parameter), &group, group.volumeDb, group.volumeDb, false});
    return true;
}

AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) {
    for (Parameter& p : parameters_) {
        if (p.name == parameter) {
            return &p;
        }
    }
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) const {
    return const_cast<AudioMixer*>(this)->Find(parameter);
}

bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
    Parameter* p = Find(parameter);
    // The self-comparison is true for NaN, which std::clamp would let through into the group's
    // volume.
    if (p == nullptr || !p->group || valueDb != valueDb) {
        return false;
    }
    p->group->volumeDb = std::clamp(valueDb, kMinDb, kMaxDb);
    p->moving = false;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& valueDb) const {
    const Parameter* p = Find(parameter);
    if (p == nullptr || !p->group) {
        return false;
    }
    valueDb = p->group->volumeDb;
    return true;
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string snapshotName) {
    auto snapshot = std::make_unique<AudioMixerSnapshot>();
    snapshot->name = std::move(snapshotName);
    snapshot->mixer = this;
    snapshots_.push_back(std::move(snapshot));
    return *snapshots_.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view snapshotName) const {
    for (const auto& snapshot : snapshots_) {
        if (snapshot->name == snapshotName) {
            return snapshot.get();
        }
    }
    return nullptr;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
    const AudioMixerSnapshot* one[] = {&snapshot};
    const float weight[] = {1.0f};
    TransitionToSnapshots(one, weight, seconds);
}

void AudioMixer::TransitionToSnapshots(std::span<const AudioMixerSnapshot* const> snapshots,
                                       std::span<const float> weights, float seconds) {
    const size_t count = std::min(snapshots.size(), weights.size());
    for (Parameter& p : parameters_) {
        if (!p.group) {
            continue;
        }
        const float current = p.group->volumeDb;
        // A snapshot that leaves the parameter out holds it where it is in the blend.
        float sum = 0;
        float total = 0;
        for (size_t i = 0; i < count; ++i) {
            const AudioMixerSnapshot* s = snapshots[i];
            const float w = weights[i] > 0 ? weights[i] : 0.0f;
            if (s == nullptr || s->mixer != this || w <= 0) {
                continue;
            }
            const auto it = s->values.find(p.name);
            // The result is a weighted mean. With a current level of -10 dB, a snapshot of weight
            // 1 holding 0 dB and one of weight 3 without the parameter give (0 - 30) / 4 = -7.5
            // dB.
            sum += w * (it != s->values.end() ? std::clamp(it->second, kMinDb, kMaxDb) : current);
            total += w;
        }
        if (total <= 0) {
            continue;
        }
        p.from = current;
        p.to = sum / total;
        p.moving = true;
    }
    transitionTime_ = seconds > 0 ? seconds : 0.0f;
    transitionElapsed_ = 0;
    // With a zero time this call lands the parameters on their targets at once; with a longer one
    // it leaves them at their start.
    Update(0);
}

void AudioMixer::Update(float seconds) {
    transitionElapsed_ += std::max(seconds, 0.0f);
    const bool done = transitionTime_ <= 0 || transitionElapsed_ >= transitionTime_;
    // The glide is linear in decibels: from -20 to 0 dB over 2 seconds, the volume after 0.5
    // seconds is -15 dB. Once done, t is exactly 1, so overshoot in the elapsed time does not
    // carry past the target.
    const float t = done ? 1.0f : transitionElapsed_ / transitionTime_;
    for (Parameter& p : parameters_) {
        if (p.moving && p.group) {
            p.group->volumeDb = p.from + (p.to - p.from) * t;
            p.moving = !done;
        }
    }
    if (done) {
        transitionTime_ = 0;
    }
}

}  // namespace Engine
