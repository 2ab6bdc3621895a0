#pragma once
// The catalogue entry "Scene: Switch"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionScene, Scene, "Switch", "Switch (scene).", 1)

}  // namespace Vela
