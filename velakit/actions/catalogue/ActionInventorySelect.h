/*
 * Declares an action that selects an item or deselects the current one. For DeselectActive the
 * remaining settings are ignored. For SelectItem, the carry condition decides what happens when
 * the player does not have the item.
 */
#pragma once
// Selects (holds) an item, or deselects the held one.

#include <cstdint>

#include "velakit/actions/Action.h"
#include "velakit/inventory/InvInstance.h"

namespace Vela {

class ActionInventorySelect : public Action {
public:
    enum class InventorySelectType : int32_t { SelectItem = 0, DeselectActive = 1 };
    // AddIfNotCarrying adds the item only when none is carried; IgnoreCurrentInventory selects a
    // separate instance and leaves the inventory as it is.
    enum class CarryCondition : int32_t {
        OnlyIfCarrying = 0,
        AddIfNotCarrying = 1,
        IgnoreCurrentInventory = 2
    };

    InventorySelectType selectType = InventorySelectType::SelectItem;
    int32_t invID = 0;
    int32_t parameterID = -1;
    CarryCondition carryCondition = CarryCondition::OnlyIfCarrying;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    bool setAmount = false;
    // Read only when setAmount is on and the item can be carried in multiples.
    int32_t amount = 1;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string_view Title() const override { return "Select"; }
    std::string_view Description() const override {
        return "Selects an inventory item, or deselects the active one.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    int32_t runtimeInvID_ = 0;
};

}  // namespace Vela
