// Ogg Vorbis clips through the backend's decoder: decoded whole and streamed they hold the same
// one-second 440 Hz tone (tests/data/engine/audio/tone-440.ogg, amplitude 0.5), and a file that
// is not Ogg Vorbis is refused with a message.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/backends/audio/StbVorbisCodec.h"
#include "tests/TestTempDir.h"

namespace EngineTest {
namespace {

// Opens one tone file through the codec both ways, decoded whole and as a stream. The whole copy
// is checked against the tone's known length, rate and level, and then serves as the reference for
// what the stream reads from its start and after a seek. A damaged file must give null and a
// message.
const std::filesystem::path kFolder =
    std::filesystem::path(VELA_TEST_DATA_DIR) / "engine" / "audio";

// Nothing here checks the range: first + count must stay within the samples, and count must be
// above zero.
double Rms(const std::vector<float>& samples, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = first; i < first + count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(VorbisClipTest, DecodedWholeAndStreamedTheToneIsTheSame) {
    Engine::StbVorbisCodec codec;
    std::string error;
    const auto whole = codec.Open(kFolder / "tone-440.ogg", false, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->channels, 1);
    EXPECT_EQ(whole->frequency, 48000);
    EXPECT_EQ(whole->frames, 48000);
    // Leaves out 0.1 s at each end. The 0.8 s between hold 352 whole cycles, and a sine of
    // amplitude 0.5 has an RMS of about 0.354.
    EXPECT_NEAR(Rms(whole->samples, 4800, 38400), 0.5 / std::sqrt(2.0), 0.01);

    const auto streamed = codec.Open(kFolder / "tone-440.ogg", true, error);
    ASSERT_TRUE(streamed && streamed->IsStreamed()) << error;
    EXPECT_EQ(streamed->frames, 48000);
    auto stream = streamed->openStream();
    ASSERT_TRUE(stream);
    std::vector<float> read(48000);
    EXPECT_EQ(stream->Read(read.data(), 48000), 48000);
    // Steps of 997 give 49 comparisons spread over the whole second.
    for (size_t i = 0; i < read.size(); i += 997) {
        EXPECT_NEAR(read[i], whole->samples[i], 1e-5) << i;
    }
    ASSERT_TRUE(stream->Seek(24000));
    std::vector<float> half(100);
    EXPECT_EQ(stream->Read(half.data(), 100), 100);
    // Sample 50 after a seek to 24000 is sample 24050 of the whole clip.
    EXPECT_NEAR(half[50], whole->samples[24050], 1e-4);
}

TEST(VorbisClipTest, AFileThatIsNotOggVorbisIsRefused) {
    const auto path = VelaTest::TempRoot() / ("audio-bad-" + std::to_string(::getpid()) + ".ogg");
    // The file starts with the right four letters, so checking those alone would not be enough to
    // refuse it.
    std::ofstream(path) << "OggS but nothing after it";
    Engine::StbVorbisCodec codec;
    std::string error;
    EXPECT_EQ(codec.Open(path, false, error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace EngineTest
