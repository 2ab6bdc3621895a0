/*
 * Keeps the state handler's list of navigation meshes current, which NavigationManager consults to
 * tell whether the scene has open ground.
 */
#include "velakit/characters/NavMeshBase.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void NavMeshBase::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void NavMeshBase::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
