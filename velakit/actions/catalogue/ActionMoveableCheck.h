#pragma once
// The catalogue entry "Moveable: Check held by player"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionMoveableCheck, Moveable, "Check held by player",
                    "Check held by player (moveable).", 2)

}  // namespace Vela
