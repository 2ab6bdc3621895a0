#include "velakit/interaction/Hotspot.h"

#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"

namespace Vela {

void Hotspot::DrawHotspotIcon(bool /*inWorldSpace*/) {}

void Hotspot::UpdateProximity(DetectHotspots* /*detector*/) {}

void Hotspot::SetProximity(bool /*isInGameplay*/) {}

void Hotspot::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Hotspot::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

}  // namespace Vela
