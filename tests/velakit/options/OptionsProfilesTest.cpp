// Profiles: created, switched, renamed and deleted, across restarts, and the records they leave
// in the preference store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/velakit/options/OptionsFixture.h"

namespace {

using namespace Vela;

// Drives the profile calls of Options and compares three views of the result: the live record, the
// text kept in the preference store and the switch events collected in the fixture's list.
// Profiles are addressed either by ID, which is part of the store key and stays fixed, or by
// index, which counts the profiles that exist and so shifts when one is deleted. Restart reloads
// from the same file, so what holds after it must have been stored. Several tests plant records in
// the store first and then load them.
class OptionsProfilesTest : public VelaTest::OptionsFixture {};

TEST_F(OptionsProfilesTest, AFirstStartWritesProfileZeroFromTheDefaultsAndNoActiveKey) {
    EXPECT_EQ(Options::GetActiveProfileID(), 0);
    // No choice of profile has been stored yet, so 0 is what gets reported when the key is absent.
    EXPECT_FALSE(Store().HasKey(OptionsFileHandler_PreferenceStore::kActiveProfileKey));
    const OptionsData stored = Stored(0);
    EXPECT_EQ(stored.label, "Profile 1");
    EXPECT_FLOAT_EQ(stored.sfxVolume, 0.9f);
    EXPECT_EQ(options->GetNumProfiles(), 1);
}

// The IDs run 0, 1, 2 and stay with their profiles. After ID 1 is deleted, 0 and 2 remain with a
// gap between them; nothing is renumbered, across restarts either.
TEST_F(OptionsProfilesTest, ProfilesCreatedSwitchedRenamedAndDeletedSurviveRestarts) {
    Options::SetMusicVolume(0.25f);
    EXPECT_EQ(options->CreateProfile("Ada"), 1);
    EXPECT_EQ(options->CreateProfile(), 2);
    EXPECT_EQ(Options::GetActiveProfileID(), 2);
    // A new profile copies the options of the one it was made from.
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.25f);
    EXPECT_EQ(options->GetProfileIDName(2), "Profile 3");
    ASSERT_TRUE(Options::SwitchProfileID(1));
    // The two creations also changed the active profile, yet the list holds just the 1 from
    // SwitchProfileID: creating raises no switch event.
    EXPECT_EQ(switched, std::vector<int32_t>{1});

    Restart();
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    EXPECT_EQ(options->GetProfileName(), "Ada");
    EXPECT_EQ(options->GetNumProfiles(), 3);
    // One rename goes by ID to a profile that is not active, the other by index to the active one;
    // both must be in the store after the restart.
    options->RenameProfileID("Grace", 2);
    options->RenameProfile("Ada L.", Options::kActiveProfileIndex, true);

    Restart();
    EXPECT_EQ(options->GetProfileIDName(1), "Ada L.");
    EXPECT_EQ(options->GetProfileIDName(2), "Grace");
    EXPECT_TRUE(options->DoesProfileExist("Grace"));
    Options::DeleteProfilePrefs(1);
    // Restart emptied the list, so the single 0 comes from the deletion. Profiles 0 and 2 were
    // left, and 0 is the lower.
    EXPECT_EQ(switched, std::vector<int32_t>{0}) << "the lowest profile left takes over";

    Restart();
    EXPECT_EQ(Options::GetActiveProfileID(), 0);
    EXPECT_FALSE(Options::DoesProfileIDExist(1));
    EXPECT_EQ(options->GetNumProfiles(), 2);
    EXPECT_EQ(options->GetProfileIDName(1), "");
    EXPECT_EQ(Stored(2).label, "Grace");
}

TEST_F(OptionsProfilesTest, ProfileIndicesCountExistingProfilesAndMinusTwoIsTheActiveOne) {
    Put(Labelled(3, "Three"));
    Put(Labelled(7, "Seven"));
    // The records have to be stored before this call, because an ID without a record is refused,
    // as 50 is further down.
    Options::SetActiveProfileID(3);
    Options::LoadPrefs();
    struct Case {
        int32_t index;
        bool includeActive;
        int32_t ID;
    };
    // The IDs are 0, 3 and 7, with 3 active. Index 1 is therefore 3 when the active profile counts
    // and 7 when it is left out. Index 3 is past the end and gives -1, while the active index
    // gives 3 whichever way the flag is set.
    for (const Case& c : std::vector<Case>{{0, true, 0},
                                           {1, true, 3},
                                           {1, false, 7},
                                           {3, true, -1},
                                           {Options::kActiveProfileIndex, true, 3},
                                           {Options::kActiveProfileIndex, false, 3}}) {
        EXPECT_EQ(options->ProfileIndexToID(c.index, c.includeActive), c.ID)
            << c.index << (c.includeActive ? " with" : " without") << " the active one";
    }
    EXPECT_EQ(options->GetNumProfiles(), 3);
    // The 3 is an index here, not an ID: profile ID 3 exists, but three profiles end at index 2.
    EXPECT_FALSE(options->DoesProfileExist(3, true));
    EXPECT_EQ(options->GetProfileName(Options::kActiveProfileIndex), "Three");

    options->RenameProfile("Renamed", Options::kActiveProfileIndex, false);
    EXPECT_EQ(Options::optionsData()->label, "Renamed");
    EXPECT_EQ(Stored(3).label, "Renamed");
    EXPECT_EQ(Stored(0).label, "Profile 1") << "profile 0 is not the active one";

    Options::SetActiveProfileID(50);
    EXPECT_EQ(Options::GetActiveProfileID(), 3);
    EXPECT_NE(AllWarnings().find("Cannot make profile ID 50 active"), std::string::npos);
    EXPECT_FALSE(options->SwitchProfile(5, true));
    EXPECT_FALSE(Options::SwitchProfileID(60));
    EXPECT_NE(AllWarnings().find("Cannot switch to profile ID 60, as it has not been created."),
              std::string::npos);
}

TEST_F(OptionsProfilesTest, DeletingTheLastProfileLeavesProfileZeroActiveAndWhole) {
    ASSERT_EQ(options->CreateProfile("Only"), 1);
    // Profile 1 is active, so deleting 0 does not move the active ID. The next deletion removes
    // the last record, and profile 0 has to be made anew for the game to have one.
    Options::DeleteProfilePrefs(0);
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    Options::DeleteProfilePrefs(1);

    EXPECT_EQ(Options::GetActiveProfileID(), 0);
    EXPECT_TRUE(Options::DoesProfileIDExist(0));
    ASSERT_NE(Options::optionsData(), nullptr);
    EXPECT_EQ(Options::optionsData()->ID, 0);
    EXPECT_EQ(options->GetProfileName(), "Profile 1");
    EXPECT_EQ(switched.back(), 0);
    // A change now writes profile 0, not the deleted one under its old name.
    Options::SetSubtitles(true);
    EXPECT_FALSE(Options::DoesProfileIDExist(1));
    EXPECT_TRUE(Stored(0).showSubtitles);
    EXPECT_EQ(options->GetNumProfiles(), 1);
}

TEST_F(OptionsProfilesTest, AnUnreadableRecordIsKeptAsideAndTheDefaultsUsed) {
    const std::string broken = "Binary!!not a record at all";
    // The text goes in before the profile is made active, since a profile counts as existing
    // through its key, readable or not.
    Store().SetString(Key(2), broken);
    Options::SetActiveProfileID(2);
    Options::LoadPrefs();

    ASSERT_NE(Options::optionsData(), nullptr);
    EXPECT_EQ(Options::optionsData()->label, "Profile 3");
    EXPECT_EQ(Store().GetString(Key(2) + "_Unreadable"), broken);
    // The profile's own key holds a readable record again, rebuilt with the defaults under ID 2,
    // while the old text sits under the longer key.
    EXPECT_EQ(Stored(2).ID, 2);
    EXPECT_NE(AllWarnings().find("Error retrieving OptionsData for profile #2 - rebuilding.."),
              std::string::npos)
        << AllWarnings();
    EXPECT_NE(AllWarnings().find("kept as preference store key 'Vela_Demo_2_Unreadable'"),
              std::string::npos)
        << AllWarnings();
    // The kept text is no profile of its own.
    EXPECT_EQ(options->GetNumProfiles(), 2);
}

TEST_F(OptionsProfilesTest, ARecordInAnotherFormatIsWrittenBackAsTheProfileItWasReadFor) {
    Store().SetString(Key(3), "Json{\"whatever\": 1}");
    Options::SetActiveProfileID(3);
    Options::LoadPrefs();
    ASSERT_NE(Options::optionsData(), nullptr);
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.6f) << "a new record's values";

    Options::SetSubtitles(true);
    const OptionsData stored = Stored(3);
    // The defaults that replace the record must carry the ID it was asked for. With ID 0 in them,
    // the change to the subtitles would land in profile 0.
    EXPECT_EQ(stored.ID, 3);
    EXPECT_EQ(stored.label, "Profile 4");
    EXPECT_TRUE(stored.showSubtitles);
}

TEST_F(OptionsProfilesTest, OutOfRangeValuesInAStoredRecordAreBroughtBack) {
    OptionsData odd(4);
    odd.sfxVolume = 7.5f;
    odd.musicVolume = -3;
    // NaN compares false with both ends of a range, so a plain limit check would let it through.
    // It must come back as 1.
    odd.speechVolume = std::numeric_limits<float>::quiet_NaN();
    odd.lastSaveID = 900;
    Put(odd);
    const std::optional<OptionsData> read = Options::LoadPrefsFromID(4, false, false);
    ASSERT_TRUE(read.has_value());
    EXPECT_FLOAT_EQ(read->sfxVolume, 1);
    EXPECT_FLOAT_EQ(read->musicVolume, 0);
    EXPECT_FLOAT_EQ(read->speechVolume, 1);
    EXPECT_EQ(read->lastSaveID, -1);
}

// Stands outside the fixture, whose start loads a record. Here the runtime is built by hand and
// nothing is loaded, so the new profile gets ID 0, not 1, and has no options to copy.
TEST(OptionsWithoutRecordTest, CreatingAProfileWithNoRecordLoadedStartsFromTheDefaults) {
    Engine::Runtime runtime{Engine::RuntimeConfig{}};
    Options* options = runtime.World().CreateObject("Options")->AddComponent<Options>();
    ASSERT_EQ(Options::optionsData(), nullptr);
    EXPECT_EQ(options->CreateProfile("Fresh"), 0);
    ASSERT_NE(Options::optionsData(), nullptr);
    EXPECT_EQ(Options::optionsData()->label, "Fresh");
    EXPECT_FLOAT_EQ(Options::optionsData()->musicVolume, 0.6f);
    EXPECT_EQ(Options::optionsData()->lastSaveID, -1);
}

}  // namespace
