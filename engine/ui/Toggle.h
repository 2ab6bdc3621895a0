#pragma once
// An on/off switch: a tap flips it; its check graphic shows while it is on.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiSignal.h"

namespace Engine {

class UiGraphic;

class Toggle : public Selectable {
public:
    bool isOn = false;
    /// Drawn while on (a check mark).
    Ref<UiGraphic> graphic;
    /// Raised with the new state whenever it changes.
    UiSignal<bool> onValueChanged;

    void VisitFields(FieldVisitor& v) override;

    /// Sets the state; `notify` raises onValueChanged when it changes.
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnLaidOut(const UiPlacement& placement) override;
};

}  // namespace Engine
