// Item collections: stacking, limits, insertion, deletion, transfers and the save text.
#include <gtest/gtest.h>

#include "tests/velakit/inventory/InventoryFixture.h"

namespace {

using Vela::InvCollection;
using Vela::InvInstance;
using Vela::OccupiedSlotBehaviour;
using VelaTest::InventoryFixture;

// Exercises item collections from small hand-built states and compares them as text: Slots prints
// each slot as id:count, with "-" for an empty one, and the save text is compared or read back.
// Make builds an instance that belongs to no collection; AddToEnd and Add return the instance a
// collection holds, and its source decides whether a later Add draws items out of somewhere. Tests
// that need exact contents in the shared Player() collection clear it first. The canReorderItems
// setting decides whether an emptied slot stays as a gap or closes up.
class InvCollectionTest : public InventoryFixture {};

TEST_F(InvCollectionTest, UpgradeAndNewIDsWorkOnRunTimeCopies) {
    const Vela::InvItem* stick = Manager().GetItem(6);
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->maxCount, 999);
    EXPECT_EQ(stick->carryOnStartIDs, std::vector<int32_t>{2});
    EXPECT_EQ(stick->carryOnStartID, -1);
    EXPECT_EQ(stick->itemStackingMode, Vela::ItemStackingMode::Single);
    // The single authored combineID entry becomes one combine interaction with ID 0, and the
    // copy's own combineID list ends up empty, so the pairing is not held twice.
    ASSERT_EQ(stick->combineInteractions.size(), 1u);
    EXPECT_EQ(stick->combineInteractions[0].combineID, 3);
    EXPECT_EQ(stick->combineInteractions[0].ID(), 0);
    EXPECT_TRUE(stick->combineID.empty());
    // The authored definition is left as it was written.
    EXPECT_EQ(Manager().items[6].maxCount, 0);
    EXPECT_EQ(Manager().items[6].combineID.size(), 1u);

    // A new ID is the lowest one not in the list, and default labels count from one. {1, 0} gives
    // ID 2; {0, 2} has a gap at 1, hence "Category 2"; an empty list gives ID 0, hence "Property
    // 1".
    EXPECT_EQ(Vela::InvItem(std::vector<int32_t>{1, 0}).id, 2);
    EXPECT_EQ(Vela::InvBin(std::vector<int32_t>{0, 2}).label, "Category 2");
    EXPECT_EQ(Vela::InvVar(std::vector<int32_t>{}).label, "Property 1");
}

// Each case adds 5 coins to a stack of 998 that holds at most 999, so 1 coin tops up the stack and
// 4 are left over. What happens to those 4 depends on where they came from and on the slot limit.
TEST_F(InvCollectionTest, AddStacksFirstAndNeverLosesItems) {
    struct Case {
        const char* name;
        // 0 means no limit.
        int32_t maxSlots;
        int32_t sourceInPlayer;  // 1: the 5 come from another collection
        const char* slotsAfter;
        int32_t leftInSource;
        bool warned;
    };
    // Unowned coins spill into a new slot, or are dropped with a warning when there is none. Coins
    // owned by a collection fill one slot per call and the other 4 stay in their source, so no
    // warning is due.
    const Case cases[] = {
        {"fresh, room for a new slot", 0, 0, "0:999 0:4", 0, false},
        {"fresh, no free slot", 1, 0, "0:999", 0, true},
        {"from a collection, one slot per call", 0, 1, "0:999", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvCollection target;
        target.SetMaxSlots(c.maxSlots);
        target.AddToEnd(Make(0, 998));
        Engine::LogCapture log;
        Vela::InvInstancePtr five = Make(0, 5);
        if (c.sourceInPlayer) {
            Player().DeleteAll();
            // The instance returned by the player's collection has that collection as its source,
            // which is what makes the Add below a transfer.
            five = Player().AddToEnd(five);
        }
        Vela::InvInstancePtr result = target.Add(five);
        EXPECT_EQ(Slots(target), c.slotsAfter);
        ASSERT_NE(result, nullptr);
        // Add returns the stack it topped up, even when the leftover went into a second slot.
        EXPECT_EQ(result->Count(), 999);
        if (c.sourceInPlayer) {
            EXPECT_EQ(Player().GetCount(0), c.leftInSource);
        }
        EXPECT_EQ(log.Contains(Engine::LogSeverity::Warning, "has no room"), c.warned);
    }
}

// Item 1 may be held only once, so the second Add returns null and leaves the collection as it
// was.
TEST_F(InvCollectionTest, SingleItemsAreNotDuplicated) {
    InvCollection c;
    ASSERT_NE(c.Add(Make(1)), nullptr);
    EXPECT_EQ(c.Add(Make(1)), nullptr);
    EXPECT_EQ(Slots(c), "1:1");
}

TEST_F(InvCollectionTest, FullCollectionRefusesAddButSwapsOnInsert) {
    InvCollection box;
    box.SetMaxSlots(3);
    box.AddToEnd(Make(3));
    box.AddToEnd(Make(4));
    box.AddToEnd(Make(5));
    Player().DeleteAll();
    Vela::InvInstancePtr key = Player().AddToEnd(Make(1));
    // Add needs a free slot, and a refused item stays with its source.
    EXPECT_EQ(box.Add(key), nullptr);
    EXPECT_EQ(Slots(Player()), "1:1");

    // A swap needs no free slot: the key takes index 1 and item 4 goes to the slot the key left in
    // the player's collection. The slot limit of 3 still holds.
    EXPECT_EQ(box.Insert(key, 1, OccupiedSlotBehaviour::SwapItems), key);
    EXPECT_EQ(Slots(box), "3:1 1:1 5:1");
    EXPECT_EQ(Slots(Player()), "4:1");
}

TEST_F(InvCollectionTest, InsertPastTheEndWithReordering) {
    // Gaps are kept only with this setting on; the expected text below depends on it.
    Settings().canReorderItems = true;
    InvCollection c;
    c.AddToEnd(Make(3));
    c.AddToEnd(Make(4));
    // The two items fill indexes 0 and 1, so inserting at 5 pads indexes 2 to 4 with empty slots.
    c.Insert(Make(5), 5, OccupiedSlotBehaviour::ShiftItems);
    EXPECT_EQ(Slots(c), "3:1 4:1 - - - 5:1");

    // Past the slot limit nothing moves and the source keeps its item.
    InvCollection limited;
    limited.SetMaxSlots(3);
    Player().DeleteAll();
    Vela::InvInstancePtr gems = Player().AddToEnd(Make(2, 4));
    EXPECT_EQ(limited.Insert(gems, 5, OccupiedSlotBehaviour::ShiftItems), nullptr);
    EXPECT_EQ(Player().GetCount(2), 4);
    EXPECT_EQ(limited.GetCount(), 0);
}

TEST_F(InvCollectionTest, EmptiedSlotsCloseUpUnlessReordering) {
    for (const bool reorder : {false, true}) {
        SCOPED_TRACE(reorder);
        Settings().canReorderItems = reorder;
        InvCollection c;
        Vela::InvInstancePtr first = c.AddToEnd(Make(3));
        c.AddToEnd(Make(4));
        c.AddToEnd(Make(5));
        c.Delete(first.get());
        EXPECT_EQ(Slots(c), reorder ? "- 4:1 5:1" : "4:1 5:1");
        // rfind with position 0 can match only at the start, so this is a prefix test. With
        // reordering the gap is saved as an entry with ID -1 and count 0; otherwise item 4 is the
        // first entry.
        EXPECT_EQ(c.GetSaveData().rfind(reorder ? "-1:0:_:_:_|" : "4:1:", 0), 0u);
    }
}

TEST_F(InvCollectionTest, DeletesAcrossStacks) {
    InvCollection c;
    c.AddToEnd(Make(0, 6));
    c.AddToEnd(Make(0, 6));
    // Takes all 6 from one stack and 4 from the other. The emptied slot closes up, leaving one
    // stack of 12 - 10 = 2.
    c.Delete(0, 10);
    EXPECT_EQ(Slots(c), "0:2");
    c.AddToEnd(Make(3));
    c.AddToEnd(Make(4));
    // Items 3 and 4 are in category 1 and go; the coins are in another category and stay.
    c.DeleteAllInCategory(1);
    EXPECT_EQ(Slots(c), "0:2");
    c.Delete(99, 1);  // no such item
    EXPECT_EQ(Slots(c), "0:2");
}

TEST_F(InvCollectionTest, TransfersMoveByIDAndAmount) {
    InvCollection from;
    from.AddToEnd(Make(0, 5));
    from.AddToEnd(Make(3));
    InvCollection to;
    to.Transfer(0, &from, 3);
    EXPECT_EQ(Slots(from), "0:2 3:1");
    EXPECT_EQ(Slots(to), "0:3");
    // The last 2 coins merge into the 3 already there, while item 3 takes a new slot.
    to.TransferAll(&from);
    EXPECT_EQ(Slots(from), "");
    EXPECT_EQ(Slots(to), "0:5 3:1");
}

TEST_F(InvCollectionTest, ExactlyTheTransferCountMovesFromAnySource) {
    enum class From { Nowhere, OtherPlayer, GameCode, LoadedAndMoved };
    for (const From from :
         {From::Nowhere, From::OtherPlayer, From::GameCode, From::LoadedAndMoved}) {
        for (const bool byTransfer : {false, true}) {
            // Transfer needs a source collection to draw from, so this pairing has nothing to
            // test.
            if (from == From::Nowhere && byTransfer) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << static_cast<int>(from) << " " << byTransfer);
            Player().DeleteAll();
            Player().AddToEnd(Make(0, 3));
            // Built anew for each combination, so no coins carry over from one pass to the next.
            InvCollection built;
            InvCollection* source = &built;
            Vela::InvInstancePtr coins = Make(0, 5);
            switch (from) {
                case From::Nowhere:
                    source = nullptr;
                    break;
                case From::OtherPlayer:
                    source = &Inventory()->OtherPlayerCollection(3);
                    source->DeleteAll();
                    coins = source->AddToEnd(coins);
                    break;
                case From::GameCode:
                    coins = built.AddToEnd(coins);
                    break;
                case From::LoadedAndMoved:
                    // The instances were created inside the collection LoadData returned. After
                    // the assignment they must name built as their source, or the transfer would
                    // take coins from the wrong place.
                    built = InvCollection::LoadData("0:5:#:#:#");
                    coins = built.GetFirstInstance(0);
                    break;
            }
            ASSERT_NE(coins, nullptr);
            EXPECT_EQ(coins->GetSource(), source);
            if (byTransfer) {
                Player().Transfer(0, source, 2);
            } else {
                // The transfer count limits what Add takes: 2 of the 5 coins move, so the player
                // goes from 3 to 5 and the instance keeps 3. The Transfer branch must end the same
                // way.
                coins->SetTransferCount(2);
                Player().Add(coins);
            }
            EXPECT_EQ(Slots(Player()), "0:5");
            EXPECT_EQ(coins->Count(), 3);
            if (source != nullptr) {
                EXPECT_EQ(Slots(*source), "0:3");
            }
        }
    }
}

TEST_F(InvCollectionTest, SaveTextRoundTrip) {
    Settings().canReorderItems = true;
    InvCollection c;
    c.AddToEnd(Make(0, 2));
    c.Insert(Make(3), 2, OccupiedSlotBehaviour::ShiftItems);
    const std::string text = c.GetSaveData();
    // Entries are split by "|" and read id:count:properties:disabled interactions:disabled
    // combines. "0_5" is property 0 with value 5, and "#" stands for an empty list.
    EXPECT_EQ(text, "0:2:0_5:#:#|-1:0:_:_:_|3:1:#:#:#");

    // Read back: items in saved order, the empty slot not restored, values applied.
    InvCollection read = InvCollection::LoadData("0:2:0_7:#:#|-1:0:_:_:_|3:1:#:#:#|x:1|-5:1");
    EXPECT_EQ(Slots(read), "0:2 3:1");
    EXPECT_EQ(read.GetInstanceAtIndex(0)->GetProperty(0)->val, 7);
    // The total is 7 although the stack holds 2 coins: the value counts once for the stack, not
    // once per coin.
    EXPECT_EQ(read.GetTotalIntProperty(0), 7);
    EXPECT_EQ(InvCollection::LoadData("").GetCount(), 0);

    InvInstance noProps(3, 1);
    EXPECT_EQ(noProps.GetPropertySaveData(), "#");
}

TEST_F(InvCollectionTest, LoadedInstanceHasTheSavedInteractions) {
    Settings().inventoryInteractions = Vela::InventoryInteractions::Multiple;
    struct Case {
        const char* name;
        int32_t interaction;  // switched to `on`, -1 for none
        int32_t combine;
        bool on;
        const char* disabled;  // interactions, then combines, as saved
    };
    // Item 7 starts with interaction 0 and combine 0 disabled, saved as "0 0". Switching both on
    // leaves two empty lists, "# #"; switching interaction 1 off adds its ID, "0#1".
    const Case cases[] = {
        {"as on start", -1, -1, true, "0 0"},
        {"switched on at run time", 0, 0, true, "# #"},
        {"switched off at run time", 1, -1, false, "0#1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvCollection c1;
        Vela::InvInstancePtr lamp = c1.AddToEnd(Make(7));
        if (c.interaction >= 0) {
            lamp->SetInteractionState(c.interaction, c.on);
        }
        if (c.combine >= 0) {
            lamp->SetCombineInteractionState(c.combine, c.on);
        }
        const std::string saved =
            lamp->GetDisabledInteractionData() + " " + lamp->GetDisabledCombineData();
        EXPECT_EQ(saved, c.disabled);
        InvCollection read = InvCollection::LoadData(c1.GetSaveData());
        Vela::InvInstancePtr loaded = read.GetFirstInstance(7);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetDisabledInteractionData() + " " + loaded->GetDisabledCombineData(),
                  saved);
        // Comparing the sizes of the active lists shows that the saved IDs were applied, not
        // merely stored and written out again.
        EXPECT_EQ(loaded->Interactions().size(), lamp->Interactions().size());
        EXPECT_EQ(loaded->CombineInteractions().size(), lamp->CombineInteractions().size());
    }
    // A text from before the disabled sets were saved starts as the item does.
    Vela::InvInstancePtr older = InvCollection::LoadData("7:1").GetFirstInstance(7);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->GetDisabledInteractionData() + " " + older->GetDisabledCombineData(), "0 0");
}

TEST_F(InvCollectionTest, LoadedCollectionKeepsItsLimits) {
    Engine::LogCapture log;
    // 2500 coins split into 999 + 999 + 502, which uses up all 3 slots, so the later entries find
    // no room.
    InvCollection read = InvCollection::LoadData("0:2500:#:#:#|3:1:#:#:#|4:1:#:#:#", 3, {});
    EXPECT_EQ(Slots(read), "0:999 0:999 0:502");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "Rope"));
    EXPECT_EQ(InvCollection::LoadData("0:2500:#:#:#").GetCount(0), 2500);
}

TEST_F(InvCollectionTest, HugeSavedCountsAreCappedAndReported) {
    const auto most = static_cast<int32_t>(InvCollection::kMaxBuiltSlots);
    struct Case {
        const char* name;
        const char* text;
        int32_t maxSlots;
        int32_t slots;
        int32_t coins;
        const char* warning;  // the one warning, or empty
    };
    // The count in each warning is what was left out. With 3 slots, 2147483647 - 3 * 999 =
    // 2147480650. Without a limit, kMaxBuiltSlots still bounds the number of slots. Entries of one
    // coin each are not merged on load: five of them with 2 slots leave out 3, summed into one
    // warning.
    const Case cases[] = {
        {"slot limit", "0:2147483647", 3, 3, 3 * 999,
         "Cannot add 2147480650 of inventory item Coin since"},
        {"no slot limit", "0:2147483647", 0, most, most * 999,
         "Cannot add 2137493647 of inventory item Coin since"},
        {"many entries, one warning", "0:1|0:1|0:1|0:1|0:1", 2, 2, 2,
         "Cannot add 3 of inventory item Coin since"},
        {"a second key", "1:1|0:5|1:1", 0, 2, 5, "Cannot add 1 of inventory item Key since"},
        {"fits", "0:1998|1:1", 3, 3, 1998, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        InvCollection read = InvCollection::LoadData(c.text, c.maxSlots, {});
        EXPECT_EQ(static_cast<int32_t>(read.InvInstances().size()), c.slots);
        EXPECT_EQ(read.GetCount(0), c.coins);
        for (const Vela::InvInstancePtr& slot : read.InvInstances()) {
            EXPECT_TRUE(InvInstance::IsValid(slot));
        }
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), *c.warning != '\0' ? 1u : 0u);
        if (*c.warning != '\0') {
            EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, c.warning));
        }
    }
    // Stacks split from one saved entry keep its values but not one list of them.
    InvCollection read = InvCollection::LoadData("0:1500:0_7:#:#");
    ASSERT_EQ(Slots(read), "0:999 0:501");
    // Changing the first stack must leave the second at 7, which holds only if each has its own
    // property objects.
    read.GetInstanceAtIndex(0)->GetProperty(0)->val = 9;
    EXPECT_EQ(read.GetInstanceAtIndex(1)->GetProperty(0)->val, 7);
}

TEST_F(InvCollectionTest, EventsReportTheAmountsMoved) {
    Player().DeleteAll();
    events.clear();
    Player().Add(Make(0, 998));
    Player().Add(Make(0, 5));
    Player().Delete(0, 1000);
    // One event per slot touched: 5 coins give 1 into the stack and 4 into a new slot, and
    // deleting 1000 takes 999 and then 1.
    EXPECT_EQ(events, (std::vector<std::string>{"add Coin 998", "add Coin 1", "add Coin 4",
                                                "remove Coin 999", "remove Coin 1"}));
    // Clearing more than a stack holds reports what it held.
    events.clear();
    // Forms a stack apart from the 3 coins still held, so deleting 10 from it reports 2 and does
    // not reach into the other stack.
    Vela::InvInstancePtr two = Player().AddToEnd(Make(0, 2));
    events.clear();
    Player().Delete(two.get(), 10);
    EXPECT_EQ(events, std::vector<std::string>{"remove Coin 2"});
}

TEST_F(InvCollectionTest, EventsRouteByCollection) {
    std::vector<Vela::InvCollection*> added;
    std::vector<Vela::InvCollection*> selected;
    // The _Alt events also pass the collection and fire for any collection, unlike the events the
    // fixture records. The callbacks write to the vectors by reference, so the vectors are
    // declared first and outlive these locals.
    auto addAlt = Vela::EventManager::OnInventoryAdd_Alt.Add(
        [&](Vela::InvCollection* c, Vela::InvInstance*, int32_t) { added.push_back(c); });
    auto selectAlt = Vela::EventManager::OnInventorySelect_Alt.Add(
        [&](Vela::InvCollection* c, Vela::InvInstance*) { selected.push_back(c); });
    InvCollection other;
    events.clear();
    other.Add(Make(3));
    EXPECT_TRUE(events.empty());  // not the player's: no player-inventory event
    Vela::InvInstancePtr rope = Player().Add(Make(3));
    EXPECT_EQ(events, std::vector<std::string>{"add Rope 1"});
    EXPECT_EQ(added, (std::vector<Vela::InvCollection*>{&other, &Player()}));
    Inventory()->SelectItem(rope);
    EXPECT_EQ(selected, std::vector<Vela::InvCollection*>{&Player()});
}

}  // namespace
