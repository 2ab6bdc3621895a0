#pragma once
// The catalogue entry "Hotspot: Check interaction enabled"; its behaviour arrives with its
// subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionInteractionCheck, Hotspot, "Check interaction enabled",
                    "Check interaction enabled (hotspot).", 2)

}  // namespace Vela
