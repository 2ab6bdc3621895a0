#pragma once
// The catalogue entry "Moveable: Check track position"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionTrackCheck, Moveable, "Check track position",
                    "Check track position (moveable).", 2)

}  // namespace Vela
