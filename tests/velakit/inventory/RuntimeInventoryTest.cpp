// The player's inventory: start items, selection, adding and removing, combining, crafting.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"
#include "engine/content/JsonFieldReader.h"
#include "tests/velakit/inventory/InventoryFixture.h"

namespace {

using Vela::InvCollection;
using Vela::OccupiedSlotBehaviour;
using Vela::SelectItemMode;
using VelaTest::InventoryFixture;

// Drives the player's inventory through the calls the game uses and reads the result back three
// ways: Slots() text for what is where, the recorded events, and the names of the action lists
// that began. Each test starts from the fixture's start items, "0:3 1:1", so the slot strings
// expected further down build on three Coins and a Key. The collections and the selection are one
// shared state: a craft, combine or removal changes both, and the order of calls inside a test
// matters. Settings are changed in place.
class RuntimeInventoryTest : public InventoryFixture {};

TEST_F(RuntimeInventoryTest, StartsWithTheStartItems) {
    EXPECT_EQ(Slots(Player()), "0:3 1:1");
    EXPECT_FALSE(Inventory()->IsItemSelected());
    // Player 2 carries only the item listed for it.
    EXPECT_EQ(Slots(Inventory()->OtherPlayerCollection(2)), "6:1");
}

TEST_F(RuntimeInventoryTest, StackModeSelectionTakesOneMoreEachTime) {
    // All five Gems go into one stack. Selecting takes one from it per call, so TransferCount goes
    // 1, then 2, while the stack itself stays at five.
    Vela::InvInstancePtr gems = Inventory()->Add(2, 5);
    ASSERT_NE(gems, nullptr);
    Inventory()->SelectItem(gems);
    EXPECT_EQ(gems->TransferCount(), 1);
    // A held count of one gives no text; the number appears from two upwards.
    EXPECT_EQ(Inventory()->GetInventoryCountText(), "");
    Inventory()->SelectItem(gems);
    EXPECT_EQ(gems->TransferCount(), 2);
    EXPECT_EQ(Inventory()->GetInventoryCountText(), "2");
    // Puts one held Gem back, 2 to 1, so something is still selected. The next call takes it from
    // 1 to 0, and that ends the selection.
    gems->RemoveStack();
    EXPECT_TRUE(Inventory()->IsItemSelected());
    gems->RemoveStack();
    EXPECT_FALSE(Inventory()->IsItemSelected());
    EXPECT_EQ(events.back(), "deselect Gem 0");

    // A single item selected again is deselected.
    Vela::InvInstancePtr key = Inventory()->GetInstance(1);
    Inventory()->SelectItem(key);
    Inventory()->SelectItem(key);
    EXPECT_FALSE(Inventory()->IsItemSelected());
}

TEST_F(RuntimeInventoryTest, SelectingByIDNeedsTheItemUnlessIgnored) {
    Engine::LogCapture log;
    Inventory()->SelectItemByID(5);
    EXPECT_FALSE(Inventory()->IsItemSelected());
    EXPECT_TRUE(
        log.Contains(Engine::LogSeverity::Warning,
                     "Want to select inventory item Grapple but player is not carrying it."));
    // The last argument skips the carrying check: the Grapple becomes the selection although no
    // slot of the player holds it. The saved id and the giving flag are what a save would keep.
    Inventory()->SelectItemByID(5, SelectItemMode::Give, true);
    EXPECT_EQ(Inventory()->SavedSelectedID(), 5);
    EXPECT_TRUE(Inventory()->SavedIsGiving());
    // An id of -1 stands for nothing selected, so loading it clears the current selection.
    Inventory()->LoadMainData(-1, false);
    EXPECT_FALSE(Inventory()->IsItemSelected());
}

TEST_F(RuntimeInventoryTest, DroppingPartOfAStackOntoAFullerOne) {
    Player().DeleteAll();
    Vela::InvInstancePtr big = Player().AddToEnd(Make(0, 998));
    // Inserting at index 1 keeps the three Coins as a stack of their own instead of topping up the
    // 998, which the combine below needs.
    Vela::InvInstancePtr three = Player().Insert(Make(0, 3), 1, OccupiedSlotBehaviour::ShiftItems);
    ASSERT_EQ(Slots(Player()), "0:998 0:3");
    Inventory()->SelectItem(three);
    // Only one Coin fits: 998 + 1 = 999, and 3 - 1 = 2 stay behind. The remainder is still the
    // same instance and stays selected.
    three->Combine(big);
    EXPECT_EQ(Slots(Player()), "0:999 0:2");
    EXPECT_EQ(Inventory()->SelectedInstance(), three);

    // Onto a full stack nothing moves.
    three->Combine(big);
    EXPECT_EQ(Slots(Player()), "0:999 0:2");
}

TEST_F(RuntimeInventoryTest, AddRemoveReplace) {
    Inventory()->Add(0, 1);  // stacks onto the start coins
    EXPECT_EQ(Slots(Player()), "0:4 1:1");
    // The -1 means the current player and the final true puts the item in front, so the Coins and
    // the Key move up one slot.
    Inventory()->Add(3, 1, false, -1, true);
    EXPECT_EQ(Slots(Player()), "3:1 0:4 1:1");
    // The new item takes over the old one's slot: the Hook lands at index 0, where the Rope was.
    Inventory()->Replace(4, 3);
    EXPECT_EQ(Slots(Player()), "4:1 0:4 1:1");
    Inventory()->Replace(5, 99);  // not carried: appended
    EXPECT_EQ(Slots(Player()), "4:1 0:4 1:1 5:1");
    Inventory()->Replace(42, 4);  // no such item
    EXPECT_EQ(Slots(Player()), "4:1 0:4 1:1 5:1");
    // Removal by name takes a count, 4 - 3 = 1 Coin left; removal by id below takes out the one
    // Grapple.
    Inventory()->Remove("Coin", 3);
    Inventory()->Remove(5);
    EXPECT_EQ(Slots(Player()), "4:1 0:1 1:1");
    // Goes to player 2, who is not the current one, so the current player's own count of Ropes
    // stays 0.
    Inventory()->Add(3, 1, false, 2);
    EXPECT_EQ(Inventory()->GetCount(3, 2), 1);
    EXPECT_EQ(Inventory()->GetCount(3), 0);
}

TEST_F(RuntimeInventoryTest, CombineRunsTheMatchingOrUnhandledList) {
    Inventory()->Add(3, 1);
    Inventory()->Add(4, 1);
    auto key = Inventory()->GetInstance(1);
    auto rope = Inventory()->GetInstance(3);
    auto hook = Inventory()->GetInstance(4);
    // Item a is held and used on b; list is a part of the name of the one list that should begin.
    struct Case {
        const char* name;
        Vela::InvInstancePtr a, b;
        const char* list;
    };
    // The target is asked first. The Hook has a combine for the Key; the Rope has none but has its
    // own unhandled list; the Key has neither for the Rope, so the global list is the last resort.
    const Case cases[] = {
        {"defined on the target", key, hook, "Combined"},
        {"target's own unhandled list", key, rope, "Unhandled"},
        {"global unhandled list", rope, key, "Global"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lists.clear();
        Inventory()->SelectItem(c.a);
        c.a->Combine(c.b);
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_NE(lists[0].find(c.list), std::string::npos) << lists[0];
        EXPECT_FALSE(Inventory()->IsItemSelected());
    }
    // An item on itself, nothing set: deselects and raises the combine event only.
    lists.clear();
    Inventory()->SelectItem(key);
    // Cleared after selecting, so that only what the combine itself raises is compared.
    events.clear();
    key->Combine(key);
    EXPECT_TRUE(lists.empty());
    // The number after "combine" is the second item's id, here the Key's 1, not an amount.
    EXPECT_EQ(events, (std::vector<std::string>{"deselect Key 0", "combine Key 1"}));
}

TEST_F(RuntimeInventoryTest, CombineLooksOnTheHeldItemWhenReversedOrChoosingFromMenus) {
    using Vela::InteractionMethod;
    using Vela::InventoryInteractions;
    struct Case {
        InteractionMethod method;
        InventoryInteractions interactions;
        bool reverse;
        const char* list;
    };
    // The Hook is held and the Key is the target, which has no combine for it. "Combined"
    // therefore shows that the held item was looked at too, and "Global" that only the target was.
    // Choosing the hotspot first does this only together with Multiple interactions.
    const Case cases[] = {
        {InteractionMethod::ContextSensitive, InventoryInteractions::Single, false, "Global"},
        {InteractionMethod::ContextSensitive, InventoryInteractions::Single, true, "Combined"},
        {InteractionMethod::ChooseHotspotThenInteraction, InventoryInteractions::Multiple, false,
         "Combined"},
        {InteractionMethod::ChooseHotspotThenInteraction, InventoryInteractions::Single, false,
         "Global"},
        {InteractionMethod::ChooseInteractionThenHotspot, InventoryInteractions::Multiple, false,
         "Global"},
    };
    // Only the Hook (held) knows what to do with the Key.
    Inventory()->Add(4, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " "
                                        << static_cast<int>(c.interactions) << " " << c.reverse);
        Settings().interactionMethod = c.method;
        Settings().inventoryInteractions = c.interactions;
        Settings().reverseInventoryCombinations = c.reverse;
        // Each case selects the Hook anew, so it does not depend on what the one before left held.
        auto hook = Inventory()->GetInstance(4);
        Inventory()->SelectItem(hook);
        lists.clear();
        hook->Combine(Inventory()->GetInstance(1));
        EXPECT_EQ(lists, std::vector<std::string>{c.list});
    }
}

TEST_F(RuntimeInventoryTest, SwitchesComeFromTheSettingsManager) {
    // The inventory switches as a settings file authors them, the game's own among them.
    const nlohmann::json node = nlohmann::json::parse(R"({
        "type": "SettingsManager",
        "inventoryDisableUnhandled": false,
        "inventoryDisableDefined": true,
        "canReorderItems": true,
        "inventoryInteractions": 0,
        "canSelectItems": true,
        "reverseInventoryCombinations": true,
        "selectInvWithUnhandled": false,
        "selectInvWithIconID": 0,
        "giveInvWithUnhandled": false,
        "giveInvWithIconID": 0,
        "allowInventoryInteractionsDuringConversations": false,
        "inventoryDropLook": false
    })");
    // The fields are read straight into the live settings manager, so the inventory calls below
    // work under them without reloading anything.
    Engine::ContentReport report;
    ASSERT_TRUE(Engine::JsonFieldReader::ReadObject(node, Settings(), "SettingsManager.json",
                                                    "SettingsManager", report, {"type"}))
        << report.ToString();

    // An unhandled combine keeps the item held; a defined one (found on the held item, as
    // combinations are reversed) lets it go.
    Inventory()->Add(3, 1);
    Inventory()->Add(4, 1);
    auto rope = Inventory()->GetInstance(3);
    // The Rope has no combine for the Key, so this is the unhandled case even with the lookup
    // reversed.
    Inventory()->SelectItem(rope);
    rope->Combine(Inventory()->GetInstance(1));
    EXPECT_EQ(Inventory()->SelectedInstance(), rope);
    auto hook = Inventory()->GetInstance(4);
    Inventory()->SelectItem(hook);
    lists.clear();
    hook->Combine(Inventory()->GetInstance(1));
    EXPECT_EQ(lists, std::vector<std::string>{"Combined"});
    EXPECT_FALSE(Inventory()->IsItemSelected());

    // Empty slots keep their place.
    Player().Delete(Player().GetInstanceAtIndex(0).get());
    // Searching backwards from position 0 is a test for "starts with". The deleted Coins leave an
    // entry with id -1 and count 0 at the front, and the Key does not move up.
    EXPECT_EQ(Player().GetSaveData().rfind("-1:0:_:_:_|", 0), 0u);
}

TEST_F(RuntimeInventoryTest, SpecificSlotRecipe) {
    InvCollection& crafting = Inventory()->CraftingInvCollection();
    // The recipe counts slots from 1 and the collection from 0: index 0 is the recipe's slot 1,
    // and index 2 below is its slot 3.
    crafting.Insert(Make(3), 0, OccupiedSlotBehaviour::ShiftItems);
    EXPECT_EQ(Inventory()->CalculateRecipe(), nullptr);  // slot 3 empty
    crafting.Insert(Make(4), 2, OccupiedSlotBehaviour::ShiftItems);
    ASSERT_EQ(Slots(crafting), "3:1 - 4:1");
    Vela::Recipe* recipe = Inventory()->CalculateRecipe();
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->id, 0);
    // The Gem fills the gap at index 1. Both ingredients are still in their places, but an item
    // the recipe does not name is enough to spoil the match.
    crafting.Insert(Make(2), 1, OccupiedSlotBehaviour::ShiftItems);  // an extra item
    EXPECT_EQ(Inventory()->CalculateRecipe(), nullptr);
    crafting.Delete(crafting.GetInstanceAtIndex(1).get());

    // The true selects the result. The Rope and the Hook are used up, and the Grapple goes to the
    // end of the player's slots.
    Inventory()->PerformCrafting(*recipe, true);
    EXPECT_EQ(Slots(crafting), "");
    EXPECT_EQ(Slots(Player()), "0:3 1:1 5:1");
    EXPECT_EQ(Inventory()->SelectedItem()->id, 5);
}

TEST_F(RuntimeInventoryTest, RefusedCraftLosesNothing) {
    Player().SetMaxSlots(2);  // already full with the start items
    InvCollection& crafting = Inventory()->CraftingInvCollection();
    crafting.AddToEnd(Make(6, 1));
    // Moves two of the three Coins. The third still holds its slot, so the player stays full and
    // there is no place for a Gem.
    crafting.Transfer(0, &Player(), 2);
    Vela::Recipe* recipe = Inventory()->CalculateRecipe();
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->id, 1);
    Engine::LogCapture log;
    EXPECT_EQ(Inventory()->PerformCrafting(*recipe, false), nullptr);
    // The ingredients are still in the crafting area, so a refused craft costs nothing.
    EXPECT_EQ(Slots(crafting), "6:1 0:2");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "Cannot craft Gems"));

    // With room it crafts, and clearing the area returns what is left.
    Player().SetMaxSlots(0);
    // Three Coins against a recipe that takes two, so that one is left over after crafting.
    crafting.AddToEnd(Make(0, 1));
    ASSERT_NE(Inventory()->PerformCrafting(*recipe, false), nullptr);
    EXPECT_EQ(Slots(crafting), "- - 0:1");  // the crafting area keeps its slots
    // The spare Coin joins the one the player kept, 1 + 1 = 2, and the crafting area gives up its
    // empty slots.
    Inventory()->RemoveRecipes();
    EXPECT_EQ(Slots(crafting), "");
    EXPECT_EQ(Slots(Player()), "0:2 1:1 2:1");
}

}  // namespace
