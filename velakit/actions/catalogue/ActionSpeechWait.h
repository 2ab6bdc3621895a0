#pragma once
// The catalogue entry "Dialogue: Wait for speech"; its behaviour belongs to a subsystem this build
// does not include.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_UNBUILT_ACTION(ActionSpeechWait, Dialogue, "Wait for speech", "Wait for speech (dialogue).", 1)

}  // namespace Vela
