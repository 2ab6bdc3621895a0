/*
 * Finds the instances of one item in the player's collection and sets the same on or off state on
 * one interaction of each. AssignValues resolves the item ID that Run then searches for, so it has
 * to come first. Run finishes its work in one call and returns 0 on each path.
 */
#include "velakit/actions/catalogue/ActionInventoryInteraction.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/InventorySwitches.h"
#include "velakit/inventory/RuntimeInventory.h"

namespace Vela {

void ActionInventoryInteraction::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("invID", invID);
    v.Field("parameterID", parameterID);
    v.Field("invInteractionType", invInteractionType);
    v.Field("interactionID", interactionID);
    v.Field("changeType", changeType);
}

void ActionInventoryInteraction::AssignValues(ParameterList* parameters) {
    runtimeInvID_ = AssignInvItemID(parameters, parameterID, invID);
}

float ActionInventoryInteraction::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) {
        return 0;
    }
    const std::vector<InvInstancePtr> instances =
        inventory->PlayerInvCollection().GetAllInstances(runtimeInvID_);
    // Interaction state belongs to instances, not to the item definition, so with none carried
    // there is nothing to change.
    if (instances.empty()) {
        LogWarning("Cannot change the Interaction state of the Inventory Item " +
                   std::to_string(runtimeInvID_) +
                   " because no instances of the item are currently held by the Player!");
        return 0;
    }
    const bool state = changeType == ChangeType::Enable;
    if (invInteractionType == InvInteractionType::Standard) {
        // Only standard interactions depend on this setting; the combine branch below applies its
        // change without consulting it.
        if (InventorySwitches().inventoryInteractions != InventoryInteractions::Multiple) {
            LogWarning(
                "Cannot change the state of Standard Inventory interactions unless 'Inventory "
                "interactions' is set to 'Multiple'.");
            return 0;
        }
        // A carried item may be split over several instances, and each has its own state, so
        // stopping at the first would leave them out of step.
        for (const InvInstancePtr& instance : instances) {
            instance->SetInteractionState(interactionID, state);
        }
    } else {
        for (const InvInstancePtr& instance : instances) {
            instance->SetCombineInteractionState(interactionID, state);
        }
    }
    return 0;
}

}  // namespace Vela
