#pragma once
// The catalogue entry "Camera: Fade"; its behaviour belongs to a subsystem this build does not
// include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionFade, Camera, "Fade", "Fade (camera).", 1)

}  // namespace Vela
