#pragma once
// The catalogue entry "Camera: Rotate third-person"; its behaviour belongs to a subsystem this
// build does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionCameraTP, Camera, "Rotate third-person", "Rotate third-person (camera).",
                    1)

}  // namespace Vela
