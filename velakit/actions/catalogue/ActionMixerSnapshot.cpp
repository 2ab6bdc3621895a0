/*
 * Moves an audio mixer to one snapshot or to a weighted blend. Run and Skip share Transition: Run
 * uses changeTime and may wait that long, while Skip uses zero seconds to arrive at the same mix.
 */
#include "velakit/actions/catalogue/ActionMixerSnapshot.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void SnapshotMix::VisitFields(Engine::FieldVisitor& v) {
    v.Field("snapshot", snapshot);
    v.Field("weight", weight);
}

void ActionMixerSnapshot::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("numSnapshots", numSnapshots);
    v.Field("audioMixer", audioMixer);
    v.Field("snapshot", snapshot);
    v.Field("snapshotMixes", snapshotMixes);
    v.Field("changeTime", changeTime);
}

bool ActionMixerSnapshot::Transition(float seconds) {
    // A single snapshot supplies its own mixer, so audioMixer is not read here. Any other number
    // takes the blend below.
    if (numSnapshots == 1) {
        const Engine::AudioMixerSnapshot* target = snapshot.Get();
        Engine::AudioMixer* mixer = target != nullptr ? target->mixer.Get() : nullptr;
        if (mixer == nullptr) {
            LogWarning("No Audio Mixer Snapshot assigned.");
            return false;
        }
        mixer->TransitionToSnapshot(*target, seconds);
        return true;
    }
    Engine::AudioMixer* mixer = audioMixer.Get();
    if (mixer == nullptr) {
        return false;
    }
    std::vector<const Engine::AudioMixerSnapshot*> snapshots;
    std::vector<float> weights;
    // Both lists grow together, so each weight keeps the same position as its snapshot, even when
    // a snapshot is unset.
    for (const SnapshotMix& mix : snapshotMixes) {
        snapshots.push_back(mix.snapshot.Get());
        weights.push_back(mix.weight);
    }
    mixer->TransitionToSnapshots(snapshots, weights, seconds);
    return true;
}

float ActionMixerSnapshot::Run() {
    // The second call comes after the wait; it only ends the action and does not start the
    // transition again.
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    if (Transition(changeTime) && changeTime > 0 && willWait) {
        isRunning = true;
        return changeTime;
    }
    return 0;
}

void ActionMixerSnapshot::Skip() {
    Transition(0);
    isRunning = false;
}

}  // namespace Vela
