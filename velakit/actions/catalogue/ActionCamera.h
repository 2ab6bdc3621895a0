#pragma once
// The catalogue entry "Camera: Switch"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCamera, Camera, "Switch", "Switch (camera).", 1)

}  // namespace Vela
