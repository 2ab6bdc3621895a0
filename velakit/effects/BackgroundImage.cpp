/*
 * Keeps the state handler's set of background images in step with which are enabled; without a
 * handler, both callbacks do nothing.
 */
#include "velakit/effects/BackgroundImage.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void BackgroundImage::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void BackgroundImage::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
