/*
 * Enabling hands this layer to the state handler and disabling withdraws it; both are skipped when
 * no handler exists.
 */
#include "velakit/effects/Parallax2D.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void Parallax2D::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Parallax2D::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
