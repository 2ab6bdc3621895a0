/*
 * Adds, removes or replaces an item in a player's inventory. AssignValues first resolves both item
 * IDs and the amount, and Run then works from those runtime copies. Run settles the count and the
 * target player before it branches on the kind of change. When the held item is about to be
 * removed or replaced, it is deselected first, so that the selection does not outlast the item.
 */
#include "velakit/actions/catalogue/ActionInventorySet.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/RuntimeInventory.h"

namespace Vela {

namespace {

// Far more full stacks than any inventory shows; adding each one walks the collection.
constexpr int32_t kMaxStacksPerRun = 1000;

}  // namespace

// The player ID counts only if the action asks for it, player switching is allowed and inventories
// are not shared. With playerID 3 and a shared inventory the result is -1; missing settings also
// give -1.
int32_t InventoryTargetPlayer(bool setPlayer, int32_t playerID) {
    const SettingsManager* settings = KickStarter::settingsManager();
    const bool ownInventories = settings != nullptr &&
                                settings->playerSwitching == PlayerSwitching::Allow &&
                                !settings->shareInventory;
    return setPlayer && ownInventories ? playerID : -1;
}

void ActionInventorySet::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("invAction", invAction);
    v.Field("invID", invID);
    v.Field("parameterID", parameterID);
    v.Field("invIDReplace", invIDReplace);
    v.Field("replaceParameterID", replaceParameterID);
    v.Field("setAmount", setAmount);
    v.Field("amount", amount);
    v.Field("amountParameterID", amountParameterID);
    v.Field("setPlayer", setPlayer);
    v.Field("playerID", playerID);
    v.Field("addToFront", addToFront);
    v.Field("removeLast", removeLast);
}

void ActionInventorySet::AssignValues(ParameterList* parameters) {
    runtimeInvID_ = AssignInvItemID(parameters, parameterID, invID);
    runtimeReplaceID_ = AssignInvItemID(parameters, replaceParameterID, invIDReplace);
    runtimeAmount_ = AssignInteger(parameters, amountParameterID, amount);
}

float ActionInventorySet::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    InventoryManager* manager = KickStarter::inventoryManager();
    if (inventory == nullptr || manager == nullptr) {
        return 0;
    }
    // The amount, including one from a parameter, is ignored unless setAmount is on.
    const int32_t count = setAmount ? runtimeAmount_ : 1;
    const int32_t target = InventoryTargetPlayer(setPlayer, playerID);
    // IsItemSelected comes first because there may be no selected instance to ask for its ID.
    const bool heldIsItem =
        inventory->IsItemSelected() && inventory->SelectedInstance()->ItemID() == runtimeInvID_;
    switch (invAction) {
        case InvAction::Add: {
            const InvItem* item = manager->GetItem(runtimeInvID_);
            if (item == nullptr) {
                return 0;
            }
            int32_t remaining = count;
            if (item->canCarryMultiple && setAmount) {
                // One full stack a pass, and a bounded number of passes: an amount from a
                // parameter can be anything, and must not spin for billions of them.
                int32_t stacks = 0;
                // With 25 to add and a maxCount of 10, two passes leave 5 for the final Add. With
                // 20, one pass leaves 10, which is not above maxCount and also goes to the final
                // Add.
                while (remaining > item->maxCount && stacks < kMaxStacksPerRun) {
                    inventory->Add(runtimeInvID_, item->maxCount, false, target, addToFront);
                    remaining -= item->maxCount;
                    ++stacks;
                }
                // True only when the pass limit ended the loop. With a maxCount of 10, an amount
                // of 10015 leaves 15 after 1000 passes, and those 15 are dropped while the stacks
                // already added stay.
                if (remaining > item->maxCount) {
                    LogWarning("Cannot add " + Engine::NumberText::FormatInt(remaining) +
                               " of inventory item " + item->label +
                               " since the collection has no room for them.");
                    remaining = 0;
                }
            }
            // An amount of zero or less, or a remainder dropped above, adds nothing.
            if (remaining >= 1) {
                inventory->Add(runtimeInvID_, remaining, false, target, addToFront);
            }
            break;
        }
        case InvAction::Remove:
            if (removeLast) {
                // Fetched before the deselection, so that SetNull cannot affect which instance is
                // meant. This mode ignores the item ID, the amount and the target player.
                InvInstancePtr last = inventory->LastSelectedInstance();
                inventory->SetNull();
                inventory->Remove(last.get());
                break;
            }
            if (heldIsItem) {
                inventory->SetNull();
            }
            // A target of -1 means the active player and falls through to the plain Remove calls
            // below.
            if (target >= 0) {
                if (setAmount) {
                    inventory->RemoveFromOtherPlayer(runtimeInvID_, count, target);
                } else {
                    // Without setAmount the overload that takes no count is used, here and for the
                    // active player, so the default count of 1 is not passed on.
                    inventory->RemoveFromOtherPlayer(runtimeInvID_, target);
                }
            } else if (setAmount) {
                inventory->Remove(runtimeInvID_, count);
            } else {
                inventory->Remove(runtimeInvID_);
            }
            break;
        case InvAction::Replace:
            // The item that goes away is runtimeReplaceID_, so the selection is compared with that
            // and not with runtimeInvID_.
            if (inventory->IsItemSelected() &&
                inventory->SelectedInstance()->ItemID() == runtimeReplaceID_) {
                inventory->SetNull();
            }
            // The new item comes first and the old one second. No target player is passed, so
            // setPlayer has no effect on a replacement.
            inventory->Replace(runtimeInvID_, runtimeReplaceID_, count);
            break;
    }
    return 0;
}

}  // namespace Vela
