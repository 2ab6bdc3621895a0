#pragma once
// The catalogue entry "Scene: Switch previous"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSceneSwitchPrevious, Scene, "Switch previous", "Switch previous (scene).",
                    1)

}  // namespace Vela
