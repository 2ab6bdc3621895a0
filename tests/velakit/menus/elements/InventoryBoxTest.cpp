// The inventory box: its contents and pages, and taps on its slots that select, use, combine,
// reorder and take items out of a container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/inventory/Container.h"
#include "velakit/menus/elements/MenuInventoryBox.h"

namespace {

using Vela::InvCollection;
using Vela::MenuInventoryBox;
using Vela::MouseState;
using Vela::Vela_ShiftInventory;
using Strings = std::vector<std::string>;

class InventoryBoxTest : public VelaTest::ElementFixture {
protected:
    /// A box of the player's items with three UI slots side by side, 100 x 60 each.
    MenuInventoryBox* MakeBox(int32_t maxSlots = 3) {
        MenuInventoryBox* box = Add<MenuInventoryBox>("Items");
        box->maxSlots = maxSlots;
        for (int32_t i = 0; i < 3; ++i) {
            MakeButton(10 + i, 20.0f + 120.0f * static_cast<float>(i), 120.0f, 100.0f, 60.0f);
            box->uiSlots.emplace_back();
            box->uiSlots.back().uiButtonID = 10 + i;
        }
        box->LinkUi(*menu, Canvas(), true);
        return box;
    }
    /// Nine slots: every item once, and a second stack of Gems.
    void CarryNine() {
        std::vector<Vela::InvInstancePtr> nine;
        for (int32_t id = 0; id < 8; ++id) {
            nine.push_back(Make(id, id == 0 ? 3 : 1));
        }
        nine.push_back(Make(2, 2));
        Inventory()->AssignPlayerInventory(InvCollection(nine));
    }
    static Strings Show(MenuInventoryBox& box) {
        box.PreDisplay(0, 0, true);
        return Shown(box);
    }
};

TEST_F(InventoryBoxTest, NineItemsPageThroughThreeSlotsAWholePageAtATime) {
    CarryNine();
    MenuInventoryBox* box = MakeBox();
    EXPECT_EQ(Show(*box), (Strings{"Coin 3", "Key", "Gem"}));
    EXPECT_FALSE(box->CanBeShifted(Vela_ShiftInventory::ShiftPrevious));

    box->Shift(Vela_ShiftInventory::ShiftNext, 3);
    EXPECT_EQ(Show(*box), (Strings{"Rope", "Hook", "Grapple"}));
    box->Shift(Vela_ShiftInventory::ShiftNext, 3);
    EXPECT_EQ(Show(*box), (Strings{"Stick", "Lamp", "Gem 2"}));
    EXPECT_FALSE(box->CanBeShifted(Vela_ShiftInventory::ShiftNext));
    box->Shift(Vela_ShiftInventory::ShiftPrevious, 3);
    EXPECT_EQ(Show(*box), (Strings{"Rope", "Hook", "Grapple"}));
}

TEST_F(InventoryBoxTest, ShiftsStopAtTheEndsOfTheList) {
    CarryNine();
    struct Case {
        int32_t from;
        Vela_ShiftInventory shift;
        int32_t amount;
        int32_t to;
    };
    const Case cases[] = {
        {6, Vela_ShiftInventory::ShiftNext, 3, 6},
        {5, Vela_ShiftInventory::ShiftNext, 1, 6},
        {3, Vela_ShiftInventory::ShiftPrevious, 5, 0},
        {0, Vela_ShiftInventory::ShiftPrevious, 1, 0},
    };
    MenuInventoryBox* box = MakeBox();
    for (const Case& c : cases) {
        box->PreDisplay(0, 0, true);
        box->offset = c.from;
        box->Shift(c.shift, c.amount);
        EXPECT_EQ(box->offset, c.to) << "from " << c.from << " by " << c.amount;
    }
}

TEST_F(InventoryBoxTest, ShortListsPadToWholePagesAndScrollNowhereBelowZero) {
    // Three items in boxes of two slots pad to four entries; a box that does not pad and has
    // fewer items than slots has no page to go to.
    Inventory()->Add(2);
    MenuInventoryBox* box = MakeBox(2);
    EXPECT_EQ(box->GetItemList().size(), 4u);

    Inventory()->Remove(2);
    MenuInventoryBox* unpadded = MakeBox(3);
    unpadded->limitMaxScroll = true;
    unpadded->PreDisplay(0, 0, true);
    unpadded->Shift(Vela_ShiftInventory::ShiftNext, 1);
    EXPECT_EQ(unpadded->offset, 0);
    unpadded->offset = 4;
    unpadded->PreDisplay(0, 0, true);
    EXPECT_EQ(unpadded->offset, 0);
}

TEST_F(InventoryBoxTest, ABoxWithoutSlotsShowsNothing) {
    MenuInventoryBox* box = MakeBox(0);
    EXPECT_EQ(Show(*box), (Strings{"(hidden)", "(hidden)", "(hidden)"}));
    EXPECT_EQ(box->GetItemList().size(), 2u);
    EXPECT_EQ(box->numSlots, 0);
}

TEST_F(InventoryBoxTest, TapsSelectUseAndCombineThroughThePointer) {
    // With single interactions a tap on an item with nothing held uses it (these items have no
    // use list, so it is selected); a tap on another item combines the held one with it; a tap
    // on the held item again puts it back.
    MenuInventoryBox* box = MakeBox();
    Tick();
    box->PreDisplay(0, 0, true);
    const uint64_t now = Engine::Time::FrameCount();
    Engine::ScriptedInput script;
    script.AddTap(now + 1, 0, 170, 150);   // Key
    script.AddTap(now + 4, 0, 70, 150);    // Coin, with the Key held
    script.AddTap(now + 7, 0, 170, 150);   // Key
    script.AddTap(now + 10, 0, 170, 150);  // Key, held: put back
    Play(script);

    Tick(4);
    ASSERT_TRUE(Inventory()->IsItemSelected());
    EXPECT_EQ(Inventory()->SelectedInstance()->ItemID(), 1);
    EXPECT_EQ(Inventory()->lastClickedInstance->ItemID(), 1);
    Tick(3);
    EXPECT_FALSE(Inventory()->IsItemSelected());
    EXPECT_EQ(lists, (Strings{"Global"}));
    Tick(3);
    EXPECT_TRUE(Inventory()->IsItemSelected());
    Tick(3);
    EXPECT_FALSE(Inventory()->IsItemSelected());
    EXPECT_EQ(events, (Strings{"select Key 0", "combine Key 0", "deselect Key 0", "select Key 0",
                               "deselect Key 0", "combine Key 1"}));
}

TEST_F(InventoryBoxTest, ARightClickPutsTheHeldItemBack) {
    MenuInventoryBox* box = MakeBox();
    box->PreDisplay(0, 0, true);
    Inventory()->SelectItem(Inventory()->GetInstance(1));
    EXPECT_TRUE(box->ProcessClick(*menu, 0, MouseState::RightClick));
    EXPECT_FALSE(Inventory()->IsItemSelected());
    EXPECT_FALSE(box->ProcessClick(*menu, 2, MouseState::RightClick)) << "an empty slot";
}

TEST_F(InventoryBoxTest, AnEmptySlotTakesTheHeldItemOnlyWhenItemsCanBeReordered) {
    struct Case {
        bool canReorderItems;
        std::string after;
    };
    const Case cases[] = {{true, "0:3 - 6:1 1:1"}, {false, "0:3 1:1 6:1"}};
    for (const Case& c : cases) {
        Settings().canReorderItems = c.canReorderItems;
        Inventory()->AssignPlayerInventory(InvCollection({Make(0, 3), Make(1), Make(6)}));
        MenuInventoryBox* box = MakeBox(4);
        box->PreDisplay(0, 0, true);
        Inventory()->SelectItem(Inventory()->GetInstance(1));
        EXPECT_TRUE(box->ProcessClick(*menu, 3, MouseState::SingleClick));
        EXPECT_FALSE(Inventory()->IsItemSelected());
        EXPECT_EQ(Slots(Player()), c.after) << "reorder " << c.canReorderItems;
    }
}

class ContainerBoxTest : public InventoryBoxTest {
protected:
    MenuInventoryBox* MakeContainerBox(Vela::Container& container) {
        MenuInventoryBox* box = MakeBox();
        box->inventoryBoxType = Vela::Vela_InventoryBoxType::Container;
        box->overrideContainer = &container;
        box->PreDisplay(0, 0, true);
        return box;
    }
    Vela::Container& MakeContainer() {
        return *World().CreateObject("Chest")->AddComponent<Vela::Container>();
    }
};

TEST_F(ContainerBoxTest, ATapMovesAWholeStackToThePlayer) {
    Vela::Container& chest = MakeContainer();
    chest.invCollection.Add(Make(2, 3));
    MenuInventoryBox* box = MakeContainerBox(chest);
    EXPECT_TRUE(box->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_EQ(Slots(chest.invCollection), "");
    EXPECT_EQ(Inventory()->GetCount(2), 3);
}

TEST_F(ContainerBoxTest, AnItemTheInventoryRefusesStaysInTheContainer) {
    // The player's two slots are full and a Rope does not stack: the tap ends, the Rope stays.
    Player().SetMaxSlots(2);
    Vela::Container& chest = MakeContainer();
    chest.invCollection.Add(Make(3));
    MenuInventoryBox* box = MakeContainerBox(chest);
    Engine::LogCapture log;
    EXPECT_TRUE(box->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_EQ(Slots(chest.invCollection), "3:1");
    EXPECT_EQ(Slots(Player()), "0:3 1:1");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "The inventory cannot take Rope, so it stays in the container."));
}

TEST_F(ContainerBoxTest, AHeldItemTappedOntoTheContainerGoesIntoIt) {
    Vela::Container& chest = MakeContainer();
    chest.invCollection.Add(Make(3));
    MenuInventoryBox* box = MakeContainerBox(chest);
    Inventory()->SelectItem(Inventory()->GetInstance(1));
    EXPECT_TRUE(box->ProcessClick(*menu, 1, MouseState::SingleClick));
    EXPECT_EQ(Slots(chest.invCollection), "3:1 1:1");
    EXPECT_FALSE(Inventory()->IsCarryingItem(1));
}

}  // namespace

namespace {

TEST_F(InventoryBoxTest, TheHeldPartOfAStackIsCountedBesideTheCursorNotInItsSlot) {
    // Gems are taken one at a time: the slot shows what is left, the cursor what is held.
    Inventory()->Add(2, 3);
    MenuInventoryBox* box = MakeBox();
    EXPECT_EQ(Show(*box), (Strings{"Coin 3", "Key", "Gem 3"}));
    EXPECT_TRUE(box->ProcessClick(*menu, 2, MouseState::SingleClick));
    EXPECT_EQ(Show(*box), (Strings{"Coin 3", "Key", "Gem 2"}));
    EXPECT_EQ(Inventory()->GetInventoryCountText(), "");
    EXPECT_TRUE(box->ProcessClick(*menu, 2, MouseState::SingleClick));
    EXPECT_EQ(Show(*box), (Strings{"Coin 3", "Key", "Gem"})) << "one left shows no count";
    EXPECT_EQ(Inventory()->GetInventoryCountText(), "2");
}

TEST_F(InventoryBoxTest, HoveringASlotNamesItsItemWhenTheBoxAsks) {
    MenuInventoryBox* box = MakeBox();
    box->PreDisplay(0, 0, true);
    EXPECT_EQ(box->GetHotspotLabelOverride(1, 0), "");
    EXPECT_EQ(Inventory()->HoverInstance()->ItemID(), 1);
    box->updateHotspotLabelWhenHover = true;
    EXPECT_EQ(box->GetHotspotLabelOverride(1, 0), "Key");
    EXPECT_EQ(box->GetHotspotLabelOverride(2, 0), "") << "an empty slot";
}

}  // namespace

namespace {

TEST_F(InventoryBoxTest, WithDragAndDropAPressPicksTheItemUpToDragItOut) {
    // A press on the Key picks it up and the finger drags it off the box: it stays held and
    // the input drags an item. A tap picks the Coin up and leaves it held.
    Settings().inventoryDragDrop = true;
    Settings().dragDropThreshold = 10;
    MenuInventoryBox* box = MakeBox();
    Tick();
    box->PreDisplay(0, 0, true);
    const uint64_t now = Engine::Time::FrameCount();
    Engine::ScriptedInput script;
    script.AddDrag(now + 1, 0, {170, 150}, {300, 40}, 4);
    script.AddTap(now + 12, 0, 70, 150);
    Play(script);

    Tick(2);
    ASSERT_TRUE(Inventory()->IsItemSelected());
    EXPECT_EQ(Inventory()->SelectedInstance()->ItemID(), 1);
    Tick(3);
    EXPECT_EQ(Vela::KickStarter::playerInput()->GetDragState(), Vela::DragState::Inventory);
    Tick(5);
    EXPECT_TRUE(Inventory()->IsItemSelected()) << "a drag off the box keeps the item held";
    Inventory()->SetNull();
    Tick(4);
    ASSERT_TRUE(Inventory()->IsItemSelected());
    EXPECT_EQ(Inventory()->SelectedInstance()->ItemID(), 0);
}

}  // namespace
