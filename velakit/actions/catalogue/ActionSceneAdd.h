#pragma once
// The catalogue entry "Scene: Add or remove"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSceneAdd, Scene, "Add or remove", "Add or remove (scene).", 1)

}  // namespace Vela
