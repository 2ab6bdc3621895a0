#pragma once
// The catalogue entry "Sound: Play"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSound, Sound, "Play", "Play (sound).", 1)

}  // namespace Vela
