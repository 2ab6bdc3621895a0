/*
 * Gives the soundtrack action the state handler's music engine to drive, or null when there is no
 * state handler.
 */
#include "velakit/actions/catalogue/ActionMusic.h"

#include "velakit/audio/Music.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

Soundtrack* ActionMusic::Player() const {
    StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->GetMusicEngine() : nullptr;
}

}  // namespace Vela
