/*
 * A click flips the state through SetIsOn; the check graphic is matched to isOn at the next
 * layout, so a directly written isOn shows too, without a signal.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("isOn", isOn);
    v.Field("graphic", graphic);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn) {
        return;
    }
    // Stored before raising, so a listener setting the same value returns early.
    isOn = on;
    if (notify) {
        onValueChanged.Raise(isOn);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::OnLaidOut(const UiPlacement& placement) {
    Selectable::OnLaidOut(placement);
    if (UiGraphic* check = graphic.Get(); check != nullptr && check->Enabled() != isOn) {
        check->SetEnabled(isOn);
    }
}

}  // namespace Engine
