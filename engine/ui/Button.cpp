/*
 * Turns pointer events into signals while the button is interactable; for presses and hovers,
 * Selectable handles the event first, so listeners run after it.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

void Button::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) {
        onPointerDown.Raise();
    }
}

void Button::OnPointerEnter(const PointerEvent& e) {
    Selectable::OnPointerEnter(e);
    if (IsInteractable()) {
        onPointerEnter.Raise();
    }
}

}  // namespace Engine
