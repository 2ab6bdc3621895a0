#pragma once
// A mixer: groups (buses) in a tree, parameters exposed by name in decibels, and snapshots to
// move those parameters to, at once or over a time, one snapshot or a weighted blend of several.
// It lives on the main thread; the audio system reads the groups' gains each frame.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Object.h"

namespace Engine {

class AudioMixer final : public Object {
public:
    explicit AudioMixer(std::string mixerName = "Mixer");
    ~AudioMixer() override;

    /// The group every other group feeds, by default.
    AudioMixerGroup& Master() { return *groups_.front(); }
    /// A new group under `parent` (the master when none).
    AudioMixerGroup& AddGroup(std::string groupName, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view groupName) const;

    /// Names `group`'s volume as the parameter `parameter`; false when the name is taken.
    bool ExposeVolume(std::string parameter, AudioMixerGroup& group);
    /// False when no parameter has that name; a value is clamped to -80..20 dB. Setting a
    /// parameter ends a running snapshot transition for it.
    bool SetFloat(std::string_view parameter, float valueDb);
    bool GetFloat(std::string_view parameter, float& valueDb) const;

    AudioMixerSnapshot& AddSnapshot(std::string snapshotName);
    AudioMixerSnapshot* FindSnapshot(std::string_view snapshotName) const;
    /// Moves to the snapshot over `seconds` (at once when 0 or less).
    void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
    /// Moves to the blend of the snapshots by their weights (negative weights count as 0; all
    /// zero leaves the parameters where they are). Snapshots of other mixers are passed over.
    void TransitionToSnapshots(std::span<const AudioMixerSnapshot* const> snapshots,
                               std::span<const float> weights, float seconds);
    bool InTransition() const { return transitionTime_ > 0; }
    /// Advances a running transition by `seconds` (the audio system calls it every frame).
    void Update(float seconds);

private:
    struct Parameter {
        std::string name;
        Ref<AudioMixerGroup> group;
        float from = 0;
        float to = 0;
        bool moving = false;
    };
    Parameter* Find(std::string_view parameter);
    const Parameter* Find(std::string_view parameter) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<Parameter> parameters_;
    float transitionTime_ = 0;
    float transitionElapsed_ = 0;
};

}  // namespace Engine
