#pragma once
// The catalogue entry "Save: Save or load"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSaveHandle, Save, "Save or load", "Save or load (save).", 1)

}  // namespace Vela
