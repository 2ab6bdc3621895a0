// Crafting elements: held items laid into ingredient slots, the output they make, and the
// output tapped into the player's inventory.
#include <gtest/gtest.h>

#include "tests/velakit/menus/elements/ElementFixture.h"
#include "velakit/menus/elements/MenuCrafting.h"

namespace {

using Vela::CraftingElementType;
using Vela::MenuCrafting;
using Vela::MouseState;

// Exercises crafting as two elements over one shared collection: the ingredients element lays
// items into the inventory's crafting collection, and the output element shows what they make.
// Each test lays items by slot, calls PreDisplay on the output, then reads or taps it. A laid item
// is no longer carried by the player until a tap on its slot returns it.
class CraftingTest : public VelaTest::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        ingredients = Add<MenuCrafting>("Ingredients");
        output = Add<MenuCrafting>("Output");
        output->craftingType = CraftingElementType::Output;
        Inventory()->Add(3);  // Rope
        Inventory()->Add(4);  // Hook
    }
    /// Selects the item and taps ingredient slot `slot` with it.
    void Lay(int32_t itemID, int32_t slot) {
        // ProcessClick receives only a slot number, so the item to lay must already be the
        // selected one.
        Inventory()->SelectItem(Inventory()->GetInstance(itemID));
        EXPECT_TRUE(ingredients->ProcessClick(*menu, slot, MouseState::SingleClick));
    }

    MenuCrafting* ingredients = nullptr;
    MenuCrafting* output = nullptr;
};

TEST_F(CraftingTest, IngredientsInTheirSlotsMakeTheRecipesItem) {
    Lay(3, 0);
    Lay(4, 2);
    // Slot 1 was left out, so the dash marks a gap: the layout keeps positions as well as items.
    EXPECT_EQ(Slots(Inventory()->CraftingInvCollection()), "3:1 - 4:1");
    output->PreDisplay(0, 0, true);
    ASSERT_NE(output->GetInstance(0), nullptr);
    EXPECT_EQ(output->GetLabel(0, 0), "Grapple");

    EXPECT_TRUE(output->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_TRUE(Inventory()->IsCarryingItem(5));
    EXPECT_EQ(Slots(Inventory()->CraftingInvCollection()), "");
    // No second PreDisplay runs before this: the tap that uses up the ingredients also empties the
    // output.
    EXPECT_EQ(output->GetInstance(0), nullptr);
    EXPECT_FALSE(output->ProcessClick(*menu, 0, MouseState::SingleClick)) << "nothing to make";
}

TEST_F(CraftingTest, AWrongLayoutMakesNothingAndALaidItemGoesBackWhenTapped) {
    Lay(4, 0);
    Lay(3, 2);
    output->PreDisplay(0, 0, true);
    EXPECT_EQ(output->GetInstance(0), nullptr);
    EXPECT_FALSE(Inventory()->IsCarryingItem(4));
    EXPECT_TRUE(ingredients->ProcessClick(*menu, 0, MouseState::SingleClick));
    EXPECT_TRUE(Inventory()->IsCarryingItem(4));
    EXPECT_FALSE(ingredients->ProcessClick(*menu, 1, MouseState::SingleClick)) << "an empty slot";
}

}  // namespace
