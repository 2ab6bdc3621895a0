/*
 * AssignValues resolves the item ID and the destination variable; Run then finds the property,
 * scales a copy of it if asked, and writes that copy to the variable. Without an inventory or a
 * destination, Run ends silently, but a property that cannot be found is logged.
 */
#include "velakit/actions/catalogue/ActionInvProperty.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/Variables.h"

namespace Vela {

void ActionInvProperty::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("setVarAsPropertyMethod", setVarAsPropertyMethod);
    v.Field("invID", invID);
    v.Field("invParameterID", invParameterID);
    v.Field("propertyID", propertyID);
    v.Field("varLocation", varLocation);
    v.Field("varID", varID);
    v.Field("varParameterID", varParameterID);
    v.Field("variables", variables);
    v.Field("variablesConstantID", variablesConstantID);
    v.Field("multiplyByItemCount", multiplyByItemCount);
}

void ActionInvProperty::AssignValues(ParameterList* parameters) {
    runtimeInvID_ = AssignInvItemID(parameters, invParameterID, invID);
    const int32_t id = AssignVariableID(parameters, varParameterID, varID);
    switch (varLocation) {
        case VariableLocation::Global:
            runtimeVariable_ = GlobalVariables::GetVariable(id);
            break;
        case VariableLocation::Local:
            // An action stored in an asset file gets no local variable, so Run then does nothing.
            runtimeVariable_ = isAssetFile ? nullptr : LocalVariables::GetVariable(id);
            break;
        case VariableLocation::Component: {
            Variables* component = AssignFile<Variables>(variablesConstantID, variables.Get());
            runtimeVariable_ = component != nullptr ? component->GetVariable(id) : nullptr;
            break;
        }
    }
}

float ActionInvProperty::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr || runtimeVariable_ == nullptr) {
        return 0;
    }
    // SelectedItem ignores the item ID altogether. It also has no fallback below: with nothing
    // validly selected, the property stays null and the warning is logged.
    InvInstancePtr instance = setVarAsPropertyMethod == SetVarAsPropertyMethod::SelectedItem
                                  ? inventory->SelectedInstance()
                                  : inventory->GetInstance(runtimeInvID_);
    InvVar* property = nullptr;
    // Stays 1 for an item that is not carried, so multiplying leaves its authored value unchanged
    // rather than making it zero.
    int32_t count = 1;
    if (InvInstance::IsValid(instance)) {
        property = instance->GetProperty(propertyID);
        count = instance->Count();
    } else if (setVarAsPropertyMethod == SetVarAsPropertyMethod::SpecificItem) {
        // An item not carried still has its authored values.
        InventoryManager* manager = KickStarter::inventoryManager();
        InvItem* item = manager != nullptr ? manager->GetItem(runtimeInvID_) : nullptr;
        property = item != nullptr ? item->GetProperty(propertyID) : nullptr;
    }
    if (property == nullptr) {
        LogWarning("Cannot find the Inventory property with ID " + std::to_string(propertyID));
        return 0;
    }
    // Works on a copy so that scaling does not alter the item's own property. With a value of 5
    // and a count of 3, the variable receives 15 while the property stays 5; repeated runs
    // therefore do not compound.
    GVar value = *property;
    if (multiplyByItemCount) {
        // Both number fields are scaled, so the result holds whether the property is an integer or
        // a float.
        value.val *= count;
        value.floatVal *= static_cast<float>(count);
    }
    runtimeVariable_->CopyFromVariable(value, VariableLocation::Global);
    return 0;
}

}  // namespace Vela
