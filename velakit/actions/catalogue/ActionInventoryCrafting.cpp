#include "velakit/actions/catalogue/ActionInventoryCrafting.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/RuntimeInventory.h"

namespace Vela {

void ActionInventoryCrafting::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("craftingMethod", craftingMethod);
}

float ActionInventoryCrafting::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) {
        return 0;
    }
    if (craftingMethod == ActionCraftingMethod::ClearRecipe) {
        inventory->RemoveRecipes();
    }
    // Computing the output belongs to the menus' crafting elements, which do not exist yet.
    return 0;
}

}  // namespace Vela
