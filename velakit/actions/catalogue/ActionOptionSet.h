#pragma once
// The catalogue entry "Save: Set Option"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionOptionSet, Save, "Set Option", "Set Option (save).", 1)

}  // namespace Vela
