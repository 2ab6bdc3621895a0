#pragma once
// Clears the crafting area back into the inventory, or asks crafting menus for their output.

#include <cstdint>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionInventoryCrafting : public Action {
public:
    enum class ActionCraftingMethod : int32_t { ClearRecipe = 0, CreateRecipe = 1 };

    ActionCraftingMethod craftingMethod = ActionCraftingMethod::ClearRecipe;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string_view Title() const override { return "Crafting"; }
    std::string_view Description() const override {
        return "Either clears the current arrangement of crafting ingredients, or evaluates "
               "them to create an appropriate result.";
    }
    float Run() override;
};

}  // namespace Vela
