#pragma once
// The catalogue entry "Sound: Change volume"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionVolume, Sound, "Change volume", "Change volume (sound).", 1)

}  // namespace Vela
