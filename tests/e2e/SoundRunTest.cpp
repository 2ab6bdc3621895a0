// The demonstration played headless with its sound written to a file: the music and the room
// tone start with the classroom, the locked door knocks when tapped, and the options' music
// volume reaches the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/NumberText.h"
#include "tests/e2e/GameRun.h"

namespace {

constexpr double kDt = 0.0166667;
// The demonstration's first double tap, on the locked door, ends on this frame.
constexpr int64_t kDoorTapFrame = 48;
// Frames with the music and the room tone alone.
constexpr int64_t kBeforeTaps = 5;
constexpr int64_t kFirstTap = 30;

struct Recording {
    E2ETest::RunResult run;
    std::shared_ptr<Engine::AudioClipData> sound;
    int64_t ranFrames = 0;

    // The loudest sample of either channel over game frames [fromFrame, toFrame): frame 1 is the
    // recording's first.
    float Peak(int64_t fromFrame, int64_t toFrame) const {
        const auto sampleAt = [this](int64_t frame) {
            const auto at =
                static_cast<size_t>(static_cast<double>(frame - 1) * kDt * sound->frequency) *
                static_cast<size_t>(sound->channels);
            return std::min(sound->samples.size(), at);
        };
        const size_t first = sampleAt(fromFrame);
        const size_t last = sampleAt(toFrame);
        float peak = 0;
        for (size_t i = first; i < last; ++i) {
            peak = std::max(peak, std::abs(sound->samples[i]));
        }
        return peak;
    }
};

Recording Record(const std::string& name, const std::string& options) {
    const std::filesystem::path dir = E2ETest::TempDir(name);
    const std::filesystem::path wav = dir / "run.wav";
    Recording r;
    r.run = E2ETest::RunGame("--headless --dt " + Engine::NumberText::FormatFloat(kDt) +
                             " --log-level info --data-dir " + dir.string() + " --audio-out " +
                             wav.string() + options);
    std::string error;
    r.sound = Engine::WavFile::Decode(E2ETest::ReadFile(wav), error);
    const std::vector<std::string> ran =
        E2ETest::LinesStartingWith(r.run.output, {"[info] Ran "}, 11);
    if (!ran.empty()) {
        Engine::NumberText::TryParseInt(ran.back().substr(0, ran.back().find(' ')), r.ranFrames);
    }
    return r;
}

TEST(SoundRun, TheMusicPlaysFromTheStartAndTheLockedDoorKnocksOverIt) {
    const Recording r = Record("sound", "");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    ASSERT_NE(r.sound, nullptr) << r.run.output;
    ASSERT_GT(r.ranFrames, kDoorTapFrame) << r.run.output;
    EXPECT_NEAR(static_cast<double>(r.sound->frames) / r.sound->frequency, r.ranFrames * kDt,
                2 * kDt)
        << "the file holds the whole run";

    const float music = r.Peak(kBeforeTaps, kFirstTap);
    EXPECT_GT(music, 0.05f) << "the music plays from the start";
    EXPECT_GT(r.Peak(r.ranFrames - 60, r.ranFrames), 0.05f) << "and loops to the end";
    const float knock = r.Peak(kDoorTapFrame, kDoorTapFrame + 6);
    EXPECT_GT(knock, 2 * music) << "the knock follows the door's tap";
    EXPECT_LT(r.Peak(kFirstTap, kDoorTapFrame), 2 * music) << "and nothing knocks before it";
    EXPECT_EQ(r.run.output.find("[warning]"), std::string::npos) << r.run.output;
}

TEST(SoundRun, WithTheMusicVolumeAtZeroOnlyTheRoomToneIsHeard) {
    const Recording loud = Record("sound-music", "");
    const Recording quiet = Record("sound-quiet", " --option music=0");
    ASSERT_EQ(quiet.run.exitCode, 0) << quiet.run.output;
    ASSERT_NE(quiet.sound, nullptr) << quiet.run.output;
    ASSERT_NE(loud.sound, nullptr) << loud.run.output;
    const float roomTone = quiet.Peak(kBeforeTaps, kFirstTap);
    EXPECT_GT(roomTone, 0.0f) << "the room tone is an effect: it stays";
    EXPECT_LT(roomTone, loud.Peak(kBeforeTaps, kFirstTap) / 2) << "no music";
    EXPECT_GT(quiet.Peak(kDoorTapFrame, kDoorTapFrame + 6), 0.3f) << "effects keep their volume";
}

}  // namespace
