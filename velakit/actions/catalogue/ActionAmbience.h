#pragma once
// The catalogue entry "Sound: Play ambience"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionAmbience, Sound, "Play ambience", "Play ambience (sound).", 1)

}  // namespace Vela
