#pragma once
// The catalogue entry "Player: Teleport inactive"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionPlayerTeleportInactive, Player, "Teleport inactive",
                    "Teleport inactive (player).", 1)

}  // namespace Vela
