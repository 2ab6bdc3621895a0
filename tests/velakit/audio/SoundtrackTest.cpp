// The music and ambience players on the null device: track switches by cut, fade and crossfade,
// queued starts at their sample thresholds, looping overlap, stopping and resuming, restarts, the
// save texts and the main record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "tests/velakit/audio/AudioFixture.h"
#include "velakit/audio/Ambience.h"
#include "velakit/audio/Music.h"
#include "velakit/audio/MusicCrossfade.h"
#include "velakit/core/EventManager.h"
#include "velakit/save/MainData.h"

namespace VelaTest {
namespace {

using Vela::Music;
using Vela::QueuedSoundtrack;
using Vela::Soundtrack;

// Drives the music and ambience players through short generated clips and checks what they report
// after a known stretch of simulated time. Each test starts from the fixture's four music entries,
// calls the player, lets time pass with Seconds or Tick, then reads back the track ID, the clip
// and the sample position. The track ID and the clip are checked apart because a faded switch
// changes the ID first and the clip only after the fade out. Positions are in samples, 48000 to a
// second, so they can be worked out by hand. The later tests turn the same state into save texts
// and records and load it back.
class SoundtrackTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Tracks 1 and 2 last 4 s, track 3 lasts 2 s.
        Settings().musicStorages = {{1, Clip("one", 4, 0.5f), 1, {}},
                                    {2, Clip("two", 4, 0.25f), 1, {}},
                                    {3, Clip("three", 2, 0.125f), 1, {}},
                                    {9, {}, 1, {}}};
        music = Handler()->GetMusicEngine();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again. Entry 9 above has no clip on purpose, for the missing-clip
        // case.
        ASSERT_NE(music, nullptr);
    }

    int64_t Position() const { return music->GetAudioSource()->TimeSamples(); }
    const Engine::AudioClip* Playing() const { return music->GetAudioSource()->clip.Get(); }
    // Counts only the references whose object still exists. The list's size alone would not do,
    // since a reference turns false once its object is destroyed.
    size_t CrossfadeObjects() {
        size_t count = 0;
        for (const Engine::Ref<Vela::MusicCrossfade>& ref : music->crossfades) {
            count += ref ? 1 : 0;
        }
        return count;
    }

    // Not owned here: the handler makes the player, and SetUp fetches it anew for each test.
    Music* music = nullptr;
};

TEST_F(SoundtrackTest, ThePlayersAreMadeOnceWithAFlatSourceThatDoesNotPlayByItself) {
    EXPECT_EQ(Handler()->GetMusicEngine(), music);
    EXPECT_EQ(music->Owner().name, "_Music");
    const Engine::AudioSource* source = music->GetAudioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->playOnCreation);
    EXPECT_EQ(source->spatialBlend, 0);
    Vela::Ambience* ambience = Handler()->GetAmbienceEngine();
    EXPECT_EQ(ambience->Owner().name, "_Ambience");
    EXPECT_EQ(ambience->soundType, Vela::SoundType::SFX);
}

TEST_F(SoundtrackTest, PlayingTheCurrentTrackAgainChangesNothingAndAMissingClipWarns) {
    // An immediate start returns 0.001 rather than 0, because 0 is what Play returns when it
    // starts nothing, as the two later calls show.
    EXPECT_FLOAT_EQ(music->Play(1, true, false, 0), 0.001f);
    Seconds(1);
    // Track 1 is already current, so the different loop flag and the 3 s fade are ignored too. The
    // position of 48000 after one second proves that the clip was not restarted.
    EXPECT_EQ(music->Play(1, false, false, 3), 0);
    EXPECT_EQ(Position(), 48000);
    EXPECT_EQ(music->Play(9, false, false, 0), 0);
    EXPECT_EQ(music->GetCurrentTrackID(), 1);
}

TEST_F(SoundtrackTest, AFadedSwitchFadesOutThenInAndACrossfadeOverlaps) {
    music->Play(1, true, false, 0);
    Seconds(1);
    // Without a crossfade the one source has to finish the old clip before it takes the new one,
    // so the time returned is twice the fade time.
    EXPECT_FLOAT_EQ(music->Play(2, true, false, 2), 4) << "2 s out, then 2 s in";
    Seconds(1);
    EXPECT_EQ(Playing(), Clip("one", 4)) << "still fading out";
    // Now 2.25 s into the switch: the 2 s fade out is over and the fade in has run for 0.25 s,
    // hence the new clip while still fading.
    Seconds(1.25);
    EXPECT_EQ(Playing(), Clip("two", 4));
    EXPECT_TRUE(music->IsFading());

    // A crossfade returns its fade time once, as both halves overlap. The player's own source
    // takes the new clip at once, and a separate object plays the old one out.
    EXPECT_FLOAT_EQ(music->Crossfade(3, true, false, 1), 1);
    EXPECT_EQ(Playing(), Clip("three", 2));
    EXPECT_EQ(CrossfadeObjects(), 1u);
    EXPECT_TRUE(music->IsCrossfading());
    Seconds(1.1);
    EXPECT_EQ(CrossfadeObjects(), 0u) << "the old track's tail removes itself";
}

TEST_F(SoundtrackTest, AQueuedCrossfadeStartsItsFadeTimeBeforeTheCurrentTrackEnds) {
    music->Play(1, false, false, 0);
    music->Play(2, false, true, 3);
    music->Crossfade(3, false, true, 1);
    Seconds(0.9);  // 1 s of a 4 s track: the next begins after 4 - 3 = 1 s
    EXPECT_EQ(music->GetCurrentTrackID(), 1);
    Seconds(0.2);
    // The ID changes when the switch begins, at 1 s, although the source keeps the old clip until
    // its 3 s fade out ends at about 4 s.
    EXPECT_EQ(music->GetCurrentTrackID(), 2);
    EXPECT_EQ(Playing(), Clip("one", 4)) << "without crossfade: the old one fades out first";
    // About 4.3 s in all, so track 2 is roughly 0.3 s into its clip, well below the 3 s at which
    // the queued crossfade is due.
    Seconds(3.2);
    EXPECT_EQ(Playing(), Clip("two", 4));
    EXPECT_LT(Position(), 48000 * 3);
    Seconds(1.6);  // track 2 began at 4 s, so 1 s before its end is at 7 s
    EXPECT_EQ(music->GetCurrentTrackID(), 2);
    // About 7.2 s in all: the crossfade began at about 7 s and lasts 1 s, so the object with the
    // old track's tail is still there.
    Seconds(1.3);
    EXPECT_EQ(music->GetCurrentTrackID(), 3);
    EXPECT_EQ(CrossfadeObjects(), 1u);
}

TEST_F(SoundtrackTest, ALoopingTrackWithOverlapRestartsBeforeItsEnd) {
    // The last argument is the overlap in seconds. The restart is due at 2 - 0.5 = 1.5 s, so 1.4 s
    // (67200 samples) is still the first pass and 1.6 s is about 4800 samples into the second.
    music->Play(3, true, false, 0, false, 0, 0.5f);
    Seconds(1.4);
    EXPECT_EQ(CrossfadeObjects(), 0u);
    EXPECT_GT(Position(), 60000);
    Seconds(0.2);  // past 2 - 0.5 = 1.5 s
    EXPECT_EQ(CrossfadeObjects(), 1u);
    EXPECT_LT(Position(), 9600) << "the same clip again from its start";
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundtrackTest, StoppingKeepsTheQueueToResumeEvenWhenStoppedTwiceWhileFading) {
    music->Play(1, true, false, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(music->StopAll(1, true), 1);
    Seconds(0.5);
    // The second stop arrives half way through the first fade. It must not replace the stored
    // queue with an empty one, which the text below checks.
    EXPECT_FLOAT_EQ(music->StopAll(1, true), 1) << "still fading: stopped again";
    EXPECT_EQ(music->CreateLastSoundtrackString(), "1:1:0:0:0");
    Seconds(1);
    EXPECT_FALSE(music->IsPlaying());
    // The return value is 0 here although the queue is resumed, the same as when there is nothing
    // to resume, so only the ID and the position tell the two apart.
    EXPECT_FLOAT_EQ(music->ResumeLastQueue(0, false), 0);
    EXPECT_EQ(music->GetCurrentTrackID(), 1);
    // One second, the moment of the first stop. The half second played during the fade and the
    // second stop do not move it.
    EXPECT_EQ(Position(), 48000) << "where it was when the queue was cleared";
}

TEST_F(SoundtrackTest, AStoppedTrackPlayedAgainWithResumeContinuesWhereItStopped) {
    music->Play(1, true, false, 0);
    Seconds(1.5);
    music->StopAll(0, true);
    music->Play(2, true, false, 0);
    Seconds(0.5);
    music->Play(1, true, false, 0, true);
    EXPECT_EQ(Position(), 72000);
    // Track 2 was never stopped explicitly: being replaced by track 1 was enough to record its 0.5
    // s, or 24000 samples.
    EXPECT_EQ(music->CreateOldTimesampleString(), "1:72000|2:24000");
}

TEST_F(SoundtrackTest, ResumingWithNothingToResumeWarnsAndDoesNothing) {
    EXPECT_EQ(music->ResumeLastQueue(1, true), 0);
    // A record whose queue is empty plays nothing, whatever its position says.
    music->LoadMainData(5000, "", 0, "", "");
    EXPECT_FALSE(music->IsPlaying());
    // -1 means that there is no current track.
    EXPECT_EQ(music->GetCurrentTrackID(), -1);
}

TEST_F(SoundtrackTest, ARestartRemovesTheCrossfadeObjectsSoNothingStaysAudible) {
    music->Play(1, true, false, 0);
    Tick();
    music->Crossfade(2, true, false, 5);
    ASSERT_EQ(CrossfadeObjects(), 1u);
    // A copy and not a reference into the list, so it outlives the clearing of the list and can
    // show whether the object itself was destroyed.
    const Engine::Ref<Vela::MusicCrossfade> tail = music->crossfades.front();
    Vela::EventManager::OnRestartGame.Raise();
    EXPECT_FALSE(tail) << "the object is gone, not only forgotten";
    EXPECT_TRUE(music->crossfades.empty());
    EXPECT_EQ(music->GetCurrentTrackID(), -1);
    // The queue kept for resuming is cleared as well, so nothing from before the restart can be
    // brought back.
    EXPECT_TRUE(music->CreateLastSoundtrackString().empty());
}

TEST_F(SoundtrackTest, QueueTextsAreWrittenAndReadLocaleFreeAndShortEntriesAreSkipped) {
    music->queuedSoundtrack = {{3, true, 0, false, true, 99, 0},
                               {4, false, 2, true, false, 0, 0},
                               {5, false, 0.5f, false, false, 0, 1.25f}};
    // An entry is written as track, loop, fade time, crossfade and overlap. The resume flag and
    // the 99 of the first entry are left out, so they do not survive a save.
    EXPECT_EQ(music->CreateTimesampleString(), "3:1:0:0:0|4:0:2:1:0|5:0:0.5:0:1.25");

    struct Case {
        std::string text;
        std::vector<int32_t> tracks;
        std::vector<float> overlaps;
    };
    // Four fields are enough, with the overlap then 0, while an entry of two fields or an empty
    // one after a trailing bar is dropped. Fields that are not numbers read as 0, so "x:y:z:w"
    // still gives an entry, for track 0.
    const Case cases[] = {
        {"5:1:0:0:0|6:0:1.5:1", {5, 6}, {0, 0}},
        {"7:1|8:0:1:0", {8}, {0}},
        {"9:1:0:0:0.75|", {9}, {0.75f}},
        {"", {}, {}},
        {"x:y:z:w", {0}, {0}},
    };
    for (const Case& c : cases) {
        const std::vector<QueuedSoundtrack> queue = Soundtrack::ParseQueue(c.text);
        // Fatal on a mismatch, because the loop indexes the expected lists by the parsed queue's
        // length.
        ASSERT_EQ(queue.size(), c.tracks.size()) << c.text;
        for (size_t i = 0; i < queue.size(); ++i) {
            EXPECT_EQ(queue[i].trackID, c.tracks[i]) << c.text;
            EXPECT_EQ(queue[i].loopingOverlapTime, c.overlaps[i]) << c.text;
            EXPECT_FALSE(queue[i].doResume);
        }
    }
    const auto crossfade = Soundtrack::ParseQueue("6:0:1.5:1|7:0:0:1");
    EXPECT_TRUE(crossfade[0].isCrossfade);
    EXPECT_FALSE(crossfade[1].isCrossfade) << "no crossfade without a fade time";

    // "junk" has no position and is dropped, which leaves three entries. The negative position of
    // track 8 is raised to 0.
    const auto samples = Soundtrack::ParseSamples("3:441000|junk|7:0|8:-5");
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].timeSample, 441000);
    EXPECT_EQ(samples[1].trackID, 7);
    EXPECT_EQ(samples[2].timeSample, 0);
}

TEST_F(SoundtrackTest, MusicPositionsSurviveASaveAndALoad) {
    music->Play(1, true, false, 0);
    music->Play(2, false, true, 0);
    Seconds(1.5);
    Vela::MainData data = Handler()->SaveMainData({});
    // The saved queue begins with the playing track, followed by the one still waiting.
    EXPECT_EQ(data.musicQueueData, "1:1:0:0:0|2:0:0:0:0");
    EXPECT_EQ(data.musicTimeSamples, 72000);
    EXPECT_TRUE(data.ambienceQueueData.empty());

    // Moves the player to another track with another queue, so the checks after loading cannot
    // pass on leftover state.
    music->StopAll(0, false);
    music->Play(3, true, false, 0);
    Seconds(0.5);
    Handler()->LoadMainData(data);
    EXPECT_EQ(music->GetCurrentTrackID(), 1);
    EXPECT_EQ(Playing(), Clip("one", 4));
    EXPECT_EQ(Position(), 72000);
    Seconds(0.5);
    // 72000 + 24000: the loaded track is really playing on, not only placed at its position.
    EXPECT_EQ(Position(), 96000);

    music->PrepareSaveBeforeThreading();
    Seconds(0.5);
    data = music->SaveMainData({});
    EXPECT_EQ(data.musicTimeSamples, 96000) << "the position taken before the save's thread";
}

TEST_F(SoundtrackTest, AmbienceKeepsItsOwnTracksAndFieldsOfTheMainRecord) {
    Settings().ambienceStorages = {{5, Clip("rain", 4), 0.5f, {}}};
    Vela::Ambience* ambience = Handler()->GetAmbienceEngine();
    EXPECT_EQ(ambience->Play(1, true, false, 0), 0) << "a music track is not an ambience track";
    ambience->Play(5, true, false, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(ambience->relativeVolume, 0.5f) << "from the track's entry";
    const Vela::MainData data = Handler()->SaveMainData({});
    EXPECT_EQ(data.ambienceQueueData, "5:1:0:0:0");
    EXPECT_EQ(data.ambienceTimeSamples, 48000);
    // Music has played nothing, so its queue field stays empty: each player writes only its own
    // part of the record.
    EXPECT_TRUE(data.musicQueueData.empty());
    EXPECT_EQ(music->GetCurrentTrackID(), -1);
}

}  // namespace
}  // namespace VelaTest
