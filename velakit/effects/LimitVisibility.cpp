/*
 * Puts the component on the state handler's register while it is enabled; with no handler present,
 * neither call does anything.
 */
#include "velakit/effects/LimitVisibility.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void LimitVisibility::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void LimitVisibility::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
