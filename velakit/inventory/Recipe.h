#pragma once
// A crafting recipe: the ingredients laid into the crafting collection and the item they make.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/inventory/Ingredient.h"

namespace Vela {

class ActionListAsset;
class InvCollection;

enum class OnCreateRecipe : int32_t { JustMoveToInventory = 0, SelectItem = 1, RunActionList = 2 };

struct Recipe {
    std::string label;
    int32_t id = 0;
    std::vector<Ingredient> ingredients;
    int32_t resultID = 0;
    bool useSpecificSlots = false;
    OnCreateRecipe onCreateRecipe = OnCreateRecipe::JustMoveToInventory;
    Engine::Ref<ActionListAsset> invActionList;
    Engine::Ref<ActionListAsset> actionListOnCreate;

    Recipe() = default;
    /// A new recipe with the lowest free ID and the label "Recipe " + (id + 1).
    explicit Recipe(const std::vector<int32_t>& existingIDs);
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Whether the collection holds exactly what the recipe needs.
    bool CanBeCrafted(const InvCollection& collection) const;
    /// The ingredient that lies in crafting slot `index`, or none.
    const Ingredient* IngredientForSlot(int32_t index) const;
};

}  // namespace Vela
