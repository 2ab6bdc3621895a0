// The inventory actions, run directly against the player's inventory.
#include <gtest/gtest.h>

#include "tests/velakit/inventory/InventoryFixture.h"
#include "velakit/actions/catalogue/ActionInvProperty.h"
#include "velakit/actions/catalogue/ActionInventoryCheck.h"
#include "velakit/actions/catalogue/ActionInventoryCheckSelected.h"
#include "velakit/actions/catalogue/ActionInventoryCrafting.h"
#include "velakit/actions/catalogue/ActionInventoryInteraction.h"
#include "velakit/actions/catalogue/ActionInventorySelect.h"
#include "velakit/actions/catalogue/ActionInventorySet.h"

namespace {

using namespace Vela;
using VelaTest::InventoryFixture;

// Runs inventory actions directly: each test sets an action's public fields, passes it to Run or
// Check, and reads the outcome from the player's collection, the selection or the captured log.
// The fixture starts the player with 3 of item 0 and 1 of item 1, and the expected texts and
// counts build on that. Steps within a test share one inventory, so a later action works on what
// the earlier ones left.
class InventoryActionsTest : public InventoryFixture {
protected:
    static void Run(Action& action) {
        action.AssignValues(nullptr);
        action.Run();
    }
    // Values are assigned again on each call, so a test can change a field of the same check and
    // ask again.
    static bool Check(ActionCheck& action) {
        action.AssignValues(nullptr);
        return action.CheckCondition();
    }
};

TEST_F(InventoryActionsTest, AddOrRemove) {
    ActionInventorySet add;
    add.invID = 0;
    add.setAmount = true;
    add.amount = 2000;
    Run(add);  // stacks onto the 3 start coins, then fills further slots
    // 996 coins bring the first stack to 999, then come a stack of 999 and one of 5: 996 + 999 + 5
    // = 2000. The new stacks go after item 1.
    EXPECT_EQ(Slots(Player()), "0:999 1:1 0:999 0:5");

    ActionInventorySet remove;
    remove.invAction = ActionInventorySet::InvAction::Remove;
    remove.invID = 1;
    // Selected first, so that the check after the removal shows that removing the item also clears
    // the selection.
    Inventory()->SelectItemByID(1);
    Run(remove);
    EXPECT_FALSE(Inventory()->IsItemSelected());
    EXPECT_FALSE(Inventory()->IsCarryingItem(1));

    ActionInventorySet replace;
    replace.invAction = ActionInventorySet::InvAction::Replace;
    replace.invID = 3;
    replace.invIDReplace = 0;
    Run(replace);
    // Removing item 1 closed its slot, leaving coin stacks of 999, 999 and 5. The replacement
    // takes over the first coin slot only and leaves the other stacks alone.
    EXPECT_EQ(Slots(Player()), "3:1 0:999 0:5");
}

TEST_F(InventoryActionsTest, AHugeAmountAddsABoundedNumberOfStacksWithAWarning) {
    ActionInventorySet add;
    add.invID = 0;
    add.setAmount = true;
    add.amount = 2147483647;
    Engine::LogCapture log;
    Run(add);  // one pass a stack: without a bound, two million of them
    // The bound is 1000 stacks' worth, 999000 coins, on top of the 3 held at the start. The
    // remainder is not added, only reported in the warning.
    EXPECT_EQ(Player().GetCount(0), 999 * 1000 + 3);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "of inventory item Coin since"));
}

TEST_F(InventoryActionsTest, SelectAndCheckSelected) {
    ActionInventorySelect select;
    select.invID = 2;
    // Item 2 is not held at the start, so the action has to add it before it can be selected. The
    // amount then shows up as the selected instance's transfer count.
    select.carryCondition = ActionInventorySelect::CarryCondition::AddIfNotCarrying;
    select.setAmount = true;
    select.amount = 3;
    Run(select);
    ASSERT_TRUE(Inventory()->IsItemSelected());
    EXPECT_EQ(Inventory()->SelectedInstance()->TransferCount(), 3);

    ActionInventoryCheckSelected check;
    check.invID = 2;
    EXPECT_TRUE(Check(check));
    check.selectedCheckMethod = ActionInventoryCheckSelected::SelectedCheckMethod::NoneSelected;
    EXPECT_FALSE(Check(check));

    ActionInventorySelect deselect;
    deselect.selectType = ActionInventorySelect::InventorySelectType::DeselectActive;
    Run(deselect);
    EXPECT_TRUE(Check(check));
    check.selectedCheckMethod = ActionInventoryCheckSelected::SelectedCheckMethod::SpecificItem;
    // Nothing is selected any more, so item 2 matches only because the check also accepts the last
    // selected item.
    check.includeLast = true;
    EXPECT_TRUE(Check(check));
}

TEST_F(InventoryActionsTest, CheckCounts) {
    using Type = ActionInventoryCheck::InvCheckType;
    using Cond = ActionInventoryCheck::IntCondition;
    struct Case {
        Type type;
        int32_t invID;
        bool doCount;
        Cond condition;
        int32_t value;
        bool inCategory;
        bool expected;
    };
    // The player holds 3 of item 0 and 1 of item 1. The first row passes although 3 is not 1,
    // since the condition is ignored when doCount is false. NumberOfItemsCarrying gives 2, not the
    // 4 units held. The last row passes only through the category filter, as 2 < 2 would fail.
    const Case cases[] = {
        {Type::CarryingSpecificItem, 0, false, Cond::EqualTo, 1, false, true},
        {Type::CarryingSpecificItem, 5, false, Cond::EqualTo, 1, false, false},
        {Type::CarryingSpecificItem, 0, true, Cond::EqualTo, 3, false, true},
        {Type::CarryingSpecificItem, 0, true, Cond::MoreThan, 3, false, false},
        {Type::NumberOfItemsCarrying, 0, true, Cond::EqualTo, 2, false, true},
        {Type::NumberOfItemsCarrying, 0, true, Cond::LessThan, 2, true, true},
    };
    for (const Case& c : cases) {
        ActionInventoryCheck check;
        check.invCheckType = c.type;
        check.invID = c.invID;
        check.doCount = c.doCount;
        check.intCondition = c.condition;
        check.intValue = c.value;
        check.checkNumberInCategory = c.inCategory;
        // Set for every row, but it matters only where checkNumberInCategory is true.
        check.categoryIDToCheck = 1;
        EXPECT_EQ(Check(check), c.expected) << static_cast<int>(c.type) << " " << c.value;
    }
}

TEST_F(InventoryActionsTest, CraftingClearsBackToThePlayer) {
    // With no amount given, the whole stack of 3 moves to the crafting collection.
    Inventory()->CraftingInvCollection().Transfer(0, &Player());
    ASSERT_EQ(Slots(Player()), "1:1");
    ActionInventoryCrafting clear;
    // The action's default settings clear the crafting collection. The coins return to the end of
    // the player's slots, not to the first slot they came from.
    Run(clear);
    EXPECT_EQ(Slots(Player()), "1:1 0:3");
}

TEST_F(InventoryActionsTest, ChangeInteraction) {
    Inventory()->Add(4, 1);
    ActionInventoryInteraction change;
    change.invID = 4;
    change.invInteractionType = ActionInventoryInteraction::InvInteractionType::Combine;
    change.interactionID = 0;
    change.changeType = ActionInventoryInteraction::ChangeType::Disable;
    Run(change);
    EXPECT_TRUE(Inventory()->GetInstance(4)->CombineInteractions().empty());
    // Disabling takes the combine out of the active list and records its ID for saving.
    EXPECT_EQ(Inventory()->GetInstance(4)->GetDisabledCombineData(), "0");

    Engine::LogCapture log;
    change.invInteractionType = ActionInventoryInteraction::InvInteractionType::Standard;
    // Interaction 0 is now looked up as a standard one, which can be changed only in 'Multiple'
    // mode, so the action warns.
    Run(change);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "unless 'Inventory interactions' is set to 'Multiple'."));
    // Item 5 is not held, so there is no instance to change and the action reports that. The log
    // still contains the earlier warning, so each check looks for its own text.
    change.invID = 5;
    Run(change);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning,
                             "Inventory Item 5 because no instances of the item are currently "
                             "held by the Player!"));
}

}  // namespace
