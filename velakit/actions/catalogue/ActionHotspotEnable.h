#pragma once
// The catalogue entry "Hotspot: Enable or disable"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionHotspotEnable, Hotspot, "Enable or disable",
                    "Enable or disable (hotspot).", 1)

}  // namespace Vela
