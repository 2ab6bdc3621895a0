// A generated 440 Hz tone played by the music player with a fade in and a fade out, mixed on the
// null device into a WAV file as `--audio-out` writes it: its length and its level at the start,
// in the middle, half way through the fade out and at the end.

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/audio/WavFile.h"
#include "tests/TestTempDir.h"
#include "tests/velakit/audio/AudioFixture.h"
#include "velakit/audio/Music.h"

namespace VelaTest {
namespace {

class ToneRecordingTest : public AudioFixture {};

TEST_F(ToneRecordingTest, AFadedToneIsRecordedWithItsLengthAndLevels) {
    Audio().Clips().Add("tone", EngineTest::ToneClip(3.0, 440, 0.5f));
    Settings().musicStorages = {{1, Audio().Clips().Find("tone"), 1, {}}};
    Vela::Music* music = Handler()->GetMusicEngine();
    const auto path = VelaTest::TempRoot() / ("audio-tone-" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(Audio().StartCapture(path));

    EXPECT_FLOAT_EQ(music->Play(1, false, false, 1), 1);
    Seconds(2);
    EXPECT_FLOAT_EQ(music->StopAll(1), 1);
    Seconds(1.5);
    Audio().StopCapture();

    std::string error;
    const auto data = Engine::WavFile::Open(path, false, error);
    std::filesystem::remove(path);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->channels, 2);
    EXPECT_EQ(data->frequency, 48000);
    EXPECT_EQ(data->frames, 3.5 * 48000);

    const double full = 0.5 / std::sqrt(2.0);
    const auto rms = [&data](double from, double seconds) {
        return EngineTest::LeftRms(data->samples, static_cast<size_t>(from * 48000),
                                   static_cast<size_t>(seconds * 48000));
    };
    EXPECT_LT(rms(0, 0.05), 0.05 * full) << "the fade in starts from silence";
    EXPECT_NEAR(rms(0.45, 0.1), 0.5 * full, 0.03) << "half way into the fade in";
    EXPECT_NEAR(rms(1.4, 0.2), full, 0.005) << "full level in the middle";
    EXPECT_NEAR(rms(2.45, 0.1), 0.5 * full, 0.03) << "half way through the fade out";
    EXPECT_EQ(rms(3.1, 0.4), 0) << "silent after the fade out";
}

}  // namespace
}  // namespace VelaTest
