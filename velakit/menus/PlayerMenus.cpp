#include "velakit/menus/PlayerMenus.h"

#include "velakit/interaction/Hotspot.h"

namespace Vela {

void PlayerMenus::SetInteractionMenus(bool turnOn, Hotspot* hotspot,
                                      const InvInstancePtr& invInstance) {
    interactionMenusOn_ = turnOn && (hotspot != nullptr || InvInstance::IsValid(invInstance));
    interactionMenuHotspot_ = interactionMenusOn_ ? hotspot : nullptr;
    interactionMenuItem_ = interactionMenusOn_ ? invInstance : nullptr;
}

Hotspot* PlayerMenus::InteractionMenuHotspot() const {
    return interactionMenuHotspot_.Get();
}

}  // namespace Vela
