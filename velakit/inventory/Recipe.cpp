/*
 * Decides whether the items laid out for crafting satisfy a recipe. CanBeCrafted first turns away
 * items the recipe does not use, then checks the amounts, either slot by slot through
 * IngredientForSlot or as totals over the whole collection. Nothing is consumed here.
 */
#include "velakit/inventory/Recipe.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/inventory/InvCollection.h"
#include "velakit/inventory/InvVar.h"

namespace Vela {

Recipe::Recipe(const std::vector<int32_t>& existingIDs) {
    id = LowestFreeID(existingIDs);
    label = "Recipe " + std::to_string(id + 1);
}

void Recipe::VisitFields(Engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("id", id);
    v.Field("ingredients", ingredients);
    v.Field("resultID", resultID);
    v.Field("useSpecificSlots", useSpecificSlots);
    v.Field("onCreateRecipe", onCreateRecipe);
    v.Field("invActionList", invActionList);
    v.Field("actionListOnCreate", actionListOnCreate);
}

const Ingredient* Recipe::IngredientForSlot(int32_t index) const {
    for (const Ingredient& ingredient : ingredients) {
        if (ingredient.CraftingIndex() == index) {
            return &ingredient;
        }
    }
    return nullptr;
}

// Amounts are minimums, so a surplus of a needed item still passes, while one item the recipe does
// not list refuses it. A recipe without ingredients is never craftable, not even from an empty
// collection.
bool Recipe::CanBeCrafted(const InvCollection& collection) const {
    if (ingredients.empty()) {
        return false;
    }
    const auto& slots = collection.InvInstances();
    for (const InvInstancePtr& slot : slots) {
        if (!InvInstance::IsValid(slot)) {
            continue;
        }
        const bool needed =
            std::any_of(ingredients.begin(), ingredients.end(),
                        [&](const Ingredient& i) { return i.itemID == slot->ItemID(); });
        if (!needed) {
            return false;
        }
    }
    if (useSpecificSlots) {
        // The walk must reach the last slot of both sides. With 2 slots and an ingredient for slot
        // 3, n goes from 1 to 3, so the missing ingredient is noticed.
        int32_t n = static_cast<int32_t>(slots.size()) - 1;
        for (const Ingredient& ingredient : ingredients) {
            n = std::max(n, ingredient.CraftingIndex());
        }
        // Reached when there are no slots and no ingredient has an index of 0 or above.
        if (n < 0) {
            return false;
        }
        for (int32_t i = 0; i <= n; ++i) {
            const InvInstance* slot = collection.GetInstanceAtIndex(i).get();
            const Ingredient* ingredient = IngredientForSlot(i);
            if (slot == nullptr) {
                if (ingredient != nullptr) {
                    return false;
                }
                continue;
            }
            if (ingredient == nullptr || ingredient->itemID != slot->ItemID() ||
                slot->Count() < ingredient->Amount()) {
                return false;
            }
        }
        return true;
    }
    for (const Ingredient& ingredient : ingredients) {
        if (collection.GetCount(ingredient.itemID, true) < ingredient.Amount()) {
            return false;
        }
    }
    return true;
}

}  // namespace Vela
