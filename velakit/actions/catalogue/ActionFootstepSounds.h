#pragma once
// The catalogue entry "Sound: Change footsteps"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionFootstepSounds, Sound, "Change footsteps", "Change footsteps (sound).", 1)

}  // namespace Vela
