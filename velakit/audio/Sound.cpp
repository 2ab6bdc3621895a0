/*
 * Plays one audio source and works out its volume step by step. The play calls prepare the source,
 * cancel or start a fade, set the ceiling maxVolume and tell the event manager. UpdateSound then
 * moves the relative volume first, lets a running fade drive the source, and otherwise eases
 * smoothVolume towards the ceiling. Subscriptions taken in OnEnable bring in option changes, game
 * states and new scenes, where surviving sounds are kept and doubled ones removed. Loading
 * restarts playback before it writes the saved volumes and fades back.
 */
#include "velakit/audio/Sound.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "velakit/audio/AudioSettings.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/options/Options.h"
#include "velakit/options/OptionsData.h"
#include "velakit/save/ConstantID.h"
#include "velakit/save/RememberData.h"

namespace Vela {
namespace {

// The tolerance is 1e-6 for values up to 1 and grows with larger ones.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

bool IsPartOfPlayer(const Engine::SceneObject& object) {
    return object.GetComponentInParent<Player>() != nullptr ||
           object.GetComponentInChildren<Player>(true) != nullptr;
}

// The source must not be null, since its clip is read here once an event manager exists.
void RaisePlay(Sound* sound, Engine::AudioSource* source, float fadeTime) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPlaySound(sound, source, source->clip.Get(), fadeTime);
    }
}

void RaiseStop(Sound* sound, Engine::AudioSource* source, float fadeTime) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnStopSound(sound, source, source->clip.Get(), fadeTime);
    }
}

// Of two copies of one remembered sound, the one to keep: the copy that came through the last
// scene change (its object lives in the persistent scene), else the one made first. Both copies
// reach the same answer, so exactly one of them goes.
bool Keeps(const Sound& a, const Sound& b) {
    Engine::Scene* persistent = &Engine::SceneWorld::Get().PersistentScene();
    const bool aKept = a.Owner().GetScene() == persistent;
    const bool bKept = b.Owner().GetScene() == persistent;
    if (aKept != bKept) {
        return aKept;
    }
    return a.Owner().Handle().index < b.Owner().Handle().index;
}

}  // namespace

void Sound::VisitFields(Engine::FieldVisitor& visitor) {
    Component::VisitFields(visitor);
    visitor.Field("soundType", soundType);
    visitor.Field("playWhilePaused", playWhilePaused);
    visitor.Field("relativeVolume", relativeVolume);
    visitor.Field("surviveSceneChange", surviveSceneChange);
    visitor.Field("smoothUpdateSpeed", smoothUpdateSpeed);
}

void Sound::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
        // Copied at once, because a sound enabled during a pause has missed the event that
        // announced it.
        gameIsPaused = handler->IsPaused();
    }
    // The callbacks capture this object, so OnDisable has to reset all three subscriptions.
    initialiseScene_ = EventManager::OnInitialiseScene.Add([this] { OnInitialiseScene(); });
    changeVolume_ = EventManager::OnChangeVolume.Add(
        [this](SoundType type, float volume) { OnChangeVolume(type, volume); });
    enterGameState_ =
        EventManager::OnEnterGameState.Add([this](GameState state) { OnEnterGameState(state); });
}

void Sound::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
    initialiseScene_.Reset();
    changeVolume_.Reset();
    enterGameState_.Reset();
}

// ---- The source ----

Engine::AudioSource* Sound::GetAudioSource() const {
    return GetComponent<Engine::AudioSource>();
}

// Prepares the source on the first call that finds one and afterwards just returns it. A later
// change of sound type or volume control therefore does not choose the mixer group again.
Engine::AudioSource* Sound::Source() const {
    Engine::AudioSource* source = GetAudioSource();
    if (source == nullptr || sourcePrepared_) {
        return source;
    }
    // Set before the work, so a missing mixer group is reported once and not at every step.
    sourcePrepared_ = true;
    source->playOnCreation = false;
    RefreshPauseFlag(*source);
    const AudioSettings& settings = AudioSettings::Current();
    // A group already on the source wins over the one from the settings.
    if (AudioSettings::VolumeControlInUse() != VolumeControl::AudioMixerGroups ||
        source->outputAudioMixerGroup) {
        return source;
    }
    const Engine::Ref<Engine::AudioMixerGroup>* group = nullptr;
    const char* kind = "";
    switch (soundType) {
        case SoundType::Music:
            group = &settings.musicMixerGroup;
            kind = "music";
            break;
        case SoundType::SFX:
            group = &settings.sfxMixerGroup;
            kind = "sfx";
            break;
        case SoundType::Speech:
            group = &settings.speechMixerGroup;
            kind = "speech";
            break;
        // This type has no group of its own and stays unrouted without a warning.
        case SoundType::Other:
            return source;
    }
    if (*group) {
        source->outputAudioMixerGroup = *group;
    } else {
        VelaDebug::LogWarning("Cannot assign " + Owner().name + " a " + kind + " AudioMixerGroup!",
                              const_cast<Sound*>(this));
    }
    return source;
}

void Sound::RefreshPauseFlag(Engine::AudioSource& source) const {
    source.ignoreListenerPause = playWhilePaused;
}

void Sound::StartSource(Engine::AudioSource& source) {
    // Ends any fade in progress; otherwise UpdateSound would carry the old fade on into the new
    // playback.
    fadeTime = 0;
    SetMaxVolume();
    source.Play();
    RaisePlay(this, &source, 0);
}

// ---- Play and stop ----

void Sound::Play() {
    // Keeps the clip, loop flag and position as they are.
    if (Engine::AudioSource* source = Source()) {
        StartSource(*source);
    }
}

void Sound::Play(bool loop) {
    if (Engine::AudioSource* source = Source()) {
        source->loop = loop;
        // Rewinds, unlike the overload without arguments.
        source->SetTimeSamples(0);
        StartSource(*source);
    }
}

void Sound::Play(Engine::AudioClip* clip, bool loop, int64_t timeSamples) {
    if (Engine::AudioSource* source = Source()) {
        // The clip goes in before the position, which counts samples of that clip.
        source->clip = clip;
        source->loop = loop;
        source->SetTimeSamples(timeSamples);
        StartSource(*source);
    }
}

void Sound::PlayAtPoint(bool loop, int64_t samplePoint) {
    if (Engine::AudioSource* source = Source()) {
        source->loop = loop;
        // Uses the clip already on the source; LoadData relies on this to resume a saved sound.
        source->SetTimeSamples(samplePoint);
        StartSource(*source);
    }
}

void Sound::Interact() {
    if (Engine::AudioSource* source = Source()) {
        // Starts again from the first sample with the loop flag unchanged.
        Play(source->loop);
    }
}

void Sound::TurnOn() {
    Interact();
}

void Sound::PlayOneShot(Engine::AudioClip* clip) {
    if (Engine::AudioSource* source = Source(); source != nullptr && clip != nullptr) {
        SetMaxVolume();
        // Written directly, as a shot should not wait for the next step to get its volume. The
        // loop flag, clip and fade are left alone here, and no play event is raised.
        source->volume = maxVolume;
        source->PlayOneShot(clip);
    }
}

void Sound::FadeIn(float newFadeTime, bool loop, int64_t timeSamples) {
    Engine::AudioSource* source = Source();
    if (source == nullptr || !source->clip) {
        return;
    }
    source->loop = loop;
    // A time of 0 makes no fade: UpdateSound then skips its fade branch and sets the smoothed
    // volume.
    fadeTime = originalFadeTime = newFadeTime;
    fadeType = FadeType::fadeIn;
    SetMaxVolume();
    // Silent before Play, so the start is not heard at the previous volume.
    source->volume = 0;
    source->SetTimeSamples(timeSamples);
    source->Play();
    RaisePlay(this, source, newFadeTime);
}

// Raises the stop event whenever there is a source, even if nothing was playing.
void Sound::Stop() {
    fadeTime = 0;
    if (Engine::AudioSource* source = Source()) {
        source->Stop();
        RaiseStop(this, source, 0);
    }
}

// Fades only a source that is playing and only over a positive time; any other call stops at once.
// The stop event is raised here with the fade's length, and again with 0 when UpdateSound finishes
// the fade through Stop.
void Sound::FadeOut(float newFadeTime) {
    Engine::AudioSource* source = Source();
    if (newFadeTime > 0 && source != nullptr && source->IsPlaying()) {
        fadeTime = originalFadeTime = newFadeTime;
        fadeType = FadeType::fadeOut;
        SetMaxVolume();
        RaiseStop(this, source, newFadeTime);
        return;
    }
    Stop();
}

// ---- Volume ----

float Sound::OptionVolume(SoundType type) {
    // A record set in the audio settings takes precedence over the options' own.
    const OptionsData* record = AudioSettings::Current().optionsRecord;
    if (record == nullptr) {
        record = Options::optionsData();
    }
    if (record == nullptr) {
        // Without either record the factor is neutral.
        return 1;
    }
    switch (type) {
        case SoundType::SFX:
            return record->sfxVolume;
        case SoundType::Music:
            return record->musicVolume;
        case SoundType::Speech:
            return record->speechVolume;
        case SoundType::Other:
            break;
    }
    return 1;
}

namespace {
// Gives the factor left while speech plays: a music ducking of 0.3 gives 0.7. Speech and Other are
// not lowered.
float Ducking(SoundType type) {
    const AudioSettings& settings = AudioSettings::Current();
    if (!settings.speechPlaying) {
        return 1;
    }
    switch (type) {
        case SoundType::Music:
            return 1 - settings.musicDucking;
        case SoundType::SFX:
            return 1 - settings.sfxDucking;
        default:
            return 1;
    }
}
}  // namespace

void Sound::SetMaxVolume() {
    maxVolume = relativeVolume;
    // With mixer groups the mixer already applies the option volume, so multiplying it in here
    // would count it twice.
    if (AudioSettings::VolumeControlInUse() != VolumeControl::AudioMixerGroups) {
        maxVolume *= OptionVolume(soundType);
        if (soundType == SoundType::Other) {
            maxVolume *= otherVolume;
        }
    }
    maxVolume *= Ducking(soundType);
}

// Puts the given volume in place of the option volume. It is kept in otherVolume, from which
// SetMaxVolume rebuilds the ceiling for sounds of type Other; for the other types the next
// SetMaxVolume goes back to the option volume.
void Sound::SetVolume(float volume) {
    if (AudioSettings::VolumeControlInUse() == VolumeControl::AudioMixerGroups) {
        volume = 1;
    }
    maxVolume = relativeVolume * volume;
    otherVolume = volume;
    maxVolume *= Ducking(soundType);
}

void Sound::ChangeRelativeVolume(float newRelativeVolume, float changeTime) {
    if (changeTime <= 0) {
        relativeVolume = newRelativeVolume;
        // Also cancels a gradual change still under way, which would otherwise overwrite the new
        // value.
        relativeChangeTime = 0;
        SetMaxVolume();
        return;
    }
    // Starts from the present value, so a new change can take over in the middle of an old one
    // without a jump.
    originalRelativeVolume = relativeVolume;
    targetRelativeVolume = newRelativeVolume;
    relativeChangeTime = originalRelativeChangeTime = changeTime;
}

// ---- The step ----

float Sound::StepTime() const {
    return gameIsPaused ? Engine::Time::FixedDeltaTime() : Engine::Time::DeltaTime();
}

void Sound::_Update() {
    if (gameIsPaused && !playWhilePaused) {
        return;  // frozen: the listener pause holds the source too
    }
    UpdateSound(StepTime());
}

// The relative volume moves first, so that the fade or smoothing below works with this step's
// ceiling.
void Sound::UpdateSound(float dt) {
    if (relativeChangeTime > 0) {
        relativeChangeTime -= dt;
        if (relativeChangeTime <= 0) {
            // Lands exactly on the target, however far the step overshot the end.
            relativeVolume = targetRelativeVolume;
        } else {
            const float p =
                (originalRelativeChangeTime - relativeChangeTime) / originalRelativeChangeTime;
            // Going from 1 to 0.5 over 4 s, with 1 s left, p is 0.75 and the volume 0.5 × 0.75 +
            // 0.25 × 1 = 0.625.
            relativeVolume = targetRelativeVolume * p + (1 - p) * originalRelativeVolume;
        }
        SetMaxVolume();
    }
    Engine::AudioSource* source = Source();
    if (source == nullptr) {
        return;
    }
    // Fade time runs only while the source plays.
    if (fadeTime > 0 && source->IsPlaying()) {
        fadeTime -= dt;
        // A fade of no length (a loaded record can carry one) is complete at once.
        const float p =
            originalFadeTime > 0 ? (originalFadeTime - fadeTime) / originalFadeTime : 1.0f;
        // Keeps the smoothed volume at the ceiling during a fade, so that smoothing goes on from
        // there without a jump after a fade-in.
        smoothVolume = maxVolume;
        // The fade ends when its frame times reach its length: p == 1 is the end, not a step short.
        if (fadeType == FadeType::fadeOut) {
            if (p >= 1) {
                source->volume = 0;
                // Stop also clears fadeTime, which may still be slightly above 0 if rounding
                // brought p to 1.
                Stop();
            } else {
                // For a 2 s fade-out with 0.5 s left, p is 0.75 and a quarter of the ceiling
                // remains.
                source->volume = (1 - p) * smoothVolume;
            }
        } else if (p >= 1) {
            source->volume = smoothVolume;
            fadeTime = 0;
        } else {
            source->volume = p * smoothVolume;
        }
        // Without this return the smoothing below would overwrite the fade's volume.
        return;
    }
    SetSmoothVolume(dt);
    source->volume = smoothVolume;
}

void Sound::SetSmoothVolume(float dt) {
    if (Approximately(smoothVolume, maxVolume)) {
        return;
    }
    if (smoothUpdateSpeed > 0) {
        // With the game running, a step of 0.02 s at speed 5 closes a tenth of the gap: 0.5
        // towards 1 becomes 0.55. The clamp keeps a long step from overshooting.
        const float t = std::clamp(
            gameIsPaused ? Engine::Time::FixedDeltaTime() : dt * smoothUpdateSpeed, 0.0f, 1.0f);
        smoothVolume += (maxVolume - smoothVolume) * t;
    } else {
        // A speed of 0 or less turns smoothing off.
        smoothVolume = maxVolume;
    }
}

// ---- Queries ----

bool Sound::IsPlaying() const {
    const Engine::AudioSource* source = GetAudioSource();
    if (source == nullptr) {
        return false;
    }
    if (gameIsPaused && !playWhilePaused) {
        // A held sound is judged by its position: past the first sample it counts as playing, at
        // sample 0 it does not.
        return source->TimeSamples() > 0;
    }
    if (applicationIsPaused && source->TimeSamples() > 0) {
        return true;
    }
    return source->IsPlaying();
}

bool Sound::IsPlaying(const Engine::AudioClip* clip) const {
    const Engine::AudioSource* source = GetAudioSource();
    // A null clip never matches, not even a source that has none.
    return source != nullptr && clip != nullptr && source->clip == clip && IsPlaying();
}

// ---- Scenes ----

void Sound::OnInitialiseScene() {
    if (surviveSceneChange) {
        // Detached first, so that the object does not stay tied to a parent that leaves with its
        // scene.
        Owner().transform.SetParent(nullptr);
        Engine::SceneWorld::Get().KeepAcrossScenes(Owner());
    }
    if (Engine::AudioSource* source = Source()) {
        // Repeated here because Source sets these flags only the first time.
        source->playOnCreation = false;
        RefreshPauseFlag(*source);
    }
    RemoveDuplicates();
}

// Looks for other registered sounds with the same constant ID. An ID of 0 counts as none, and
// sounds above or below a player in the hierarchy are exempt on both sides.
void Sound::RemoveDuplicates() {
    const ConstantID* own = GetComponent<ConstantID>();
    StateHandler* handler = KickStarter::stateHandler();
    if (own == nullptr || own->constantID == 0 || handler == nullptr || IsPartOfPlayer(Owner())) {
        return;
    }
    // Collected before anything is destroyed, so the registry does not change while it is walked.
    std::vector<Engine::Ref<Sound>> copies;
    handler->Sounds().ForEach([&](Sound& other) {
        const ConstantID* id = other.GetComponent<ConstantID>();
        if (&other != this && id != nullptr && id->constantID == own->constantID &&
            !IsPartOfPlayer(other.Owner())) {
            copies.emplace_back(&other);
        }
    });
    for (const Engine::Ref<Sound>& ref : copies) {
        Sound* other = ref.Get();
        if (other == nullptr) {
            continue;
        }
        Engine::SceneWorld::Get().Destroy(Keeps(*this, *other) ? &other->Owner() : &Owner());
    }
}

// True means that this object is already gone: the caller must not use the sound again.
bool Sound::TryDestroy() {
    if (!surviveSceneChange || IsPlaying() || IsPartOfPlayer(Owner())) {
        return false;
    }
    VelaDebug::Log(
        "Deleting Sound object '" + Owner().name + "' as it is not currently playing any sound.",
        this);
    Engine::SceneWorld::Get().DestroyNow(&Owner());
    return true;
}

void Sound::EndOld(SoundType type, const Sound* ignoreSound) {
    // A sound already fading out is left alone, as a new FadeOut would restart its fade and raise
    // the stop event once more.
    if (soundType == type && IsPlaying() && this != ignoreSound && !IsFadingOut()) {
        FadeOut(0.1f);
    }
}

namespace {
// Takes a snapshot of references, so callers may destroy sounds while looping; an entry whose
// sound has gone yields null.
std::vector<Engine::Ref<Sound>> RegisteredSounds() {
    std::vector<Engine::Ref<Sound>> sounds;
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Sounds().ForEach([&sounds](Sound& sound) { sounds.emplace_back(&sound); });
    }
    return sounds;
}
}  // namespace

void Sound::RemoveIdleSounds() {
    for (const Engine::Ref<Sound>& ref : RegisteredSounds()) {
        if (Sound* sound = ref.Get()) {
            sound->TryDestroy();
        }
    }
}

void Sound::StopSoundsForSkip() {
    for (const Engine::Ref<Sound>& ref : RegisteredSounds()) {
        Sound* sound = ref.Get();
        const Engine::AudioSource* source = sound != nullptr ? sound->GetAudioSource() : nullptr;
        // Music and looping sounds play on through a skip.
        if (source != nullptr && sound->soundType != SoundType::Music && !source->loop) {
            sound->Stop();
        }
    }
}

void Sound::PlayDefaultSound(Sound* defaultSound, Engine::AudioClip* clip, bool doLoop,
                             bool avoidRestarting) {
    if (clip == nullptr) {
        return;
    }
    if (defaultSound == nullptr) {
        VelaDebug::Log("Cannot play audio '" + clip->name +
                       "' since no Default Sound is defined in the scene - please assign one in "
                       "the Scene Manager.");
        return;
    }
    const StateHandler* handler = KickStarter::stateHandler();
    // This only warns; the clip is still handed to the source below.
    if (handler != nullptr && handler->IsPaused() && !defaultSound->playWhilePaused) {
        VelaDebug::LogWarning("Cannot play audio '" + clip->name + "' on Sound '" +
                                  defaultSound->Owner().name +
                                  "' while the game is paused - check 'Play while game paused?' "
                                  "on the Sound component's Inspector.",
                              defaultSound);
    }
    Engine::AudioSource* source = defaultSound->Source();
    if (source == nullptr) {
        return;
    }
    if (doLoop) {
        source->clip = clip;
        defaultSound->Play(true);
    } else if (avoidRestarting) {
        // The same clip still playing is left to run on; a different or finished one starts from
        // the beginning.
        if (source->clip != clip || !defaultSound->IsPlaying()) {
            source->clip = clip;
            defaultSound->Play(false);
        }
    } else {
        defaultSound->PlayOneShot(clip);
    }
}

// ---- Events ----

void Sound::OnChangeVolume(SoundType type, float /*newVolume*/) {
    // The volume passed with the event is not used: SetMaxVolume reads the options again.
    if (type != soundType) {
        return;
    }
    Engine::AudioSource* source = Source();
    if (source == nullptr) {
        VelaDebug::LogWarning("Sound object " + Owner().name + " has no AudioSource component.",
                              this);
        return;
    }
    RefreshPauseFlag(*source);
    if (source->playOnCreation && source->clip) {
        FadeIn(0.5f, source->loop, 0);
    } else {
        SetMaxVolume();
    }
    // Skips the smoothing, so a changed option volume is heard on the next step.
    smoothVolume = maxVolume;
}

// ---- Save ----

SoundData Sound::GetSaveData(SoundData soundData) const {
    // Fills in the record it was given; without a source, the loop flag, position and clip ID keep
    // the caller's values.
    soundData.isPlaying = IsPlaying();
    if (const Engine::AudioSource* source = GetAudioSource()) {
        soundData.isLooping = source->loop;
        // Limited before narrowing: a position of 3,000,000,000 is saved as 2,147,483,647 and does
        // not wrap to a negative number.
        soundData.samplePoint =
            static_cast<int32_t>(std::clamp<int64_t>(source->TimeSamples(), 0, INT32_MAX));
        const Engine::AudioSystem* audio = Engine::AudioSystem::Find();
        if (source->clip && audio != nullptr) {
            soundData.clipID =
                const_cast<Engine::AudioSystem*>(audio)->Clips().IdOf(source->clip.Get());
        }
    }
    soundData.relativeVolume = relativeVolume;
    soundData.maxVolume = maxVolume;
    soundData.smoothVolume = smoothVolume;
    soundData.fadeTime = fadeTime;
    soundData.originalFadeTime = originalFadeTime;
    soundData.fadeType = static_cast<int32_t>(fadeType);
    soundData.otherVolume = otherVolume;
    soundData.targetRelativeVolume = targetRelativeVolume;
    soundData.originalRelativeVolume = originalRelativeVolume;
    soundData.relativeChangeTime = relativeChangeTime;
    soundData.originalRelativeChangeTime = originalRelativeChangeTime;
    return soundData;
}

// Playback is started or stopped first, because both clear fadeTime and starting also recomputes
// maxVolume. Done after the assignments, it would lose a saved fade. The clip must already be on
// the source.
void Sound::LoadData(const SoundData& soundData) {
    if (soundData.isPlaying) {
        PlayAtPoint(soundData.isLooping, soundData.samplePoint);
    } else {
        Stop();
    }
    relativeVolume = soundData.relativeVolume;
    maxVolume = soundData.maxVolume;
    smoothVolume = soundData.smoothVolume;
    fadeTime = soundData.fadeTime;
    originalFadeTime = soundData.originalFadeTime;
    // Any number other than 1 gives a fade-in, so a damaged record cannot produce an undefined
    // fade type.
    fadeType = soundData.fadeType == 1 ? FadeType::fadeOut : FadeType::fadeIn;
    otherVolume = soundData.otherVolume;
    targetRelativeVolume = soundData.targetRelativeVolume;
    originalRelativeVolume = soundData.originalRelativeVolume;
    relativeChangeTime = soundData.relativeChangeTime;
    originalRelativeChangeTime = soundData.originalRelativeChangeTime;
}

}  // namespace Vela
