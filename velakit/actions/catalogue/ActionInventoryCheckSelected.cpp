/*
 * Tests the held item against one item ID or one category, or tests that nothing is held.
 * AssignValues has to run before CheckCondition, because the specific-item test reads the resolved
 * ID and not the authored one. Without a runtime inventory the answer is false for each method,
 * NoneSelected included.
 */
#include "velakit/actions/catalogue/ActionInventoryCheckSelected.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/KickStarter.h"
#include "velakit/inventory/RuntimeInventory.h"

namespace Vela {

void ActionInventoryCheckSelected::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("selectedCheckMethod", selectedCheckMethod);
    v.Field("invID", invID);
    v.Field("parameterID", parameterID);
    v.Field("binID", binID);
    v.Field("includeLast", includeLast);
}

void ActionInventoryCheckSelected::AssignValues(ParameterList* parameters) {
    runtimeInvID_ = AssignInvItemID(parameters, parameterID, invID);
}

bool ActionInventoryCheckSelected::CheckCondition() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) {
        return false;
    }
    const InvInstance* held = inventory->SelectedInstance().get();
    // The fallback comes before the switch, so it affects NoneSelected too: with a valid last
    // item, that test fails although nothing is held now.
    if (!InvInstance::IsValid(held) && includeLast) {
        held = inventory->LastSelectedInstance().get();
    }
    const bool valid = InvInstance::IsValid(held);
    switch (selectedCheckMethod) {
        case SelectedCheckMethod::SpecificItem:
            // The valid test must stay first, as it guards the dereference.
            return valid && held->ItemID() == runtimeInvID_;
        case SelectedCheckMethod::InSpecificCategory:
            return valid && held->Item()->binID == binID;
        case SelectedCheckMethod::NoneSelected:
            return !valid;
    }
    return false;
}

}  // namespace Vela
