#pragma once
// The catalogue entry "Scene: Change setting"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionNavMesh, Scene, "Change setting", "Change setting (scene).", 1)

}  // namespace Vela
