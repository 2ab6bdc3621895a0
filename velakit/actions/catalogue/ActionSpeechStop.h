#pragma once
// The catalogue entry "Dialogue: Stop speech"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSpeechStop, Dialogue, "Stop speech",
                    "Ends any currently-playing speech instantly.", 1)

}  // namespace Vela
