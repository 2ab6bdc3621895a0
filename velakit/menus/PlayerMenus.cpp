#include "velakit/menus/PlayerMenus.h"

#include "engine/Runtime.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"
#include "velakit/interaction/Hotspot.h"

namespace Vela {

void PlayerMenus::SetInteractionMenus(bool turnOn, Hotspot* hotspot,
                                      const InvInstancePtr& invInstance) {
    interactionMenusOn_ = turnOn && (hotspot != nullptr || InvInstance::IsValid(invInstance));
    interactionMenuHotspot_ = interactionMenusOn_ ? hotspot : nullptr;
    interactionMenuItem_ = interactionMenusOn_ ? invInstance : nullptr;
}

bool PlayerMenus::IsMouseOverMenu() const {
    if (mouseOverMenu) {
        return true;
    }
    if (!Engine::Runtime::Exists()) {
        return false;
    }
    const Engine::UiSystem& ui = Engine::Runtime::Get().Ui();
    return ui.IsPointerOverUi(0) || ui.IsPointerOverUi(Engine::kMousePointerId);
}

Hotspot* PlayerMenus::InteractionMenuHotspot() const {
    return interactionMenuHotspot_.Get();
}

}  // namespace Vela
