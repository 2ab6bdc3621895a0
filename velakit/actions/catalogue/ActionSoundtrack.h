#pragma once
// What "Sound: Play music" and "Sound: Play ambience" share: play, stop, crossfade or resume a
// track of the state handler's music or ambience player.

#include <cstdint>

#include "velakit/actions/Action.h"
#include "velakit/audio/Soundtrack.h"

namespace Vela {

enum class MusicAction : int32_t { Play = 0, Stop = 1, Crossfade = 2, ResumeLastStopped = 3 };

class ActionSoundtrack : public Action {
public:
    int32_t trackID = 0;
    int32_t trackIDParameterID = -1;
    float fadeTime = 0;
    int32_t fadeTimeParameterID = -1;
    bool loop = false;
    bool isQueued = false;
    bool resumeFromStart = true;
    bool resumeIfPlayedBefore = false;
    bool willWaitComplete = false;
    MusicAction musicAction = MusicAction::Play;
    float loopingOverlapTime = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Sound; }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

protected:
    /// The player this action drives (the state handler makes it on first use).
    virtual Soundtrack* Player() const = 0;

private:
    float Perform(float withFadeTime);
    bool WaitsUntilComplete() const;

    Engine::Ref<Soundtrack> player_;
    int32_t runtimeTrackID_ = 0;
    float runtimeFadeTime_ = 0;
    bool timedPause_ = false;
};

}  // namespace Vela
