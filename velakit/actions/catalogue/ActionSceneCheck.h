#pragma once
// The catalogue entry "Scene: Check"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSceneCheck, Scene, "Check", "Queries a condition of the scene subsystem.",
                    2)

}  // namespace Vela
