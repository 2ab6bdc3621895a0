#pragma once
// The catalogue entry "Camera: Split-screen"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCameraSplit, Camera, "Split-screen", "Split-screen (camera).", 1)

}  // namespace Vela
