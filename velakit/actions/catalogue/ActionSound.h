/*
 * Declares the settings of the sound action and the two-step run behind it: Run begins the work
 * through Start, then reports whether the sound is still going. The target is looked up once into
 * runtimeSound_ and shared by Run and Skip.
 */
#pragma once
// "Sound: Play": plays, fades in, fades out or stops a sound emitter.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "velakit/actions/Action.h"
#include "velakit/audio/Sound.h"

namespace Vela {

class ActionSound : public Action {
public:
    enum class SoundAction : int32_t { Play = 0, FadeIn = 1, FadeOut = 2, Stop = 3 };

    int32_t constantID = 0;
    int32_t parameterID = -1;
    Engine::Ref<Sound> soundObject;
    Engine::Ref<Engine::AudioClip> audioClip;
    int32_t audioClipParameterID = -1;
    // At 0 or less, FadeIn becomes a plain play and FadeOut an immediate stop.
    float fadeTime = 0;
    // Also ends the action as soon as the sound starts, whatever willWait says.
    bool loop = false;
    bool ignoreIfPlaying = false;
    SoundAction soundAction = SoundAction::Play;
    bool affectChildren = false;
    bool autoEndOtherMusicWhenPlayed = true;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Sound; }
    std::string_view Title() const override { return "Play"; }
    std::string_view Description() const override {
        return "Triggers a Sound object to start playing. Can be used to fade sounds in or out.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

private:
    bool Plays() const {
        return soundAction == SoundAction::Play || soundAction == SoundAction::FadeIn;
    }
    float Start(Sound& sound);

    // Set by AssignValues and not visited as a field.
    Engine::Ref<Sound> runtimeSound_;
};

}  // namespace Vela
