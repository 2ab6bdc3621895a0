/*
 * Puts an item in the player's hand or clears the hand. AssignValues resolves the item ID, then
 * Run optionally adds the item, selects it, and last of all sets how many units of it are in play.
 * That order matters, since the count is set on the instance which the selection produced.
 */
#include "velakit/actions/catalogue/ActionInventorySelect.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/InventorySwitches.h"
#include "velakit/inventory/RuntimeInventory.h"

namespace Vela {

void ActionInventorySelect::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("selectType", selectType);
    v.Field("invID", invID);
    v.Field("parameterID", parameterID);
    v.Field("carryCondition", carryCondition);
    v.Field("selectItemMode", selectItemMode);
    v.Field("setAmount", setAmount);
    v.Field("amount", amount);
}

void ActionInventorySelect::AssignValues(ParameterList* parameters) {
    runtimeInvID_ = AssignInvItemID(parameters, parameterID, invID);
}

float ActionInventorySelect::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    InventoryManager* manager = KickStarter::inventoryManager();
    if (inventory == nullptr) {
        return 0;
    }
    // Handled before the canSelectItems test, so deselecting works even where selecting is turned
    // off.
    if (selectType == InventorySelectType::DeselectActive) {
        inventory->SetNull();
        return 0;
    }
    if (!InventorySwitches().canSelectItems) {
        return 0;
    }
    const InvItem* item = manager != nullptr ? manager->GetItem(runtimeInvID_) : nullptr;
    const bool partial = setAmount && item != nullptr && item->canCarryMultiple;
    // An amount of 8 with a maxCount of 5 gives 5. Items that cannot be carried in multiples use
    // 1, whatever the amount says.
    const int32_t count = partial ? std::min(amount, item->maxCount) : 1;
    if (carryCondition == CarryCondition::AddIfNotCarrying &&
        !inventory->IsCarryingItem(runtimeInvID_)) {
        inventory->Add(runtimeInvID_, count);
    }
    if (carryCondition == CarryCondition::IgnoreCurrentInventory) {
        // Selects a newly made instance without adding it to the inventory, so the player need not
        // carry the item.
        inventory->SelectItem(std::make_shared<InvInstance>(runtimeInvID_, count), selectItemMode);
    } else {
        inventory->SelectItemByID(runtimeInvID_, selectItemMode, false);
    }
    // The selection may have left nothing held, for example when the item is not carried, so this
    // is tested before the instance is used.
    if (partial && inventory->IsItemSelected()) {
        inventory->SelectedInstance()->SetTransferCount(count);
    }
    return 0;
}

}  // namespace Vela
