#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

}  // namespace Engine
