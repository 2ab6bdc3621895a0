#pragma once
// The catalogue entry "Save: Check"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionSaveCheck, Save, "Check", "Queries a condition of the save subsystem.", 2)

}  // namespace Vela
