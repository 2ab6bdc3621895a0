// The profiles list: what its slots show, taps that switch profile, and the profile actions that
// count slots from a named list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/velakit/options/OptionsFixture.h"
#include "velakit/actions/catalogue/ActionManageProfiles.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/menus/elements/MenuButton.h"
#include "velakit/menus/elements/MenuProfilesList.h"

namespace {

using namespace Vela;
using Strings = std::vector<std::string>;
using Manage = ActionManageProfiles;

// Shows a set of stored profiles through a three-slot list and switches between them by tap and by
// action. SetUp stores the profiles and registers a menu with the list and a plain button; Shown
// refreshes the list and reads its labels, while SwitchBySlot runs an action that finds the list
// by menu and element name. Both ways of switching are judged by the active profile's ID.
class ProfilesListTest : public VelaTest::OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        // Profile 0 ("Profile 1") is active.
        Put(Labelled(1, "Ada"));
        Put(Labelled(2, "Grace"));
        // ID 3 is left out, so a profile's place and its ID differ: Lin is the fourth profile, at
        // index 3, with ID 4. Mixing the two up would pick the wrong profile.
        Put(Labelled(4, "Lin"));
        auto made = std::make_unique<Menu>();
        made->title = "Profiles";
        auto element = std::make_unique<MenuProfilesList>();
        element->title = "List";
        element->maxSlots = 3;
        // Taken before the move; the element itself is not moved in memory, so the pointer stays
        // good while the menu lives.
        list = element.get();
        made->elements.push_back(std::move(element));
        auto button = std::make_unique<MenuButton>();
        button->title = "Back";
        made->elements.push_back(std::move(button));
        menu = KickStarter::playerMenus()->RegisterCustomMenu(std::move(made));
        list->Initialise(*menu);
    }
    Strings Shown() {
        // The slot count, and an offset that has run too far, are brought up to date here, so it
        // must come before the labels are read.
        list->RecalculateSize(MenuSource::UiInScene);
        Strings labels;
        for (int32_t slot = 0; slot < list->numSlots; ++slot) {
            labels.push_back(list->GetLabel(slot, 0));
        }
        return labels;
    }
    void SwitchBySlot(int32_t slot) {
        auto action =
            Manage::CreateNew_SwitchActiveProfile(Manage::DeleteProfileType::SetSlotIndex, slot);
        action->menuName = "Profiles";
        action->elementName = "List";
        action->Run();
    }

    Menu* menu = nullptr;
    MenuProfilesList* list = nullptr;
};

TEST_F(ProfilesListTest, SlotsShowTheProfilesAPageAtATime) {
    EXPECT_EQ(Shown(), (Strings{"Profile 1", "Ada", "Grace"}));
    EXPECT_FALSE(list->CanBeShifted(Vela_ShiftInventory::ShiftPrevious));
    // Four profiles in three slots leave room for a single step.
    list->Shift(Vela_ShiftInventory::ShiftNext, 1);
    EXPECT_EQ(Shown(), (Strings{"Ada", "Grace", "Lin"}));
    EXPECT_FALSE(list->CanBeShifted(Vela_ShiftInventory::ShiftNext));

    list->showActive = false;  // three left: the offset comes back to show them all
    EXPECT_EQ(Shown(), (Strings{"Ada", "Grace", "Lin"}));
    EXPECT_EQ(list->offset, 0);

    list->fixedOption = true;
    // This is a profile ID, not a slot: 2 picks Grace, though she is third in the list.
    list->optionToShow = 2;
    EXPECT_EQ(Shown(), (Strings{"Grace"}));
    list->optionToShow = 3;  // no such profile
    EXPECT_EQ(Shown(), Strings{});
    EXPECT_FALSE(list->ProcessClick(*menu, 0, MouseState::SingleClick));
}

TEST_F(ProfilesListTest, ATapSwitchesToTheProfileInThatSlot) {
    list->showActive = false;
    EXPECT_EQ(Shown(), (Strings{"Ada", "Grace", "Lin"}));
    // Slot 1 of Ada, Grace, Lin is Grace, whose ID is 2. She then drops out of the list as the
    // active profile, and "Profile 1" comes back in.
    EXPECT_TRUE(list->ProcessClick(*menu, 1, MouseState::SingleClick));
    EXPECT_EQ(Options::GetActiveProfileID(), 2);
    EXPECT_EQ(Shown(), (Strings{"Profile 1", "Ada", "Lin"}));

    // Three slots make 0 to 2 valid; a tap on either side is refused and changes nothing.
    EXPECT_FALSE(list->ProcessClick(*menu, 3, MouseState::SingleClick));
    EXPECT_FALSE(list->ProcessClick(*menu, -1, MouseState::SingleClick));
    EXPECT_EQ(Options::GetActiveProfileID(), 2);

    list->fixedOption = true;
    list->optionToShow = 4;
    EXPECT_TRUE(list->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_EQ(Options::GetActiveProfileID(), 4);

    list->autoHandle = false;  // the tap is the action list's, which there is none of
    list->optionToShow = 1;
    EXPECT_TRUE(list->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_EQ(Options::GetActiveProfileID(), 4);
}

TEST_F(ProfilesListTest, ProfileActionsCountSlotsFromTheNamedList) {
    // Without the active profile and scrolled by one, slot 1 is the third other profile.
    list->showActive = false;
    // The other profiles are IDs 1, 2 and 4, so offset 1 plus slot 1 is index 2, ID 4. Shown is
    // not called here, as it would bring the offset back to 0.
    list->offset = 1;
    SwitchBySlot(1);
    EXPECT_EQ(Options::GetActiveProfileID(), 4);
    EXPECT_EQ(AllWarnings(), "");

    list->fixedOption = true;
    SwitchBySlot(0);
    EXPECT_EQ(Options::GetActiveProfileID(), 4);
    EXPECT_NE(AllWarnings().find("Cannot refer to ProfilesLst List in Menu Profiles, as it lists a "
                                 "fixed profile ID only!"),
              std::string::npos);

    // Built by hand because SwitchBySlot names the list, and this one must name the button.
    // Counting all of 0, 1, 2, 4, slot 1 is ID 1.
    auto action = Manage::CreateNew_SwitchActiveProfile(Manage::DeleteProfileType::SetSlotIndex, 1);
    action->menuName = "Profiles";
    action->elementName = "Back";
    action->Run();
    EXPECT_EQ(Options::GetActiveProfileID(), 1) << "not a list: the slot counts every profile";
    EXPECT_NE(AllWarnings().find("Cannot find ProfilesList element 'Back' in Menu 'Profiles'."),
              std::string::npos);
}

}  // namespace
