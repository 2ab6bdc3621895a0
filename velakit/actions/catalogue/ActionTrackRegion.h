#pragma once
// The catalogue entry "Moveable: Toggle track region"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionTrackRegion, Moveable, "Toggle track region",
                    "Toggle track region (moveable).", 1)

}  // namespace Vela
