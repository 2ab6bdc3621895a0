// The menu actions that act on element kinds: an input box's text, a journal's page, and the
// number of slots an element shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/actions/catalogue/ActionMenuJournal.h"
#include "velakit/actions/catalogue/ActionMenuSetInputBox.h"
#include "velakit/actions/catalogue/ActionMenuSlotCheck.h"
#include "velakit/core/KickStarter.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/MenuInput.h"
#include "velakit/menus/elements/MenuInventoryBox.h"
#include "velakit/menus/elements/MenuJournal.h"

namespace {

// Runs menu actions against elements of a registered menu and checks the element, the log or the
// condition's answer. Elements are added first, then Register hands the menu to the player's
// menus, where the actions look it up by name. The raw element pointers from Add are kept so that
// tests can read the results afterwards.
class ElementActionsTest : public VelaTest::ElementFixture {
protected:
    // Moves the menu out of the fixture, leaving its pointer null, so each Add must come before
    // this call.
    void Register() { Vela::KickStarter::playerMenus()->RegisterCustomMenu(std::move(menu)); }
    template <class A>
    static void RunOnce(A& action) {
        // Values are assigned again on each run because the tests change the action's fields
        // between runs.
        action.AssignValues(nullptr);
        action.Run();
    }
};

TEST_F(ElementActionsTest, SetInputBoxTextReplacesWhatWasTyped) {
    Vela::MenuInput* input = Add<Vela::MenuInput>("Name");
    input->inputType = Vela::InputType::AllowSpecialCharacters;
    input->Type("old");
    Register();
    Vela::ActionMenuSetInputBox set;
    // Matches the title that ElementFixture gives its menu.
    set.menuName = "Inventory";
    set.elementName = "Name";
    set.newLabel = "Robin";
    RunOnce(set);
    EXPECT_EQ(input->GetContents(), "Robin");

    Engine::LogCapture log;
    set.elementName = "Nothing";
    RunOnce(set);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Could not find MenuInput 'Nothing' in Menu 'Inventory'"));
}

TEST_F(ElementActionsTest, SetJournalPageShowsTheChosenPage) {
    Vela::MenuJournal* journal = Add<Vela::MenuJournal>("Diary");
    journal->pages = {Vela::JournalPage(-1, "a"), Vela::JournalPage(-1, "b"),
                      Vela::JournalPage(-1, "c")};
    // An element of another kind, used at the end to show that a name which exists but is no
    // journal is reported.
    Add<Vela::MenuInput>("Name");
    Register();
    struct Case {
        Vela::ActionMenuJournal::SetJournalPage how;
        int32_t number;
        int32_t shown;
    };
    // Page numbers count from 1 while showPage counts from 0, so 2 shows index 1. A number past
    // the end, such as 99, stops at the last page, index 2.
    const Case cases[] = {{Vela::ActionMenuJournal::SetJournalPage::LastPage, 0, 2},
                          {Vela::ActionMenuJournal::SetJournalPage::SetHere, 2, 1},
                          {Vela::ActionMenuJournal::SetJournalPage::SetHere, 99, 2},
                          {Vela::ActionMenuJournal::SetJournalPage::FirstPage, 0, 0}};
    Vela::ActionMenuJournal set;
    set.menuName = "Inventory";
    set.elementName = "Diary";
    for (const Case& c : cases) {
        set.setJournalPage = c.how;
        set.pageNumber = c.number;
        RunOnce(set);
        EXPECT_EQ(journal->showPage, c.shown) << c.number;
    }
    Engine::LogCapture log;
    set.elementName = "Name";
    RunOnce(set);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "Name is not a journal!"));
}

TEST_F(ElementActionsTest, CheckNumSlotsCountsWhatTheElementShowsNow) {
    Vela::MenuInventoryBox* box = Add<Vela::MenuInventoryBox>("Items");
    box->maxSlots = 5;
    // Keeps the item list from being padded to a whole page, so two carried items count as two and
    // not five.
    box->limitMaxScroll = true;
    Register();
    Vela::ActionMenuSlotCheck check;
    check.menuName = "Inventory";
    check.elementName = "Items";
    check.numToCheck = 2;
    check.AssignValues(nullptr);
    // Coin and Key are carried on start, which makes two slots and meets the default condition.
    EXPECT_TRUE(check.CheckCondition());
    Inventory()->Add(3);
    // The count is now three. AssignValues is not called again, so the check reads the element's
    // contents when asked.
    EXPECT_FALSE(check.CheckCondition());
    check.intCondition = Vela::ActionMenuSlotCheck::IntCondition::MoreThan;
    EXPECT_TRUE(check.CheckCondition());
}

}  // namespace
