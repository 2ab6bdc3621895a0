// Paging buttons: they page their box, hide at the ends of its list when asked to, and keep
// their own visibility in the menus' save texts, so they come back when the list grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/core/EventManager.h"
#include "velakit/menus/MenuSaveTexts.h"
#include "velakit/menus/elements/MenuButton.h"
#include "velakit/menus/elements/MenuInventoryBox.h"

namespace {

using Vela::MenuButton;
using Vela::MenuInventoryBox;
using Vela::Vela_ShiftInventory;

// Builds an inventory box and a paging button in one menu and checks how the button moves the
// box's offset and when it shows. A click changes the offset, but the button is shown or hidden
// only when it is displayed again, so tests call Show after each change and before looking at the
// screen. Two kinds of hiding are kept apart: the element's own visibility, which is saved, and
// the hiding at the ends of the list, which is worked out anew from the box.
class ButtonTest : public VelaTest::ElementFixture {
protected:
    // Plain pointers to elements owned by the menu they were added to, valid only as long as that
    // menu lives.
    struct Pager {
        MenuInventoryBox* box;
        MenuButton* next;
    };
    /// A three-slot box of the player's items and a "next page" button that hides when it
    /// cannot page, both on UI controls of the canvas.
    Pager MakePager(Vela::Menu& into, int32_t firstID) {
        auto box = std::make_unique<MenuInventoryBox>();
        box->title = "Items";
        box->ID = 0;
        box->maxSlots = 3;
        for (int32_t i = 0; i < 3; ++i) {
            // The box takes the UI IDs firstID to firstID + 2 and the button firstID + 3. Pagers
            // on the same canvas therefore need first IDs at least four apart, such as 10 and 20.
            MakeButton(firstID + i, 20.0f + 120.0f * static_cast<float>(i), 120.0f, 100.0f, 60.0f);
            box->uiSlots.emplace_back();
            box->uiSlots.back().uiButtonID = firstID + i;
        }
        auto next = std::make_unique<MenuButton>();
        next->title = "Next";
        next->ID = 1;
        next->buttonClickType = Vela::Vela_ButtonClickType::OffsetElementSlot;
        next->inventoryBoxTitle = "Items";
        next->shiftInventory = Vela_ShiftInventory::ShiftNext;
        next->shiftAmount = 3;
        next->onlyShowWhenEffective = true;
        next->linkedUiID = firstID + 3;
        MakeButton(firstID + 3, 20.0f, 20.0f, 100.0f, 40.0f);
        Pager pager{box.get(), next.get()};
        into.elements.push_back(std::move(box));
        into.elements.push_back(std::move(next));
        // Both elements are in the menu before either is set up, so the box named by the button's
        // title setting is there to be found.
        for (const auto& element : into.elements) {
            element->Initialise(into);
            element->LinkUi(into, Canvas(), true);
        }
        return pager;
    }
    // The box goes first, because whether the button shows depends on the box's offset and items.
    static void Show(const Pager& pager) {
        pager.box->PreDisplay(0, 0, true);
        pager.next->PreDisplay(0, 0, true);
    }
    // Looks at the UI object itself and not at IsVisible, which stays true when the button hides
    // at the end of the list.
    static bool OnScreen(const MenuButton& button) {
        const Engine::RectTransform* rect = button.GetRectTransform(0);
        return rect != nullptr && rect->Owner().ActiveSelf();
    }
    // Nine entries fill exactly three pages of three, at the offsets 0, 3 and 6.
    void CarryNine() {
        Inventory()->AssignPlayerInventory(Vela::InvCollection(
            {Make(0, 3), Make(1), Make(2), Make(3), Make(4), Make(5), Make(6), Make(7), Make(2)}));
    }
};

TEST_F(ButtonTest, ANextButtonPagesItsBoxAndHidesOnTheLastPage) {
    CarryNine();
    Pager pager = MakePager(*menu, 10);
    Show(pager);
    EXPECT_TRUE(OnScreen(*pager.next));
    EXPECT_TRUE(pager.next->ProcessClick(*menu, 0, Vela::MouseState::SingleClick));
    Show(pager);
    EXPECT_EQ(pager.box->offset, 3);
    EXPECT_TRUE(OnScreen(*pager.next));
    pager.next->ProcessClick(*menu, 0, Vela::MouseState::SingleClick);
    Show(pager);
    EXPECT_EQ(pager.box->offset, 6);
    EXPECT_FALSE(OnScreen(*pager.next));
    EXPECT_FALSE(pager.next->SlotIsInteractive(0));
    EXPECT_TRUE(pager.next->IsVisible()) << "hiding at the end is not the element's visibility";
    // Goes back from offset 6 to 3, where there is a next page again, so the button has to return.
    pager.box->Shift(Vela_ShiftInventory::ShiftPrevious, 3);
    Show(pager);
    EXPECT_TRUE(OnScreen(*pager.next));
}

TEST_F(ButtonTest, APageButtonHiddenAtTheEndComesBackWhenTheListGrowsAfterALoad) {
    CarryNine();
    Pager pager = MakePager(*menu, 10);
    Show(pager);
    pager.box->offset = 6;
    Show(pager);
    ASSERT_FALSE(OnScreen(*pager.next));
    Vela::Menu* saved[] = {menu.get()};
    const Vela::MenuSaveTexts texts = Vela::MenuSaveTexts::Write(saved);
    // The button is off the screen here but is saved as 1=True. Were it saved as False, the load
    // would hide the element itself and a longer list could not bring it back.
    EXPECT_EQ(texts.menuElementVisibilityData, "0:0=True+1=True");

    Vela::Menu loaded;
    Pager again = MakePager(loaded, 20);
    Vela::Menu* into[] = {&loaded};
    texts.Apply(into);
    again.box->offset = 6;
    Show(again);
    EXPECT_FALSE(OnScreen(*again.next));
    Player().AddToEnd(Make(2));
    Player().AddToEnd(Make(2));
    // Makes sure that the two additions took entries of their own and did not join a stack already
    // carried. With 11 entries and offset 6, the box shows entries 6 to 8, and 9 and 10 wait on a
    // next page.
    ASSERT_EQ(Player().InvInstances().size(), 11u);
    Show(again);
    EXPECT_TRUE(OnScreen(*again.next));
}

TEST_F(ButtonTest, AMissingTargetIsReportedAndTheClickStillCounts) {
    MenuButton* button = Add<MenuButton>("Next");
    button->buttonClickType = Vela::Vela_ButtonClickType::OffsetElementSlot;
    button->inventoryBoxTitle = "Nothing";
    int32_t clicks = 0;
    // The subscription is held in a local, so the listener, which writes to the local `clicks`,
    // goes no later than the test ends.
    Vela::EventSubscription heard = Vela::EventManager::OnMenuElementClick.Add(
        [&clicks](Vela::Menu*, Vela::MenuElement*, int32_t, int32_t) { ++clicks; });
    Engine::LogCapture log;
    EXPECT_TRUE(button->ProcessClick(*menu, 0, Vela::MouseState::SingleClick));
    EXPECT_TRUE(
        log.Contains(Engine::LogSeverity::Warning, "Cannot find 'Nothing' inside 'Inventory'"));
    EXPECT_EQ(clicks, 1);
    // A right click is not handled by the button and reports false.
    EXPECT_FALSE(button->ProcessClick(*menu, 0, Vela::MouseState::RightClick));
}

}  // namespace
