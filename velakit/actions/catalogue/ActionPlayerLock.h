#pragma once
// The catalogue entry "Player: Constrain"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionPlayerLock, Player, "Constrain", "Constrain (player).", 1)

}  // namespace Vela
