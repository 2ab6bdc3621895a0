#pragma once
// The catalogue entry "Save: Manage saves"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionManageSaves, Save, "Manage saves", "Manage saves (save).", 1)

}  // namespace Vela
