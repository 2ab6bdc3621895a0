/*
 * Runs a queue of tracks, looked up by ID, on the one audio source that Sound controls; the front
 * entry is the current track and the rest wait. Play and Crossfade both go through HandlePlay,
 * which either appends an entry or replaces the queue and starts the track by crossfade, by
 * fade-out then fade-in, or at once. After that _Update drives everything: it steps the
 * crossfades, counts down a pending fade-in, lets HandleQueue advance the queue, and then runs the
 * step of Sound. Playback positions are remembered per track so that a track can resume, and a
 * stopped queue is kept for ResumeLastQueue. The queues and positions are written as short texts
 * for the save and parsed back on load.
 */
#include "velakit/audio/Soundtrack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/time/Time.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/MainData.h"

namespace Vela {
namespace {

// Queue and sample texts longer than this, or with more pieces, are not read further: a save is
// outside input.
constexpr size_t kMaxPieces = 256;

// The parts are views into `text`, so its characters must outlive them. Empty text gives one empty
// part, not none, and whatever follows the part that reaches `limit` is dropped: "a|b|c" with a
// limit of 2 gives "a" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator, size_t limit) {
    std::vector<std::string_view> parts;
    while (parts.size() < limit) {
        const size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            // Without a separator the whole remainder has just been taken as the last part.
            break;
        }
        text.remove_prefix(at + 1);
    }
    return parts;
}

// Writes the form that ParseQueue reads back, where only 1 counts as true.
const char* Flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

// Used when a queue is kept for resuming or brought back. The start positions are dropped because
// the position of the front track is kept apart in lastTimeSamples, and the entries behind it
// start from sample 0.
QueuedSoundtrack QueuedSoundtrack::Copy() const {
    QueuedSoundtrack copy = *this;
    copy.doResume = false;
    copy.newTimeSamples = 0;
    return copy;
}

// ---- Life ----

void Soundtrack::OnCreate() {
    playWhilePaused = PlaysWhilePaused();
    surviveSceneChange = true;
    OnInitialiseScene();
    queuedSoundtrack.clear();
    lastQueuedSoundtrack.clear();
}

// The handler captures `this`, so the subscription must not outlive the enabled time of the
// object; OnDisable releases it before the base class shuts down.
void Soundtrack::OnEnable() {
    Sound::OnEnable();
    restartGame_ = EventManager::OnRestartGame.Add([this] { OnRestartGame(); });
}

void Soundtrack::OnDisable() {
    restartGame_.Reset();
    Sound::OnDisable();
}

void Soundtrack::OnRestartGame() {
    queuedSoundtrack.clear();
    lastQueuedSoundtrack.clear();
    oldSoundtrackSamples.clear();
    // The objects go with the list: a forgotten crossfade would sound on into the new game.
    RemoveCrossfades();
}

// The list is moved out before the walk, so a change to `crossfades` during Remove cannot upset
// the iteration. References whose object is already gone are skipped.
void Soundtrack::RemoveCrossfades() {
    const std::vector<Engine::Ref<MusicCrossfade>> fading = std::move(crossfades);
    crossfades.clear();
    for (const Engine::Ref<MusicCrossfade>& ref : fading) {
        if (MusicCrossfade* crossfade = ref.Get()) {
            crossfade->Remove();
        }
    }
}

// ---- Table and samples ----

const MusicStorage* Soundtrack::GetSoundtrack(int32_t ID) const {
    // The first match wins when an ID appears twice. An unknown ID gives nullptr, and a storage
    // that is found may still have no clip, so callers test for both.
    for (const MusicStorage& storage : Storages()) {
        if (storage.ID == ID) {
            return &storage;
        }
    }
    return nullptr;
}

// Sets the mixer group and volume but not the clip, which each caller puts on the source itself or
// passes to Sound::Play. The track's own mixer group goes before the one for the sound type, and a
// sound that is neither SFX nor Music keeps the group it has. The volume is set even without a
// source.
void Soundtrack::SetupAudioSourceForSoundtrack(const MusicStorage& storage) {
    if (Engine::AudioSource* source = Source()) {
        const AudioSettings& settings = AudioSettings::Current();
        if (storage.overrideMixerGroup) {
            source->outputAudioMixerGroup = storage.overrideMixerGroup;
        } else if (soundType == SoundType::SFX) {
            source->outputAudioMixerGroup = settings.sfxMixerGroup;
        } else if (soundType == SoundType::Music) {
            source->outputAudioMixerGroup = settings.musicMixerGroup;
        }
    }
    relativeVolume = storage.relativeVolume;
    SetMaxVolume();
}

void Soundtrack::SetSoundtrackSample(int32_t trackID, int32_t sample) {
    // GetSoundtrackSample returns the first match, so an older entry left in the list would hide
    // the new position.
    ClearSoundtrackSample(trackID);
    oldSoundtrackSamples.push_back({trackID, sample});
}

int32_t Soundtrack::GetSoundtrackSample(int32_t trackID) const {
    for (const SoundtrackSample& sample : oldSoundtrackSamples) {
        if (sample.trackID == trackID) {
            return sample.timeSample;
        }
    }
    // A track with no stored position starts from its beginning, so callers need no separate test.
    return 0;
}

void Soundtrack::ClearSoundtrackSample(int32_t trackID) {
    const auto it =
        std::find_if(oldSoundtrackSamples.begin(), oldSoundtrackSamples.end(),
                     [trackID](const SoundtrackSample& s) { return s.trackID == trackID; });
    if (it != oldSoundtrackSamples.end()) {
        oldSoundtrackSamples.erase(it);
    }
}

int32_t Soundtrack::PlaybackSample() const {
    const Engine::AudioSource* source = GetAudioSource();
    return source != nullptr
               ? static_cast<int32_t>(std::clamp<int64_t>(source->TimeSamples(), 0, INT32_MAX))
               : 0;
}

void Soundtrack::StoreSoundtrackSampleByIndex(size_t index) {
    if (index >= queuedSoundtrack.size()) {
        return;
    }
    const MusicStorage* storage = GetSoundtrack(queuedSoundtrack[index].trackID);
    // The position belongs to this track only while its clip is the one playing. During a
    // fade-out-then-in the front entry is already the new track while the source still plays the
    // old clip, and storing then would file the old position under the new ID.
    if (storage != nullptr && storage->audioClip && IsPlaying(storage->audioClip.Get())) {
        SetSoundtrackSample(queuedSoundtrack[index].trackID, PlaybackSample());
    }
}

// Plays nothing itself: it files the current position under another track, so that a later Play of
// that track with resumeIfPlayedBefore starts level with this one. An offset that reaches before
// the start gives 0, as with position 1000 and offset -1500.
void Soundtrack::SyncTrackWithCurrent(int32_t trackID, int32_t sampleOffset) {
    SetSoundtrackSample(trackID, std::max(0, PlaybackSample() + sampleOffset));
}

void Soundtrack::SetRelativeVolume(float newRelativeVolume) {
    relativeVolume = newRelativeVolume;
    SetMaxVolume();
}

// During a fade-out-then-in this is already the incoming track, since HandlePlay replaces the
// queue before the old clip has faded. -1 means that nothing is queued.
int32_t Soundtrack::GetCurrentTrackID() const {
    return queuedSoundtrack.empty() ? -1 : queuedSoundtrack.front().trackID;
}

bool Soundtrack::IsCrossfading() const {
    // Ended crossfades stay in the list as empty references until StepCrossfades prunes them, so
    // the size of the list alone would not answer this.
    return std::any_of(
        crossfades.begin(), crossfades.end(),
        [](const Engine::Ref<MusicCrossfade>& ref) { return static_cast<bool>(ref); });
}

// ---- Playing ----

float Soundtrack::Play(int32_t trackID, bool loop, bool isQueued, float fadeTime,
                       bool resumeIfPlayedBefore, int32_t newTrackTimeSamples,
                       float loopingOverlapTime) {
    return HandlePlay(trackID, loop, isQueued, fadeTime, false, resumeIfPlayedBefore,
                      newTrackTimeSamples, loopingOverlapTime);
}

float Soundtrack::Crossfade(int32_t trackID, bool loop, bool isQueued, float fadeTime,
                            bool resumeIfPlayedBefore, int32_t newTrackTimeSamples,
                            float loopingOverlapTime) {
    return HandlePlay(trackID, loop, isQueued, fadeTime, true, resumeIfPlayedBefore,
                      newTrackTimeSamples, loopingOverlapTime);
}

// Returns how long the transition takes: 0 when the track is only queued, is already current,
// cannot play or starts at once; fadeTime for a crossfade or a first fade-in; twice fadeTime for a
// fade-out then fade-in, so 1.5 gives 3 seconds.
float Soundtrack::HandlePlay(int32_t trackID, bool loop, bool isQueued, float fadeTime,
                             bool isCrossfade, bool resumeIfPlayedBefore, int32_t newTimeSamples,
                             float loopingOverlapTime) {
    const MusicStorage* storage = GetSoundtrack(trackID);
    if (storage == nullptr || !storage->audioClip) {
        VelaDebug::LogWarning("Cannot play " + Owner().name + " - no AudioClip assigned to track " +
                                  Engine::NumberText::FormatInt(trackID) + "!",
                              this);
        return 0;
    }
    // With an empty queue there is nothing to wait for, so a queued request falls through and
    // plays now. A crossfade needs a fade time above 0, otherwise the entry is stored as a plain
    // one.
    if (isQueued && !queuedSoundtrack.empty()) {
        queuedSoundtrack.push_back({trackID, loop, fadeTime, isCrossfade && fadeTime > 0,
                                    resumeIfPlayedBefore, newTimeSamples, loopingOverlapTime});
        return 0;
    }
    // Asking for the current track again leaves it playing undisturbed; the new loop, fade and
    // position arguments are not applied.
    if (!queuedSoundtrack.empty() && queuedSoundtrack.front().trackID == trackID) {
        return 0;
    }
    if (EndsOthers()) {
        if (StateHandler* handler = KickStarter::stateHandler()) {
            // Fades out the other sounds of the same type; passing `this` keeps this one out of
            // it.
            handler->Sounds().ForEach([this](Sound& sound) { sound.EndOld(soundType, this); });
        }
    }
    // Has to be read before the queue is cleared below, as it records whether an earlier track is
    // being replaced.
    const bool isSwitch = !queuedSoundtrack.empty();
    if (isSwitch) {
        // Needs the old front entry, so it comes before the clear, and it lets the outgoing track
        // resume if it is asked for later.
        StoreSoundtrackSampleByIndex(0);
    }
    if (resumeIfPlayedBefore) {
        newTimeSamples = GetSoundtrackSample(trackID);
    }
    queuedSoundtrack.clear();
    // The overlap is kept only for looping tracks, because HandleQueue uses it to blend the end of
    // a loop into its start. In the plain case the fade fields are 0: the fade is carried out
    // right here, and HandleQueue reads a fade time only from the second entry.
    if (loopingOverlapTime > 0 && loop) {
        queuedSoundtrack.push_back({trackID, true, fadeTime, false, false, 0, loopingOverlapTime});
    } else {
        queuedSoundtrack.push_back({trackID, loop, 0, false, false, 0, 0});
    }
    // By now the queue holds the new track, so a listener that asks for the current track gets
    // this one. The event goes out even when there is no source to play it.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPlaySoundtrack(trackID, IsMusic(), loop, fadeTime, newTimeSamples);
    }
    Engine::AudioSource* source = Source();
    if (source == nullptr) {
        return 0;
    }
    if (isSwitch) {
        if (fadeTime > 0 && isCrossfade) {
            // The crossfade is built from the source while it still holds the outgoing clip, so it
            // must come before the clip is replaced. The source itself then fades the new track
            // in.
            CreateNewCrossfade(fadeTime);
            source->clip = storage->audioClip;
            SetupAudioSourceForSoundtrack(*storage);
            FadeIn(fadeTime, loop, newTimeSamples);
            return fadeTime;
        }
        if (fadeTime > 0) {
            // The source keeps the old clip for now; AfterDelay puts the new one on it once the
            // fade-out time is over.
            FadeOutThenIn(*storage, fadeTime, loop, resumeIfPlayedBefore, newTimeSamples);
            return fadeTime * 2;
        }
        Stop();
        SetupAudioSourceForSoundtrack(*storage);
        Sound::Play(storage->audioClip.Get(), loop, newTimeSamples);
        return 0;
    }
    source->clip = storage->audioClip;
    SetupAudioSourceForSoundtrack(*storage);
    if (fadeTime > 0) {
        FadeIn(fadeTime, loop, newTimeSamples);
        return fadeTime;
    }
    // With the game running, even an immediate start goes through a very short fade-in. While
    // paused the track starts directly, since _Update may return early then and a fade would not
    // advance.
    if (!gameIsPaused) {
        FadeIn(0.001f, loop, newTimeSamples);
        return 0.001f;
    }
    Sound::Play(storage->audioClip.Get(), loop, newTimeSamples);
    return 0;
}

// Starts the first half and leaves the second to _Update, which counts delayTime down and calls
// AfterDelay. A delayAudioID of 0 or more marks the wait as pending and holds HandleQueue back; -1
// means nothing is pending, so a track with a negative ID would never get its second half.
void Soundtrack::FadeOutThenIn(const MusicStorage& storage, float fadeTime, bool loop,
                               bool resumeIfPlayedBefore, int32_t newTrackTimeSamples) {
    FadeOut(fadeTime);
    delayTime = fadeTime;
    delayAudioID = storage.ID;
    delayFadeTime = fadeTime;
    delayLoop = loop;
    delayResumeIfPlayedBefore = resumeIfPlayedBefore;
    delayNewTrackTimeSamples = newTrackTimeSamples;
}

void Soundtrack::AfterDelay() {
    delayTime = 0;
    const MusicStorage* storage = GetSoundtrack(delayAudioID);
    Engine::AudioSource* source = Source();
    if (storage != nullptr && storage->audioClip && source != nullptr) {
        source->clip = storage->audioClip;
        SetupAudioSourceForSoundtrack(*storage);
        // A resumed track looks its position up again here, so a change made during the fade-out,
        // for instance by SyncTrackWithCurrent, still counts.
        const int32_t start = delayResumeIfPlayedBefore ? GetSoundtrackSample(delayAudioID)
                                                        : delayNewTrackTimeSamples;
        FadeIn(delayFadeTime, delayLoop, start);
    }
    // Cleared even when the track could not start, otherwise HandleQueue would stay blocked.
    delayAudioID = -1;
}

// Call it before changing the clip or position of the source, because it hands over what the
// source is playing at that moment. When no crossfade comes back, nothing is listed and the
// caller's fade-in simply runs alone.
void Soundtrack::CreateNewCrossfade(float fadeTime) {
    Engine::AudioSource* source = Source();
    if (source == nullptr) {
        return;
    }
    if (MusicCrossfade* crossfade = MusicCrossfade::FadeOut(*this, *source, fadeTime)) {
        crossfades.emplace_back(crossfade);
    }
}

// ---- Stopping and resuming ----

float Soundtrack::StopAll(float fadeTime, bool storeCurrentIndex) {
    // Does nothing, and raises no stop event, when the queue is empty, the source is silent and no
    // crossfade sounds. Without a source it still goes on to ForceStopAll.
    const Engine::AudioSource* source = GetAudioSource();
    if (!queuedSoundtrack.empty() || source == nullptr || source->IsPlaying() || IsCrossfading()) {
        return ForceStopAll(fadeTime, storeCurrentIndex);
    }
    return 0;
}

float Soundtrack::ForceStopAll(float fadeTime, bool storeCurrentIndex) {
    // An immediate stop must also silence the tails of earlier tracks; with a fade time they are
    // left to finish their own fades.
    if (fadeTime <= 0) {
        RemoveCrossfades();
    }
    if (storeCurrentIndex) {
        // Reads entry 0, so it must run before the queue is cleared.
        StoreSoundtrackSampleByIndex(0);
    }
    // Cancels the second half of a fade-out-then-in, which would otherwise start its track after
    // the stop.
    delayAudioID = -1;
    ClearSoundtrackQueue();
    // The stop event is raised right below; without this reset an immediate stop would raise it
    // again in the next _Update.
    wasPlayingLastFrame = false;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnStopSoundtrack(IsMusic(), fadeTime);
    }
    if (fadeTime > 0 && IsPlaying()) {
        FadeOut(fadeTime);
        return fadeTime;
    }
    Stop();
    return 0;
}

void Soundtrack::ClearSoundtrackQueue() {
    // A stop with nothing queued (a second stop while the first fades out) keeps the queue that
    // can still be resumed.
    if (queuedSoundtrack.empty()) {
        return;
    }
    const MusicStorage* storage = GetSoundtrack(queuedSoundtrack.front().trackID);
    // Measured while the source still plays, which is why ForceStopAll clears the queue before it
    // stops the sound. If the front track's clip is not the one playing, it will resume from 0.
    lastTimeSamples =
        storage != nullptr && storage->audioClip && IsPlaying(storage->audioClip.Get())
            ? PlaybackSample()
            : 0;
    lastQueuedSoundtrack.clear();
    for (const QueuedSoundtrack& entry : queuedSoundtrack) {
        lastQueuedSoundtrack.push_back(entry.Copy());
    }
    queuedSoundtrack.clear();
}

float Soundtrack::ResumeLastQueue(float fadeTime, bool playFromStart) {
    if (lastQueuedSoundtrack.empty()) {
        VelaDebug::LogWarning("Can't resume track - nothing in the queue!", this);
        return 0;
    }
    if (!queuedSoundtrack.empty()) {
        VelaDebug::LogWarning("Can't resume last stopped track, as a track is already playing.",
                              this);
        return 0;
    }
    // The kept queue is copied, not moved, so it stays available after resuming.
    for (const QueuedSoundtrack& entry : lastQueuedSoundtrack) {
        queuedSoundtrack.push_back(entry.Copy());
    }
    Resume(playFromStart ? 0 : lastTimeSamples, fadeTime);
    return fadeTime;
}

// Starts the front entry at `sample` without touching the queue; used both for resuming and after
// a load. FadeIn takes no clip, so that branch sets it on the source first, while Sound::Play
// receives it as an argument.
void Soundtrack::Resume(int32_t sample, float fadeTime) {
    if (queuedSoundtrack.empty()) {
        return;
    }
    const QueuedSoundtrack& entry = queuedSoundtrack.front();
    const MusicStorage* storage = GetSoundtrack(entry.trackID);
    if (storage == nullptr || !storage->audioClip || Source() == nullptr) {
        return;
    }
    SetupAudioSourceForSoundtrack(*storage);
    if (fadeTime > 0) {
        GetAudioSource()->clip = storage->audioClip;
        FadeIn(fadeTime, entry.trackLoop, sample);
    } else {
        Sound::Play(storage->audioClip.Get(), entry.trackLoop, sample);
    }
}

// ---- The step ----

void Soundtrack::StepCrossfades(float dt) {
    std::erase_if(crossfades, [](const Engine::Ref<MusicCrossfade>& ref) { return !ref; });
    // Walks a copy, so a change to the list during a crossfade's step cannot invalidate the loop.
    const std::vector<Engine::Ref<MusicCrossfade>> fading = crossfades;
    // A frame time of practically 0 would leave the fades standing still, so the fixed step takes
    // its place.
    const float step = std::fabs(dt) < 1e-6f ? Engine::Time::FixedDeltaTime() : dt;
    for (const Engine::Ref<MusicCrossfade>& ref : fading) {
        if (MusicCrossfade* crossfade = ref.Get()) {
            crossfade->_Update(step);
        }
    }
}

void Soundtrack::_Update() {
    // This pause freezes everything together: crossfades, the pending fade-in and the queue go on
    // later from where they were.
    if (gameIsPaused && !PlaysWhilePaused()) {
        return;
    }
    const float dt = StepTime();
    StepCrossfades(dt);
    if (delayAudioID >= 0 && delayTime > 0) {
        delayTime -= dt;
        if (delayTime <= 0) {
            AfterDelay();
        }
    }
    Engine::AudioSource* source = Source();
    // While a fade-in is pending the source may already be silent, and HandleQueue would take that
    // for the end of the front track, which is in fact the one about to start.
    if (source != nullptr && !queuedSoundtrack.empty() && delayAudioID < 0) {
        HandleQueue(*source);
    }
    UpdateSound(dt);
    const bool playing = IsPlaying();
    // Catches the change from playing to silent, so a track that ends by itself raises the stop
    // event once and not in every later step.
    if (!playing && wasPlayingLastFrame) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnStopSoundtrack(IsMusic(), 0);
        }
    }
    wasPlayingLastFrame = playing;
}

// Has two ways forward. A silent source means the front track has ended, so the next entry starts
// without a fade. While the source plays, a waiting entry with a fade time starts that long before
// the end, and a lone looping track with an overlap blends into its own start.
void Soundtrack::HandleQueue(Engine::AudioSource& source) {
    if (!IsPlaying()) {
        // A track that has played to its end should begin afresh next time, so its stored position
        // goes.
        ClearSoundtrackSample(queuedSoundtrack.front().trackID);
        queuedSoundtrack.erase(queuedSoundtrack.begin());
        if (queuedSoundtrack.empty()) {
            return;
        }
        const QueuedSoundtrack& next = queuedSoundtrack.front();
        const MusicStorage* storage = GetSoundtrack(next.trackID);
        // An entry without a clip starts nothing; the next step finds the source still silent and
        // drops that entry in turn.
        if (storage != nullptr && storage->audioClip) {
            SetupAudioSourceForSoundtrack(*storage);
            Sound::Play(storage->audioClip.Get(), next.trackLoop,
                        next.doResume ? GetSoundtrackSample(next.trackID) : next.newTimeSamples);
        }
        return;
    }
    const Engine::AudioClip* clip = source.clip.Get();
    // The threshold below divides by the length.
    if (clip == nullptr || clip->Length() <= 0) {
        return;
    }
    // Converts a time before the end into a sample position. For a clip of 100 seconds and
    // 4,800,000 samples, 2 seconds before the end is 0.98 of it, so the test holds once playback
    // is beyond sample 4,704,000. A time longer than the clip gives a negative threshold, which
    // holds at once.
    const auto passes = [&](float secondsBeforeEnd) {
        const double threshold = (clip->Length() - secondsBeforeEnd) / clip->Length() *
                                 static_cast<double>(clip->Samples());
        return static_cast<double>(source.TimeSamples()) > threshold;
    };
    // The fade time of the waiting entry decides, not that of the current track. A waiting entry
    // without one is passed over here and starts when the source falls silent.
    if (queuedSoundtrack.size() >= 2 && queuedSoundtrack[1].fadeTime > 0) {
        if (!passes(queuedSoundtrack[1].fadeTime)) {
            return;
        }
        ClearSoundtrackSample(queuedSoundtrack.front().trackID);
        queuedSoundtrack.erase(queuedSoundtrack.begin());
        const QueuedSoundtrack next = queuedSoundtrack.front();
        const MusicStorage* storage = GetSoundtrack(next.trackID);
        if (storage == nullptr || !storage->audioClip) {
            return;
        }
        const int32_t start =
            next.doResume ? GetSoundtrackSample(next.trackID) : next.newTimeSamples;
        if (next.isCrossfade) {
            CreateNewCrossfade(next.fadeTime);
            source.clip = storage->audioClip;
            SetupAudioSourceForSoundtrack(*storage);
            FadeIn(next.fadeTime, next.trackLoop, start);
        } else {
            // As this begins fadeTime before the end, the old track fades out over its last
            // seconds and the next one comes in after it.
            FadeOutThenIn(*storage, next.fadeTime, next.trackLoop, next.doResume, start);
        }
        return;
    }
    const QueuedSoundtrack& current = queuedSoundtrack.front();
    // Applies only when nothing waits, so a queued track goes before another round of the loop.
    if (queuedSoundtrack.size() == 1 && current.trackLoop && current.loopingOverlapTime > 0 &&
        passes(current.loopingOverlapTime)) {
        CreateNewCrossfade(current.loopingOverlapTime);
        // The clip is already on the source, so only the position returns to 0, which also takes
        // playback back below the threshold. The crossfade carries the tail meanwhile, and the
        // entry stays at the front for the next round.
        FadeIn(current.loopingOverlapTime, true, 0);
    }
}

// ---- Save texts ----

std::string Soundtrack::QueueText(const std::vector<QueuedSoundtrack>& queue) {
    std::string text;
    for (const QueuedSoundtrack& entry : queue) {
        if (!text.empty()) {
            text += '|';
        }
        text += Engine::NumberText::FormatInt(entry.trackID) + ':' + Flag(entry.trackLoop) + ':' +
                Engine::NumberText::FormatFloat(entry.fadeTime) + ':' + Flag(entry.isCrossfade) +
                ':' + Engine::NumberText::FormatFloat(entry.loopingOverlapTime);
    }
    return text;
}

std::string Soundtrack::CreateOldTimesampleString() const {
    std::string text;
    for (const SoundtrackSample& sample : oldSoundtrackSamples) {
        if (!text.empty()) {
            text += '|';
        }
        text += Engine::NumberText::FormatInt(sample.trackID) + ':' +
                Engine::NumberText::FormatInt(sample.timeSample);
    }
    return text;
}

std::vector<QueuedSoundtrack> Soundtrack::ParseQueue(std::string_view text) {
    std::vector<QueuedSoundtrack> queue;
    // Split would turn empty text into one empty piece, which would then be reported as a bad
    // entry.
    if (text.empty()) {
        return queue;
    }
    for (std::string_view piece : Split(text, '|', kMaxPieces)) {
        // Four fields are required and the fifth, the overlap, counts as 0 when absent. A faulty
        // entry is skipped with a warning and the others are still read.
        const std::vector<std::string_view> parts = Split(piece, ':', 6);
        if (parts.size() < 4) {
            VelaDebug::LogWarning("Skipping the soundtrack queue entry '" + std::string(piece) +
                                  "': it needs a track, loop, fade time and crossfade.");
            continue;
        }
        QueuedSoundtrack entry;
        entry.trackID = Engine::NumberText::ParseInt(parts[0]);
        entry.trackLoop = Engine::NumberText::ParseInt(parts[1]) == 1;
        entry.fadeTime = Engine::NumberText::ParseFloat32(parts[2]);
        // Keeps the same rule as HandlePlay: no crossfade without a fade time.
        entry.isCrossfade = Engine::NumberText::ParseInt(parts[3]) == 1 && entry.fadeTime > 0;
        entry.loopingOverlapTime =
            parts.size() > 4 ? Engine::NumberText::ParseFloat32(parts[4]) : 0;
        queue.push_back(entry);
    }
    return queue;
}

std::vector<SoundtrackSample> Soundtrack::ParseSamples(std::string_view text) {
    std::vector<SoundtrackSample> samples;
    if (text.empty()) {
        return samples;
    }
    for (std::string_view piece : Split(text, '|', kMaxPieces)) {
        const size_t colon = piece.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        // Negative positions become 0, as a track cannot start before its beginning.
        samples.push_back({Engine::NumberText::ParseInt(piece.substr(0, colon)),
                           std::max(0, Engine::NumberText::ParseInt(piece.substr(colon + 1)))});
    }
    return samples;
}

int32_t Soundtrack::GetTimeSamplesToSave() const {
    if (queuedSoundtrack.empty()) {
        return 0;
    }
    const MusicStorage* storage = GetSoundtrack(queuedSoundtrack.front().trackID);
    return storage != nullptr && storage->audioClip && IsPlaying(storage->audioClip.Get())
               ? PlaybackSample()
               : 0;
}

MainData Soundtrack::SaveMainData(MainData mainData) {
    // Fields gives pointers to members of MainData, so this code does not fix which fields of the
    // record it fills; LoadMainData reads through the same set.
    const MainFields f = Fields();
    mainData.*f.lastQueueData = CreateLastSoundtrackString();
    mainData.*f.queueData = CreateTimesampleString();
    mainData.*f.lastTimeSamples = lastTimeSamples;
    // A backup of 0 or more stands in for the live position and is used up by this save; the reset
    // to -1 makes the next save measure again.
    mainData.*f.timeSamples = timeSamplesBackup >= 0 ? timeSamplesBackup : GetTimeSamplesToSave();
    timeSamplesBackup = -1;
    mainData.*f.oldTimeSamples = CreateOldTimesampleString();
    return mainData;
}

void Soundtrack::LoadMainData(const MainData& mainData) {
    const MainFields f = Fields();
    LoadMainData(mainData.*f.timeSamples, mainData.*f.oldTimeSamples, mainData.*f.lastTimeSamples,
                 mainData.*f.lastQueueData, mainData.*f.queueData);
}

void Soundtrack::LoadMainData(int32_t timeSamples, std::string_view oldTimeSamples,
                              int32_t lastSamples, std::string_view lastQueueData,
                              std::string_view queueData) {
    // With a crossfade the current sound must keep playing, so that it can be faded out below;
    // otherwise everything stops at once before the saved state is applied.
    const bool crossfadeIn = CrossfadeWhenLoading() && LoadFadeTime() > 0;
    if (crossfadeIn) {
        if (!queueData.empty()) {
            queuedSoundtrack.clear();
            lastQueuedSoundtrack.clear();
        }
    } else {
        // Must come before lastTimeSamples and the queues are restored, because clearing the queue
        // overwrites lastTimeSamples and the kept queue.
        ForceStopAll(0, false);
    }
    if (!oldTimeSamples.empty()) {
        oldSoundtrackSamples = ParseSamples(oldTimeSamples);
    }
    lastTimeSamples = lastSamples;
    if (!lastQueueData.empty()) {
        lastQueuedSoundtrack = ParseQueue(lastQueueData);
    }
    if (!queueData.empty()) {
        queuedSoundtrack = ParseQueue(queueData);
    }
    int32_t start = RestartTrackWhenLoading() ? 0 : timeSamples;
    if (crossfadeIn && !queuedSoundtrack.empty()) {
        const QueuedSoundtrack& entry = queuedSoundtrack.front();
        const MusicStorage* storage = GetSoundtrack(entry.trackID);
        Engine::AudioSource* source = Source();
        if (storage != nullptr && storage->audioClip && source != nullptr) {
            // The saved position may lie beyond the clip, so it is limited to the last sample:
            // 5000 in a clip of 1000 samples becomes 999. The inner max keeps the upper bound from
            // falling to -1 for an empty clip, as clamp needs its bounds in order.
            start = static_cast<int32_t>(std::clamp<int64_t>(
                start, 0, std::max<int64_t>(storage->audioClip->Samples() - 1, 0)));
            // As in HandlePlay, the outgoing sound is handed over before the clip is replaced.
            CreateNewCrossfade(LoadFadeTime());
            source->clip = storage->audioClip;
            SetupAudioSourceForSoundtrack(*storage);
            FadeIn(LoadFadeTime(), entry.trackLoop, start);
        }
        return;
    }
    Resume(start, LoadFadeTime());
}

}  // namespace Vela
