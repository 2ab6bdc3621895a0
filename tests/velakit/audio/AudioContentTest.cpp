// Audio as content places it: sources and listeners by type name, clips by their library ID, and
// the settings manager's audio settings becoming the run's.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/content/ContentReport.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/TypeRegistry.h"
#include "tests/velakit/audio/AudioFixture.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"

namespace VelaTest {
namespace {

// Fills objects from small JSON texts through the content reader and checks what their audio
// fields hold afterwards. The fixture first registers the clips a text names with the run's
// library, so a known ID resolves to that very clip and an unknown one leaves null. One test reads
// straight into a source component; the other reads into the settings manager and then calls
// AudioSettings::Start, which carries those values over to the current settings.
class AudioContentTest : public AudioFixture {
protected:
    // Changes target in place. A failed read fails the test with the report's text but does not
    // end it, so callers can ignore the result.
    bool Read(const char* text, Engine::Object& target, const char* label) {
        Engine::ContentReport report;
        const bool read = Engine::JsonFieldReader::ReadObject(nlohmann::json::parse(text), target,
                                                              "test.json", label, report, {"type"});
        EXPECT_TRUE(read) << report.ToString();
        return read;
    }
};

TEST_F(AudioContentTest, ContentPlacesSourcesAndListenersWithClipsNamedByID) {
    EXPECT_NE(Engine::Types().Create("AudioListener"), nullptr);
    Engine::AudioClip* knock = Clip("door/knock.wav", 0.25);
    Engine::SceneObject* object = World().CreateObject("door");
    auto* source = object->AddComponent<Engine::AudioSource>();
    Read(R"({"clip": "door/knock.wav", "loop": true, "volume": 0.5})", *source, "AudioSource");
    EXPECT_EQ(source->clip.Get(), knock);
    EXPECT_TRUE(source->loop);

    // An ID the library cannot find (or one leaving its folder) leaves no clip; "" clears it.
    Read(R"({"clip": "../../secret.wav"})", *source, "AudioSource");
    // The clip from the first read is dropped, not kept, and Read still succeeds: an unresolved ID
    // is no read error.
    EXPECT_EQ(source->clip.Get(), nullptr);
    // Put back because the read above left null; otherwise the empty ID would have nothing to
    // clear.
    source->clip = knock;
    Read(R"({"clip": ""})", *source, "AudioSource");
    EXPECT_EQ(source->clip.Get(), nullptr);

    std::unique_ptr<Engine::Object> made = Engine::Types().Create("AudioSource");
    ASSERT_NE(dynamic_cast<Engine::AudioSource*>(made.get()), nullptr);
}

TEST_F(AudioContentTest, TheSettingsManagersAudioSettingsBecomeTheRunsAtTheStart) {
    Vela::SettingsManager* manager = Vela::KickStarter::settingsManager();
    ASSERT_NE(manager, nullptr);
    Engine::AudioClip* theme = Clip("music/theme.wav", 2);
    Engine::AudioClip* rain = Clip("rain.wav", 2);
    Read(R"({"audio": {
        "musicDucking": 0.25,
        "playAmbienceWhilePaused": true,
        "musicStorages": [{"ID": 3, "audioClip": "music/theme.wav", "relativeVolume": 0.5},
                          {"ID": 4, "audioClip": "music/none.wav"}],
        "ambienceStorages": [{"ID": 0, "audioClip": "rain.wav"}]}})",
         *manager, "SettingsManager");
    // Differs from the content and is set before Start, to show that Start replaces the configured
    // values but not the run's own state.
    Settings().speechPlaying = true;
    Vela::AudioSettings::Start();
    const Vela::AudioSettings& settings = Settings();
    EXPECT_FLOAT_EQ(settings.musicDucking, 0.25f);
    EXPECT_TRUE(settings.playAmbienceWhilePaused);
    EXPECT_EQ(settings.optionsRecord, &fullVolume) << "the run's state is kept";
    EXPECT_TRUE(settings.speechPlaying);
    ASSERT_EQ(settings.musicStorages.size(), 2u);
    EXPECT_EQ(settings.musicStorages[0].ID, 3);
    EXPECT_EQ(settings.musicStorages[0].audioClip.Get(), theme);
    EXPECT_FLOAT_EQ(settings.musicStorages[0].relativeVolume, 0.5f);
    // An entry whose clip is not found stays in the list with a null clip, so the size is still 2.
    EXPECT_EQ(settings.musicStorages[1].audioClip.Get(), nullptr);
    ASSERT_EQ(settings.ambienceStorages.size(), 1u);
    EXPECT_EQ(settings.ambienceStorages[0].audioClip.Get(), rain);
}

}  // namespace
}  // namespace VelaTest
