/*
 * AssignValues resolves the hotspot; Run then finds the chosen button inside it and sets that
 * button's state. A missing hotspot ends the action silently, while an index without a button is
 * logged.
 */
#include "velakit/actions/catalogue/ActionInteraction.h"

#include <string>

#include "engine/content/FieldVisitor.h"

namespace Vela {

void ActionInteraction::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("hotspot", hotspot);
    v.Field("constantID", constantID);
    v.Field("parameterID", parameterID);
    v.Field("changeType", changeType);
    v.Field("interactionType", interactionType);
    v.Field("number", number);
}

void ActionInteraction::AssignValues(ParameterList* parameters) {
    runtimeHotspot_ = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get());
}

float ActionInteraction::Run() {
    Hotspot* target = runtimeHotspot_;
    if (target == nullptr) {
        return 0;
    }
    // Points into the hotspot's own data, not at a copy, so the change below reaches the hotspot.
    // Examine has a single button and ignores `number`. With two use buttons, 0 and 1 are valid,
    // and 2 or -1 warns and changes nothing.
    Button* button = nullptr;
    if (interactionType == InteractionType::Examine) {
        button = &target->lookButton;
    } else {
        std::vector<Button>& buttons =
            interactionType == InteractionType::Use ? target->useButtons : target->invButtons;
        // Negative indices are as missing as ones past the end.
        if (number >= 0 && static_cast<size_t>(number) < buttons.size()) {
            button = &buttons[static_cast<size_t>(number)];
        } else {
            LogWarning("Cannot change Hotspot " + target->Owner().name +
                       (interactionType == InteractionType::Use ? "'s Use button "
                                                                : "'s Inventory button ") +
                       std::to_string(number) + " because it doesn't exist!");
            return 0;
        }
    }
    target->SetButtonState(*button, changeType == ChangeType::Enable);
    // Comes after the state change so that the icon is updated from the new state.
    target->UpdateIcon();
    return 0;
}

}  // namespace Vela
