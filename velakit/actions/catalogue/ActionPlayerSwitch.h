#pragma once
// The catalogue entry "Player: Switch"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionPlayerSwitch, Player, "Switch", "Switch (player).", 1)

}  // namespace Vela
