#pragma once
// A sound emitter: the framework's control of one engine audio source. Every frame (through the
// state handler) it sets the source's volume from the sound's relative volume, the player's
// option volume for its type, ducking while speech plays and a smoothing step, and runs linear
// fades and timed changes of the relative volume. It keeps playing through a pause only when
// told to, removes its duplicates and idle copies at scene changes, and saves its state.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "velakit/core/Event.h"
#include "velakit/core/FadeType.h"
#include "velakit/core/GameState.h"
#include "velakit/core/Subjects.h"

namespace Vela {

struct SoundData;

class Sound : public Engine::Component {
public:
    SoundType soundType = SoundType::SFX;
    bool playWhilePaused = false;
    float relativeVolume = 1;
    bool surviveSceneChange = false;
    float maxVolume = 1;
    float smoothVolume = 1;
    float smoothUpdateSpeed = 20;
    float fadeTime = 0;
    float originalFadeTime = 0;
    FadeType fadeType = FadeType::fadeIn;
    float otherVolume = 1;
    float originalRelativeVolume = 0;
    float targetRelativeVolume = 0;
    float relativeChangeTime = 0;
    float originalRelativeChangeTime = 0;
    bool applicationIsPaused = false;
    bool gameIsPaused = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The per-frame step (called by the state handler).
    virtual void _Update();

    // Play ---------------------------------------------------------------------------------
    void Play();
    void Play(bool loop);
    void Play(Engine::AudioClip* clip, bool loop, int64_t timeSamples = 0);
    void PlayAtPoint(bool loop, int64_t samplePoint);
    void FadeIn(float fadeTime, bool loop, int64_t timeSamples = 0);
    void Interact();
    void TurnOn();
    /// Plays `clip` once over whatever plays.
    void PlayOneShot(Engine::AudioClip* clip);

    // Stop ---------------------------------------------------------------------------------
    void Stop();
    void FadeOut(float fadeTime);
    void TurnOff() { FadeOut(0.2f); }
    void Kill() { Stop(); }

    // Volume -------------------------------------------------------------------------------
    void SetMaxVolume();
    void SetVolume(float volume);
    void ChangeRelativeVolume(float newRelativeVolume, float changeTime);
    void SnapSmoothVolume() { smoothVolume = maxVolume; }

    // Queries ------------------------------------------------------------------------------
    bool IsPlaying() const;
    bool IsPlaying(const Engine::AudioClip* clip) const;
    bool IsFading() const { return fadeTime > 0; }
    bool IsFadingOut() const { return IsFading() && fadeType == FadeType::fadeOut; }
    /// The engine source beside it, or none.
    Engine::AudioSource* GetAudioSource() const;

    // Scene change -------------------------------------------------------------------------
    /// At the exit of a scene: an idle surviving sound is destroyed. False when it stays.
    virtual bool TryDestroy();
    /// Fades this sound out over 0.1 s when it is of `type`, playing, not `ignoreSound` and not
    /// already fading out.
    void EndOld(SoundType type, const Sound* ignoreSound);
    /// At the exit of a scene: TryDestroy on every registered sound, walking a snapshot so a sound
    /// destroyed on the way skips none of the others.
    static void RemoveIdleSounds();
    /// When the player skips a cutscene: every sound that is not music and whose source does not
    /// loop stops.
    static void StopSoundsForSkip();

    // Save ---------------------------------------------------------------------------------
    SoundData GetSaveData(SoundData soundData) const;
    /// Restores playback and the volume and fade fields; the record's clip must already be on
    /// the source (see RememberSound).
    void LoadData(const SoundData& soundData);

    // Events -------------------------------------------------------------------------------
    void OnInitialiseScene();
    void OnChangeVolume(SoundType type, float newVolume);
    void OnEnterGameState(GameState gameState) { gameIsPaused = gameState == GameState::Paused; }
    void OnApplicationPause(bool paused) { applicationIsPaused = paused; }

    /// The scene's default sound playing `clip` (menus' element sounds): looping, once unless it
    /// already plays that clip (`avoidRestarting`), or as a one-shot over what plays.
    static void PlayDefaultSound(Sound* defaultSound, Engine::AudioClip* clip, bool doLoop,
                                 bool avoidRestarting);

    /// The player's option volume for `type` (1 for Other, and when there is no options record).
    static float OptionVolume(SoundType type);

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The frame time of a step: the frame's, or the fixed step while paused.
    float StepTime() const;
    /// The per-frame step of Sound itself; soundtrack players call it once in their own step.
    void UpdateSound(float dt);
    /// Sets up the source on first use; none when there is no source.
    Engine::AudioSource* Source() const;
    void RefreshPauseFlag(Engine::AudioSource& source) const;

private:
    void StartSource(Engine::AudioSource& source);
    void SetSmoothVolume(float dt);
    void RemoveDuplicates();

    mutable bool sourcePrepared_ = false;
    EventSubscription initialiseScene_;
    EventSubscription changeVolume_;
    EventSubscription enterGameState_;
};

}  // namespace Vela
