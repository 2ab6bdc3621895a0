// The menus' texts in the main save record: what they hold, how they are read back, and what a
// damaged text does.
#include <gtest/gtest.h>

#include <memory>

#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/menus/MenuFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/save/MainData.h"

namespace {

using Vela::Menu;
using VelaTest::MenuFixture;

// Drives real menus of the "menus" root into known states, passes them through the manager's save
// and load calls, and checks the text or the menu state that comes out. A whole record goes
// through SaveMainData and LoadMainData, while hand-written texts go straight to LoadMainTexts,
// which is how damaged input is fed in. The texts refer to menus and elements by ID, so the
// expected strings depend on the order and IDs in the root.
class MenuSaveTest : public MenuFixture {};

TEST_F(MenuSaveTest, LocksVisibilityAndElementsRoundTrip) {
    MenuNamed("Pause")->TurnOn(false);
    MenuNamed("Options")->SetLocked(true);
    Element("Pause", "SaveButton")->SetVisible(false);
    Tick(1);

    Vela::MainData data;
    menus->SaveMainData(data);
    // Entries are menuID:value joined by '|'. Options is menu 1 and Pause is menu 0, so the lock
    // shows up as 1:True here and Pause as 0:True in the visibility text.
    EXPECT_EQ(data.menuLockData, "0:False|1:True|2:False|3:False|4:False");
    EXPECT_EQ(data.menuVisibilityData, "0:True|1:False|2:True|3:False|4:False");
    // Element pairs are elementID=value joined by '+', so the hidden SaveButton is 1=False under
    // menu 0. Menus 3 and 4 still get an entry, with nothing after the colon.
    EXPECT_EQ(data.menuElementVisibilityData, "0:0=True+1=False|1:0=True|2:0=True|3:|4:");
    EXPECT_EQ(data.menuJournalData, "");

    // Change everything, then load the record back.
    MenuNamed("Pause")->ForceOff(true);
    MenuNamed("Options")->SetLocked(false);
    MenuNamed("Inventory")->SetLocked(true);
    Element("Pause", "SaveButton")->SetVisible(true);
    menus->LoadMainData(data);
    EXPECT_TRUE(MenuNamed("Pause")->IsOn());
    EXPECT_TRUE(MenuNamed("Options")->IsLocked());
    EXPECT_FALSE(MenuNamed("Inventory")->IsLocked());
    EXPECT_FALSE(Element("Pause", "SaveButton")->IsVisible());
    EXPECT_EQ(MenuNamed("Pause")->VisibleElements().size(), 1u) << "the menu was recalculated";
}

TEST_F(MenuSaveTest, DamagedTextsAreSkippedEntryByEntryWithAMessage) {
    struct Case {
        const char* what;
        // The four texts are, in order, locks, menu visibility, element visibility and journal
        // pages.
        Vela::MenuSaveTexts texts;
        const char* message;
    };
    const Case cases[] = {
        {"a lock that is not True or False",
         {"1:Yes|2:True", "", "", ""},
         "Cannot read the entry '1:Yes' of the saved menu locks"},
        {"an ID that is not a number",
         {"x:True|2:True", "", "", ""},
         "Cannot read the entry 'x:True' of the saved menu locks"},
        {"an element pair without '='",
         {"", "", "0:1False+0=True", ""},
         "Cannot read the entry '1False' of the saved element visibility"},
        {"a journal entry without its element",
         {"", "", "", "0:"},
         "Cannot read the entry '0:' of the saved journal pages"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a warning left by an earlier case cannot satisfy this
        // one.
        Engine::LogCapture log;
        menus->LoadMainTexts(c.texts);
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, c.message)) << c.what;
    }
    // The first two cases both carry 2:True behind a bad entry, and no later case changes the
    // locks.
    EXPECT_TRUE(MenuNamed("Inventory")->IsLocked()) << "the readable entries still apply";

    // An absurd number of entries stops reading rather than walking them all.
    std::string many;
    for (int i = 0; i < 5000; ++i) {
        many += "7:True|";
    }
    Engine::LogCapture log;
    menus->LoadMainTexts({many, "", "", ""});
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "has too many entries"));
}

}  // namespace

namespace {

TEST_F(MenuSaveTest, MenusLeftOutOfSaveScreenshotsHideAroundItAndComeBack) {
    Menu* pause = MenuNamed("Pause");
    Menu* inventory = MenuNamed("Inventory");
    pause->TurnOn(false);
    inventory->hideDuringSaveScreenshots = false;
    // Hiding works on the canvas object and leaves the menu's own state alone, so
    // PostScreenshotBackup has to follow to bring the canvas back.
    menus->PreScreenshotBackup();
    EXPECT_FALSE(pause->RuntimeCanvas()->Owner().ActiveInHierarchy());
    EXPECT_TRUE(inventory->RuntimeCanvas()->Owner().ActiveInHierarchy());
    EXPECT_TRUE(pause->IsOn()) << "only hidden, still on";
    menus->PostScreenshotBackup();
    EXPECT_TRUE(pause->RuntimeCanvas()->Owner().ActiveInHierarchy());
}

}  // namespace

namespace {

TEST_F(MenuSaveTest, LoadingTurnsOffAMenuWithASavesListWithoutItsTurnOffList) {
    VelaTest::RegisterTestActions();
    // Emptied first, so that the check for an empty trace at the end speaks only for this load.
    VelaTest::Trace().clear();
    Vela::ActionListAsset closing;
    closing.name = "Closing";
    auto step = std::make_shared<VelaTest::TestInstant>();
    step->tag = "closed";
    closing.actions = {step};

    Menu* pause = MenuNamed("Pause");
    pause->actionListOnTurnOff = &closing;
    Element("Pause", "Resume")->holdsSavesList = true;
    pause->TurnOn(false);
    Engine::LogCapture log;
    menus->LoadMainTexts({"", "0:True", "", ""});
    // Gives the turn-off list frames in which it would leave its tag, had the load started it.
    Tick(2);
    EXPECT_FALSE(pause->IsEnabled()) << "turned off although the save has it on";
    EXPECT_TRUE(VelaTest::Trace().empty()) << "its turn-off list did not run";
    EXPECT_TRUE(log.Contains(
        Engine::LogSeverity::Warning,
        "The 'Pause' menu's 'ActionList On Turn Off' (Closing) was not run because the menu was "
        "turned off as a result of loading.  The SavesList element's 'ActionList after loading' "
        "can be used to run the same Actions instead."));
}

}  // namespace
