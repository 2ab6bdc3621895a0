/*
 * Starts, fades or stops one Sound and, where asked to wait, polls it until it ends. AssignValues
 * resolves the target into runtimeSound_ and has to come before Run or Skip, which do nothing
 * without a target. Run's first call hands over to Start; later calls, told apart by isRunning,
 * only watch for the end. Skip reaches the end state through the same Start by briefly changing
 * the action's own settings.
 */
#include "velakit/actions/catalogue/ActionSound.h"

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void ActionSound::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
    v.Field("soundObject", soundObject);
    v.Field("audioClip", audioClip);
    v.Field("audioClipParameterID", audioClipParameterID);
    v.Field("fadeTime", fadeTime);
    v.Field("loop", loop);
    v.Field("ignoreIfPlaying", ignoreIfPlaying);
    v.Field("soundAction", soundAction);
    v.Field("affectChildren", affectChildren);
    v.Field("autoEndOtherMusicWhenPlayed", autoEndOtherMusicWhenPlayed);
}

void ActionSound::AssignValues(ParameterList* parameters) {
    runtimeSound_ = AssignFile<Sound>(parameters, parameterID, constantID, soundObject.Get());
}

float ActionSound::Run() {
    Sound* sound = runtimeSound_.Get();
    if (!isRunning) {
        return sound != nullptr ? Start(*sound) : 0.0f;
    }
    // A fade-out has already waited its whole fadeTime, so its second call ends without asking the
    // sound: with fadeTime 2 the calls return 2 and then 0. A waiting Play or FadeIn is asked
    // again after each defaultPauseTime.
    if (soundAction == SoundAction::FadeOut || sound == nullptr || !sound->IsPlaying()) {
        isRunning = false;
        return 0;
    }
    return defaultPauseTime;
}

float ActionSound::Start(Sound& sound) {
    isRunning = true;
    const Engine::AudioClip* clip = audioClip.Get();
    // Tested before the source's clip is replaced below, while the sound still holds what it had.
    // With a clip set, only that clip counts as already playing; with none, whatever the sound
    // plays does.
    if (ignoreIfPlaying && Plays() &&
        (clip != nullptr ? sound.IsPlaying(clip) : sound.IsPlaying())) {
        isRunning = false;
        return 0;
    }
    Engine::AudioSource* source = sound.GetAudioSource();
    if (clip != nullptr && Plays() && source != nullptr) {
        source->clip = audioClip;
    }
    if (sound.soundType == SoundType::Music && autoEndOtherMusicWhenPlayed && Plays()) {
        if (StateHandler* handler = KickStarter::stateHandler()) {
            handler->Sounds().ForEach(
                [&sound](Sound& other) { other.EndOld(SoundType::Music, &sound); });
        }
    }
    switch (soundAction) {
        case SoundAction::Play:
        case SoundAction::FadeIn:
            if (soundAction == SoundAction::FadeIn && fadeTime > 0) {
                sound.FadeIn(fadeTime, loop, 0);
            } else {
                sound.Play(loop);
                // A FadeIn with a fadeTime of 0 or less lands here: it plays at once and finishes
                // without regard to willWait.
                if (soundAction == SoundAction::FadeIn) {
                    isRunning = false;
                    return 0;
                }
            }
            // A looping sound has no end of its own, so waiting for it could hold the list for
            // good.
            if (loop || !willWait) {
                isRunning = false;
                return 0;
            }
            return defaultPauseTime;
        case SoundAction::FadeOut:
            if (fadeTime <= 0) {
                sound.Stop();
                isRunning = false;
                return 0;
            }
            sound.FadeOut(fadeTime);
            if (willWait) {
                return fadeTime;
            }
            isRunning = false;
            return 0;
        case SoundAction::Stop:
            sound.Stop();
            if (affectChildren) {
                for (Engine::Transform* child : sound.Owner().transform.Children()) {
                    if (Sound* childSound = child->Owner().GetComponent<Sound>()) {
                        childSound->Stop();
                    }
                }
            }
            break;
    }
    isRunning = false;
    return 0;
}

void ActionSound::Skip() {
    Sound* sound = runtimeSound_.Get();
    if (sound == nullptr) {
        return;
    }
    // Start reads the member, so a fade-out is swapped for Stop during the call and then put back,
    // leaving the setting as it was for later runs.
    if (soundAction == SoundAction::FadeOut || soundAction == SoundAction::Stop) {
        const SoundAction kept = soundAction;
        soundAction = SoundAction::Stop;
        Start(*sound);
        soundAction = kept;
    } else if (loop) {
        // A zero fadeTime sends FadeIn through Play. A sound that does not loop is not started at
        // all when skipped.
        const float keptFade = fadeTime;
        fadeTime = 0;
        Start(*sound);
        fadeTime = keptFade;
    }
    isRunning = false;
}

}  // namespace Vela
