/*
 * Lists the trigger with the state handler while it is enabled; enabling or disabling without a
 * handler leaves everything as is.
 */
#include "velakit/effects/Vela_Trigger.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void Vela_Trigger::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Vela_Trigger::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
