#pragma once
// "Sound: Set Mixer snapshot": moves a mixer to one snapshot, or to a weighted blend of several,
// over a time.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "velakit/actions/Action.h"

namespace Vela {

struct SnapshotMix {
    Engine::Ref<Engine::AudioMixerSnapshot> snapshot;
    float weight = 1;

    void VisitFields(Engine::FieldVisitor& visitor);
};

class ActionMixerSnapshot : public Action {
public:
    int32_t numSnapshots = 1;
    Engine::Ref<Engine::AudioMixer> audioMixer;
    Engine::Ref<Engine::AudioMixerSnapshot> snapshot;
    std::vector<SnapshotMix> snapshotMixes;
    float changeTime = 0.1f;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Sound; }
    std::string_view Title() const override { return "Set Mixer snapshot"; }
    std::string_view Description() const override {
        return "Transitions to a single or multiple Audio Mixer Snapshots.";
    }
    float Run() override;
    void Skip() override;

private:
    /// False when there is nothing to move to.
    bool Transition(float seconds);
};

}  // namespace Vela
