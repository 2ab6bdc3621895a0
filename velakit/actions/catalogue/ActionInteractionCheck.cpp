/*
 * The hotspot resolved by AssignValues is only read here, and the answer is the inverse of the
 * chosen button's isDisabled flag. A missing hotspot or button also gives false, so a false result
 * does not prove that the interaction exists.
 */
#include "velakit/actions/catalogue/ActionInteractionCheck.h"

#include <string>

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionInteractionCheck::VisitFields(Engine::FieldVisitor& v) {
    ActionCheck::VisitFields(v);
    v.Field("hotspot", hotspot);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
    v.Field("interactionType", interactionType);
    v.Field("number", number);
}

void ActionInteractionCheck::AssignValues(ParameterList* parameters) {
    runtimeHotspot_ = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get());
}

bool ActionInteractionCheck::CheckCondition() {
    const Hotspot* target = runtimeHotspot_;
    if (target == nullptr) {
        return false;
    }
    if (interactionType == InteractionType::Examine) {
        return !target->lookButton.isDisabled;
    }
    const std::vector<Button>& buttons =
        interactionType == InteractionType::Use ? target->useButtons : target->invButtons;
    // The sign is tested before the cast, because -1 as size_t would become a huge number. With
    // three buttons, 0 to 2 pass and 3 is refused.
    if (number < 0 || static_cast<size_t>(number) >= buttons.size()) {
        LogWarning(
            "Cannot check Hotspot " + target->Owner().name +
            (interactionType == InteractionType::Use ? "'s Use button " : "'s Inventory button ") +
            std::to_string(number) + " because it doesn't exist!");
        return false;
    }
    return !buttons[static_cast<size_t>(number)].isDisabled;
}

}  // namespace Vela
