#pragma once
// The catalogue entry "Moveable: Set track position"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionTrackSet, Moveable, "Set track position",
                    "Set track position (moveable).", 1)

}  // namespace Vela
