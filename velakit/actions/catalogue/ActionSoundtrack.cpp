/*
 * Drives a Soundtrack player that the derived class supplies. AssignValues fetches the player and
 * the runtime track and fade time, Perform turns the chosen action into one player call, and Run
 * then waits for the track's end, for a fixed time, or not at all. Skip repeats the same call with
 * no fade.
 */
#include "velakit/actions/catalogue/ActionSoundtrack.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionSoundtrack::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("trackID", trackID);
    v.Field("trackIDParameterID", trackIDParameterID);
    v.Field("fadeTime", fadeTime);
    v.Field("fadeTimeParameterID", fadeTimeParameterID);
    v.Field("loop", loop);
    v.Field("isQueued", isQueued);
    v.Field("resumeFromStart", resumeFromStart);
    v.Field("resumeIfPlayedBefore", resumeIfPlayedBefore);
    v.Field("willWaitComplete", willWaitComplete);
    v.Field("musicAction", musicAction);
    v.Field("loopingOverlapTime", loopingOverlapTime);
}

void ActionSoundtrack::AssignValues(ParameterList* parameters) {
    player_ = Player();
    runtimeTrackID_ = AssignInteger(parameters, trackIDParameterID, trackID);
    runtimeFadeTime_ = AssignFloat(parameters, fadeTimeParameterID, fadeTime);
}

bool ActionSoundtrack::WaitsUntilComplete() const {
    // A looping track would not end by itself, and a queued one may not be the current track yet,
    // so neither is waited for here.
    return (musicAction == MusicAction::Play || musicAction == MusicAction::Crossfade) && !loop &&
           !isQueued && willWaitComplete;
}

float ActionSoundtrack::Perform(float withFadeTime) {
    // Used without a null check: both callers test player_ before they call.
    Soundtrack* player = player_.Get();
    switch (musicAction) {
        case MusicAction::Play:
            return player->Play(runtimeTrackID_, loop, isQueued, withFadeTime, resumeIfPlayedBefore,
                                0, loopingOverlapTime);
        case MusicAction::Stop:
            return player->StopAll(withFadeTime, true);
        case MusicAction::Crossfade:
            return player->Crossfade(runtimeTrackID_, loop, isQueued, withFadeTime,
                                     resumeIfPlayedBefore, 0, loopingOverlapTime);
        case MusicAction::ResumeLastStopped:
            return player->ResumeLastQueue(withFadeTime, resumeFromStart);
    }
    return 0;
}

float ActionSoundtrack::Run() {
    Soundtrack* player = player_.Get();
    if (!isRunning) {
        if (player == nullptr) {
            return 0;
        }
        isRunning = true;
        timedPause_ = false;
        const float wait = Perform(runtimeFadeTime_);
        if (WaitsUntilComplete()) {
            return defaultPauseTime;
        }
        // The player's returned time is waited for once. If Stop returns 2, Run returns 2 with
        // timedPause_ set, and the next call finishes without looking at the track.
        if (wait > 0 && willWait && !isQueued) {
            timedPause_ = true;
            return wait;
        }
        isRunning = false;
        return 0;
    }
    // The wait also ends when another track becomes current, or when the player is gone.
    if (!timedPause_ && player != nullptr && player->GetCurrentTrackID() == runtimeTrackID_ &&
        player->IsPlaying()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0;
}

void ActionSoundtrack::Skip() {
    if (player_) {
        Perform(0);
    }
    isRunning = false;
}

}  // namespace Vela
