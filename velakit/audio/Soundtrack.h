#pragma once
// A soundtrack player (music or ambience): a sound with a queue of numbered tracks from a table
// of the settings. It switches tracks with a cut, a fade out then in, or a crossfade, overlaps a
// looping track's end with its start, remembers where interrupted tracks stopped and the last
// queue it stopped, and writes all of that into the main save record as short texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "velakit/audio/AudioSettings.h"
#include "velakit/audio/MusicCrossfade.h"
#include "velakit/audio/Sound.h"

namespace Vela {

struct MainData;

struct QueuedSoundtrack {
    int32_t trackID = 0;
    bool trackLoop = false;
    float fadeTime = 0;
    bool isCrossfade = false;
    bool doResume = false;
    int32_t newTimeSamples = 0;
    float loopingOverlapTime = 0;

    /// The copy kept in (or taken from) the last queue: no resume, from the start.
    QueuedSoundtrack Copy() const;
};

struct SoundtrackSample {
    int32_t trackID = 0;
    int32_t timeSample = 0;
};

class Soundtrack : public Sound {
public:
    std::vector<QueuedSoundtrack> queuedSoundtrack;
    std::vector<Engine::Ref<MusicCrossfade>> crossfades;
    std::vector<QueuedSoundtrack> lastQueuedSoundtrack;
    std::vector<SoundtrackSample> oldSoundtrackSamples;
    int32_t lastTimeSamples = 0;
    float delayTime = 0;
    int32_t delayAudioID = -1;
    float delayFadeTime = 0;
    bool delayLoop = false;
    bool delayResumeIfPlayedBefore = false;
    int32_t delayNewTrackTimeSamples = 0;
    bool wasPlayingLastFrame = false;

    void _Update() override;
    bool TryDestroy() override { return false; }

    float Play(int32_t trackID, bool loop, bool isQueued, float fadeTime,
               bool resumeIfPlayedBefore = false, int32_t newTrackTimeSamples = 0,
               float loopingOverlapTime = 0);
    float Crossfade(int32_t trackID, bool loop, bool isQueued, float fadeTime,
                    bool resumeIfPlayedBefore = false, int32_t newTrackTimeSamples = 0,
                    float loopingOverlapTime = 0);
    float StopAll(float fadeTime, bool storeCurrentIndex = true);
    float ForceStopAll(float fadeTime, bool storeCurrentIndex = true);
    float ResumeLastQueue(float fadeTime, bool playFromStart);
    int32_t GetCurrentTrackID() const;
    bool IsCrossfading() const;
    void SyncTrackWithCurrent(int32_t trackID, int32_t sampleOffset);
    void SetRelativeVolume(float newRelativeVolume);

    // Save texts ---------------------------------------------------------------------------
    std::string CreateTimesampleString() const { return QueueText(queuedSoundtrack); }
    std::string CreateLastSoundtrackString() const { return QueueText(lastQueuedSoundtrack); }
    std::string CreateOldTimesampleString() const;
    static std::string QueueText(const std::vector<QueuedSoundtrack>& queue);
    /// Entries of a queue text; entries with fewer than four parts are skipped (logged).
    static std::vector<QueuedSoundtrack> ParseQueue(std::string_view text);
    /// Pieces of a sample text; pieces without ":" are skipped.
    static std::vector<SoundtrackSample> ParseSamples(std::string_view text);

    /// Playback sample captured on the main thread before a save on a worker (-1: none).
    int32_t timeSamplesBackup = -1;

    /// Writes the player's five main-record fields.
    MainData SaveMainData(MainData mainData);
    /// Reads them back and plays what they hold.
    void LoadMainData(const MainData& mainData);
    void PrepareSaveBeforeThreading() { timeSamplesBackup = GetTimeSamplesToSave(); }
    void LoadMainData(int32_t timeSamples, std::string_view oldTimeSamples, int32_t lastTimeSamples,
                      std::string_view lastQueueData, std::string_view queueData);
    /// The playback sample worth saving: of the current track, when it plays; else 0.
    int32_t GetTimeSamplesToSave() const;

    virtual bool EndsOthers() const = 0;
    virtual const std::vector<MusicStorage>& Storages() const = 0;
    virtual bool IsMusic() const = 0;
    virtual float LoadFadeTime() const = 0;
    virtual bool CrossfadeWhenLoading() const = 0;
    virtual bool RestartTrackWhenLoading() const = 0;
    virtual bool PlaysWhilePaused() const = 0;

    const MusicStorage* GetSoundtrack(int32_t ID) const;

protected:
    /// The player's own fields of the main record.
    struct MainFields {
        std::string MainData::*queueData;
        std::string MainData::*lastQueueData;
        int32_t MainData::*timeSamples;
        int32_t MainData::*lastTimeSamples;
        std::string MainData::*oldTimeSamples;
    };
    virtual MainFields Fields() const = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float HandlePlay(int32_t trackID, bool loop, bool isQueued, float fadeTime, bool isCrossfade,
                     bool resumeIfPlayedBefore, int32_t newTimeSamples, float loopingOverlapTime);
    void SetupAudioSourceForSoundtrack(const MusicStorage& storage);
    void FadeOutThenIn(const MusicStorage& storage, float fadeTime, bool loop,
                       bool resumeIfPlayedBefore, int32_t newTrackTimeSamples);
    void AfterDelay();
    void CreateNewCrossfade(float fadeTime);
    void Resume(int32_t sample, float fadeTime);
    void ClearSoundtrackQueue();
    void HandleQueue(Engine::AudioSource& source);
    void StepCrossfades(float dt);
    void RemoveCrossfades();
    void OnRestartGame();

    void SetSoundtrackSample(int32_t trackID, int32_t sample);
    int32_t GetSoundtrackSample(int32_t trackID) const;
    void ClearSoundtrackSample(int32_t trackID);
    void StoreSoundtrackSampleByIndex(size_t index);
    int32_t PlaybackSample() const;

    EventSubscription restartGame_;
};

}  // namespace Vela
