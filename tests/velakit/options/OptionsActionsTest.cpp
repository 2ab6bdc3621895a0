// The options actions: Set Option and Manage profiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/velakit/options/OptionsFixture.h"
#include "velakit/actions/catalogue/ActionManageProfiles.h"
#include "velakit/actions/catalogue/ActionOptionSet.h"

namespace {

using namespace Vela;
using Manage = ActionManageProfiles;

// Runs the actions on the fixture's live runtime and checks what they leave behind: the state that
// Options reports, the record in the preference store and the last warning logged. The steps of a
// test build on each other, because the language, the profile IDs and the active profile left by
// one action are the starting point of the next. Moving or dropping a step therefore changes the
// values expected further down.
class OptionsActionsTest : public VelaTest::OptionsFixture {
protected:
    // A warning may run over several lines. One without a line break comes back whole, since find
    // then gives npos, and an empty log gives an empty string.
    std::string FirstLineOfLastWarning() const {
        const std::vector<std::string> warnings = Warnings();
        return warnings.empty() ? std::string()
                                : warnings.back().substr(0, warnings.back().find('\n'));
    }
};

TEST_F(OptionsActionsTest, SetOptionSetsLanguagesSubtitlesAndVolumes) {
    options->languages = {"English", "French"};
    ActionOptionSet::CreateNew_Language(1, ActionOptionSet::SplitLanguageType::TextAndVoice)->Run();
    EXPECT_EQ(Options::GetLanguage(), 1);
    // Two languages give the indices 0 and 1, so 4 is refused with a warning and the language
    // stays at 1.
    ActionOptionSet::CreateNew_Language(4, ActionOptionSet::SplitLanguageType::TextOnly)->Run();
    EXPECT_EQ(FirstLineOfLastWarning(),
              "Could not set language to index: 4 - does this language exist?");
    EXPECT_EQ(Options::GetLanguage(), 1);

    options->settings.separateVoiceAndTextLanguages = true;
    ActionOptionSet::CreateNew_Language(0, ActionOptionSet::SplitLanguageType::VoiceOnly)->Run();
    EXPECT_EQ(Options::GetLanguage(), 1);
    EXPECT_EQ(Options::GetVoiceLanguage(), 0);

    ActionOptionSet::CreateNew_Subtitles(true)->Run();
    EXPECT_TRUE(Options::AreSubtitlesOn());
    ActionOptionSet::CreateNew_SFXVolume(0.4f)->Run();
    ActionOptionSet::CreateNew_MusicVolume(0.3f)->Run();
    ActionOptionSet::CreateNew_SpeechVolume(0.2f)->Run();
    // The stored record is read here, not the live values, which shows that the volume actions
    // wrote through to profile 0.
    const OptionsData stored = Stored(0);
    EXPECT_FLOAT_EQ(stored.sfxVolume, 0.4f);
    EXPECT_FLOAT_EQ(stored.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(stored.speechVolume, 0.2f);

    // A volume from a parameter is kept to 0..1.
    auto loud = ActionOptionSet::CreateNew_SFXVolume(3);
    // The value is assigned before the run, and the 3 must come out as 1.
    loud->AssignValues(nullptr);
    loud->Run();
    EXPECT_FLOAT_EQ(Options::GetSFXVolume(), 1);
}

TEST_F(OptionsActionsTest, ManageProfilesCreatesRenamesSwitchesAndDeletes) {
    // Name (1) holds "Ada".
    Manage::CreateNew_CreateProfile(1)->Run();
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    EXPECT_EQ(options->GetProfileName(), "Ada");
    // -1 picks no variable, so the label is made from the ID plus one: ID 2 becomes "Profile 3".
    Manage::CreateNew_CreateProfile(-1)->Run();
    EXPECT_EQ(options->GetProfileName(), "Profile 3");

    Manage::CreateNew_SwitchActiveProfile(Manage::DeleteProfileType::SetProfileID, 1)->Run();
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    Global(1).SetTextValue("Grace");
    Manage::CreateNew_RenameProfile(1, Manage::DeleteProfileType::ActiveProfile, 0)->Run();
    EXPECT_EQ(Stored(1).label, "Grace");
    // The profiles are 0, 1 and 2, so slot 2 is ID 2. The missing list element brings a warning
    // but does not stop the switch.
    Manage::CreateNew_SwitchActiveProfile(Manage::DeleteProfileType::SetSlotIndex, 2)->Run();
    EXPECT_EQ(Options::GetActiveProfileID(), 2);
    EXPECT_EQ(FirstLineOfLastWarning(),
              "No ProfilesList element referenced when trying to delete profile slot 2");

    // Deleting the active profile 2 leaves 0 and 1, and the lower one becomes active.
    Manage::CreateNew_DeleteProfile(Manage::DeleteProfileType::ActiveProfile, 0)->Run();
    EXPECT_FALSE(Options::DoesProfileIDExist(2));
    EXPECT_EQ(Options::GetActiveProfileID(), 0);
    Manage::CreateNew_DeleteProfile(Manage::DeleteProfileType::SetProfileID, 1)->Run();
    EXPECT_EQ(options->GetNumProfiles(), 1);

    auto missing = Manage::CreateNew_RenameProfile(99, Manage::DeleteProfileType::ActiveProfile, 0);
    missing->Run();
    EXPECT_EQ(FirstLineOfLastWarning(), "Could not RenameProfile - no variable found.");

    options->settings.useProfiles = false;
    Manage::CreateNew_CreateProfile(-1)->Run();
    EXPECT_EQ(FirstLineOfLastWarning(),
              "Save game profiles are not enabled - please set in Settings Manager to use this "
              "Action.");
    // Key 1 was freed by the deletion above and is the next one a new profile would take, so its
    // absence shows that the refused action stored nothing.
    EXPECT_FALSE(Store().HasKey(Key(1)));
}

}  // namespace
