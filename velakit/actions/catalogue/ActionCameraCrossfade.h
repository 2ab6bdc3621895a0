#pragma once
// The catalogue entry "Camera: Crossfade"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCameraCrossfade, Camera, "Crossfade", "Crossfade (camera).", 1)

}  // namespace Vela
