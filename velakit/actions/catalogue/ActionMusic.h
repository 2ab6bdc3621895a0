#pragma once
// The catalogue entry "Sound: Play music"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionMusic, Sound, "Play music", "Play music (sound).", 1)

}  // namespace Vela
