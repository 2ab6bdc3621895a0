#pragma once
// The catalogue entry "Scene: Check attribute"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSceneCheckAttribute, Scene, "Check attribute", "Check attribute (scene).",
                    2)

}  // namespace Vela
