#pragma once
// The catalogue entry "Player: Check"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionPlayerCheck, Player, "Check",
                    "Queries a condition of the player subsystem.", 2)

}  // namespace Vela
