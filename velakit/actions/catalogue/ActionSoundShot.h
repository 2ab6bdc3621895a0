#pragma once
// The catalogue entry "Sound: Play one-shot"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSoundShot, Sound, "Play one-shot", "Play one-shot (sound).", 1)

}  // namespace Vela
