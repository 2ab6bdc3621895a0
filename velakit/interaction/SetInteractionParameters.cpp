/*
 * Listens for hotspot interactions and, when the chosen one is the button this component points
 * at, assigns its stored values to that button's action list. OnEnable subscribes, OnInteract
 * filters and assigns, and OnDisable ends the subscription.
 */
#include "velakit/interaction/SetInteractionParameters.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/Interaction.h"
#include "velakit/core/EventManager.h"

namespace Vela {

namespace {

// A negative or too large index gives null, so an outdated buttonIndex matches no button.
Button* At(std::vector<Button>& buttons, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < buttons.size()
               ? &buttons[static_cast<size_t>(index)]
               : nullptr;
}

}  // namespace

void SetInteractionParameters::VisitFields(Engine::FieldVisitor& v) {
    SetParametersBase::VisitFields(v);
    v.Field("hotspot", hotspot);
    v.Field("interactionType", interactionType);
    v.Field("buttonIndex", buttonIndex);
}

Button* SetInteractionParameters::GetButton() const {
    Hotspot* target = hotspot.Get();
    if (target == nullptr) {
        return nullptr;
    }
    switch (interactionType) {
        case InteractionType::Use:
            return At(target->useButtons, buttonIndex);
        case InteractionType::Examine:
            return &target->lookButton;
        case InteractionType::Inventory:
            return At(target->invButtons, buttonIndex);
    }
    return nullptr;
}

void SetInteractionParameters::OnEnable() {
    interact_ = EventManager::OnHotspotInteract.Add(
        [this](Hotspot* interacted, Button* button) { OnInteract(interacted, button); });
}

void SetInteractionParameters::OnDisable() {
    // The listener captures this, so it must not stay subscribed after the component is disabled.
    interact_ = {};
}

void SetInteractionParameters::OnInteract(Hotspot* interacted, Button* button) {
    // Buttons are compared by address, so the event has to pass the hotspot's own button and not a
    // copy. The null tests keep an unset hotspot or a bad index from matching an event that
    // carries null.
    if (interacted == nullptr || interacted != hotspot.Get() || button == nullptr ||
        button != GetButton()) {
        return;
    }
    if (interacted->interactionSource == InteractionSource::AssetFile) {
        AssignParameterValues(button->assetFile.Get(), 0);
    } else if (interacted->interactionSource == InteractionSource::InScene) {
        AssignParameterValues(button->interaction.Get(), 0);
    }
}

}  // namespace Vela
