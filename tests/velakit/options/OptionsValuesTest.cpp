// Language, subtitles and volumes written through with their events; the options-linked
// variables and the save labels that travel in a profile's record.
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/NumberText.h"
#include "tests/velakit/options/OptionsFixture.h"
#include "velakit/variables/RuntimeVariables.h"

namespace {

using namespace Vela;

// Sets options through the calls of Options and follows each value to the places it must reach:
// the profile's stored record, the change events and, for volumes, the mixer hook. Refused values
// are checked the other way round, by the event, mixer call or stored change that must not appear.
// Values that belong to a profile, such as linked variables and save labels, are written under two
// profiles in turn and read back after a switch. The mixer hook is static and outlives a test, so
// the tests that set it also clear it.
class OptionsValuesTest : public VelaTest::OptionsFixture {
protected:
    void UseLanguages(std::vector<std::string> names) { options->languages = std::move(names); }
};

TEST_F(OptionsValuesTest, StoredLanguageIndicesOutsideTheListAreReset) {
    UseLanguages({"English", "French", "German"});
    struct Case {
        int32_t stored;
        int32_t after;
        bool warned;
    };
    // Three languages make 0 to 2 valid. So 1 is kept, while 3, the first index past the end, 5
    // and -4 all go to 0.
    for (const Case& c :
         std::vector<Case>{{1, 1, false}, {5, 0, true}, {3, 0, true}, {-4, 0, true}}) {
        OptionsData record(0);
        record.language = c.stored;
        Put(record);
        // Clearing before the load ties the warning check to this case; a warning left from the
        // case before would count otherwise.
        log->records.clear();
        Options::LoadPrefs();
        EXPECT_EQ(Options::GetLanguage(), c.after) << c.stored;
        // The corrected index is also in the store, so the next load finds a valid one.
        EXPECT_EQ(Stored(0).language, c.after) << c.stored;
        EXPECT_EQ(AllWarnings().find("Language set to an invalid index") != std::string::npos,
                  c.warned)
            << c.stored;
    }
    EXPECT_EQ(Options::GetLanguageName(), "English");

    // With no languages at all the reset is silent.
    UseLanguages({});
    OptionsData record(0);
    record.language = 2;
    Put(record);
    log->records.clear();
    Options::LoadPrefs();
    EXPECT_EQ(Options::GetLanguage(), 0);
    EXPECT_TRUE(Warnings().empty()) << AllWarnings();
    EXPECT_EQ(Options::GetLanguageName(), "");
}

TEST_F(OptionsValuesTest, SettersWriteThroughAndAnnounceTheirChange) {
    UseLanguages({"English", "French"});
    std::vector<std::string> heard;
    subscriptions.push_back(EventManager::OnChangeLanguage.Add(
        [&](int32_t language) { heard.push_back("language " + std::to_string(language)); }));
    subscriptions.push_back(EventManager::OnChangeSubtitles.Add(
        [&](bool on) { heard.push_back(on ? "subtitles on" : "subtitles off"); }));
    // The text holds the number behind the sound type and six decimals from to_string, so 0.5 for
    // Other reads "volume 2 0.500000".
    subscriptions.push_back(EventManager::OnChangeVolume.Add([&](SoundType type, float volume) {
        heard.push_back("volume " + std::to_string(static_cast<int>(type)) + " " +
                        std::to_string(volume));
    }));

    Options::SetLanguage(1);
    Options::SetSubtitles(true);
    // A negative volume is refused: it raises no event, and the stored volume for effects stays at
    // 0.9.
    options->SetVolume(SoundType::SFX, -0.1f);
    options->SetVolume(SoundType::Other, 0.5f);
    Options::SetSpeechVolume(0.3f);
    Options::SetLanguage(2);

    // Six calls give four events, in call order. The negative volume and language 2 of a two-entry
    // list are the silent ones.
    EXPECT_EQ(heard, (std::vector<std::string>{"language 1", "subtitles on", "volume 2 0.500000",
                                               "volume 3 0.300000"}));
    EXPECT_NE(AllWarnings().find("Could not set language to index: 2"), std::string::npos);
    const OptionsData stored = Stored(0);
    EXPECT_EQ(stored.language, 1);
    EXPECT_TRUE(stored.showSubtitles);
    EXPECT_FLOAT_EQ(stored.sfxVolume, 0.9f);
    EXPECT_FLOAT_EQ(stored.speechVolume, 0.3f);
    EXPECT_EQ(Options::GetLanguageName(), "French");
    EXPECT_FLOAT_EQ(Options::GetVolume(SoundType::Speech), 0.3f);
    // Other was announced at 0.5 but still reads as 1, so its volume is passed on without being
    // kept.
    EXPECT_FLOAT_EQ(Options::GetVolume(SoundType::Other), 1);
}

TEST_F(OptionsValuesTest, MixerGroupsGetOnlyTheVolumesTheRecordTakes) {
    std::vector<std::pair<std::string, float>> set;
    // The lambda writes to a local list by reference, so the hook must be cleared before the test
    // ends.
    Options::mixerVolume = [&](const std::string& group, const std::string& parameter,
                               float volume) { set.emplace_back(group + "/" + parameter, volume); };
    options->settings.musicMixerGroup = "Music";
    Options::SetMusicVolume(0.5f);
    EXPECT_TRUE(set.empty()) << "audio-source control touches no mixer";

    options->settings.volumeControl = VolumeControl::AudioMixerGroups;
    Options::SetMusicVolume(0);
    Options::SetMusicVolume(1);
    Options::SetMusicVolume(0.5f);
    Options::SetMusicVolume(-0.25f);  // refused by the record: the mixer must not hear of it
    Options::SetSFXVolume(0.5f);      // no group for effects
    Options::mixerVolume = nullptr;
    // Five calls were made under mixer control, and three get through: 0, 1 and 0.5. The hook
    // receives the plain volume, not decibels.
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0].first, "Music/MusicVolume");
    EXPECT_FLOAT_EQ(set[0].second, 0);
    EXPECT_FLOAT_EQ(set[1].second, 1);
    EXPECT_FLOAT_EQ(set[2].second, 0.5f);
    EXPECT_FLOAT_EQ(Options::GetVolume(SoundType::Music), 0.5f);
    // A volume below the range gives the floor of -80; the logarithm of a negative number would be
    // no usable level.
    EXPECT_FLOAT_EQ(Options::VolumeToDecibels(-1), -80);
}

TEST_F(OptionsValuesTest, ASceneStartSetsTheMixersAFrameLater) {
    std::vector<std::string> set;
    Options::mixerVolume = [&](const std::string& group, const std::string&, float volume) {
        set.push_back(group + " " + Engine::NumberText::FormatFloat(volume, 1));
    };
    options->settings.volumeControl = VolumeControl::AudioMixerGroups;
    options->settings.musicMixerGroup = "Music";
    options->settings.sfxMixerGroup = "SFX";
    options->settings.speechMixerGroup = "Speech";
    KickStarter::eventManager()->Call_OnInitialiseScene();
    // Nothing may be set during the event itself; the calls arrive with the ticks that follow, in
    // the order music, effects, speech.
    EXPECT_TRUE(set.empty());
    Tick(2);
    Options::mixerVolume = nullptr;
    EXPECT_EQ(set, (std::vector<std::string>{"Music 0.6", "SFX 0.9", "Speech 1.0"}));
}

TEST_F(OptionsValuesTest, VolumesSurviveARestartWhateverTheLocale) {
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the new facet, so nothing here deletes it. Streams created
    // from now on would write 0.25 as "0,25", which a reader expecting a point cannot take back
    // whole.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    Options::SetSFXVolume(0.25f);
    Options::SetMusicVolume(0.125f);
    // The restart runs under the comma locale too, so writing and reading are both covered. A
    // failed ASSERT inside Start returns from Start alone, and the line restoring the locale still
    // runs.
    Restart();
    std::locale::global(previous);
    EXPECT_FLOAT_EQ(Options::GetSFXVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.125f);
}

TEST_F(OptionsValuesTest, OptionsLinkedVariablesTravelWithTheirProfile) {
    // Volume (2) is linked to the options; Score (0) is not.
    Global(2).SetFloatValue(0.75f);
    Global(2).Upload(VariableLocation::Global);
    ASSERT_EQ(options->CreateProfile("Second"), 1);
    // The new profile is active by now, so 0.2 goes to profile 1 and 0.75 stays behind in profile
    // 0.
    Global(2).SetFloatValue(0.2f);
    Global(2).Upload(VariableLocation::Global);

    ASSERT_TRUE(Options::SwitchProfileID(0));
    EXPECT_FLOAT_EQ(Global(2).FloatValue(), 0.75f);
    // Reads variable 2 of profile 1 while profile 0 is active, without switching.
    const std::optional<GVar> other = Options::GetProfileVariable(1, 2);
    ASSERT_TRUE(other.has_value());
    EXPECT_FLOAT_EQ(other->FloatValue(), 0.2f);
    // The text must start with the variable's ID, and the absence of a separator shows that it
    // holds one entry.
    EXPECT_EQ(Stored(1).linkedVariables.rfind("2:", 0), 0u) << Stored(1).linkedVariables;
    EXPECT_EQ(Stored(1).linkedVariables.find('|'), std::string::npos)
        << "only the options-linked variable is stored";

    Restart();
    ASSERT_TRUE(Options::SwitchProfileID(1));
    EXPECT_FLOAT_EQ(Global(2).FloatValue(), 0.2f);
}

TEST_F(OptionsValuesTest, SaveLabelsLiveInTheActiveProfilesRecord) {
    SaveSystem::labelStore.write("0:Autosave|4:Exam*COLON* Maths");
    EXPECT_EQ(Stored(0).saveFileNames, "0:Autosave|4:Exam*COLON* Maths");
    ASSERT_EQ(options->CreateProfile("Other"), 1);
    // This goes to profile 1, active since its creation. Profile 0 must still have its two labels
    // after the restart and the switch back.
    SaveSystem::labelStore.write("2:Gym");

    Restart();
    EXPECT_EQ(SaveSystem::labelStore.read(), "2:Gym");
    ASSERT_TRUE(Options::SwitchProfileID(0));
    EXPECT_EQ(SaveSystem::labelStore.read(), "0:Autosave|4:Exam*COLON* Maths");
}

}  // namespace
