#pragma once
// The catalogue entry "Save: Manage profiles"; its behaviour arrives with its subsystem.

#include "velakit/actions/catalogue/ActionUnbuilt.h"

namespace Vela {

VELA_PENDING_ACTION(ActionManageProfiles, Save, "Manage profiles", "Manage profiles (save).", 1)

}  // namespace Vela
