/*
 * Adds the arrows to the state handler's registry on enable and takes them out on disable, doing
 * nothing without a handler.
 */
#include "velakit/effects/ArrowPrompt.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void ArrowPrompt::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void ArrowPrompt::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
