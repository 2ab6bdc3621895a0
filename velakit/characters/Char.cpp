#include "velakit/characters/Char.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void Char::Halt(bool /*haltTurning*/) {}

void Char::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Char::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
