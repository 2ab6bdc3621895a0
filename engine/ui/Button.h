#pragma once
// A widget that does something when clicked (tapped).

#include "engine/ui/Selectable.h"
#include "engine/ui/UiSignal.h"

namespace Engine {

class Button : public Selectable {
public:
    /// Raised on every click while the button is interactable.
    UiSignal<> onClick;
    /// Raised when a pointer goes down on it, and when one comes onto it, while interactable
    /// (for controls that act on the press or on hover rather than on the click).
    UiSignal<> onPointerDown;
    UiSignal<> onPointerEnter;

    void OnPointerClick(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
};

}  // namespace Engine
