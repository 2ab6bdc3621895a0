/*
 * Waits for an item to be used with a given cursor icon and then assigns its stored values to the
 * list that belongs to that pairing. The subscription lasts from OnEnable to OnDisable.
 */
#include "velakit/interaction/SetInventoryInteractionParameters.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/EventManager.h"
#include "velakit/inventory/InvItem.h"

namespace Vela {

void SetInventoryInteractionParameters::VisitFields(Engine::FieldVisitor& v) {
    SetParametersBase::VisitFields(v);
    v.Field("invID", invID);
    v.Field("iconID", iconID);
}

ActionListAsset* SetInventoryInteractionParameters::GetActionList(const InvItem& item) const {
    for (const InvInteraction& interaction : item.interactions) {
        if (interaction.iconID == iconID) {
            return interaction.actionList.Get();
        }
    }
    // Reached when no interaction has this icon. An interaction with icon 0 therefore goes before
    // the item's plain use list, even if its own list is unset.
    return iconID == 0 ? item.useActionList.Get() : nullptr;
}

void SetInventoryInteractionParameters::OnEnable() {
    interact_ = EventManager::OnInventoryInteract.Add([this](InvItem* item, int32_t usedIconID) {
        if (item != nullptr && item->id == invID && usedIconID == iconID) {
            AssignParameterValues(GetActionList(*item), 0);
        }
    });
}

void SetInventoryInteractionParameters::OnDisable() {
    interact_ = {};
}

}  // namespace Vela
