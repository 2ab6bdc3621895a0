#pragma once
// The catalogue entry "Object: Teleport"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionTeleport, Object, "Teleport", "Teleport (object).", 1)

}  // namespace Vela
