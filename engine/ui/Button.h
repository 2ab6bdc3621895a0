#pragma once
// A widget that does something when clicked (tapped).

#include "engine/ui/Selectable.h"
#include "engine/ui/UiSignal.h"

namespace Engine {

class Button : public Selectable {
public:
    /// Raised on every click while the button is interactable.
    UiSignal<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace Engine
