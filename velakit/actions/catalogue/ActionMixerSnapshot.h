#pragma once
// The catalogue entry "Sound: Set Mixer snapshot"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionMixerSnapshot, Sound, "Set Mixer snapshot", "Set Mixer snapshot (sound).",
                    1)

}  // namespace Vela
