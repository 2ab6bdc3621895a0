#pragma once
// The catalogue entry "Dialogue: Play speech"; its behaviour belongs to a subsystem this build does
// not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionSpeech, Dialogue, "Play speech", "Play speech (dialogue).", 1)

}  // namespace Vela
