// The menu actions: changing a menu's state, waiting for its fade, and checking it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/menus/MenuFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/catalogue/ActionMenuCheck.h"
#include "velakit/actions/catalogue/ActionMenuState.h"
#include "velakit/actions/catalogue/ActionSystemLock.h"
#include "velakit/core/AdvGame.h"

namespace {

using Change = Vela::ActionMenuState::MenuChangeType;
using Vela::Menu;
using VelaTest::MenuFixture;

// Runs the menu actions against the fixture's menus and checks the menu state, the log and the
// moment the list moves on. RunChange puts the action in a list with a marker step behind it; the
// marker writes to the shared trace, so Reached() tells whether the action has let the list
// continue. The checks, the system lock and the journal cases need no list and are called
// directly. The trace outlives a single run, so a test that asks Reached() twice clears it in
// between.
class MenuActionsTest : public MenuFixture {
protected:
    void SetUp() override {
        VelaTest::RegisterTestActions();
        MenuFixture::SetUp();
        // Cleared last, so that nothing left by an earlier test or by the set-up counts as
        // reached.
        VelaTest::Trace().clear();
    }

    /// Runs `change` on `menu` followed by a step that records when it is reached.
    void RunChange(Change change, const char* menu, bool doFade, bool willWait,
                   const char* element = "") {
        auto action = std::make_shared<Vela::ActionMenuState>();
        action->changeType = change;
        action->menuToChange = menu;
        action->elementToChange = element;
        action->doFade = doFade;
        action->willWait = willWait;
        auto after = std::make_shared<VelaTest::TestInstant>();
        after->tag = "after";
        // The list runs over several frames from a raw pointer, so the member has to keep it alive
        // after this method returns. The next call destroys it, so a test lets one change finish
        // before it starts another.
        asset_ = std::make_unique<Vela::ActionListAsset>();
        asset_->actionListType = Vela::ActionListType::RunInBackground;
        asset_->actions = {action, after};
        Vela::AdvGame::RunActionListAsset(asset_.get());
    }
    static bool Reached() { return !VelaTest::Trace().empty(); }

    std::unique_ptr<Vela::ActionListAsset> asset_;
};

TEST_F(MenuActionsTest, AWaitingTurnOnWaitsForTheFadeAndALockedMenuIsNotWaitedFor) {
    // Not pausing: a list that opens a pause menu is frozen with the game.
    MenuNamed("Pause")->pauseWhenEnabled = false;
    Engine::Time::SetTimeScale(0.5f);                    // fades, and so the wait, run on real time
    RunChange(Change::TurnOnMenu, "Pause", true, true);  // fadeSpeed 1
    // The wait is bracketed: not over after 1 + 8 = 9 frames, over after 13. Run on scaled time,
    // the same fade would need twice the frames, more than 18, and the last check would fail.
    Tick(1);
    EXPECT_TRUE(MenuNamed("Pause")->IsFadingIn());
    EXPECT_FALSE(Reached());
    Tick(8);
    EXPECT_FALSE(Reached());
    Tick(4);
    EXPECT_TRUE(Reached()) << "after the menu's fade time";
    // The time scale is global, so it is put back before anything else runs.
    Engine::Time::SetTimeScale(1.0f);

    VelaTest::Trace().clear();
    MenuNamed("Options")->SetLocked(true);
    RunChange(Change::TurnOnMenu, "Options", true, true);
    Tick(2);
    EXPECT_TRUE(Reached()) << "a locked menu does not turn on, so nothing is waited for";
    EXPECT_TRUE(MenuNamed("Options")->IsOff());
    // The locked menu was not even built: it has no canvas.
    EXPECT_EQ(MenuNamed("Options")->RuntimeCanvas(), nullptr);
}

TEST_F(MenuActionsTest, LockAndUnlockAndTheAppearTypeWarning) {
    // Opened first, so that locking has something to close.
    MenuNamed("Pause")->TurnOn(false);
    RunChange(Change::LockMenu, "Pause", false, false);
    Tick(1);
    EXPECT_TRUE(MenuNamed("Pause")->IsLocked());
    EXPECT_FALSE(MenuNamed("Pause")->IsEnabled()) << "forced off without a fade";
    RunChange(Change::UnlockMenu, "Pause", false, false);
    Tick(1);
    EXPECT_FALSE(MenuNamed("Pause")->IsLocked());

    Engine::LogCapture log;
    // A menu with this appear type comes and goes with the game, so the action refuses to turn it
    // on and suggests unlocking instead.
    MenuNamed("Toggle")->appearType = Vela::AppearType::DuringGameplay;
    RunChange(Change::TurnOnMenu, "Toggle", false, false);
    Tick(1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Can only turn on Menus with an Appear Type of Manual, OnInputKey, "
                             "OnContainer or OnViewDocument - did you mean 'Unlock Menu'?"));
}

TEST_F(MenuActionsTest, HideAndShowAnElementAndCheckIt) {
    RunChange(Change::HideMenuElement, "Pause", false, false, "SaveButton");
    Tick(1);
    EXPECT_FALSE(Element("Pause", "SaveButton")->IsVisible());
    EXPECT_EQ(MenuNamed("Pause")->VisibleElements().size(), 1u);

    Vela::ActionMenuCheck check;
    check.checkType = Vela::ActionMenuCheck::MenuCheckType::ElementIsVisible;
    check.menuToCheck = "Pause";
    check.elementToCheck = "SaveButton";
    // Prepares the check by hand, as no list is running it; null means there are no parameters to
    // take values from.
    check.AssignValues(nullptr);
    EXPECT_FALSE(check.CheckCondition());
    RunChange(Change::ShowMenuElement, "Pause", false, false, "SaveButton");
    Tick(1);
    // The same check object, not prepared again, now gives the other answer: it reads the
    // element's state at the time of asking.
    EXPECT_TRUE(check.CheckCondition());

    Engine::LogCapture log;
    RunChange(Change::ShowMenuElement, "Pause", false, false, "Nothing");
    Tick(1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Could not find element of name 'Nothing' on menu 'Pause'"));

    auto locked = Vela::ActionMenuCheck::CreateNew_MenuIsLocked("Options");
    locked->AssignValues(nullptr);
    EXPECT_FALSE(locked->CheckCondition());
    MenuNamed("Options")->SetLocked(true);
    EXPECT_TRUE(locked->CheckCondition());
    // A menu that does not exist counts as not on.
    auto missing = Vela::ActionMenuCheck::CreateNew_MenuIsOn("Missing");
    missing->AssignValues(nullptr);
    EXPECT_FALSE(missing->CheckCondition());
}

TEST_F(MenuActionsTest, TheSystemLocksSaveLockLocksSavingAndHidesThePauseSaveButton) {
    Vela::ActionSystemLock lock;
    lock.saveLock = Vela::ActionSystemLock::LockType::Disabled;
    lock.Run();
    EXPECT_TRUE(menus->IsSavingLocked());
    // The button is hidden as part of the lock, not by a change made to the menu itself, so it has
    // to be looked at with the menu on.
    MenuNamed("Pause")->TurnOn(false);
    EXPECT_FALSE(Element("Pause", "SaveButton")->IsVisible()) << "the menu system hides it";

    // Closed at once before unlocking, so that the next TurnOn is a real opening and the button's
    // visibility is worked out afresh.
    MenuNamed("Pause")->ForceOff(true);
    lock.saveLock = Vela::ActionSystemLock::LockType::Enabled;
    lock.Run();
    EXPECT_FALSE(menus->IsSavingLocked());
    MenuNamed("Pause")->TurnOn(false);
    EXPECT_TRUE(Element("Pause", "SaveButton")->IsVisible());
}

}  // namespace

namespace {

TEST_F(MenuActionsTest, JournalChangesNameWhatIsMissing) {
    struct Case {
        const char* what;
        Change change;
        const char* element;
        const char* text;
        const char* message;
    };
    // Each case gets one check further. The first stops at the missing element; the second finds
    // Resume but has no text, which is reported before its type matters; the third removes a page,
    // which needs no text, and so reaches the type check.
    const Case cases[] = {
        {"no such element", Change::AddJournalPage, "Nothing", "Page",
         "Could not find menu element of name 'Nothing' inside 'Pause'"},
        {"no text", Change::AddJournalPage, "Resume", "", "No journal text to add!"},
        {"not a journal", Change::RemoveJournalPage, "Resume", "", "Resume is not a journal!"},
    };
    for (const Case& c : cases) {
        // Built here because RunChange does not set the journal text, and run without a list.
        auto action = std::make_shared<Vela::ActionMenuState>();
        action->changeType = c.change;
        action->menuToChange = "Pause";
        action->elementToChange = c.element;
        action->journalText = c.text;
        action->AssignValues(nullptr);
        // A new capture for each case, so a warning from the one before cannot satisfy this one.
        Engine::LogCapture log;
        action->Run();
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, c.message)) << c.what;
    }
}

}  // namespace
