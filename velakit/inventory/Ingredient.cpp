/*
 * Looks up a recipe ingredient's item by ID at each call and derives the usable amount from it.
 */
#include "velakit/inventory/Ingredient.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/InventoryManager.h"

namespace Vela {

void Ingredient::VisitFields(Engine::FieldVisitor& v) {
    v.Field("itemID", itemID);
    v.Field("amount", amount);
    v.Field("slotNumber", slotNumber);
}

// An unknown item or an absent manager also gives 1, whatever amount says.
int32_t Ingredient::Amount() const {
    const InvItem* item = Item();
    return item != nullptr && item->canCarryMultiple ? amount : 1;
}

InvItem* Ingredient::Item() const {
    InventoryManager* manager = KickStarter::inventoryManager();
    return manager != nullptr ? manager->GetItem(itemID) : nullptr;
}

}  // namespace Vela
