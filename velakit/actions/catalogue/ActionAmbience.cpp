/*
 * Points the inherited soundtrack action at the state handler's ambience engine; without a state
 * handler the player is null.
 */
#include "velakit/actions/catalogue/ActionAmbience.h"

#include "velakit/audio/Ambience.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

Soundtrack* ActionAmbience::Player() const {
    StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->GetAmbienceEngine() : nullptr;
}

}  // namespace Vela
