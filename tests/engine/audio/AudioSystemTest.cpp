// The mixer on the null device: positions move with the engine's clock, the listener pause holds
// sources, 3D sources pan and fall off with distance, groups and snapshots set levels in dB, and
// what is mixed can be written to a WAV file and read back.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/WavWriter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/TestTempDir.h"
#include "tests/engine/RuntimeFixture.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace EngineTest {
namespace {

using Engine::AudioClip;
using Engine::AudioSource;

// Drives the runtime's mixer by hand and checks what the sources report and what is heard. A Tick
// moves the clock by 0.1 s, or 4800 frames at 48 kHz, so the expected positions are exact whole
// numbers. Tests put generated clips into the runtime's clip library, give them to sources that
// wait for Play, then tick and read back either a position or the mixed samples. Capture ticks the
// runtime itself, so the sources move on during it as well.
class AudioSystemTest : public RuntimeFixture {
protected:
    Engine::AudioSystem& Audio() { return runtime->Audio(); }

    // Ownership of the clip goes to the library with the move, so the pointer handed back is
    // looked up again by id.
    AudioClip* AddClip(const std::string& id, std::unique_ptr<AudioClip> clip) {
        Audio().Clips().Add(id, std::move(clip));
        return Audio().Clips().Find(id);
    }

    // Automatic playing is switched off before the first Tick, so that positions count from the
    // test's own Play.
    AudioSource* NewSource(AudioClip* clip, bool loop = false) {
        Engine::SceneObject* object = World().CreateObject("source");
        auto* source = object->AddComponent<AudioSource>();
        source->playOnCreation = false;
        source->clip = clip;
        source->loop = loop;
        return source;
    }

    // Mixes one frame and returns its stereo output, read through a capture file.
    std::vector<float> Capture(int frames) {
        // The process id keeps test programs that run side by side from writing over each other's
        // capture.
        const auto path =
            VelaTest::TempRoot() / ("audio-capture-" + std::to_string(::getpid()) + ".wav");
        EXPECT_TRUE(Audio().StartCapture(path));
        Tick(frames);
        // The capture is stopped before the file is opened, so that the reader gets the finished
        // file.
        Audio().StopCapture();
        std::string error;
        // Opened decoded rather than streamed: the samples are then in memory, and the file can be
        // removed at once.
        auto data = Engine::WavFile::Open(path, false, error);
        std::filesystem::remove(path);
        EXPECT_TRUE(data) << error;
        // EXPECT_TRUE does not leave the function, so a failed open still has to return something:
        // an empty vector.
        return data ? data->samples : std::vector<float>{};
    }
};

TEST_F(AudioSystemTest, PositionsAdvanceWithTheEngineClockAndSetPositionsReadBack) {
    AudioSource* source = NewSource(AddClip("tone", ToneClip(2.0)));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Tick(5);  // 0.5 s at 48 kHz
    EXPECT_EQ(source->TimeSamples(), 24000);
    EXPECT_DOUBLE_EQ(source->TimeSeconds(), 0.5);

    source->SetTimeSamples(40000);
    EXPECT_EQ(source->TimeSamples(), 40000) << "a set position reads back before the mix";
    // One frame on from the set position: 40000 + 4800 = 44800.
    Tick();
    EXPECT_EQ(source->TimeSamples(), 44800);
    // The clip has 2.0 x 48000 = 96000 frames, so the last valid position is 95999.
    source->SetTimeSeconds(99);
    EXPECT_EQ(source->TimeSamples(), 95999) << "clamped to the clip";

    // Only one frame of the clip is left, so the mix reaches the end, the source stops and its
    // position returns to 0.
    Tick(2);
    EXPECT_FALSE(source->IsPlaying()) << "a clip that is not looping ends";
    EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(AudioSystemTest, APositionSetBeforeAPlayHoldsEvenWhileTheSourcePlays) {
    AudioSource* source = NewSource(AddClip("tone", ToneClip(2.0)));
    source->Play();
    Tick();
    // The set position is kept for the next Play, which uses it up: playing resumes at 24000, a
    // Tick brings 28800, and the Play after that begins at 0.
    source->SetTimeSamples(24000);
    source->Play();
    EXPECT_EQ(source->TimeSamples(), 24000);
    Tick();
    EXPECT_EQ(source->TimeSamples(), 28800);
    source->Play();
    EXPECT_EQ(source->TimeSamples(), 0) << "a play with no position set starts over";
}

TEST_F(AudioSystemTest, LoopingWrapsAndStopReturnsToTheStart) {
    // The loop is 0.25 x 48000 = 12000 frames long. Three Ticks move 14400 frames, which wraps to
    // 14400 - 12000 = 2400.
    AudioSource* source = NewSource(AddClip("short", ToneClip(0.25)), true);
    source->Play();
    Tick(3);  // 0.3 s into a 0.25 s loop
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 2400);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(AudioSystemTest, TheListenerPauseHoldsSourcesUnlessTheyIgnoreIt) {
    AudioClip* clip = AddClip("tone", ToneClip(2.0));
    AudioSource* held = NewSource(clip);
    AudioSource* free = NewSource(clip);
    free->ignoreListenerPause = true;
    held->Play();
    free->Play();
    Tick();
    Audio().SetListenerPaused(true);
    Tick(2);
    // A held source reports that it is not playing but keeps its place: 4800 from the one Tick
    // before the pause. The other source has run for all three Ticks, 14400 frames.
    EXPECT_FALSE(held->IsPlaying());
    EXPECT_EQ(held->TimeSamples(), 4800);
    EXPECT_TRUE(free->IsPlaying());
    EXPECT_EQ(free->TimeSamples(), 14400);
    Audio().SetListenerPaused(false);
    Tick();
    EXPECT_TRUE(held->IsPlaying());
    // Playing goes on from the held position without another Play: 4800 + 4800.
    EXPECT_EQ(held->TimeSamples(), 9600);
}

TEST_F(AudioSystemTest, PitchAndTheClipsOwnRateSetTheSpeed) {
    AudioSource* fast = NewSource(AddClip("tone", ToneClip(2.0)));
    fast->pitch = 2;
    AudioSource* low = NewSource(AddClip("low", ToneClip(2.0, 440, 0.5f, 24000)));
    fast->Play();
    low->Play();
    // Positions count the clip's own frames, not output frames. In 0.2 s the first source moves
    // 9600 x 2 = 19200 frames and the second 0.2 x 24000 = 4800.
    Tick(2);
    EXPECT_EQ(fast->TimeSamples(), 19200);
    EXPECT_EQ(low->TimeSamples(), 4800) << "a 24 kHz clip moves half as many of its frames";
}

TEST_F(AudioSystemTest, SpatialSourcesPanAndFallOffWithDistance) {
    World().CreateObject("ears")->AddComponent<Engine::AudioListener>();
    AudioClip* clip = AddClip("level", LevelClip(2.0, 0.5f));
    struct Case {
        Engine::Vector3 position;
        float blend;
        float left;
        float right;
    };
    // The clip's level is 0.5, and a source straight ahead gives it to both sides in full. At
    // distance 2 to the right the spatial result is 0 and 0.5 / 2 = 0.25. The last case mixes that
    // half and half with the flat 0.5 on both sides: left (0.5 + 0) / 2 = 0.25, right (0.5 + 0.25)
    // / 2 = 0.375.
    const Case cases[] = {
        {{0, 0, 1}, 1, 0.5f, 0.5f},      // ahead, within the full-level distance
        {{0, 0, 4}, 1, 0.125f, 0.125f},  // four times the distance: a quarter
        {{2, 0, 0}, 1, 0.0f, 0.25f},     // right: only the right side
        {{-2, 0, 0}, 1, 0.25f, 0.0f},    // left
        {{2, 0, 0}, 0, 0.5f, 0.5f},      // flat: position ignored
        {{2, 0, 0}, 0.5f, 0.25f, 0.375f},
    };
    for (const Case& c : cases) {
        AudioSource* source = NewSource(clip, true);
        source->GetTransform().SetPosition(c.position);
        source->spatialBlend = c.blend;
        source->Play();
        Tick();  // let the gains settle
        const std::vector<float> out = Capture(1);
        ASSERT_GE(out.size(), 200u);
        // The samples are interleaved, so 100 and 101 are the left and right sides of frame 50.
        EXPECT_NEAR(out[100], c.left, 1e-4) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(out[101], c.right, 1e-4) << c.position.x << "," << c.position.z;
        // Without the stop this looping source would be added to the levels of the next case.
        source->Stop();
    }
}

TEST_F(AudioSystemTest, GroupsScaleInDecibelsAndSnapshotsMoveOverTime) {
    Engine::AudioMixer& mixer = Audio().DefaultMixer();
    Engine::AudioMixerGroup& music = mixer.AddGroup("Music");
    ASSERT_TRUE(mixer.ExposeVolume("musicVolume", music));
    EXPECT_FALSE(mixer.ExposeVolume("musicVolume", music)) << "a name is exposed once";
    Engine::AudioMixerSnapshot& quiet = mixer.AddSnapshot("Quiet");
    quiet.values["musicVolume"] = -20;
    Engine::AudioMixerSnapshot& loud = mixer.AddSnapshot("Loud");
    loud.values["musicVolume"] = 0;

    AudioSource* source = NewSource(AddClip("level", LevelClip(5.0, 0.5f)), true);
    source->outputAudioMixerGroup = &music;
    source->Play();
    // -6.0206 dB is a factor of 0.5, so the clip's 0.5 comes out as 0.25.
    ASSERT_TRUE(mixer.SetFloat("musicVolume", -6.0206f));
    Tick();
    std::vector<float> out = Capture(1);
    EXPECT_NEAR(out[100], 0.25f, 1e-3);

    mixer.TransitionToSnapshot(quiet, 1.0f);  // from -6 dB to -20 dB
    // Five Ticks are half of the one-second move. The value runs evenly in decibels, not in gain:
    // (-6.0206 - 20) / 2 = -13.0103.
    Tick(5);
    float value = 0;
    ASSERT_TRUE(mixer.GetFloat("musicVolume", value));
    EXPECT_NEAR(value, -13.0103f, 1e-3) << "half way";
    // Eleven Ticks in all, one more than the move needs, so rounding in the added times cannot
    // leave it unfinished.
    Tick(6);
    mixer.GetFloat("musicVolume", value);
    EXPECT_FLOAT_EQ(value, -20);
    EXPECT_FALSE(mixer.InTransition());

    const Engine::AudioMixerSnapshot* both[] = {&quiet, &loud};
    const float weights[] = {1, 3};
    // Weights count relative to their sum: (1 x -20 + 3 x 0) / 4 = -5. With a duration of 0 the
    // value is there before any Tick.
    mixer.TransitionToSnapshots(both, weights, 0);
    mixer.GetFloat("musicVolume", value);
    EXPECT_FLOAT_EQ(value, -5) << "a weighted blend, at once";
    EXPECT_FALSE(mixer.SetFloat("noSuchParameter", 0));
}

TEST_F(AudioSystemTest, OneShotsPlayOverTheClipAndEndByThemselves) {
    AudioSource* source = NewSource(AddClip("level", LevelClip(5.0, 0.25f)), true);
    // The shot lasts 0.15 x 48000 = 7200 frames, so it fills the first capture and ends half way
    // through the second.
    AudioClip* shot = AddClip("shot", LevelClip(0.15, 0.5f));
    source->Play();
    source->PlayOneShot(shot, 0.5f);
    std::vector<float> out = Capture(1);
    EXPECT_NEAR(out[100], 0.5f, 1e-4) << "clip 0.25 and the shot 0.5 at half";
    out = Capture(1);
    // This is the left side of the capture's last frame, well past the end of the shot, where only
    // the clip's 0.25 is left.
    EXPECT_NEAR(out[4800 * 2 - 2], 0.25f, 1e-4) << "the shot has ended";
}

TEST_F(AudioSystemTest, StereoClipsKeepTheirSidesAndVolumeChangesGlideOverABlock) {
    std::vector<float> frames;
    // One second with a different constant on each side, so that swapped or blended channels would
    // show at any index.
    for (int i = 0; i < 48000; ++i) {
        frames.insert(frames.end(), {0.5f, -0.25f});
    }
    AudioSource* source =
        NewSource(AddClip("stereo", AudioClip::FromSamples("stereo", 2, 48000, frames)), true);
    source->Play();
    std::vector<float> out = Capture(1);
    EXPECT_FLOAT_EQ(out[200], 0.5f);
    EXPECT_FLOAT_EQ(out[201], -0.25f);
    // Halving the volume takes the left side from 0.5 to 0.25. It is read at frames 1, 255 and
    // 600: near the old level, on the way down, and exactly at the new one.
    source->volume = 0.5f;
    out = Capture(1);
    EXPECT_GT(out[2], 0.4f) << "no jump at the start of the block";
    EXPECT_LT(out[255 * 2], 0.4f) << "half way down the glide";
    EXPECT_FLOAT_EQ(out[600 * 2], 0.25f) << "there after the first mixed block";
    EXPECT_FLOAT_EQ(out[600 * 2 + 1], -0.125f);
}

TEST_F(AudioSystemTest, AStreamedClipSoundsAsTheSameClipDecodedWhole) {
    const auto path =
        VelaTest::TempRoot() / ("audio-stream-" + std::to_string(::getpid()) + ".wav");
    {
        std::vector<float> frames;
        for (int i = 0; i < 24000; ++i) {  // 0.5 s of a stereo ramp: every frame differs
            const float value = static_cast<float>(i % 1000) / 1000.0f - 0.5f;
            frames.insert(frames.end(), {value, -value});
        }
        // The writer lives only in this block, so it is destroyed before the file is opened for
        // reading below.
        Engine::WavWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(path, 2, 48000, error)) << error;
        writer.Write(frames.data(), 24000);
    }
    std::string error;
    auto streamed = Engine::WavFile::Open(path, true, error);
    auto decoded = Engine::WavFile::Open(path, false, error);
    ASSERT_TRUE(streamed && decoded) << error;
    EXPECT_TRUE(streamed->IsStreamed());
    EXPECT_EQ(streamed->frames, decoded->frames);
    AudioClip* streamClip = AddClip("streamed", std::make_unique<AudioClip>("streamed", streamed));
    AudioClip* wholeClip = AddClip("decoded", std::make_unique<AudioClip>("decoded", decoded));

    // Eight Ticks are 38400 output frames against a clip of 24000. Pitch 1 crosses the loop once;
    // pitch 1.5 moves 57600 clip frames, crosses it twice and also lands between frames.
    for (const float pitch : {1.0f, 1.5f}) {
        AudioSource* stream = NewSource(streamClip, true);
        stream->pitch = pitch;
        stream->Play();
        const std::vector<float> fromStream = Capture(8);  // 0.8 s: across the loop
        stream->Stop();
        AudioSource* whole = NewSource(wholeClip, true);
        whole->pitch = pitch;
        whole->Play();
        const std::vector<float> fromWhole = Capture(8);
        whole->Stop();
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // captures.
        ASSERT_EQ(fromStream.size(), fromWhole.size());
        // Differences are counted so that a mismatch gives one message per pitch, not one for each
        // of thousands of samples.
        size_t differing = 0;
        for (size_t i = 0; i < fromStream.size(); ++i) {
            differing += std::fabs(fromStream[i] - fromWhole[i]) > 1e-4f ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << "pitch " << pitch;
    }
}

TEST_F(AudioSystemTest, ClipsAreLoadedFromTheSoundsFolderOnlyAndBadFilesAreRefused) {
    const auto folder = VelaTest::TempRoot() / ("audio-clips-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "broken.wav") << "RIFF\x10\0\0\0WAVEfmt ";
    Audio().Clips().SetFolder(folder);
    EXPECT_EQ(Audio().Clips().Load("broken.wav"), nullptr);
    EXPECT_EQ(Audio().Clips().Load("../outside.wav"), nullptr);
    EXPECT_EQ(Audio().Clips().Load("/etc/passwd"), nullptr);
    // A refused file leaves no entry behind, so a later lookup by the same id finds nothing
    // either.
    EXPECT_EQ(Audio().Clips().Find("broken.wav"), nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace EngineTest
