#pragma once
// The catalogue entry "Camera: Shake"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCameraShake, Camera, "Shake", "Shake (camera).", 1)

}  // namespace Vela
