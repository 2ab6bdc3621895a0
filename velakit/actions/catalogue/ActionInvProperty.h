/*
 * The source is an item, given by ID or taken from the selection, and the destination is a
 * variable in one of three places. The destination is resolved once in AssignValues, whereas the
 * item is looked up in Run, so the selection that counts is the one at that moment.
 */
#pragma once
// Copies an item property's value into a global, local or component variable.

#include <cstdint>

#include "velakit/actions/Action.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class Variables;

class ActionInvProperty : public Action {
public:
    enum class SetVarAsPropertyMethod : int32_t { SpecificItem = 0, SelectedItem = 1 };

    SetVarAsPropertyMethod setVarAsPropertyMethod = SetVarAsPropertyMethod::SpecificItem;
    int32_t invID = 0;
    int32_t invParameterID = -1;
    int32_t propertyID = 0;
    VariableLocation varLocation = VariableLocation::Global;
    int32_t varID = 0;
    int32_t varParameterID = -1;
    Engine::Ref<Variables> variables;
    int32_t variablesConstantID = 0;
    // Scales by the count of the carried instance.
    bool multiplyByItemCount = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string_view Title() const override { return "Property to Variable"; }
    std::string_view Description() const override {
        return "Sets the value of a Variable to an Inventory item property.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    int32_t runtimeInvID_ = 0;
    // Not owned; null when no variable was found, which makes Run do nothing.
    GVar* runtimeVariable_ = nullptr;
};

}  // namespace Vela
