/*
 * Adds the component to the state handler when enabled and takes it out when disabled; without a
 * handler, both do nothing.
 */
#include "velakit/effects/FollowSortingMap.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void FollowSortingMap::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void FollowSortingMap::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
