/*
 * Signs the container up with the state handler on enable and off on disable; without a handler
 * both steps are skipped.
 */
#include "velakit/inventory/Container.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void Container::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Container::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
